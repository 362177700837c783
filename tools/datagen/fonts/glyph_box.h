// How the game's text drawer treats a character, in screen units. It has its own advances and
// nudges whatever the font, so each glyph is shaped to suit them.
#pragma once

namespace datagen {

enum class Skin { kClassic, kNew };

inline constexpr int kFullWidth = 15;
inline constexpr int kGlyphHeight = 14;

/// From an ASCII character to its full-width form.
inline constexpr char32_t kFullWidthOffset = U'Ａ' - U'A';

struct GlyphBox {
  int width;    ///< What the cell is stretched to.
  int advance;  ///< Including `right`.
  int right;    ///< How far from the pen the cell is drawn.
  int down;
};

GlyphBox glyphBox(Skin skin, char32_t character);

}  // namespace datagen

// Reading Shift-JIS text, for the drawers that the game's own UTF-8 texts do not need. A code here
// has its first byte high.
#pragma once

#include <cstdint>

namespace shift_jis {

inline constexpr std::uint16_t kIdeographicSpace = 0x8140;
inline constexpr std::uint16_t kOpenBracket = 0x8169;
inline constexpr std::uint16_t kRule = 0x849F;
inline constexpr int kGlyphSize = 14;

/// Which characters stand for pictures.
enum class Pictures { kNone, kOfLines, kOfItemNames, kOfBitmapFont };

struct Picture {
  int kind;  ///< For draw_btn.
  int width, height, drop, advance;
  int level = 8;

  void draw(int x, int y, int depth) const;
};

struct Character {
  enum Kind { kEnd, kSpace, kPicture, kGlyph };

  /// Whether it is a glyph that shows something.
  bool hasInk() const;
  /// The code as glyph_lookup.h takes it.
  std::uint16_t lookupCode() const { return static_cast<std::uint16_t>(code << 8 | code >> 8); }

  Kind kind = kEnd;
  std::uint16_t code = 0;  ///< Of a single byte: its full-width form.
  int ascii = 0;           ///< That single byte, or 0.
  Picture picture{};
};

/// Takes the next character off the text. A pair that the terminator cuts short ends it.
Character takeCharacter(const char*& text, Pictures pictures);

/// The pen's x after a character; `japaneseWidth` is the advance of its glyph in that language.
int advance(int x, const Character& character, float scale, int language, int japaneseWidth);

/// The same as the line drawers set it, in the current language.
int advanceInLine(int x, const Character& character, float scale);

/// A glyph's advance in English.
int englishWidth(std::uint16_t code);

inline int glyphSize(float scale) { return static_cast<int>(kGlyphSize * scale); }

}  // namespace shift_jis

// Where the sprites of one source in data/skins/sheets/ lie on the textures of each skin.
// A layout follows from sizes alone, so the sprite table is known before anything is drawn.
#pragma once

#include "datagen/core/image/svg.h"
#include "datagen/core/source/languages.h"
#include "datagen/core/source/toml.h"

namespace datagen {

enum class Skin { kNew, kClassic };

struct PlacedSprite {
  int id = 0;  ///< Its number in the sprite table; 0 when the code knows its texels instead.
  Rect area;
  /// Whether the outermost texels repeat those inside them. The game leaves that ring out when it
  /// draws from the table, and filtering still reaches into it.
  bool hasRim = false;
  double width = 0, height = 0;  ///< Of the drawing, which is stretched over the area.
  std::string drawing;
  Substitutions values;
  Where where;
};

struct SpriteSheet {
  int width = 0, height = 0;
  std::vector<PlacedSprite> sprites;
};

/// `values` with the texts of a table's `key` laid over them.
Substitutions withValues(Substitutions values, const Toml& table, std::string_view key);

/// The places do not depend on the language, only the words drawn in them.
SpriteSheet layOutSheet(const Toml& source, Skin skin, Language language = Language::kEnglish);

/// A sprite's own values hold over `values`.
Image drawSheet(const SpriteSheet& sheet, const Substitutions& values);

}  // namespace datagen

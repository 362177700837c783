/*
 * Splits a number into glyph indices and queues a textured quad for each, from the units
 * leftwards. A public printer picks the sprite id of its zero and a Setting, and print() draws for
 * both skins. The new skin finds its texture through the zero's row in the texture table, while
 * the classic skin gets it from the caller.
 */
#include "shell/draw/skin_numbers.h"

#include <cstdlib>

#include "library/colour.h"
#include "library/draw/packet_builders.h"
#include "records/formats/port_tables.h"
#include "shell/draw/colors.h"
#include "shell/draw/skin_draw.h"

// The sign is dropped from each remainder and not from the value, because the lowest 64-bit value
// has no positive counterpart. -305 gives 5, 0, 3 and then kMinus; 0 still gives one glyph, since
// the loop tests at its end. Nineteen digits and a sign fill glyphs_ exactly, and append() does
// not check for room.
NumberGlyphs::NumberGlyphs(long long value) {
  long long rest = value;
  do {
    append(static_cast<int>(std::llabs(rest % 10)));
    rest /= 10;
  } while (rest != 0);
  if (value < 0) append(kMinus);
}

namespace {

/// How a printer sets its glyphs, which is the same in both skins.
struct Setting {
  const int* colour;
  int width, height;
  decltype(&gEntrySprite) queue = gEntrySprite;
  bool hasMinus = true;
};

// Compares addresses, not colour values: a copy of COL_Ws with the same numbers is drawn at full
// width.
bool isNarrow(const int* colour) { return colour == COL_Ws || colour == COL_Rs; }

// COL_TS is swapped for COL_BL2 by address too, so MjCol, which may hold a copy of COL_TS, is left
// as it is.
Setting small(const int* colour) {
  return {colour == COL_TS ? COL_BL2 : colour, 8, 8, gEntrySpriteNotSort};
}
Setting medium(const int* colour) { return {colour, 8, 8}; }
Setting smallStat(const int* colour) {
  return {colour, isNarrow(colour) ? 4 : 8, 8, gEntrySpriteNotSort};
}
Setting mediumStat(const int* colour) {
  return {colour, isNarrow(colour) ? 5 : 10, 10, gEntrySpriteNotSort};
}
Setting damage(const int* colour) {
  return {.colour = colour, .width = isNarrow(colour) ? 5 : 12, .height = 31, .hasMinus = false};
}
// Each division drops its remainder: size 100 gives 15 x 18, size 50 gives 7 x 9.
Setting total(const int* colour, int size) {
  return {colour, size * 30 / 100 / 2, size * 36 / 100 / 2};
}
// Size 100 gives 23 x 40. In a narrow colour the width stays 5 while the height still follows the
// size.
Setting geo(const int* colour, int size) {
  return {colour, isNarrow(colour) ? 5 : size * 23 / 100, size * 40 / 100};
}

// The ids of a digit set must run on from `zero`: 0 to 9, then the minus at zero + 10. With width
// 8 and x 100, 305 puts its 5 at 100, its 0 at 92 and its 3 at 84.
void print(clsTxp* texture, int zero, const Setting& setting, int x, int y, int z, long long value,
           int level) {
  if (!texture) return;
  for (const int glyph : NumberGlyphs(value)) {
    const stcTextureDataBase* const source = spriteRectangle(zero + glyph);
    if (source && (setting.hasMinus || glyph != NumberGlyphs::kMinus)) {
      Vel2d::clsSprite2dStandard quad;
      quad.colour = Conversion::rgbChange128to255(Conversion::packColour(setting.colour));
      quad.setBox(x, y, x + setting.width, y + setting.height, z);
      quad.setTexels(source->u, source->v, source->u + source->width, source->v + source->height);
      setting.queue(texture, &quad, level);
    }
    // Steps even when the glyph had no rectangle, so the other digits keep their places.
    x -= setting.width;
  }
}

// The atlas of the zero serves the whole number, so a digit set must not be split over atlases. It
// stays null when the lookup finds none, and print() then draws nothing.
void printFromAtlas(int zero, const Setting& setting, int x, int y, int z, long long value,
                    int level) {
  clsTxp* atlas = nullptr;
  NEW_UI::getTextureData(zero, &atlas, true);
  print(atlas, zero, setting, x, y, z, value, level);
}

}  // namespace

namespace NEW_UI {

void printNum1(int x, int y, int z, const int* colour, long long value, int level) {
  printFromAtlas(sprite::kSmallDigits, small(colour), x, y, z, value, level);
}

void printNum2(int x, int y, int z, const int* colour, long long value, int level) {
  printFromAtlas(sprite::kMediumDigits, medium(colour), x, y, z, value, level);
}

void printNum3(int x, int y, int z, const int* colour, long long value, int level) {
  printFromAtlas(sprite::kSmallDigits, smallStat(colour), x, y, z, value, level);
}

void printNum4(int x, int y, int z, const int* colour, long long value, int level) {
  printFromAtlas(sprite::kMediumDigits, mediumStat(colour), x, y, z, value, level);
}

void printDM(int x, int y, int z, const int* colour, long long value, int level) {
  printFromAtlas(sprite::kDamageDigits, damage(colour), x, y, z, value, level);
}

void printTotalDamage(int x, int y, int z, const int* colour, long long value, int size,
                      int level) {
  printFromAtlas(sprite::kTotalDigits, total(colour, size), x, y, z, value, level);
}

void printGeo(int x, int y, int z, const int* colour, long long value, int size, int level) {
  printFromAtlas(sprite::kGeoDigits, geo(colour, size), x, y, z, value, level);
}

}  // namespace NEW_UI

namespace OLD_UI {

void printNum1(clsTxp* texture, int x, int y, int z, const int* colour, long long value,
               int level) {
  print(texture, classic_sprite::kSmallDigits, small(colour), x, y, z, value, level);
}

void printNum2(clsTxp* texture, int x, int y, int z, const int* colour, long long value,
               int level) {
  print(texture, classic_sprite::kMediumDigits, medium(colour), x, y, z, value, level);
}

void printNum3(clsTxp* texture, int x, int y, int z, const int* colour, long long value,
               int level) {
  print(texture, classic_sprite::kSmallDigits, smallStat(colour), x, y, z, value, level);
}

void printNum4(clsTxp* texture, int x, int y, int z, const int* colour, long long value,
               int level) {
  print(texture, classic_sprite::kMediumDigits, mediumStat(colour), x, y, z, value, level);
}

void printDM(clsTxp* texture, int x, int y, int z, const int* colour, long long value, int level) {
  print(texture, classic_sprite::kDamageDigits, damage(colour), x, y, z, value, level);
}

void printTotalDamage(clsTxp* texture, int x, int y, int z, const int* colour, long long value,
                      int size, int level) {
  print(texture, classic_sprite::kTotalDigits, total(colour, size), x, y, z, value, level);
}

}  // namespace OLD_UI

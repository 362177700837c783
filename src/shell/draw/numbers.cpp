/*
 * Prints numbers one picture digit at a time, from the units leftward. Most printers only choose a
 * skin and pass the call on, giving the classic skin the texture that holds its digits. The rest
 * describe a row of glyphs as a DigitStrip and let printFromStrip queue one sprite for each glyph.
 * Colours are passed on as pointers, since the skins' printers recognise some of them by address.
 */
#include "shell/draw/numbers.h"

#include "library/colour.h"
#include "library/draw/packet_builders.h"
#include "shell/draw/skin_numbers.h"
#include "shell/draw/system_textures.h"
#include "shell/game_config.h"

namespace {

constexpr int kPlusGlyph = 12;
constexpr int kGeoDigitPalette = 6;

/// Glyphs that lie side by side on a classic texture, and how they are set.
struct DigitStrip {
  // Texel positions and cell sizes refer to this texture; width, height and step are on the
  // screen.
  clsTxp* texture;
  int u, v, cellWidth, cellHeight;
  int width, height, step;
  int palette = 0;
  Vel2d::Builder builder = Vel2d::gCreateDisplayList2dStandard;
};

void printFromStrip(const DigitStrip& strip, int x, int y, int depth, const int* colour,
                    const NumberGlyphs& glyphs, int level) {
  for (const int glyph : glyphs) {
    Vel2d::clsSprite2dStandard sprite;
    sprite.builder = strip.builder;
    sprite.paletteIndex = strip.palette;
    sprite.colour = Conversion::rgbChange128to255(Conversion::packColour(colour));
    sprite.setBox(x, y, x + strip.width, y + strip.height, depth);
    // The glyph's number is its cell in the row: in the geo strip, which starts at 273 with cells
    // 24 wide, a 7 begins at 273 + 168 = 441.
    const int u = strip.u + strip.cellWidth * glyph;
    sprite.setTexels(u, strip.v, u + strip.cellWidth, strip.v + strip.cellHeight);
    gEntrySprite(strip.texture, &sprite, level);
    // The glyphs come units first, so each next one goes further left.
    x -= strip.step;
  }
}

}  // namespace

void printS1(int x, int y, int depth, const int* colour, long long n, int level) {
  if (isNewSkin()) return NEW_UI::printNum1(x, y, depth, colour, n, level);
  OLD_UI::printNum1(&NumTex, x, y, depth, colour, n, level);
}

void print2(int x, int y, int depth, const int* colour, long long n, int level) {
  if (isNewSkin()) return NEW_UI::printNum2(x, y, depth, colour, n, level);
  OLD_UI::printNum2(&Stex1, x, y, depth, colour, n, level);
}

void print3(int x, int y, int depth, const int* colour, long long n, int level) {
  if (isNewSkin()) return NEW_UI::printDM(x, y, depth, colour, n, level);
  OLD_UI::printDM(&Stex5, x, y, depth, colour, n, level);
}

void print4(int x, int y, int depth, const int* colour, long long n, int size, int level) {
  if (isNewSkin()) return NEW_UI::printTotalDamage(x, y, depth, colour, n, size, level);
  OLD_UI::printTotalDamage(&Stex5, x, y, depth, colour, n, size, level);
}

void printStNumS(int x, int y, int depth, const int* colour, long long n, int level) {
  if (isNewSkin()) return NEW_UI::printNum3(x, y, depth, colour, n, level);
  OLD_UI::printNum3(&NumTex, x, y, depth, colour, n, level);
}

void printStNumM(int x, int y, int depth, const int* colour, long long n, int level) {
  if (isNewSkin()) return NEW_UI::printNum4(x, y, depth, colour, n, level);
  OLD_UI::printNum4(&Stex1, x, y, depth, colour, n, level);
}

void print6(int x, int y, int depth, const int* colour, long long n, int size, int level) {
  if (isNewSkin()) return NEW_UI::printGeo(x, y, depth, colour, n, size, level);
  // Whole-number division drops the fraction: size 110 gives a width of 25 and a height of 44.
  const int width = size * 23 / 100;
  printFromStrip({&StatTex, 273, 173, 24, 40, width, size * 40 / 100, width, kGeoDigitPalette}, x,
                 y, depth, colour, NumberGlyphs(n), level);
}

void print5(int x, int y, int depth, const int* colour, long long n, int size, int level) {
  const int side = size * 16 / 100;
  // The step is twice the width, which leaves a digit's width empty between digits: at size 100
  // they are 16 wide and 32 apart.
  printFromStrip({&Stex5, 0, 25, side, side / 2, side, side, 2 * side}, x, y, depth, colour,
                 NumberGlyphs(n), level);
}

void printS1p(int x, int y, int depth, const int* colour, long long n, int level) {
  NumberGlyphs glyphs(n);
  // Appended last, the plus is drawn leftmost. Zero gets none.
  if (n > 0) glyphs.append(kPlusGlyph);
  printFromStrip({&NumTex, 0, 0, 12, 12, 12, 6, 12, 0, Vel2d::gCreateDisplayList2dStandard_Old}, x,
                 y, depth, colour, glyphs, level);
}

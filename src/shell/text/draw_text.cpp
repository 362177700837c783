/*
 * Hands text to the NEW_FONT drawer and picks the source of button pictures by skin and kind. Text
 * at a world point is first projected to the screen, then drawn like other scaled text. Classic
 * pictures are cut from two textures by a table of texels.
 */
#include "shell/text/draw_text.h"

#include <cstdlib>
#include <cstring>

#include "engine/math/matrix.h"
#include "library/draw/sprites.h"
#include "shell/draw/system_textures.h"
#include "shell/game_config.h"
#include "shell/host.h"
#include "shell/text/new_skin_text.h"

namespace {

constexpr int kTintedIconPalette = 3;

struct Texels {
  std::uint8_t u, v;
  std::uint8_t width = 16, height = 16;
};

/// By kind, from kFirstBanner: the banners on Stex2, then the icons on Item.
constexpr Texels sys2_uvwh[] = {
    {193, 1, 64, 35}, {193, 41, 64, 35}, {193, 81, 64, 35}, {129, 81, 64, 35}, {1, 98, 70, 18},
    {129, 1, 63, 35}, {129, 41, 64, 35}, {80, 80},          {96, 80},          {112, 80},
    {128, 80},        {144, 80},         {80, 48},          {160, 80},         {0, 0},
    {16, 0},          {32, 0},           {48, 0},           {64, 0},           {80, 0},
    {96, 0},          {112, 0},          {80, 16}};

}  // namespace

int draw_mj(int x, int y, int depth, const int* colour, const char* text, int level,
            int monospace) {
  return NEW_FONT::draw_mj(x, y, depth, colour, text, 1, 1, level, monospace);
}

int draw_mjEX(int x, int y, int depth, const int* colour, const char* text, float scaleX,
              float scaleY, int level, int monospace) {
  return NEW_FONT::draw_mj(x, y, depth, colour, text, scaleX, scaleY, level, monospace);
}

int draw_mj3DEX(const float* position, int depthBase, const int* colour, const char* text,
                const float* scale, int level, int monospace) {
  // One row of a column-major matrix times (x, y, z, 1). Row 3 gives the w that the other rows are
  // divided by.
  const auto projected = [position](int row) {
    const float* const m = host::worldToScreen().m + row;
    return m[0] * position[0] + m[4] * position[1] + m[8] * position[2] + m[12];
  };
  // A point with w = 0 has no place on the screen, so nothing is drawn and 0 comes back in place
  // of an x.
  if (projected(3) == 0) return 0;
  const float inverseW = 1 / projected(3);
  const int z = static_cast<int>(inverseW * projected(2));
  // The sign of level only switches the distance scaling on; the text is drawn with its magnitude.
  const float nearness = level < 0 ? static_cast<float>(z) * host::cameraDistance() / 1.2288e8f : 1;
  const float scaleX = scale[0] * nearness;
  const float scaleY = scale[1] * nearness;

  // The projection gives sixteenths of a unit.
  const float width = static_cast<float>(std::strlen(text)) * 96 * scaleX;
  // Each byte counts as 96 sixteenths, or 6 units, so ABCD at scale 1 starts 12 units left of the
  // point.
  const int x = static_cast<int>((projected(0) * inverseW - width / 2) / 16) - SCREEN_WADD;
  const int y = static_cast<int>((projected(1) * inverseW - 224 * scaleY / 2) / 16) - SCREEN_HADD;
  return draw_mjEX(x, y, depthBase + z, colour, text, scaleX, scaleY, std::abs(level), monospace);
}

void draw_btn(int x, int y, int depth, int w, int h, const int* colour, int kind, int level) {
  using namespace button_kind;
  // The range test also keeps the table index within 0 to 22, its 23 rows.
  if (isNewSkin() || kind < kFirstBanner || kind > kLastIcon) {
    NEW_FONT::draw_Convert_btn(x, y, depth, w, h, colour, kind, level);
    return;
  }
  const auto [u, v, width, height] = sys2_uvwh[kind - kFirstBanner];
  if (kind >= kFirstIcon) {
    Vel2d::Render(&Item, ColorBytes(colour), x, y, depth, w, h, u, v, width, height, level,
                  Vel2d::kBlendUnchanged);
    return;
  }
  // Kinds 18 to 22 lie on Item and use its palette 3; 11 to 17 are banners on Stex2 with palette
  // 0.
  const bool isIcon = kind >= kFirstTintedIcon;
  Vel2d::RenderPaletteNotSort(isIcon ? &Item : &Stex2, ColorBytes(colour), x, y, depth, w, h, u, v,
                              width, height, isIcon ? kTintedIconPalette : 0, level,
                              Vel2d::kBlendUnchanged);
}

/*
 * Draws gauges, help bars, the money window and scroll arrows straight from the values passed in
 * or from global game state, keeping nothing between frames. The gauges turn a value into a length
 * in pixels, then draw it either as a stretched texture or as a quad with a colour gradient. The
 * bonus and devil gauges share one helper that adds a label in the current skin. The help bars
 * differ only in place, width and depth, and all end in drawHelp.
 */
#include "ui/widgets/widgets.h"

#include <algorithm>
#include <cstdlib>

#include "game/map/ground.h"
#include "game/rules/campaign/campaign.h"
#include "game/units/grid/geometry.h"
#include "game/units/scene_objects.h"
#include "library/colour.h"
#include "library/draw/packet_builders.h"
#include "library/draw/sprites.h"
#include "shell/draw/depths.h"
#include "shell/draw/numbers.h"
#include "shell/draw/skin_draw.h"
#include "shell/draw/system_textures.h"
#include "shell/draw/windows.h"
#include "shell/game_config.h"
#include "shell/text/draw_text.h"

namespace {

// 19 on the left and a width of 442 leave 19 on the right of a screen 480 wide, so a change to one
// of them needs the other changed too.
constexpr int kHelpLeft = 19;
constexpr int kHelpTop = 12;
constexpr int kHelpBottom = 237;
constexpr int kHelpWidth = 442;

void drawBar(int x, int y, int depth, long long length, const int* colour) {
  NEW_UI::draw_Texture_tex(classic_sprite::kGaugeBar, &Stex1, x + 1, y - 2, depth,
                           static_cast<int>(length), 10, colour, kMenuLevel);
}

/// `classicRow` is where the label lies on the classic skin's icon texture.
void drawLabelledGauge(int x, int y, int depth, int label, int classicRow, int points,
                       const int* colours) {
  if (isNewSkin()) {
    NEW_UI::draw_Texture(label, x, y, depth + 500, 111, 8, COL_W, kMenuLevel);
  } else {
    sp_renderP(&Item, COL_W, x, y, depth + 500, 111, 8, 0, classicRow, 170, 16, 2, kMenuLevel);
  }
  // Points count out of 100 over 61 pixels, so 50 points give 50 * 61 / 100 = 30. The bar's depth
  // is 50 above the label's, which keeps the two apart where they overlap.
  RenderGauge3(x + 45, y + 2, depth + 550, 61, points, 100, colours);
}

void drawHelp(const char* text, int x, int y, int w, int depth = kWindowDepth,
              int textDepth = kInsetDepth) {
  draw_window(x, y, depth, w, 23, kMenuLevel);
  // A null text still draws the window, so the bar stays in place while there is nothing to say.
  if (text) draw_mj(x + 8, y + 5, textDepth, MjCol, text, kMenuLevel);
}

}  // namespace

void RenderGauge(int x, int y, int depth, int w, long long value, long long max,
                 const int* colour) {
  // Multiplying before dividing keeps the fraction that whole numbers would lose: 50 of 200 with w
  // 106 is 50 * 100 / 200 = 25, where 50 / 200 would already be 0.
  if (max != 0) drawBar(x, y, depth, value * (w - 6) / max, colour);
}

void RenderGauge2(int x, int y, int depth, int w, long long value, long long max,
                  const int* colour) {
  if (max == 0) return;
  // The frame starts one pixel left of x and is w wide; the bar inside is scaled to w - 4.
  sp_renderP(&Waku, COL_W, x - 1, y, depth, w, 7, 208, 224, 48, 16, WinPal, kMenuLevel);
  drawBar(x, y, depth, value * (w - 4) / max, colour);
}

void RenderGauge3(int x, int y, int depth, int w, long long value, long long max,
                  const int* colours) {
  if (max == 0) return;
  // The value is capped at max, so unlike the other two gauges this one stops at w: 150 of 100
  // over 61 gives 61.
  const auto length = static_cast<std::int16_t>(std::min(value, max) * w / max);
  int swapped[8];
  // Swaps the two colours of four ints each. The bottom line, one pixel high, then runs its
  // gradient the opposite way to the three pixels above it.
  std::rotate_copy(colours, colours + 4, colours + 8, swapped);
  RenderC2box(x, y, depth, length, 3, colours);
  RenderC2box(x, y + 3, depth, length, 1, swapped);
}

void RenderC2box(int x, int y, int depth, int w, int h, const int* colours) {
  Vel2d::clsSprite2dPoint4 quad;
  quad.depthKey = depth;
  // The corners go top left, top right, bottom left, bottom right. Corner 2 has right 0 and bottom
  // 1, so it lies at x, y + h and takes the first colour; the right-hand corners take ints 4 to 7.
  for (int corner = 0; corner < 4; ++corner) {
    const int right = corner % 2;
    const int bottom = corner / 2;
    auto& vertex = quad.vertices[corner];
    vertex.u = 26 + 4 * right;
    vertex.v = 262 + 4 * bottom;
    vertex.colour = Conversion::rgbChange128to255(Conversion::packColour(colours + 4 * right));
    vertex.x = x + w * right;
    vertex.y = y + h * bottom;
    vertex.z = depth;
  }
  gEntrySprite(&Stex1, &quad, kMenuLevel);
}

void RenderIGauge(int x, int y, int depth) {
  drawLabelledGauge(x, y, depth, sprite::kBonusGauge, 96, comd.bonusPoints, COL_GAUGE2);
  print2(x + 94, y, kTextDepth, COL_W, comd.bonusLevel, kMenuLevel);
}

void RenderDevilGauge(int x, int y, int depth) {
  drawLabelledGauge(x, y, depth, sprite::kDevilGauge, 112, comd.devilPoints, COL_GAUGE1);
}

void render_DM(int y) {
  // The cell comes from the cursor's world position. Only the size of the height is printed, so
  // -12 and 12 both read as 12.
  const int height = get_hyq(cellAt(sceneObjects.Bcp.pos.x), cellAt(sceneObjects.Bcp.pos.z));
  print3(424, y + 2, kWindowDepth, COL_W, std::abs(height), kMenuLevel);
  drawSkinSprite(sprite::kHeightUnit, classic_sprite::kHeightUnit, &Stex5, 439, y, kWindowDepth, 22,
                 32, COL_W, kMenuLevel);
}

void pr_ino(int x, int y, int depth) {
  draw_window(x, y, depth, 121, 22, kMenuLevel);
  drawSkinSprite(sprite::kMoney, classic_sprite::kMoney, &Stex1, x + 8, y + 3, depth + 10000, 17, 8,
                 COL_W, kMenuLevel);
  printS1(x + 107, y + 11, depth + 10000, MjCol, comd.money, kMenuLevel);
}

void pr_UpDown(int x, int y, int w, int h, int scroll, int rows, int count) {
  // The fourth component makes the blink from the global frame counter: 240 at GFT 0, 0 at 30 and
  // 120 at 45.
  const int colour[4] = {128, 128, 128, std::abs(GFT - 30) * 8};
  const auto drawArrow = [&](int id, int classicId, int top) {
    drawSkinSprite(id, classicId, &Stex1, x + w / 2 - 8, top, kPopupTextDepth, 16, 5, colour,
                   kMenuLevel);
  };
  if (scroll > 0) drawArrow(sprite::kScrollUp, classic_sprite::kScrollUp, y);
  // With 8 entries and 5 rows, a scroll of 2 shows the lower arrow as 7 < 8, and a scroll of 3
  // hides it because the last entry is in view.
  if (scroll + rows < count) drawArrow(sprite::kScrollDown, classic_sprite::kScrollDown, y + h - 6);
}

void pr_help(const char* text) { drawHelp(text, kHelpLeft, kHelpBottom, kHelpWidth); }

void pr_help2(const char* text) { drawHelp(text, kHelpLeft, kHelpTop, kHelpWidth); }

void pr_help3(const char* text, int x, int y) { drawHelp(text, x, y, kHelpWidth); }

void pr_help4(const char* text, int x, int y) { drawHelp(text, x, y, 470); }

void pr_help5(const char* text, int w) { drawHelp(text, (480 - w) / 2, kHelpBottom, w); }

void pr_helpZ(const char* text) {
  // Both depths are raised together; with the default text depth the words would not follow their
  // window over the other menus.
  drawHelp(text, kHelpLeft, kHelpBottom, kHelpWidth, kPopupDepth, kPopupTextDepth);
}

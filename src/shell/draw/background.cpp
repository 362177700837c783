/*
 * Draws the gradient or the picture that lies behind a scene, at kBackgroundDepth. The gradient is
 * kept in two forms: twelve full-range channels in BGcol and BGcolm, which a colour change mixes,
 * and the packed corners, which BGrender draws. BGrender_col sets both forms at once, while a
 * change packs the corners again on each step. Pictures go through specialBG, which loads into Wbg
 * when the number differs from Wbgno and then draws a quad or a sprite.
 */
#include "shell/draw/background.h"

#include <algorithm>
#include <cstdio>

#include "engine/graphics/device.h"
#include "engine/graphics/draw_list.h"
#include "library/colour.h"
#include "library/draw/sprites.h"
#include "library/pack/streaming_banks.h"
#include "records/ids/sprites.h"
#include "shell/draw/colors.h"
#include "shell/draw/depths.h"
#include "shell/draw/skin_draw.h"
#include "shell/draw/system_textures.h"
#include "shell/game_config.h"
#include "shell/text/encoding.h"

namespace {

// The gradient's channels follow this order, three to a corner, so corner c starts at index 3 * c.
// kCorners also serves as the vertex count of the quads.
enum Corner { kTopLeft, kTopRight, kBottomLeft, kBottomRight, kCorners };

constexpr int kDrawLevel = 1;
/// Just in front of the cleared depth.
constexpr float kVertexZ = 0.5f;
constexpr std::uint16_t kOpaque4444 = 0xF000;

/// Four bits a channel: red lowest, then green, blue and alpha.
std::uint16_t corners[kCorners];

// Drops the low four bits of each channel and leaves alpha at 0 for the caller to add. Red 0x12,
// green 0x34 and blue 0x56 pack to 0x531.
std::uint16_t packCorner(const int* rgb) {
  return (rgb[0] >> 4 & 0xF) | (rgb[1] & 0xF0) | (rgb[2] << 4 & 0xF00);
}

std::uint32_t vertexColour(Corner corner) {
  std::uint32_t wide = 0;
  for (int channel = 0; channel < 4; ++channel) {
    // Each channel lands in the upper half of its own byte, so 0xF531 widens to 0xF0503010.
    wide |= (corners[corner] >> 4 * channel & 0xFU) << (8 * channel + 4);
  }
  return Conversion::rgbChangeBG(wide);
}

void stepColourChange() {
  // BGcol stays the fixed start during a change, so rounding does not add up from step to step.
  // With a length of 4, a channel going from 0 to 200 is 50 on the first step, where left is 3,
  // and exactly 200 on the last.
  const int left = --BGcol_f;
  // Keeps the division below from dividing by 0 when no length was set.
  const int length = std::max(BGcol_fmax, 1);
  int mixed[kGradientChannels];
  for (int i = 0; i < kGradientChannels; ++i) {
    mixed[i] = ((length - left) * BGcolm[i] + left * BGcol[i]) / length;
  }
  for (int corner = 0; corner < kCorners; ++corner) {
    corners[corner] = kOpaque4444 | packCorner(&mixed[3 * corner]);
  }
}

void drawAsQuad(const clsTxp& picture, const int* rgba) {
  const std::uint32_t colour = Conversion::rgbChange128to255(Conversion::packColour(rgba));
  const DRAW_ARRAY_VTC32 quad[] = {{0, 0, colour, 0, 0, kVertexZ},
                                   {1, 0, colour, kScreenWidth, 0, kVertexZ},
                                   {0, 1, colour, 0, kScreenHeight, kVertexZ},
                                   {1, 1, colour, kScreenWidth, kScreenHeight, kVertexZ}};
  g_pGraZObjMgr->add_VTC(kBackgroundDepth, picture.adapter, quad, kCorners,
                         CGraDraw::PRIM_TRIANGLE_STRIP, CGraDraw::ABM_DEFAULT);
}

void drawAsSprite(clsTxp& picture, const int* rgba) {
  Vel2d::RenderSplit(&picture, ColorBytes(rgba), 0, 0, kBackgroundDepth, kScreenWidth,
                     kScreenHeight, 0, 0, picture.width - 1, picture.height, kDrawLevel,
                     Vel2d::kBlendUnchanged);
}

void drawShop(const int* rgba) {
  if (!isNewSkin()) return drawAsSprite(ShopBg, rgba);
  NEW_UI::draw_Texture(sprite::kShopBackground, 0, 0, kBackgroundDepth, kScreenWidth, kScreenHeight,
                       rgba, kDrawLevel);
}

void loadPicture(int holder, int number) {
  char name[32];
  std::snprintf(name, sizeof name, "wbg%02d.txp", number);
  VolatileMem_LoadBG(kWbgBank[holder], &Wbg[holder], name);
  // The caller draws the picture right after this, so the load has to be finished here.
  VolatileMem_Wait(kWbgBank[holder]);
}

void changePicture(int number) {
  loadPicture(0, number);
  if (number == backdrop::kAssembly) {
    VolatileMem_ReleaseBank(kWbgBank[1]);
    loadPicture(1, backdrop::kSecondHolder);
  }
  Wbgno = number;
}

}  // namespace

void BGrender_col(const int* rgb) {
  BGcol_f = 0;
  const std::uint16_t packed = packCorner(rgb);
  for (int corner = 0; corner < kCorners; ++corner) {
    const bool coloured = corner >= kBottomLeft;
    // A colour whose channels are all below 16 packs to 0, and then the bottom corners get no
    // alpha either.
    corners[corner] = coloured && packed != 0 ? kOpaque4444 | packed : 0;
    for (int i = 0; i < 3; ++i) BGcol[3 * corner + i] = coloured ? rgb[i] : 0;
  }
  // Without this the next BGrender would copy the old target back into BGcol.
  std::ranges::copy(BGcol, BGcolm);
}

void BGrender(bool) {
  if (BGcol_f > 0) stepColourChange();
  // The finished target becomes the start of the next change.
  if (BGcol_f == 0) std::ranges::copy(BGcolm, BGcol);

  const DRAW_ARRAY_VC32 quad[] = {
      {vertexColour(kBottomLeft), 0, kScreenHeight, kVertexZ},
      {vertexColour(kTopLeft), 0, 0, kVertexZ},
      {vertexColour(kBottomRight), kScreenWidth, kScreenHeight, kVertexZ},
      {vertexColour(kTopRight), kScreenWidth, 0, kVertexZ}};
  g_pGraZObjMgr->add_VC(kBackgroundDepth, quad, kCorners, CGraDraw::PRIM_TRIANGLE_STRIP,
                        CGraDraw::ABM_DEFAULT);
}

void specialBG(int n, const int* rgba, int asSprite) {
  if (!spBGon || n == backdrop::kNone) return;
  if (n == backdrop::kSecondHolder) return drawAsQuad(Wbg[1], rgba);
  if (n == backdrop::kShop) return drawShop(rgba);

  // The second holder and the shop have returned above without touching Wbgno, so going back to
  // the numbered picture after them loads nothing.
  if (n != Wbgno) changePicture(n);
  if (asSprite) {
    drawAsSprite(Wbg[0], rgba);
  } else {
    drawAsQuad(Wbg[0], rgba);
  }
}

void ReleaseBgTexture() {
  ShopBg.destroyAdapterTexture();
  EVname.destroyAdapterTexture();
  for (clsTxp& picture : bg2d) picture.destroyAdapterTexture();
  for (clsTxp& picture : Wbg) picture.destroyAdapterTexture();
}

void drawScriptBackground(int slot, int y, int depth) {
  constexpr int kLevel = 6;
  if (slot < 0 || slot >= kScriptBackgrounds) return;
  clsTxp& picture = bg2d[slot];
  Vel2d::RenderSplit(&picture, ColorBytes(COL_W), 0, y, depth, kScreenWidth, kScreenHeight, 0, 0,
                     picture.width, picture.height, kLevel, Vel2d::kBlendUnchanged);
}

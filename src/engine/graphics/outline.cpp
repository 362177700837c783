/*
 * Adds outlined or shadowed display lists to the draw list, and scales images on the CPU.
 * graMiscInit() must run first: it fills the offset matrices, the list that resets the alpha test
 * and the multiplication table that blending reads. An outline is a temporary list that calls the
 * body's list once per offset, and it carries the same stencil number as the body added just
 * before it. The scaler shares nothing with the outlines but this setup.
 */
#include "engine/graphics/outline.h"

#include <algorithm>
#include <iterator>

#include "engine/graphics/display_list.h"
#include "engine/graphics/draw_list.h"
#include "engine/graphics/gl_state.h"
#include "engine/graphics/shaders.h"

namespace NGraMisc {
namespace {

constexpr int kOutlineModes = 2;
constexpr VEC2 kOutlineOffsets[] = {{-1, 0}, {-1, 1}, {-1, -1}, {0, 1},
                                    {0, -1}, {1, 0},  {1, 1},   {1, -1}};
constexpr unsigned kOutlineVertexBytes = 544;
constexpr unsigned kShadowVertexBytes = 128;
constexpr unsigned kStateVertexBytes = 64;
// This is 96/255; the test is GREATER, so an alpha of 97 passes and one of 95 does not.
constexpr float kBodyAlphaCutOff = 0.3764706f;
constexpr std::uint32_t kAlphaMask = 0xFF000000;
constexpr int kStencilLimit = 255;
// Twelve is the most that sample() can take: 255 x 4096 x 4096 = 4278190080 still fits in 32
// unsigned bits, and one more bit per axis would overflow.
constexpr int kFractionBits = 12;
constexpr int kOne = 1 << kFractionBits;

CMtx44 s_fuchiMtx[kOutlineModes][std::size(kOutlineOffsets)];
CMtx44 s_shadowMtx;
CDisplayList s_fuchiDl[kOutlineModes];
CDisplayList s_shadowDl;
CDisplayList s_exAlphaTestOff;
int s_nowFuchi = 0;
int s_stencilVal = 0;
std::uint8_t s_byAlphaCalced[256][256];

CMtx44 translation(float x, float y, float z) {
  CMtx44 matrix = CMtx44::s_IndentityMtx;
  matrix.m[12] = x;
  matrix.m[13] = y;
  matrix.m[14] = z;
  return matrix;
}

void recordEmpty(CDisplayList& list, unsigned vertexBytes) {
  if (list.begin(false, vertexBytes)) list.end();
}

// With a cut-off of 0 the test drops only pixels whose alpha is 0.
void recordAlphaTest(CDisplayList& list, float cutOff) {
  if (!list.begin(false, kStateVertexBytes)) return;
  grAlphaFunc(GRA_GREATER, cutOff);
  list.end();
}

void recordOutline(CDisplayList& list, unsigned body) {
  if (!list.begin(false, 0)) return;
  grMatrixMode(GRA_MATRIX_MODELVIEW);
  for (const CMtx44& offset : s_fuchiMtx[s_nowFuchi]) {
    g_graOpenGlShader.setParamLastViewMatrix(offset);
    grCallList(body);
  }
  // Puts the identity back, so that whatever is drawn next is not shifted by the last offset.
  g_graOpenGlShader.setParamLastViewMatrix(CMtx44::s_IndentityMtx);
  list.end();
}

void addSolid(float z, unsigned listName, unsigned color, const CMtx44* matrix) {
  g_pGraZObjMgr->add_DL(z, listName, color, matrix, false, false, 0, CGraZObjMgr::STENCIL_NONE, 0);
}

void addOutlineLayer(float z, unsigned listName, unsigned color) {
  g_pGraZObjMgr->add_DL(z, listName, color, nullptr, false, true, static_cast<float>(s_stencilVal),
                        CGraZObjMgr::STENCIL_NONE, 0);
}

/// Two neighbouring source pixels along one axis, and the second one's weight out of kOne.
struct Taps {
  int first, second, weight;
};

// Maps a destination index to the source in fixed point. Shrinking 3 pixels to 2, index 1 gives 3
// * 4096 / 2 = 6144: the second pixel, with a weight of 2048, or half. The clamp is to the whole
// image, not the region, so a region's last pixel may blend with its neighbour outside.
// `regionStart` must not be negative.
Taps tapsFor(int index, int length, int regionStart, int regionLength, int sourceLength) {
  const std::int64_t position = std::int64_t{index} * regionLength * kOne / length;
  const int first = regionStart + static_cast<int>(position >> kFractionBits);
  return {std::min(first, sourceLength - 1), std::min(first + 1, sourceLength - 1),
          static_cast<int>(position % kOne)};
}

unsigned byteOf(std::uint32_t pixel, int shift) { return pixel >> shift & 0xFF; }

std::uint32_t sample(const std::uint32_t* source, int sourceWidth, Taps column, Taps row) {
  std::uint32_t pixel = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const auto across = [&](int y) {
      const std::uint32_t* line = source + y * sourceWidth;
      return byteOf(line[column.first], shift) * (kOne - column.weight) +
             byteOf(line[column.second], shift) * column.weight;
    };
    const unsigned sum = across(row.first) * (kOne - row.weight) + across(row.second) * row.weight;
    pixel |= sum >> 2 * kFractionBits << shift;
  }
  return pixel;
}

// Leaves the fourth byte 0 for the caller to fill. The two table values add up to 255 at most, so
// no channel carries into the next. Both round down: 100 over 100 at alpha 128 gives 50 + 49 = 99.
std::uint32_t mix(std::uint32_t over, std::uint32_t under) {
  const unsigned alpha = byteOf(over, 24);
  std::uint32_t pixel = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    pixel |= (s_byAlphaCalced[alpha][byteOf(over, shift)] +
              s_byAlphaCalced[255 - alpha][byteOf(under, shift)])
             << shift;
  }
  return pixel;
}

}  // namespace

void graMiscInit() {
  for (int mode = 0; mode < kOutlineModes; ++mode) {
    const auto width = static_cast<float>(mode + 1);
    std::ranges::transform(kOutlineOffsets, s_fuchiMtx[mode], [&](VEC2 offset) {
      return translation(offset.x * width, offset.y * width, 0);
    });
    recordEmpty(s_fuchiDl[mode], kOutlineVertexBytes);
  }
  s_shadowMtx = translation(1, 1, -1);
  recordEmpty(s_shadowDl, kShadowVertexBytes);
  recordAlphaTest(s_exAlphaTestOff, 0);

  for (int a = 0; a < 256; ++a) {
    for (int b = 0; b < 256; ++b) s_byAlphaCalced[a][b] = static_cast<std::uint8_t>(a * b / 255);
  }
}

void shadowDraw(float z, unsigned listName, unsigned color) {
  // The mask removes the colour and the alpha bit shifted into red: 0x80FFFFFF becomes 0x40000000.
  // The matrix also moves the shadow one unit back in z.
  addSolid(z, listName, color >> 1 & kAlphaMask, &s_shadowMtx);
  addSolid(z, listName, color, nullptr);
}

void fuchiDraw(float z, unsigned listName, unsigned color, bool noBody, unsigned outlineColor,
               bool alphaCut) {
  // A released list keeps its GL contents until the frame has been drawn.
  CDisplayList cut;
  if (alphaCut) {
    recordAlphaTest(cut, kBodyAlphaCutOff);
    cut.draw(z);
  }
  if (!noBody) {
    // Gives this body a number of its own. With `noBody` the counter stays put, and the outline
    // takes the number last used.
    stencilValInc();
    addOutlineLayer(z, listName, color);
  }
  if (alphaCut) s_exAlphaTestOff.draw(z);

  CDisplayList outline;
  recordOutline(outline, listName);
  // Keeps the alpha of `color` and masks its other channels with the outline's: 0x80FFFFFF with
  // 0x00FF0000 gives 0x80FF0000. Only a white `color` yields the outline colour unchanged.
  addOutlineLayer(z, outline.name(), color & (outlineColor | kAlphaMask));
}

// Read when an outline is recorded, so it affects later fuchiDraw() calls only.
void setFuchiMode(int mode) { s_nowFuchi = std::clamp(mode, 0, kOutlineModes - 1); }

void stencilValInc() {
  // Numbers run from 1 to 254; after 254 comes 1 again.
  if (++s_stencilVal >= kStencilLimit) s_stencilVal = 1;
}

int getStencilVal() { return s_stencilVal; }

// Nothing is clipped: the rectangle must lie inside the destination. Source rows are taken to be
// exactly `sourceWidth` pixels apart. A width or height of 0 or less writes nothing.
void bltBilinear(std::uint32_t* destination, int pitch, int, int x, int y, int width, int height,
                 const std::uint32_t* source, int sourceWidth, int sourceHeight, int sourceX,
                 int sourceY, int regionWidth, int regionHeight, bool blend) {
  for (int j = 0; j < height; ++j) {
    const Taps row = tapsFor(j, height, sourceY, regionHeight, sourceHeight);
    std::uint32_t* line = destination + (y + j) * pitch + x;
    for (int i = 0; i < width; ++i) {
      const Taps column = tapsFor(i, width, sourceX, regionWidth, sourceWidth);
      const std::uint32_t pixel = sample(source, sourceWidth, column, row);
      line[i] = kAlphaMask | (blend ? mix(pixel, line[i]) : pixel);
    }
  }
}

}  // namespace NGraMisc

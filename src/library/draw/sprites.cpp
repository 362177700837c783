/*
 * Builds standard sprite records from a colour, a box and a texel rectangle, and queues them on a
 * draw level. The render functions differ in how they work out texel coordinates, in palette,
 * split flag and blending, and in whether the list is sorted. The rotating ones use
 * turnedRectangle, which builds an upright record and then moves its corners. The sp_ functions
 * return the packet so that the caller can add state changes; it is null when queueing fails.
 */
#include "library/draw/sprites.h"

#include <cmath>
#include <cstdlib>
#include <utility>

#include "engine/graphics/gl_state.h"
#include "library/colour.h"
#include "library/draw/packet_builders.h"
#include "library/draw/txp.h"
#include "library/model/math.h"

using Vel2d::clsSprite2dStandard;
using Vel2d::DrawPacket;

namespace {

// x and y are the top-left corner, except for a turned box, where they are the pivot's position. A
// negative w or h asks for mirroring, and its absolute value is the size.
struct Box {
  int x, y, z, w, h;
};

struct TexelRect {
  int u, v, width, height;
};

/// How a texel rectangle becomes the record's texel coordinates.
enum class Texels { kInsetRounded, kInset, kCentred, kExact, kFromPowerOfTwo };

struct Span {
  int from, to;
};

// Each rule keeps its single-precision steps: dividing and multiplying by the same size can lose a
// texel, and layouts are made to fit that.
Span texelSpan(Texels rule, int start, int length, float size, float powerOfTwo) {
  // Takes the texel as a fraction of one size and scales it to the other, cutting off the
  // remainder. A size of 0 gives 0.
  const auto rescaled = [size](float texel, float space) {
    return space > 0 ? static_cast<int>(texel / space * size) : 0;
  };
  // With start 10 and length 20, kInset gives 11 to 29, while kCentred and kExact both give 10 to
  // 30, as the cast drops the half.
  const int end = start + length;
  const float startCentre = static_cast<float>(start) + 0.5f;
  const float endCentre = static_cast<float>(end) + 0.5f;
  switch (rule) {
    case Texels::kInsetRounded:
      return {rescaled(static_cast<float>(start + 1), size),
              rescaled(static_cast<float>(end - 1), size)};
    case Texels::kInset: return {start + 1, end - 1};
    case Texels::kCentred: return {static_cast<int>(startCentre), static_cast<int>(endCentre)};
    case Texels::kFromPowerOfTwo:
      // For a texture 100 wide with a power-of-two width of 128, texels 10 to 30 become 8 to 23:
      // 10.5 / 128 * 100 is 8.2 and 30.5 / 128 * 100 is 23.8.
      return {rescaled(startCentre, powerOfTwo), rescaled(endCentre, powerOfTwo)};
    case Texels::kExact: break;
  }
  return {start, end};
}

template <typename Channel>
void fill(clsSprite2dStandard& record, const clsTxp* texture, const Channel* rgba, const Box& box,
          const TexelRect& source, Texels rule) {
  record.colour = Conversion::rgbChange128to255(Conversion::packColour(rgba));
  record.setBox(box.x, box.y, box.x + std::abs(box.w), box.y + std::abs(box.h), box.z);
  if (!texture) return;
  Span columns = texelSpan(rule, source.u, source.width, texture->width, texture->powerOfTwoWidth);
  Span rows = texelSpan(rule, source.v, source.height, texture->height, texture->powerOfTwoHeight);
  // Mirroring here exchanges texels and not positions: columns 11 to 29 become 29 to 11 and the
  // box stays in place.
  if (box.w < 0) std::swap(columns.from, columns.to);
  if (box.h < 0) std::swap(rows.from, rows.to);
  record.setTexels(columns.from, rows.from, columns.to, rows.to);
}

template <typename Channel>
clsSprite2dStandard rectangle(const clsTxp* texture, const Channel* rgba, const Box& box,
                              const TexelRect& source, Texels rule, int palette = 0,
                              std::uint16_t flags = 0) {
  clsSprite2dStandard record;
  record.flags = flags;
  record.paletteIndex = palette;
  fill(record, texture, rgba, box, source, rule);
  return record;
}

// Queueing writes the texture's details into the record, which is this function's own copy. A null
// packet or a blend of -1 passes through setBlend without effect, so the slot's resting blend
// applies.
DrawPacket* queueSorted(clsTxp* texture, clsSprite2dStandard record, int level,
                        int blend = Vel2d::kBlendUnchanged) {
  DrawPacket* const packet = gEntrySprite(texture, &record, level);
  Vel2d::setBlend(packet, blend);
  return packet;
}

DrawPacket* queueUnsorted(clsTxp* texture, clsSprite2dStandard record, int level,
                          int blend = Vel2d::kBlendUnchanged) {
  DrawPacket* const packet = gEntrySpriteNotSort(texture, &record, level);
  Vel2d::setBlend(packet, blend);
  return packet;
}

struct Turn {
  float sine, cosine;
  float pivotX, pivotY;  ///< From the box's top-left corner.
  float aspect;          ///< A pixel's height over its width.
};

/// A rectangle turned about a pivot that lands on the box's x, y. It mirrors by exchanging
/// positions, not texels.
template <typename Channel>
clsSprite2dStandard turnedRectangle(const clsTxp* texture, const Channel* rgba, const Box& box,
                                    const TexelRect& source, const Turn& turn, int palette) {
  // Positive sizes keep fill from exchanging texels, since mirroring is done on the positions
  // below.
  const Box upright{box.x, box.y, box.z, std::abs(box.w), std::abs(box.h)};
  clsSprite2dStandard record = rectangle(texture, rgba, upright, source, Texels::kCentred, palette);
  auto& corners = record.vertices;
  for (int i = 0; i < 4; ++i) {
    // Offsets run from the pivot. Take a 40 by 20 box at 100, 100 with pivot 20, 10, sine 1,
    // cosine 0 and aspect 1: its top-left offset is -20, -10, which lands on 110, 80.
    const float dx = static_cast<float>(i % 2 == 0 ? 0 : upright.w) - turn.pivotX;
    const float dy = static_cast<float>(i < 2 ? 0 : upright.h) - turn.pivotY;
    // Multiplying by the aspect turns a height into pixel widths, and the next line divides to go
    // back: with aspect 2 and sine 1, a dy of 10 moves x by -20.
    const float x = static_cast<float>(box.x) + dx * turn.cosine - turn.aspect * dy * turn.sine;
    const float y = static_cast<float>(box.y) + dx / turn.aspect * turn.sine + dy * turn.cosine;
    // The step through int cuts toward zero; converting an out-of-range float straight to 16 bits
    // would be undefined.
    corners[i].x = static_cast<std::int16_t>(static_cast<int>(x));
    corners[i].y = static_cast<std::int16_t>(static_cast<int>(y));
  }
  if (box.w < 0) {
    std::swap(corners[0].x, corners[1].x);
    std::swap(corners[2].x, corners[3].x);
  }
  if (box.h < 0) {
    std::swap(corners[0].y, corners[2].y);
    std::swap(corners[1].y, corners[3].y);
  }
  return record;
}

}  // namespace

DrawPacket* sp_renderP(clsTxp* texture, const int* rgba, int x, int y, int z, int w, int h, int u,
                       int v, int uw, int vh, int palette, int level) {
  return queueSorted(
      texture,
      rectangle(texture, rgba, {x, y, z, w, h}, {u, v, uw, vh}, Texels::kInsetRounded, palette),
      level);
}

DrawPacket* sp_renderPNotSort(clsTxp* texture, const int* rgba, int x, int y, int z, int w, int h,
                              int u, int v, int uw, int vh, int palette, int level) {
  return queueUnsorted(
      texture,
      rectangle(texture, rgba, {x, y, z, w, h}, {u, v, uw, vh}, Texels::kInsetRounded, palette),
      level);
}

DrawPacket* sp_renderR(clsTxp* texture, const int* rgba, int angle, float pivotX, float pivotY,
                       int x, int y, int z, int w, int h, int u, int v, int uw, int vh, int palette,
                       int level) {
  // The remainder of a negative angle can be negative, so 360 is added to keep the table index
  // from 0 to 359: -90 gives 270 and 450 gives 90.
  const int degrees = (angle % 360 + 360) % 360;
  const Turn turn{gSinTable[degrees], gCosTable[degrees], pivotX, pivotY, 1.0f};
  // Here x and y name the unturned top-left corner, so the pivot is added to get the point it
  // lands on: x 100 with pivot 20 gives 120, and at 0 degrees the left edge is back at 100.
  const Box box{static_cast<int>(static_cast<float>(x) + pivotX),
                static_cast<int>(static_cast<float>(y) + pivotY), z, w, h};
  return queueSorted(texture, turnedRectangle(texture, rgba, box, {u, v, uw, vh}, turn, palette),
                     level);
}

namespace Vel2d {

void Render(clsTxp* texture, const std::uint8_t* rgba, int x, int y, int z, int w, int h, int u,
            int v, int uw, int vh, int level, int blend) {
  queueSorted(texture,
              rectangle(texture, rgba, {x, y, z, w, h}, {u, v, uw, vh}, Texels::kInsetRounded),
              level, blend);
}

void RenderSplit(clsTxp* texture, const std::uint8_t* rgba, int x, int y, int z, int w, int h,
                 int u, int v, int uw, int vh, int level, int blend) {
  queueSorted(
      texture,
      rectangle(texture, rgba, {x, y, z, w, h}, {u, v, uw, vh}, Texels::kInset, 0, kSpriteSplit),
      level, blend);
}

void RenderRgbSplit(clsTxp* texture, const std::uint8_t* rgba, int x, int y, int z, int w, int h,
                    int u, int v, int uw, int vh, int level, int blend) {
  DrawPacket* const packet = queueSorted(
      texture,
      rectangle(texture, rgba, {x, y, z, w, h}, {u, v, uw, vh}, Texels::kInset, 0, kSpriteSplit),
      level);
  if (!packet) return;
  // The texture function is not part of the packet's draw data, so the closing change sets RGBA
  // again for the packets that follow.
  packet->ChangeTexFunction(GRA_TEX_MODULATE, GRA_TEX_RGB);
  packet->ResetTexFunction(GRA_TEX_MODULATE, GRA_TEX_RGBA);
  setBlend(packet, blend);
}

void RenderStandard(clsTxp* texture, const std::uint8_t* rgba, int x, int y, int z, int w, int h,
                    int u, int v, int uw, int vh, int level, int blend) {
  queueSorted(texture, rectangle(texture, rgba, {x, y, z, w, h}, {u, v, uw, vh}, Texels::kExact),
              level, blend);
}

void RenderPalette(clsTxp* texture, const std::uint8_t* rgba, int x, int y, int z, int w, int h,
                   int u, int v, int uw, int vh, int palette, int level, int blend) {
  queueSorted(
      texture,
      rectangle(texture, rgba, {x, y, z, w, h}, {u, v, uw, vh}, Texels::kFromPowerOfTwo, palette),
      level, blend);
}

void RenderPaletteNotSort(clsTxp* texture, const std::uint8_t* rgba, int x, int y, int z, int w,
                          int h, int u, int v, int uw, int vh, int palette, int level, int blend) {
  queueUnsorted(
      texture,
      rectangle(texture, rgba, {x, y, z, w, h}, {u, v, uw, vh}, Texels::kFromPowerOfTwo, palette),
      level, blend);
}

void RenderPaletteSplit(clsTxp* texture, const std::uint8_t* rgba, int x, int y, int z, int w,
                        int h, int u, int v, int uw, int vh, int palette, int level, int blend) {
  queueSorted(texture,
              rectangle(texture, rgba, {x, y, z, w, h}, {u, v, uw, vh}, Texels::kFromPowerOfTwo,
                        palette, kSpriteSplit),
              level, blend);
}

void RenderPaletteSplitNoSort(clsTxp* texture, const std::uint8_t* rgba, int x, int y, int z, int w,
                              int h, int u, int v, int uw, int vh, int palette, int level,
                              int blend) {
  queueUnsorted(texture,
                rectangle(texture, rgba, {x, y, z, w, h}, {u, v, uw, vh}, Texels::kFromPowerOfTwo,
                          palette, kSpriteSplit),
                level, blend);
}

void RenderRotate(clsTxp* texture, const std::uint8_t* rgba, float degrees, float pivotX,
                  float pivotY, int x, int y, int z, int w, int h, int u, int v, int uw, int vh,
                  int level, int blend) {
  const float radians = degrees * kRadiansPerDegree;
  // x and y are already the pivot's position here, unlike in sp_renderR. Aspect 2 treats a pixel
  // as twice as tall as it is wide.
  const Turn turn{std::sin(radians), std::cos(radians), pivotX, pivotY, 2.0f};
  queueSorted(texture, turnedRectangle(texture, rgba, {x, y, z, w, h}, {u, v, uw, vh}, turn, 0),
              level, blend);
}

void SetDataRenderPalette(clsSprite2dStandard* record, RGBa*, clsTxp* texture,
                          const std::uint8_t* rgba, int x, int y, int z, int w, int h, int u, int v,
                          int uw, int vh, int, int, int) {
  // Fills the caller's record in place and leaves its flags and palette alone; the unnamed
  // parameters have no effect. RenderRenderPalette can then queue it.
  fill(*record, texture, rgba, {x, y, z, w, h}, {u, v, uw, vh}, Texels::kFromPowerOfTwo);
}

void RenderRenderPalette(clsSprite2dStandard* record, RGBa*, clsTxp* texture, int level,
                         int blend) {
  // The queue gets a copy of the bytes, so the caller may change the record or queue it again
  // afterwards.
  setBlend(gEntrySpriteNotSort(texture, record, level), blend);
}

}  // namespace Vel2d

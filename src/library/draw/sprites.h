// Rectangles queued on a draw level. Main thread only.
//
// A null texture draws a plain box. Colours are red, green, blue (128 is full intensity) and alpha.
// x, y is the top-left corner and z the depth; a negative w or h mirrors. u, v, uw, vh is the texel
// rectangle. `blend` is a blend type, or negative for none. A call that returns the packet returns
// null when the frame has no room, and the sprite is not drawn.
#pragma once

#include <cstdint>

#include "library/draw/packets.h"

struct RGBa {
  std::uint8_t r, g, b, a;
};

/// The texel rectangle is inset by one texel on each side.
Vel2d::DrawPacket* sp_renderP(clsTxp* texture, const int* rgba, int x, int y, int z, int w, int h,
                              int u, int v, int uw, int vh, int palette, int level);
Vel2d::DrawPacket* sp_renderPNotSort(clsTxp* texture, const int* rgba, int x, int y, int z, int w,
                                     int h, int u, int v, int uw, int vh, int palette, int level);

/// Turned by whole degrees about a pivot, which is measured from the top-left corner.
Vel2d::DrawPacket* sp_renderR(clsTxp* texture, const int* rgba, int angle, float pivotX,
                              float pivotY, int x, int y, int z, int w, int h, int u, int v, int uw,
                              int vh, int palette, int level);

inline void gSetPixelBlendingType(int /*type*/) {}

namespace Vel2d {

struct clsSprite2dStandard;

/// Inset like sp_renderP.
void Render(clsTxp* texture, const std::uint8_t* rgba, int x, int y, int z, int w, int h, int u,
            int v, int uw, int vh, int level, int blend);
/// Inset by exactly one texel, without rounding.
void RenderSplit(clsTxp* texture, const std::uint8_t* rgba, int x, int y, int z, int w, int h,
                 int u, int v, int uw, int vh, int level, int blend);
/// RenderSplit with a texture function that leaves out the texture's alpha.
void RenderRgbSplit(clsTxp* texture, const std::uint8_t* rgba, int x, int y, int z, int w, int h,
                    int u, int v, int uw, int vh, int level, int blend);
/// The texel rectangle as given.
void RenderStandard(clsTxp* texture, const std::uint8_t* rgba, int x, int y, int z, int w, int h,
                    int u, int v, int uw, int vh, int level, int blend);

// These four take the texel rectangle in the texture's power-of-two space.
void RenderPalette(clsTxp* texture, const std::uint8_t* rgba, int x, int y, int z, int w, int h,
                   int u, int v, int uw, int vh, int palette, int level, int blend);
void RenderPaletteNotSort(clsTxp* texture, const std::uint8_t* rgba, int x, int y, int z, int w,
                          int h, int u, int v, int uw, int vh, int palette, int level, int blend);
void RenderPaletteSplit(clsTxp* texture, const std::uint8_t* rgba, int x, int y, int z, int w,
                        int h, int u, int v, int uw, int vh, int palette, int level, int blend);
void RenderPaletteSplitNoSort(clsTxp* texture, const std::uint8_t* rgba, int x, int y, int z, int w,
                              int h, int u, int v, int uw, int vh, int palette, int level,
                              int blend);

/// Turned for pixels twice as tall as wide; x, y is where the pivot lands.
void RenderRotate(clsTxp* texture, const std::uint8_t* rgba, float degrees, float pivotX,
                  float pivotY, int x, int y, int z, int w, int h, int u, int v, int uw, int vh,
                  int level, int blend);

inline void RenderMatrix() {}

/// Gives a record of the caller's own the vertices, depth key and colour that RenderPalette would.
/// The RGBa and the last three arguments are not used.
void SetDataRenderPalette(clsSprite2dStandard* record, RGBa*, clsTxp* texture,
                          const std::uint8_t* rgba, int x, int y, int z, int w, int h, int u, int v,
                          int uw, int vh, int palette = 0, int level = 0,
                          int blend = kBlendUnchanged);

/// Queues such a record on the level's unsorted list.
void RenderRenderPalette(clsSprite2dStandard* record, RGBa*, clsTxp* texture, int level, int blend);

}  // namespace Vel2d

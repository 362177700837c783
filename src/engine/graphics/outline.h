// Outlines and drop shadows of display lists, and a software image scaler. Main thread only.
#pragma once

#include <cstdint>

namespace NGraMisc {

/// Builds the tables and lists that the rest needs.
void graMiscInit();

/// Adds the list twice: in black at half the alpha, one unit down and right, then as it is.
void shadowDraw(float z, unsigned listName, unsigned color);

/// Adds the list and eight shifted copies as its outline. `alphaCut` drops the body's faint pixels.
void fuchiDraw(float z, unsigned listName, unsigned color, bool noBody, unsigned outlineColor,
               bool alphaCut);

/// 0 makes outlines one unit wide, 1 two.
void setFuchiMode(int mode);

/// Advances the counter that keeps outlines apart; it wraps to 1, never to 0.
void stencilValInc();
int getStencilVal();

/// Scales a region of a 32-bit image into a rectangle of another, whose pitch is in pixels. Written
/// pixels are opaque; with `blend` the source's fourth channel mixes them with what was there.
void bltBilinear(std::uint32_t* destination, int pitch, int, int x, int y, int width, int height,
                 const std::uint32_t* source, int sourceWidth, int sourceHeight, int sourceX,
                 int sourceY, int regionWidth, int regionHeight, bool blend);

}  // namespace NGraMisc

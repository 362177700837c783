// The sprite record of one glyph, for both kinds of font.
#pragma once

#include "library/draw/packets.h"

struct GlyphCell {
  int u, v, width, height;
};

/// A negative `w` or `h` mirrors the glyph. Without a page nothing is queued.
void queueGlyph(clsTxp* page, Vel2d::Builder builder, const int* colour, int x, int y, int depth,
                int w, int h, const GlyphCell& cell, int level);

/*
 * Queues one glyph as a textured sprite, turning the signs of its size into mirroring.
 */
#include "shell/text/glyph_quad.h"

#include <cstdlib>
#include <utility>

#include "library/colour.h"
#include "library/draw/packet_builders.h"

void queueGlyph(clsTxp* page, Vel2d::Builder builder, const int* colour, int x, int y, int depth,
                int w, int h, const GlyphCell& cell, int level) {
  if (!page) return;
  int left = cell.u, right = cell.u + cell.width;
  int top = cell.v, bottom = cell.v + cell.height;
  // Only the texels are swapped; the box still grows right and down from x, y. A cell at u 40, 20
  // wide, runs from 60 to 40.
  if (w < 0) std::swap(left, right);
  if (h < 0) std::swap(top, bottom);

  Vel2d::clsSprite2dStandard glyph;
  glyph.builder = builder;
  glyph.colour = Conversion::rgbChange128to255(Conversion::packColour(colour));
  glyph.setBox(x, y, x + std::abs(w), y + std::abs(h), depth);
  glyph.setTexels(left, top, right, bottom);
  gEntrySprite(page, &glyph, level);
}

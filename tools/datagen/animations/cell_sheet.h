// Laying out an animation's cells and colouring its sheet.
#pragma once

#include "datagen/animations/animation.h"

namespace datagen {

/// Sets the x and y of each cell's area, and returns the size of the sheet. Only the areas' sizes
/// decide the layout.
Rect layOutCells(std::vector<Cell>& cells);

/// Like quantise, but quicker for many colourings that repaint the same areas: the first and the
/// last decide which pixels share an index.
IndexedImage quantiseRepainted(std::span<const Image> colourings);

}  // namespace datagen

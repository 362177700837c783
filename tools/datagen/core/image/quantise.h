// Reducing pictures to palettes.
#pragma once

#include "datagen/core/image/image.h"

namespace datagen {

using Palette = std::vector<Rgba>;

struct IndexedImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> indices;  ///< One a pixel.
  std::vector<Palette> palettes;      ///< Each of the full colour count.

  /// What the game will show with one of the palettes.
  Image expanded(int palette = 0) const;
};

/// At most 256 colours. Index 0 is the transparent one if any pixel is transparent; it has the
/// colour of the shapes' edges, so there is no need to bleed them.
IndexedImage quantise(const Image& image, int colours = 256);

/// One index picture with a palette for each variant: the same drawing in several colourings.
IndexedImage quantise(std::span<const Image> variants, int colours = 256);

}  // namespace datagen

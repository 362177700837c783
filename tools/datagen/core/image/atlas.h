// Packing many small pictures into one texture.
#pragma once

#include "datagen/core/image/image.h"

namespace datagen {

inline constexpr int kSmallestTexture = 16;
inline constexpr int kLargestTexture = 1024;
/// Only the classic skin's one page of glyphs is this high.
inline constexpr int kTallestTexture = 2048;

/// The power of two, 16 or more, that holds `size`.
int textureSizeFor(int size);

/// Hands out room in rows. It wastes least when the tallest come first.
class ShelfPacker {
 public:
  ShelfPacker(int width, int height, int gap = 1) : width_(width), height_(height), gap_(gap) {}

  /// Sets the area's x and y. False when there is no room for its size.
  bool place(Rect& area);

  int usedHeight() const {
    return shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height;
  }

 private:
  int width_, height_, gap_;
  std::vector<Rect> shelves_;  // x is where the free part of each begins.
};

struct Atlas {
  Image image;
  std::vector<Rect> places;  ///< In the order of the pictures.
};

/// Packs into the smallest texture that holds them all. Only sizes decide the layout, so
/// recoloured sets of the same pictures get the same one.
Atlas packAtlas(std::span<const Image> pictures, int gap = 2, int largest = kLargestTexture);

}  // namespace datagen

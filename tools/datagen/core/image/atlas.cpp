/*
 * Atlases are packed by trial. Sizes alone are laid out on shelves, and each failure enlarges the
 * texture and starts over with empty shelves; pixels are pasted only once a layout holds.
 */
#include "datagen/core/image/atlas.h"

#include <algorithm>
#include <bit>

namespace datagen {
namespace {

// Sorting pointers leaves `places` in the order of the pictures, and the stable sort keeps equal
// heights in that order too. The packer is a copy that each attempt uses up.
bool placeAll(std::vector<Rect>& places, ShelfPacker packer) {
  std::vector<Rect*> tallestFirst;
  for (Rect& place : places) tallestFirst.push_back(&place);
  std::ranges::stable_sort(tallestFirst, std::greater<>{}, &Rect::height);
  return std::ranges::all_of(tallestFirst, [&](Rect* place) { return packer.place(*place); });
}

}  // namespace

int textureSizeFor(int size) { return std::bit_ceil<unsigned>(std::max(size, kSmallestTexture)); }

bool ShelfPacker::place(Rect& area) {
  Rect* best = nullptr;
  for (Rect& shelf : shelves_) {
    // The gap is added after an area, so the last one on a shelf may touch the right edge.
    const bool fits = area.height <= shelf.height && shelf.x + area.width <= width_;
    if (fits && (!best || shelf.height < best->height)) best = &shelf;
  }
  if (!best) {
    const int top = shelves_.empty() ? 0 : usedHeight() + gap_;
    if (area.width > width_ || top + area.height > height_) return false;
    best = &shelves_.emplace_back(Rect{0, top, width_, area.height});
  }
  area.x = best->x;
  area.y = best->y;
  best->x += area.width + gap_;
  return true;
}

Atlas packAtlas(std::span<const Image> pictures, int gap, int largest) {
  Atlas atlas;
  for (const Image& picture : pictures) {
    atlas.places.push_back({0, 0, picture.width(), picture.height()});
  }
  int width = kSmallestTexture;
  int height = kSmallestTexture;
  while (!placeAll(atlas.places, ShelfPacker(width, height, gap))) {
    (width == height ? width : height) *= 2;
    // Sizes run 16 x 16, 32 x 16, 32 x 32, so the height never exceeds the width and one check
    // covers both.
    if (width > largest) {
      fail(format("%zu pictures do not fit into %d x %d", pictures.size(), largest, largest));
    }
  }
  atlas.image = Image(width, height);
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    atlas.image.paste(pictures[i], atlas.places[i].x, atlas.places[i].y);
  }
  return atlas;
}

}  // namespace datagen

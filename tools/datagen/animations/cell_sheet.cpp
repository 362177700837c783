/*
 * Builds an animation's sheet from its pictures in three steps: each picture is trimmed to what is
 * visible, the trimmed rectangles are packed into equal pages stacked downwards, and one sheet for
 * each colouring is pasted together and reduced to shared indices with a palette apiece. The
 * layout overwrites the position in each cell's area, so the trimmed source positions are kept in
 * a list of their own, in the same order as the pictures and cells.
 */
#include "datagen/animations/cell_sheet.h"

#include <algorithm>

#include "datagen/core/image/atlas.h"
#include "datagen/core/image/premultiplied.h"

namespace datagen {
namespace {

constexpr int kClearRing = 2;
constexpr int kMostTextures = 16;

// Tries one layout, giving each cell to the first page with room. A failed try leaves some areas
// already moved, which is harmless since only their sizes count in the next.
bool fitCells(std::span<Cell* const> cells, int width, int height, int pageCount) {
  std::vector<ShelfPacker> pages(pageCount, ShelfPacker(width, height, 0));
  return std::ranges::all_of(cells, [&](Cell* cell) {
    for (int page = 0; page < pageCount; ++page) {
      if (!pages[page].place(cell->area)) continue;
      cell->area.y += page * height;
      return true;
    }
    return false;
  });
}

Rect trimmedArea(const Picture& picture) {
  // The first colouring alone decides the trim, so that all colourings of a picture stay aligned.
  const Rect visible = picture.colourings.front().visibleArea();
  return {visible.x - kClearRing, visible.y - kClearRing, visible.width + 2 * kClearRing,
          visible.height + 2 * kClearRing};
}

/// The mean colour that each index has in another colouring.
Palette paletteFor(const IndexedImage& indexed, const Image& colouring) {
  Palette palette = indexed.palettes.front();
  std::vector<Premultiplied> sums(palette.size());
  std::vector<int> counts(palette.size());
  const Rgba* pixel = colouring.pixels().data();
  for (const std::uint8_t index : indexed.indices) {
    // Fully transparent pixels have no colour to give. An index that meets no others keeps its
    // colour from the first palette.
    if (pixel->a > 0) {
      sums[index].add(premultiply(*pixel), 1);
      ++counts[index];
    }
    ++pixel;
  }
  for (std::size_t i = 0; i < palette.size(); ++i) {
    if (counts[i] > 0 && palette[i].a > 0) palette[i] = sums[i].straight(counts[i]);
  }
  return palette;
}

}  // namespace

Rect layOutCells(std::vector<Cell>& cells) {
  std::vector<Cell*> tallestFirst;
  for (Cell& cell : cells) tallestFirst.push_back(&cell);
  std::ranges::stable_sort(tallestFirst, std::greater<>{}, [](Cell* c) { return c->area.height; });

  int width = kSmallestTexture, height = kSmallestTexture, pages = 1;
  while (!fitCells(tallestFirst, width, height, pages)) {
    // A square sheet grows in width first, then in height: n x n, 2n x n, 2n x 2n. Pages are added
    // only when the height has reached its limit.
    if (height < kLargestTexture) {
      (width == height ? width : height) *= 2;
    } else if (++pages > kMostTextures) {
      fail(format("the pictures do not fit textures of %d x %d", width, height));
    }
  }
  return {0, 0, width, height * pages};
}

IndexedImage quantiseRepainted(std::span<const Image> colourings) {
  if (colourings.size() <= 2) return quantise(colourings);
  const Image ends[] = {colourings.front(), colourings.back()};
  IndexedImage indexed = quantise(ends);
  for (const Image& colouring : colourings.subspan(1, colourings.size() - 2)) {
    // Inserting before the last palette keeps the palettes in the order of the colourings: 0, 3
    // becomes 0, 1, 3 and then 0, 1, 2, 3.
    indexed.palettes.insert(indexed.palettes.end() - 1, paletteFor(indexed, colouring));
  }
  return indexed;
}

void setPictures(Animation& animation, std::span<const Picture> pictures) {
  std::vector<Rect> trimmed;
  std::size_t paletteCount = 1;
  animation.cells.clear();
  for (const Picture& picture : pictures) {
    const Rect area = trimmed.emplace_back(trimmedArea(picture));
    animation.cells.push_back(
        {area, picture.pivotX - area.x, picture.pivotY - area.y, picture.blend});
    paletteCount = std::max(paletteCount, picture.colourings.size());
  }

  const Rect size = layOutCells(animation.cells);
  std::vector<Image> sheets(paletteCount, Image(size.width, size.height));
  for (std::size_t palette = 0; palette < paletteCount; ++palette) {
    for (std::size_t i = 0; i < pictures.size(); ++i) {
      const std::vector<Image>& colourings = pictures[i].colourings;
      const Rect& place = animation.cells[i].area;
      // A picture with fewer colourings repeats them: with two, palette 3 takes colouring 1.
      sheets[palette].paste(colourings[palette % colourings.size()].cropped(trimmed[i]), place.x,
                            place.y);
    }
  }
  animation.sheet = quantiseRepainted(sheets);
}

}  // namespace datagen

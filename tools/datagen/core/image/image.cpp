/*
 * Pixel work on pictures: colours to and from text, pasting, blending, cropping, scaling and edge
 * bleeding. `paste` and `draw` share one clipped loop, and `cropped` is a paste at a negative
 * offset. Wherever pixels are averaged or blended they pass through Premultiplied, so that
 * transparent ones lend no colour.
 */
#include "datagen/core/image/image.h"

#include <algorithm>
#include <cmath>

#include "datagen/core/image/premultiplied.h"
#include "datagen/core/source/checks.h"

namespace datagen {
namespace {

/// Calls `apply(target pixel, source pixel)` wherever the two overlap.
template <typename Apply>
void overlay(Image& target, const Image& source, int left, int top, Apply apply) {
  // The bounds are in source coordinates. With `left` at -3 the loop starts at source column 3,
  // which lands on target column 0.
  const int right = std::min(source.width(), target.width() - left);
  const int bottom = std::min(source.height(), target.height() - top);
  for (int y = std::max(0, -top); y < bottom; ++y) {
    for (int x = std::max(0, -left); x < right; ++x) {
      apply(target.at(left + x, top + y), source.at(x, y));
    }
  }
}

/// Scales the rows to `width` and turns them into columns, so that twice scales both ways.
Image resizedAndTransposed(const Image& source, int width) {
  Image result(source.height(), width);
  const float step = static_cast<float>(source.width()) / width;
  // Shrinking averages the `step` source pixels under each result pixel. Growing keeps a window
  // one pixel wide, which straddles two neighbours and so blends them: from 2 to 4 pixels, x = 1
  // gives left = 0.25 and weights 0.75 and 0.25.
  const float reach = std::max(step, 1.0f);
  for (int x = 0; x < width; ++x) {
    const float left = (x + 0.5f) * step - reach / 2;
    const int first = std::max(0, static_cast<int>(left));
    const int end = std::min<int>(source.width(), std::ceil(left + reach));
    for (int y = 0; y < source.height(); ++y) {
      Premultiplied sum;
      float total = 0;
      for (int i = first; i < end; ++i) {
        const float covered = std::min<float>(i + 1, left + reach) - std::max<float>(i, left);
        sum.add(premultiply(source.at(i, y)), covered);
        total += covered;
      }
      // At the borders the window hangs over the edge and `total` falls short of `reach`, so
      // dividing by the real sum keeps the alpha from fading there.
      result.at(y, x) = sum.straight(total);
    }
  }
  return result;
}

/// The mean of the neighbours that have a colour. Its alpha is 0 when none has.
Rgba colourAround(const Image& image, const std::vector<bool>& coloured, int x, int y) {
  Premultiplied sum;
  for (int row = std::max(y - 1, 0); row < std::min(y + 2, image.height()); ++row) {
    for (int column = std::max(x - 1, 0); column < std::min(x + 2, image.width()); ++column) {
      if (!coloured[row * image.width() + column]) continue;
      const Rgba pixel = image.at(column, row);
      // Pixels filled by an earlier ring still have alpha 0 and would weigh nothing, so each
      // neighbour counts as opaque.
      sum.add(premultiply({pixel.r, pixel.g, pixel.b, 255}), 1);
    }
  }
  return sum.straight();
}

}  // namespace

Rgba parseColour(std::string_view text, const Where& where) {
  // "#ff8000" becomes "#ff8000ff", opaque, and is read as one number with red in the top byte.
  const std::string whole = std::string(text) + (text.size() == 7 ? "ff" : "");
  const bool shaped = whole.size() == 9 && whole[0] == '#';
  const auto value = shaped ? parseInteger("0x" + whole.substr(1)) : std::nullopt;
  if (!value) fail(where, "'" + std::string(text) + "' is not a colour like #rrggbb");
  const auto byte = [&](int shift) { return static_cast<std::uint8_t>(*value >> shift); };
  return {byte(24), byte(16), byte(8), byte(0)};
}

std::string colourText(Rgba colour) {
  return format("#%02x%02x%02x", colour.r, colour.g, colour.b);
}

Rgba mix(Rgba from, Rgba to, double amount) {
  const auto channel = [&](int a, int b) { return toByte(a + (b - a) * amount); };
  return {channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b),
          channel(from.a, to.a)};
}

Image::Image(int width, int height, Rgba fill)
    : width_(width), height_(height), pixels_(width * height, fill) {}

void Image::paste(const Image& source, int x, int y) {
  overlay(*this, source, x, y, [](Rgba& under, Rgba over) { under = over; });
}

void Image::draw(const Image& source, int x, int y) {
  overlay(*this, source, x, y, [](Rgba& under, Rgba over) {
    // Blending two fully transparent pixels would reset the lower one to black and lose a colour
    // left by `bleedEdges`.
    if (over.a == 0) return;
    Premultiplied sum = premultiply(over);
    sum.add(premultiply(under), 1 - over.a / 255.0f);
    under = sum.straight();
  });
}

Image Image::cropped(const Rect& area) const {
  Image part(area.width, area.height);
  part.paste(*this, -area.x, -area.y);
  return part;
}

Image Image::resized(int width, int height) const {
  // Each pass swaps the axes, so the second scales the former columns and turns the picture
  // upright again.
  return resizedAndTransposed(resizedAndTransposed(*this, width), height);
}

Image Image::mirrored() const {
  Image mirror = *this;
  for (int y = 0; y < height_; ++y) {
    std::ranges::reverse(mirror.pixels().subspan(y * width_, width_));
  }
  return mirror;
}

Rect Image::visibleArea() const {
  int left = width_, top = height_, right = 0, bottom = 0;
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      if (at(x, y).a == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x + 1);
      top = std::min(top, y);
      // Rows come in ascending order, so the latest visible one is the lowest; 0 at the end means
      // none was found.
      bottom = y + 1;
    }
  }
  return bottom == 0 ? Rect{} : Rect{left, top, right - left, bottom - top};
}

void Image::bleedEdges(int distance) {
  std::vector<bool> coloured;
  for (const Rgba pixel : pixels_) coloured.push_back(pixel.a > 0);
  for (int ring = 0; ring < distance; ++ring) {
    // Each ring reads the state from before it began. Otherwise a colour would spread along the
    // scan through a whole row in one pass, instead of one pixel per ring.
    const std::vector<bool> before = coloured;
    for (std::size_t i = 0; i < pixels_.size(); ++i) {
      if (before[i]) continue;
      const Rgba around = colourAround(*this, before, i % width_, i / width_);
      if (around.a == 0) continue;
      // Alpha stays 0, so the shape looks the same and `visibleArea` does not grow.
      pixels_[i] = {around.r, around.g, around.b, 0};
      coloured[i] = true;
    }
  }
}

}  // namespace datagen

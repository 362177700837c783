// Pictures in memory: 8 bits a channel, alpha not premultiplied, the top row first.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "datagen/core/error.h"

namespace datagen {

struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;

  /// As the game's palettes and direct-colour textures store it.
  constexpr std::uint32_t argb() const { return std::uint32_t{a} << 24 | r << 16 | g << 8 | b; }

  bool operator==(const Rgba&) const = default;
};

/// "#rrggbb" or "#rrggbbaa".
Rgba parseColour(std::string_view text, const Where& where);

/// "#rrggbb", for SVG.
std::string colourText(Rgba colour);

/// `from` at 0, `to` at 1.
Rgba mix(Rgba from, Rgba to, double amount);

struct Rect {
  int x = 0, y = 0, width = 0, height = 0;

  bool operator==(const Rect&) const = default;
};

class Image {
 public:
  Image() = default;
  Image(int width, int height, Rgba fill = {});

  int width() const { return width_; }
  int height() const { return height_; }
  Rgba& at(int x, int y) { return pixels_[y * width_ + x]; }
  Rgba at(int x, int y) const { return pixels_[y * width_ + x]; }
  std::span<Rgba> pixels() { return pixels_; }
  std::span<const Rgba> pixels() const { return pixels_; }

  /// Replaces the pixels under `source`. What falls outside is dropped, here and in `draw`.
  void paste(const Image& source, int x, int y);

  /// Lays `source` over the picture by its alpha.
  void draw(const Image& source, int x, int y);

  /// The area may reach outside; it is transparent there.
  Image cropped(const Rect& area) const;

  /// Averages when it shrinks and interpolates when it grows.
  Image resized(int width, int height) const;

  Image mirrored() const;

  /// The smallest area that holds all that is visible; empty when nothing is.
  Rect visibleArea() const;

  /// Gives the transparent pixels near a shape the colour of its edge, so that a filtered texture
  /// has no dark fringe.
  void bleedEdges(int distance = 2);

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Rgba> pixels_;
};

}  // namespace datagen

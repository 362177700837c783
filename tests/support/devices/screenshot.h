// Pictures read back from the GL context, and kept as PNG files to be looked at.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace test {

struct Screenshot {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  ///< 0xRRGGBB, top row first.

  /// A window pixel, counted from the top left.
  std::uint32_t pixel(int x, int y) const { return pixels.at(y * width + x); }

  /// The pixel at a point of the logical 480 x 272 screen, when that fills the picture.
  std::uint32_t at(float x, float y) const;

  /// How many pixels are not black.
  int litPixels() const;

  /// Writes <build>/screens/<name>.png when MORVALE_SCREENS is set. A whole run of the tests
  /// takes tens of thousands of pictures, more than a build machine's disk should hold, so they
  /// are kept only when someone means to look at them.
  void save(std::string_view name) const;
};

/// What has been drawn in the current context's window since its last swap.
Screenshot takeScreenshot();

/// Whether no channel of two 0xRRGGBB colours differs by more than the tolerance.
bool isNear(std::uint32_t a, std::uint32_t b, int tolerance = 2);

}  // namespace test

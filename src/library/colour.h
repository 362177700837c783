// Packed colours. The game gives red, green and blue on a scale where 128 is full intensity; the
// engine draws with 0-255.
#pragma once

#include <cstdint>

#include "engine/graphics/vertex.h"

/// The alpha of what hides everything behind it.
inline constexpr std::uint8_t kOpaque = 255;

namespace Conversion {

/// 0xAARRGGBB from the low bytes of red, green, blue and alpha.
template <typename Channel>
constexpr std::uint32_t packColour(const Channel* rgba) {
  const auto low = [rgba](int channel) { return static_cast<std::uint32_t>(rgba[channel]) & 0xFF; };
  return low(3) << 24 | low(0) << 16 | low(1) << 8 | low(2);
}

/// Doubles the three low bytes, up to 255; the top byte is kept.
constexpr std::uint32_t rgbChange128to255(std::uint32_t colour) {
  std::uint32_t result = colour & 0xFF000000;
  for (int shift = 0; shift < 24; shift += 8) {
    const std::uint32_t doubled = (colour >> shift & 0xFF) * 2;
    result |= (doubled > 255 ? 255 : doubled) << shift;
  }
  return result;
}

/// Exchanges red and blue.
constexpr std::uint32_t col_argb_to_abgr(std::uint32_t colour) { return swapRedBlue(colour); }

/// Multiplies the bytes, lowest first, by the factors; each product is truncated and kept to 0-255.
constexpr std::uint32_t colMul(std::uint32_t colour, float r, float g, float b, float a) {
  const auto scaled = [colour](int shift, float factor) {
    const float product = static_cast<float>(colour >> shift & 0xFF) * factor;
    return static_cast<std::uint32_t>(product > 255 ? 255 : product > 0 ? product : 0) << shift;
  };
  return scaled(0, r) | scaled(8, g) | scaled(16, b) | scaled(24, a);
}

}  // namespace Conversion

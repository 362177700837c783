// Repeatable randomness for scattering and roughening.
#pragma once

#include <cmath>
#include <cstdint>

namespace datagen::mapping {

/// From 0 up to 1, and always the same for the same numbers.
inline double hashed(int a, int b, int c = 0) {
  std::uint32_t bits = a * 0x9E3779B1u + b * 0x85EBCA77u + c * 0xC2B2AE3Du + 0x27D4EB2Fu;
  bits = (bits ^ bits >> 15) * 0x2C1B3C6Du;
  bits = (bits ^ bits >> 12) * 0x297A2D39u;
  return (bits ^ bits >> 15) / 4294967296.0;
}

/// 0 up to `from`, 1 from `to` on, and eased between.
inline double eased(double from, double to, double value) {
  const double t = std::fmin(1, std::fmax(0, (value - from) / (to - from)));
  return t * t * (3 - 2 * t);
}

/// From 0 to 1, with about one swell in each unit.
inline double smoothNoise(double x, double y) {
  const int column = static_cast<int>(std::floor(x)), row = static_cast<int>(std::floor(y));
  const auto along = [&](int line) {
    return std::lerp(hashed(column, line), hashed(column + 1, line), eased(0, 1, x - column));
  };
  return std::lerp(along(row), along(row + 1), eased(0, 1, y - row));
}

}  // namespace datagen::mapping

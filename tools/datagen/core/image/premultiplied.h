// Colours weighted by their alpha, the form in which they can be averaged.
#pragma once

#include "datagen/core/image/image.h"

namespace datagen {

inline std::uint8_t toByte(double value) {
  return value <= 0 ? 0 : value >= 255 ? 255 : static_cast<std::uint8_t>(value + 0.5);
}

/// Every channel runs from 0 to 255.
struct Premultiplied {
  float r = 0, g = 0, b = 0, a = 0;

  void add(const Premultiplied& other, float weight) {
    r += other.r * weight;
    g += other.g * weight;
    b += other.b * weight;
    a += other.a * weight;
  }

  /// The mean, of a sum whose weights came to `total`.
  Rgba straight(float total = 1) const {
    if (a <= 0) return {};
    const float scale = 255 / a;
    return {toByte(r * scale), toByte(g * scale), toByte(b * scale), toByte(a / total)};
  }
};

inline Premultiplied premultiply(Rgba colour) {
  const float alpha = colour.a / 255.0f;
  return {colour.r * alpha, colour.g * alpha, colour.b * alpha, static_cast<float>(colour.a)};
}

}  // namespace datagen

// The roundings that the animation player's files share.
#pragma once

#include <cstdint>

#include "library/model/math.h"

namespace Anm {

constexpr std::int32_t wrappingAdd(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

/// `from` plus the whole part of the way gone.
inline std::int32_t lerpWhole(std::int32_t from, std::int32_t to, float t) {
  return wrappingAdd(from, truncateToInt(static_cast<float>(std::int64_t{to} - from) * t));
}

/// The same angle in 0-359 degrees.
constexpr int fullTurnAngle(std::int64_t degrees) {
  const int rest = static_cast<int>(degrees % 360);
  return rest < 0 ? rest + 360 : rest;
}

constexpr float toRadians(int degrees) { return static_cast<float>(degrees) * kRadiansPerDegree; }

}  // namespace Anm

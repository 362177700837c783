// The two vertex layouts that the draw list takes.
#pragma once

#include <cstdint>

struct DRAW_ARRAY_VC32 {
  std::uint32_t color;  ///< 0xAABBGGRR.
  float x, y, z;
};
static_assert(sizeof(DRAW_ARRAY_VC32) == 16);

struct DRAW_ARRAY_VTC32 {
  float u, v;
  std::uint32_t color;  ///< 0xAABBGGRR.
  float x, y, z;
};
static_assert(sizeof(DRAW_ARRAY_VTC32) == 24);

/// Turns 0xAARRGGBB into a vertex colour, and back.
constexpr std::uint32_t swapRedBlue(std::uint32_t color) {
  return (color & 0xFF00FF00) | (color >> 16 & 0xFF) | (color & 0xFF) << 16;
}

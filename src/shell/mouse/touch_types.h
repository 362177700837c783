// What describes a mouse area.
#pragma once

#include <cstdint>

/// On the logical screen. All four edges belong to it.
struct tagRECT {
  std::int64_t left, top, right, bottom;

  bool operator==(const tagRECT&) const = default;
};

constexpr tagRECT rectAt(int x, int y, int width, int height) {
  return {x, y, std::int64_t{x} + width, std::int64_t{y} + height};
}

namespace Touch {

/// What presses an area. A hover area is pressed by the pointer alone, once the mouse has moved.
enum eTOUCH_MODE : int { kHover, kLeftButton, kRightButton, kMiddleButton };
enum eTOUCH_SCROLL : int { kScrollUp, kScrollDown };

}  // namespace Touch

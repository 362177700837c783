// Cutting a window into corners, edges and a centre, for both skins.
#pragma once

struct SliceSpan {
  int start, length;
};

/// The first end (0), the middle (1) or the other end (2) of
/// a length whose two ends are `border` long.
constexpr SliceSpan sliceOf(int start, int length, int border, int part) {
  if (part == 1) return {start + border, length - 2 * border};
  return {part == 0 ? start : start + length - border, border};
}

// Where the logical screen lies in the window. The graphics device draws into that rectangle and
// the mouse reader maps the cursor back out of it, so both must agree to the pixel.
#pragma once

/// The logical screen, in the units that all 2D drawing uses.
inline constexpr int kScreenWidth = 480;
inline constexpr int kScreenHeight = 272;

/// A rectangle of window pixels, measured from the bottom left.
struct Viewport {
  int x, y, width, height;

  bool operator==(const Viewport&) const = default;
};

/// The largest 480:272 rectangle that fits the client area, centred, with black bars along the
/// two sides that it does not reach. A client area within a percent of that shape is filled whole.
/// Never smaller than 1 × 1.
Viewport letterbox(int clientWidth, int clientHeight);

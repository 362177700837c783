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

/// Where the 480:272 picture lies in the client area, centred. A client area within a percent of
/// that shape is filled whole. Up to 16:9 the picture spans the full width, with bars above and
/// below a taller one and a row or so cut off the top and bottom of a 16:9 one; a wider client
/// area gets the full height and bars at its sides. Never smaller than 1 × 1.
Viewport letterbox(int clientWidth, int clientHeight);

// Window frames and boxes, in whichever skin is chosen. A window covers x to x + w and y to y + h.
// A larger depth is nearer. Main thread only.
#pragma once

#include <cstdint>

#include "shell/draw/colors.h"
#include "shell/draw/depths.h"

/// The draw level of the menus.
inline constexpr int kMenuLevel = 8;

// The geometry that menus draw with and that their mouse areas are laid out by.
namespace window_layout {
/// The height of one line of a list.
inline constexpr int kRow = 17;
/// What a window adds to the width of its text.
inline constexpr int kPadding = 16;
/// Where right-aligned windows end.
inline constexpr int kRightEdge = 461;
/// The height of one line of a list of units.
inline constexpr int kUnitRow = 18;
}  // namespace window_layout

inline constexpr int kLightWindows = 0;
inline constexpr int kDarkWindows = 1;
extern std::uint8_t WinPal;

// The text colours that go with WinPal.
extern int MjCol[4];
extern int MjColh[4];  ///< What cannot be chosen.
extern int MjColb[4];  ///< Blue.
extern int MjColr[4];  ///< Red.

/// Sets WinPal and its text colours. Anything but the two palettes is ignored.
void set_window_pal(int palette);

void draw_window(int x, int y, int depth, int w, int h, int level);
/// With a border half as thick. The colour is not used.
void draw_window_q(int x, int y, int depth, int w, int h, const int* colour, int level);
/// A separator, 4 high.
void draw_window_line(int x, int y, int depth, int w, int level);

/// A filled box on the menu level, one less high than `h`.
void draw_box(int x, int y, int depth, int w, int h, const int* colour);
void draw_fbox(int x, int y, int depth, int w, int h, const int* colour);

// These use the classic pieces in both skins.

/// Tinted.
void draw_window_c(int x, int y, int depth, int w, int h, const int* colour, int level);
/// With the top and bottom borders scaled.
void draw_window4(int x, int y, int depth, int w, int h, float scale, int level);
/// With a title band.
void draw_window2(int x, int y, int depth, int w, int h, int level);
inline constexpr auto& draw_windowTestSt = draw_window2;
/// A dark box in a thin frame.
void draw_window_(int x, int y, int depth, int w, int h);

inline void draw_window3D() {}
inline void draw_line() {}
inline void gDrawDebugProfile() {}

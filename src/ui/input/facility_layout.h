// Where the windows of the facilities lie whose mouse areas and drawing share more than a list:
// the hospital's, and the shop's list of what may be sold. Each is built around a rectangle of the
// screen-position table, the one that the mouse reads, so that moving a window there moves its
// drawing and its mouse areas together. Main thread only.
#pragma once

#include "ui/input/mouse_areas.h"

namespace hospital_layout {

/// The menu's two rows; its window starts 5 above them.
TOUCH_EVENT::ScreenRect menuRows();

/// The patients' rows. Their window holds a line of column signs above them and a scroll bar at
/// its right edge.
TOUCH_EVENT::ScreenRect patientRows();
/// The window for that many rows shown.
TOUCH_EVENT::ScreenRect patientWindow(int shownRows);

/// The window of the hint to heal everyone.
TOUCH_EVENT::ScreenRect healAll();

/// The prizes' rows. Their window holds a title and a line above them and a scroll bar at its
/// right edge, level with the line.
TOUCH_EVENT::ScreenRect prizeRows();
/// The window for rows of that height, from its top.
TOUCH_EVENT::ScreenRect prizeWindow(int rowsHeight);
/// Where the bar beside the prizes starts.
int prizeBarY();

/// The window of the two hints beside the prizes, claim and back, whose rows start 5 below its top.
inline constexpr int kPrizeHintsX = 322;
inline constexpr int kPrizeHintsY = 112;
inline constexpr int kPrizeHintRowsY = kPrizeHintsY + 5;

}  // namespace hospital_layout

namespace shop_layout {

/// The rows of the bag or the warehouse, for sale. Their window holds a title and a line above
/// them, and a scroll bar at its right edge, level with the line.
TOUCH_EVENT::ScreenRect sellRows();
TOUCH_EVENT::ScreenRect sellWindow();
/// Where the bar beside them starts.
int sellBarX();
int sellBarY();

}  // namespace shop_layout

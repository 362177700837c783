// The 442 x 85 panel that heads every view of a unit, and a unit's line in a list. Each call draws
// for one frame, on the menu level, and draws nothing without a status. Main thread only.
#pragma once

struct CHARACTER;
struct STATUS;

void RenderName2ST(int x, int y, const STATUS* unit);

/// In the assembly a senator's vote is stamped on it, unless `noMarker`. Returns the width of the
/// box that names the geo effect which the unit carries, or 0.
int RenderName(int x, int y, const CHARACTER* unit, int /*unused*/, int noMarker);

/// From this `n` on, RenderCharName shows the title in place of the name.
inline constexpr int kShowTitle = 100;

/// Face, name and level.
void RenderCharName(int x, int y, int depth, const STATUS* unit, int n);

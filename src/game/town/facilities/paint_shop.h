// The paint shop, which gives a unit the colours of another class of its family. Main thread only.
#pragma once

struct STATUS;

/// 0 on entry, then 1 in every frame. A change, like a cancel, leaves straight to the town's walk.
void COLOR_Main(int running);
/// Looks through a frame's share of the roster. -1 until it is done, then how many units it lists.
int COLOR_Init();

/// 0 until COLOR_Init has begun.
inline unsigned char COLORinitstep;

/// Draws the colours on offer for the unit, in a window of `rows` rows.
void COLOR_DrawColorList(const STATUS* unit, int /*unused*/, int rows);

enum eFACILITIES { kFacilityPaintShop = 2 };
/// A facility's name as the screen's title. Only the paint shop has one.
void gDrawFacilitiesName(eFACILITIES facility);

// Which geo colour lies under a unit, which its moves and blows then read. Main thread only.
#pragma once

struct CHARACTER;

/// The row of GEOef for a cell: its colour plus one, or 0.
int geoRowAt(int x, int z);

/// Sets the unit's geoNo from the panel under it: that of its cell when `usePanel` is 1, else that
/// of its position.
int get_eef(CHARACTER* unit, int usePanel);

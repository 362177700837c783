// The panels that describe an item.
#pragma once

/// The page of residents.
inline int RISmode;

struct ITEM;

/// Draws an item's icon and name: mode 0 plain, 1 dimmed, 2 white. `team` is the side of the map
/// unit that holds it. Returns 1 when the icon is a wide one.
int item_name(const ITEM* item, int x, int y, int depth, int mode, int team);

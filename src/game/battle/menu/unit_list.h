// Taking the map cursor from unit to unit. Main thread only.
#pragma once

#include "game/battle/menu/menu_state.h"

inline constexpr int kUnitListRows = 8;
/// How many entries the list has.
int countListedUnits();

/// Before the list opens, so that its first frame sends the cursor to the first unit.
void B_chars_init();
/// One frame of amode::kUnitList. Returns 1 when it has sent the cursor somewhere.
int B_chars();

/// The places that next_char visits before the units, which count from 0.
enum CursorStop { kStopBase = -5, kStopGate, kStopGate3, kStopGate2, kStopGate4 };

/// Sends the cursor on from unit `k` (-1 for none) to the next unit with something left to do, the
/// base panel or a gate. Returns that place; kStopBase also when there is none.
int next_char(int k);
/// Sends the cursor to the nearest unit, or to the base panel when that is nearer.
void near_char();

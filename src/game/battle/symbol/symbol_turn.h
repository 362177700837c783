// The turn that the stage's symbol takes in each enemy phase. Main thread only. A unit is an index
// into Bchr.
#pragma once

#include <cstdint>

#include "game/units/map_unit.h"

/// The step of the turn and its frame; both are 0 between turns.
inline std::int16_t SendTurnMode;
inline std::int16_t SendTurnFrame;

/// The unit that the rule picked, or kNoUnit.
inline std::int16_t SendTarget = kNoUnit;
/// The other units that meet its condition; in a volley, all of them.
inline std::int16_t SendTarget2[kMaxUnits];
inline std::int16_t SendTarget2s;

/// Under the shooting symbol: readies it or the side's cannons for this turn's volleys.
void armShooters(int side);

/// One frame. Returns 1 when the symbol's turn is over.
int SendTurn();

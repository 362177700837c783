// The turn that the stage's symbol takes in each enemy phase. Main thread only. A unit is an index
// into Bchr.
#pragma once

#include <cstdint>

#include "game/units/map_unit.h"

/// Where the symbol's turn stands. Each turn's rule picks its targets anew.
struct SymbolTurn {
  /// The step of the turn and its frame; both are 0 between turns.
  std::int16_t SendTurnMode;
  std::int16_t SendTurnFrame;
  std::int16_t SendTarget = kNoUnit;  ///< The unit that the rule picked, or kNoUnit.
  /// The other units that meet its condition; in a volley, all of them.
  std::int16_t SendTarget2[kMaxUnits];
  std::int16_t SendTarget2s;
};
inline constinit SymbolTurn symbolTurn{};

/// Under the shooting symbol: readies it or the side's cannons for this turn's volleys.
void armShooters(int side);

/// One frame. Returns 1 when the symbol's turn is over.
int SendTurn();

// What happens between two turns: panels, ailments and timers act, and the next turn is announced.
// Main thread only.
#pragma once

#include <cstdint>

/// The step that EndTurn is at. Set it to 0 before a turn's end begins.
inline std::uint8_t ETstep;

/// One frame. Returns 1 when the turn is over, or the battle; the battle mode is set by then.
int EndTurn();

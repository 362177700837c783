// Walking a unit along its chosen path, and taking back what it did before the turn is executed.
// Main thread only. A unit is an index into Bchr.
#pragma once

/// Advances the unit by one frame. Returns 1 once it has passed its last waypoint; the glide there
/// may still be running.
int move_job(int n);
/// Forgets a jump, float or warp that the last unit in the slot left unfinished.
void resetStride(int n);

/// Undoes the unit's move, or puts it back into the base that it came from. Returns 0 when another
/// unit now stands on its start panel.
int cansel_mv(int n);
/// Removes the unit's queued actions with their follow-ups.
void sub_act(int n);
/// Undoes its defence, its queued actions and its lift. Returns 0 only for no unit.
int cansel_at(int n);
/// Undoes its action and then its move. Returns 1 when anything was taken back.
int cansel_act(int n);

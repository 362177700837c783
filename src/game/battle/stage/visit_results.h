// The results of a visit to the item world, in which the item gains its levels one by one.
// Each run function is one frame of its mode. Main thread only.
#pragma once

/// Frames for each level.
inline int ITclrT;
/// 1 when the visit ended by clearing the item's last floor.
inline int ITclrM;
/// ITstFloor and ITstFloorS as they were when the results opened.
inline int ITstFloor_;
inline int ITstFloorS_;

void runVisitResultsStart();
void runVisitResults();

/// Turns one of ITstFloor's levels into a level of the explored item. The last one brings the
/// bonus for the defeated bosses with it; then this returns true.
bool raiseExploredItem();

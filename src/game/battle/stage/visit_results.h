// The results of a visit to the item world, when it ends on a battlefield.
// Each run function is one frame of its mode. Main thread only.
#pragma once

/// 1 when the visit ended by clearing the item's last floor.
inline int ITclrM;

void runVisitResultsStart();
void runVisitResults();

// Choosing where the selected unit goes, and its walk there. Each function is one frame of a
// battle mode. Main thread only.
#pragma once

void runMoveTarget();
/// The walk, and the arrival on the base panel or a gate.
void runUnitWalk();

// The teacher who lets one monster of the party join a second one in a wielder's hand.
// Main thread only.
#pragma once

/// Lists the monsters that have not been taught, and returns their number.
int MCHANGE_Init();
/// One frame. A lesson, like a cancel, leaves straight to the town's walk.
void MCHANGE_Main();

/// 1 while the list stands.
inline unsigned char MCHANGEinitstep;

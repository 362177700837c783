// Talking to the town's residents, and opening its chests.
#pragma once

struct CHARACTER;

/// Once a frame.
void findResidentNearLeader();
/// An index into Bchr, or -1.
int residentNearLeader();

/// Talks to that resident or opens that chest, if there is one.
void addressNearResident();
/// Has the resident who was addressed last speak again.
void talkToLastResident();

/// Opens the resident's talk. Returns 0.
long ITtalk(CHARACTER* resident);
/// Gives the player what a chest of that level holds, and says so. Returns 1.
long TreasureItem(CHARACTER* chest, int level);

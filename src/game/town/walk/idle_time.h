// StopTime counts the frames, up to 6, in which nothing has moved; the HP bars wait for it.
// A screen calls one of these each frame.
#pragma once

/// For a screen on which the leader may move.
void C_FassOff();
/// For a menu.
void C_FassOff2();
/// Starts the count `frames` later.
void C_FassOffWait(int frames);

/// One more frame at rest, or else a new start at `restart`. A moving camera holds the count at 0.
void countIdleFrame(bool atRest, int restart);

// Launching shots. The battle moves and ends them. Main thread only.
#pragma once

/// How far a cannon's shot flies in a frame, before its pitch is applied.
inline constexpr float kShotSpeed = 3;

/// Plus a side: the owner of a shot that belongs to no single unit.
inline constexpr int kSideOwner = 200;

/// Starts a shot of kind 1, 2, 10 or 100-102 at x, y, z. Its velocity dx, dy, dz is in the frame of
/// a shooter with that facing. Returns its index in SHchr, or -1 for another kind or a full pool.
int set_SHOT(int owner, int kind, int power, float x, float y, float z, float dx, float dy,
             float dz, int facing);

// The battle scene: one frame of it, and the idle timer that its modes keep. Main thread only.
#pragma once

#include <array>

/// Runs the current mode's handler, updates and draws the scene, and tests for the battle's end.
void Battle_Main();

/// One for each unit of Bchr: drawn see-through, since it stands in front of the one under the
/// cursor. A battle's entry clears them.
inline std::array<bool, 64> seenThrough{};

/// Advances StopTime in a mode that drives the cursor.
void B_FassOff();
/// Advances StopTime in a menu.
void B_FassOff2();
/// Has StopTime wait `n` frames before it counts.
void B_FassOffWait(int n);

/// The usual repeat, quicker while frames are being skipped.
void applyKeyRepeat();

/// The depth offset of units at the camera's present distance.
int unitDrawDepth();
/// The sky or picture behind the map.
void drawMapBackground();

/// 1 while the queue holds an action that has not been executed.
int isAttacker();

struct TurnedVector {
  float x;
  float y;
};
/// Turns (x, y) by `angle` degrees. The result is also left in STX and STY.
TurnedVector rotxy(float angle, float x, float y);

#include "game/town/walk/idle_time.h"

#include <algorithm>
#include <cstdlib>

#include "game/units/scene_objects.h"

void countIdleFrame(bool atRest, int restart) {
  constexpr int kLongestCount = 6;
  StopTime = atRest ? std::min(StopTime + 1, kLongestCount) : restart;
  if (MAProtT || MAPzoomT) StopTime = 0;
}

void C_FassOff() {
  const bool groundChanged = std::abs(static_cast<int>(Bcp.groundY - Bcp.homePos.y)) > 5;
  const bool moving = Bcp.moveFrames || Bcp.velocity.x != 0 || Bcp.velocity.z != 0;
  countIdleFrame(!groundChanged && (StopTime <= 0 || !moving), groundChanged ? -10 : 0);
}

void C_FassOff2() { countIdleFrame(true, 0); }

void C_FassOffWait(int frames) { StopTime = -frames; }

/*
 * Works out StopTime from the leader's movement, an open menu or a requested wait; a value below 0
 * delays the count, which climbs by 1 a frame.
 */
#include "game/town/walk/idle_time.h"

#include <algorithm>
#include <cstdlib>

#include "game/units/scene_objects.h"

void countIdleFrame(bool atRest, int restart) {
  constexpr int kLongestCount = 6;
  sceneObjects.StopTime = atRest ? std::min(sceneObjects.StopTime + 1, kLongestCount) : restart;
  if (sceneObjects.MAProtT || sceneObjects.MAPzoomT) sceneObjects.StopTime = 0;
}

void C_FassOff() {
  const bool groundChanged =
      std::abs(static_cast<int>(sceneObjects.Bcp.groundY - sceneObjects.Bcp.homePos.y)) > 5;
  const bool moving = sceneObjects.Bcp.moveFrames || sceneObjects.Bcp.velocity.x != 0 ||
                      sceneObjects.Bcp.velocity.z != 0;
  // Moving sends a count above 0 back to 0, while one at or below 0 still climbs.
  countIdleFrame(!groundChanged && (sceneObjects.StopTime <= 0 || !moving),
                 groundChanged ? -10 : 0);
}

void C_FassOff2() { countIdleFrame(true, 0); }

void C_FassOffWait(int frames) { sceneObjects.StopTime = -frames; }

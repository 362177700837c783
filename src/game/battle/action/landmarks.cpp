/*
 * Snaps a ground point to whole world units, reading the height at the truncated position, and
 * glides the cursor to the result.
 */
#include "game/battle/action/landmarks.h"

#include <cmath>

#include "game/map/ground.h"
#include "game/units/scene_objects.h"

WorldPos groundPointAt(GroundPoint point) {
  const float x = std::trunc(point.x);
  const float z = std::trunc(point.z);
  return {x, std::trunc(get_hy(x, z, kAnyLayer)), z};
}

void sendCursorTo(GroundPoint point, int frames) {
  const WorldPos goal = groundPointAt(point);
  sceneObjects.Bcp.moveto(goal.x, goal.y, goal.z, frames);
}

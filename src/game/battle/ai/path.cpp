// Paths over the reach map, and the facings between two points.
#include <algorithm>
#include <cstdlib>

#include "game/battle/action/movement.h"
#include "game/battle/ai/attack_maps.h"
#include "game/battle/ai/planner.h"
#include "game/map/ground.h"
#include "game/map/map_area.h"
#include "game/rules/unit/stats.h"
#include "game/units/grid/geometry.h"

namespace {

void setWaypoint(CHARACTER& unit, int index, int x, int z) {
  unit.pathX[index] = x;
  unit.pathZ[index] = z;
}

/// Finds the waypoint that comes before the one at `index`.
bool traceBack(CHARACTER& unit, int index) {
  // Takes the first neighbour that is one step nearer the start, so the order of kNeighbours picks
  // among routes of equal length.
  const int x = unit.pathX[index];
  const int z = unit.pathZ[index];
  for (const auto [dx, dz] : kNeighbours) {
    if (!isOnGrid(x + dx, z + dz)) continue;
    const int before = panelIndex(x + dx, z + dz);
    if (reachSearch.apos[before] != index - 1) continue;
    // Rejects a step down that is greater than the jump height: from 7 to 3 with a jump of 3, 7 >
    // 6 fails.
    if (aposh[before] > aposh[panelIndex(x, z)] + unit.jumpHeight) continue;
    setWaypoint(unit, index - 1, x + dx, z + dz);
    return true;
  }
  return false;
}

}  // namespace

void resetMVN(CHARACTER* unit) {
  unit->set_panelpos();
  setWaypoint(*unit, 0, unit->cellX, unit->cellZ);
  unit->pathLen = 0;
  resetStride(unit->chrNo);
}

int MoveTo(CHARACTER* unit, int x, int z) {
  if (!isOnGrid(x, z) || reachSearch.apos[panelIndex(x, z)] >= kMaxPathLength) return -1;
  // No route is traced here: waypoint 1 is the panel itself, however many steps away it lies.
  if (unit->moveKind == kMoveWarp || unit->moveRange >= kMaxMove) {
    setWaypoint(*unit, 0, x, z);
    setWaypoint(*unit, 1, x, z);
    unit->pathLen = 1;
    return 0;
  }
  const int steps = reachSearch.apos[panelIndex(x, z)];
  unit->pathLen = std::clamp<int>(unit->pathLen, 0, steps);
  if (unit->pathLen == 0) {
    setWaypoint(*unit, 0, cellAt(unit->pos.x), cellAt(unit->pos.z));
    return 0;
  }

  setWaypoint(*unit, steps, x, z);
  // The trace runs backwards from the goal, so the whole route is laid down even when pathLen, the
  // part to be walked, is shorter.
  for (int index = steps; index > 0; --index) {
    if (!traceBack(*unit, index)) return -1;
  }
  auto& last = unit->pathLen;
  // Shortens the walk until it ends on a panel where the unit can stop. The waypoints past pathLen
  // stay in place.
  for (; reachSearch.apos2[panelIndex(unit->pathX[last], unit->pathZ[last])] >= kPassableUnit;
       --last) {
    if (last == 1) return -1;
  }
  return 0;
}

int getMU2(int x1, int z1, int x2, int z2) {
  const int dx = x1 - x2;
  const int dz = z1 - z2;
  // The longer axis wins and a tie goes to z: a difference of (3, -2) gives 1, (2, 2) gives 0, and
  // two equal points give 2.
  if (std::abs(dx) > std::abs(dz)) return dx > 0 ? 1 : -1;
  return dz > 0 ? 0 : 2;
}

int getMU(int x1, int z1, int x2, int z2) { return 90 * getMU2(x1, z1, x2, z2); }

int facingToward(const AO& target, const AO& from) {
  return getMU(static_cast<int>(target.pos.x), static_cast<int>(target.pos.z),
               static_cast<int>(from.pos.x), static_cast<int>(from.pos.z));
}

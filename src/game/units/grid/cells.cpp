/*
 * Answers whether grid cells are open, reserved or occupied, and marks movement, attack and throw
 * ranges on them with target panels. Placement goes through testCell, which combines the three
 * questions with a radius for the ground and one for the units. The range functions turn the
 * results of earlier searches or shape tables into set_mapf calls. Several results pass through
 * shared globals such as INT1 to INT3, STX and STY, so they must be used before the next call
 * overwrites them.
 */
#include "game/units/grid/cells.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "game/battle/ai/attack_maps.h"
#include "game/map/ground.h"
#include "game/map/map_area.h"
#include "game/map/panels.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/combat/attack_range.h"
#include "game/rules/scratch.h"
#include "game/rules/world_camera.h"
#include "game/units/grid/geometry.h"
#include "game/units/map_unit.h"
#include "library/random.h"

namespace {

/// The cells of the group of hidden cubes that set_hyq2 last collected; `hyqs` of them count.
struct GroupCells {
  std::int16_t hyqx[kMapCells * kMapCells];
  std::int16_t hyqz[kMapCells * kMapCells];
  int hyqs;
};
constinit GroupCells groupCells{};

// Tests a square of 2 * radius + 1 cells a side; radius 0 is the cell alone.
bool isOpenAround(int x, int z, int radius) {
  for (int dz = -radius; dz <= radius; ++dz) {
    for (int dx = -radius; dx <= radius; ++dx) {
      if (!isOpenGround(x + dx, z + dz)) return false;
    }
  }
  return true;
}

bool anyUnitAround(int x, int z, int radius) {
  return std::ranges::any_of(Bchr, [=](const CHARACTER& unit) {
    return unit.active && std::abs(cellAt(unit.pos.x) - x) <= radius &&
           std::abs(cellAt(unit.pos.z) - z) <= radius;
  });
}

int testCell(int x, int z, int groundRadius, int unitRadius) {
  const bool free =
      isOpenAround(x, z, groundRadius) && !isReservedCell(x, z) && !anyUnitAround(x, z, unitRadius);
  return free ? 0 : -1;
}

TargetPanelSet panelOfRangeCell(int flag) {
  switch (flag) {
    case kRangeOrdinary: return kPanelLightBlue;
    case kRangeSecondKind: return kPanelYellow;
    case kRangeCentre: return kPanelBlue;
    default: return kPanelWhite;
  }
}

int signOf(int value) { return (value > 0) - (value < 0); }

void collectGroupCells(int group) {
  groupCells.hyqs = 0;
  for (const MF_CUBE& cube : g_aMapAr[kMainArea].allCubes()) {
    // Cells off the grid are dropped because refreshGroupHeights uses x and z as an index into the
    // height caches. Once the arrays are full, further cubes are ignored.
    if (cube.offGroup != group || !isOnGrid(cube.x, cube.z) ||
        groupCells.hyqs == std::ssize(groupCells.hyqx))
      continue;
    groupCells.hyqx[groupCells.hyqs] = cube.x;
    groupCells.hyqz[groupCells.hyqs] = cube.z;
    ++groupCells.hyqs;
  }
}

void refreshGroupHeights() {
  for (int i = 0; i < groupCells.hyqs; ++i) {
    const int cell = groupCells.hyqz[i] * kMapCells + groupCells.hyqx[i];
    aposh[cell] = static_cast<int>(
        get_hy(middleOfCell(groupCells.hyqx[i]), middleOfCell(groupCells.hyqz[i]), kAnyLayer));
    // Takes the value just stored in aposh, not the raw height, so that the two caches agree.
    aposhf[cell] = aposh[cell];
  }
}

}  // namespace

bool isOpenGround(int x, int z) {
  // noEntry is worked out by set_GeoCol, so the answer is as fresh as the last call of that.
  const MF_CUBE* cube = GetCube(kMainLayer, x, z);
  return cube && !cube->noEntry && !(cube->flags & kCubeBarred);
}

int drawUnusedCell(int draws) {
  // The second test keeps the write to warposid within its array.
  if (warposs <= 0 || warposids >= kMaxDrawnCells) return -1;
  const std::span drawn(warposid, warposids);
  for (int draw = 0; draw < draws; ++draw) {
    const int index = Frandom(warposs);
    // A repeated index uses up one of the draws: with 9 of 10 cells taken, each draw has one
    // chance in ten.
    if (std::ranges::find(drawn, index) != drawn.end()) continue;
    warposid[warposids++] = index;
    return index;
  }
  return -1;
}

bool isReservedCell(int x, int z) {
  const auto liesHere = [=](GroundPoint at) { return cellAt(at.x) == x && cellAt(at.z) == z; };
  return liesHere(comd.basePos) || liesHere(comd.gatePos) || liesHere(comd.gate2Pos);
}

int tst_map(int x, int z) { return testCell(x, z, 0, 0); }
int tst_map2(int x, int z) { return testCell(x, z, 1, 0); }
int tst_map3(int x, int z) { return testCell(x, z, 1, 1); }

void clear_mapf() { ClearTargetPanel(); }

void set_mapf(int x, int z, int kind) { MakeTargetPanel(x, z, kind); }

void set_movef(int range) {
  for (int z = 0; z < kMapCells; ++z) {
    for (int x = 0; x < kMapCells; ++x) {
      if (reachSearch.apos[z * kMapCells + x] <= range && isOpenGround(x, z))
        set_mapf(x, z, kPanelRed);
    }
  }
}

int set_attackf(int shape, int quarterTurns, int x, int z, int /*ignored*/) {
  if (shape < 0 || shape >= ATK_MAP::kMaxShapes) return 0;
  for (int cell = ATmap.first[shape]; cell < ATmap.end[shape]; ++cell) {
    // get_xz leaves the cell in INT1 and INT2 and its kind in INT3.
    ATmap.get_xz(cell, quarterTurns, x, z);
    set_mapf(INT1, INT2, panelOfRangeCell(INT3));
  }
  return ATmap.end[shape];
}

int pr_cch(const CHARACTER* unit) {
  const int range = unit->throwRange;
  turnOffset(0, range, unit->facing);
  // Facing 90 gives a step of +1 in x, and facing 0 a step of +1 in z. The casts cut off the tiny
  // remainders of sine and cosine, and x takes precedence, so the line is never diagonal.
  const int stepX = signOf(static_cast<int>(-STX));
  const int stepZ = stepX != 0 ? 0 : signOf(static_cast<int>(STY));
  for (int distance = 1; distance <= range; ++distance) {
    set_mapf(cellAt(unit->pos.x) + stepX * distance, cellAt(unit->pos.z) + stepZ * distance,
             kPanelLightBlue);
  }
  // Leaves the full throw offset in world units for the caller.
  STX *= kCellSize;
  STY *= kCellSize;
  return range;
}

void set_hyq2(int group, int mode) {
  if (mode == kCollectGroupCells) collectGroupCells(group);
  if (mode == kRefreshGroupHeights) refreshGroupHeights();
}

void set_keymu(CHARACTER* unit, int direction) {
  constexpr int kFacings[] = {180, -90, 0, 90};
  if (direction < 0) return;
  if (direction < std::ssize(kFacings)) unit->facing = kFacings[direction];
  // Works up the tower, each load turning relative to its carrier: 180 with an offset of 90 is
  // 270, wrapped to -90. The height limit ends the walk even if the links form a ring.
  for (int height = 1; height < kMaxUnits && unit->carryIdx >= 0; ++height) {
    CHARACTER& load = Bchr[unit->carryIdx];
    load.facing = wrapDegrees(unit->carryFacingOffset + unit->facing);
    unit = &load;
  }
}

int getWr(const WORLD_ADM* camera) {
  // Yaw 45 gives 0 and quarter 0, 100 gives 55 and quarter 1, 200 gives 155 and quarter 2, and -20
  // gives -65 and quarter 3. The cast to whole degrees leaves no gaps between the ranges.
  const int angle = static_cast<int>(camera->yawDeg - 45);
  if (angle >= -44 && angle <= 45) return 0;
  if (angle >= 46 && angle <= 135) return 1;
  if (angle >= -135 && angle <= -45) return 3;
  return 2;
}

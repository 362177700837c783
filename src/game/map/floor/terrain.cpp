/*
 * Lays the cubes of a generated floor. layIslands starts from ready-made pieces or a plain block
 * and grows random blocks around them, while layArena lays the piece whose id is s_Boss and adds
 * platforms at its markers; both charge what they add to the env's remaining cubes. layPath joins
 * base and gate outside that budget, and needs both cells set in builtFloor.
 */
#include "game/map/floor/terrain.h"

#include <algorithm>
#include <cstdlib>

#include "game/map/ground.h"
#include "game/map/map_area.h"
#include "game/units/grid/geometry.h"
#include "library/random.h"

namespace {

constexpr int kBlockAttempts = 99;
constexpr int kWidestGap = 3;
constexpr int kLastLowCell = kMapCells / 2 - 1;
/// The model that marks where an arena may get a platform.
constexpr int kPlatformMarker = 1;

struct Shift {
  int x;
  int z;
};

/// Where a marker's platform is tried, by arena and by the quarter of the map that it stands in.
constexpr Shift kPlatformShifts[5][4] = {
    {{-1, 0}, {-1, 1}, {1, -1}, {1, 0}}, {{-1, 0}, {-1, 1}, {1, -1}, {1, 0}},
    {{-1, 0}, {-1, 1}, {1, -1}, {1, 0}}, {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}},
    {{0, 0}, {-1, 0}, {1, 0}, {0, 0}},
};

M_AR& ground() { return g_aMapAr[kMainArea]; }

/// The start of a block that lies a little before or after a cell.
int besideCell(int cell, int length) {
  const bool before = Frandom(2) == 0;
  const int gap = Frandom(kWidestGap);
  // Before cell 24, length 3 and gap 2 give start 19: cells 19 to 21 are filled, 22 and 23 stay
  // open. A gap of 0 touches the cell.
  return before ? cell - gap - length : cell + 1 + gap;
}

void layFirstBlock(RM_ENV_ARG& env, const BlockStyle& style) {
  const int rise = Frandom(6);
  const int width = 3 + Frandom(2);
  const int depth = 3 + Frandom(2);
  env.remaining -= ground().AddCubes(24, 24, width, depth, -2 * rise - style.baseHeight, 0);
}

void layRandomBlocks(RM_ENV_ARG& env, int mode, const BlockStyle& style) {
  const int shift = mode == kFewBlocks ? 5 : mode == kSomeBlocks ? 3 : 1;
  // With 400 cubes left, kFewBlocks allows 8 to 20, kSomeBlocks 8 to 57 and other modes 8 to 207,
  // capped by what remains.
  int allowance = std::min(8 + (Frandom(env.remaining) >> shift), env.remaining);
  int leastSide = 2;
  for (int attempt = 0; attempt < kBlockAttempts && ground().cubeCount > 0; ++attempt) {
    const MF_CUBE& near = ground().cubes[Frandom(ground().cubeCount)];
    const int width = leastSide + Frandom(style.widthRange);
    const int depth = leastSide + Frandom(style.depthRange);
    // A block too big for the allowance still costs an attempt, so the loop ends even when nothing
    // fits.
    if (width * depth > allowance) continue;

    const bool alongX = Frandom(2) != 0;
    const int x = alongX ? besideCell(near.x, width) : near.x;
    const int z = alongX ? near.z : besideCell(near.z, depth);
    const int added = style.addBlock(x, z, width, depth, 3, 0);
    allowance -= added;
    env.remaining -= added;
    leastSide = 1;
  }
}

int layPlatform(const M_OBJ& marker, int rise) {
  const bool highX = cellAt(marker.x) > kLastLowCell;
  const bool highZ = cellAt(marker.z) > kLastLowCell;
  // The table has five rows, so s_Boss must be 1 to 5 here.
  const Shift shift = kPlatformShifts[builtFloor.s_Boss - 1][2 * highX + highZ];
  const int x = cellAt(marker.x + shift.x * kCellSize);
  const int z = cellAt(marker.z + shift.z * kCellSize);
  const int outX = highX ? 1 : -1;
  const int outZ = highZ ? 1 : -1;

  // The five neighbours on the sides away from the map's middle. Without ground on at least one of
  // them no platform is laid.
  const Shift probes[] = {{outX, -outZ}, {outX, 0}, {outX, outZ}, {0, outZ}, {-outX, outZ}};
  const auto hasGround = [&](Shift probe) { return GetCube(kMainLayer, x + probe.x, z + probe.z); };
  if (std::ranges::none_of(probes, hasGround)) return 0;

  const int depth = 5 + Frandom(2);
  const int width = 5 + Frandom(2);
  // The block extends toward the middle: at width 5 it covers x - 4 to x in the high half and x -
  // 1 to x + 3 in the low one. A rise of 2 gives height -42.
  return ground().AddCubes(x - (highX ? 4 : 1), z - (highZ ? 4 : 1), width, depth, -36 - 3 * rise,
                           0);
}

int wholeHeightAt(int x, int z) {
  const MF_CUBE* cube = GetCube(kMainLayer, x, z);
  return cube ? static_cast<int>(cube->heights[0]) : 0;
}

int stepToward(int from, int to) { return from + (to > from) - (to < from); }

}  // namespace

void layIslands(RM_ENV_ARG& env, int mode, const BlockStyle& style) {
  const int islands =
      overridden(mode == kManyBlocks ? Frandom(3) : 1 + Frandom(2), floorSwitches.g_rdb_iIsland);
  if (islands <= 0) layFirstBlock(env, style);
  for (int i = 0; i < islands && env.remaining > 0; ++i) {
    env.remaining -= RM_SetParts(&env, kIslandPieces, 30, 0, builtFloor.s_no_tex, false);
  }
  // Without a usable piece there would be nothing to stand on.
  if (ground().cubeCount == 0) layFirstBlock(env, style);
  if (env.remaining > 0) layRandomBlocks(env, mode, style);
}

void layArena(RM_ENV_ARG& env) {
  const int arena = RM_SearchFixedAr(kFixedPieces, builtFloor.s_Boss);
  for (int i = 0; i < overridden(1, floorSwitches.g_rdb_iIsland); ++i) {
    env.remaining -= RM_SetPart(&env, kFixedPieces, arena, 0, 0, false);
  }
  if (builtFloor.s_Boss >= kLastFloorArena) return;
  for (const M_OBJ& object : ground().allObjects()) {
    // Drawn for every object, so moving it into the branch would change the random numbers that
    // follow.
    const int rise = Frandom2(6);
    if (object.file == kPlatformMarker) env.remaining -= layPlatform(object, rise);
  }
}

void layPath() {
  const int baseHeight = wholeHeightAt(builtFloor.s_base_x, builtFloor.s_base_z);
  const int distance = std::abs(builtFloor.s_gate_x - builtFloor.s_base_x) +
                       std::abs(builtFloor.s_gate_z - builtFloor.s_base_z);
  // Whole numbers, rounded toward zero: from -10 to -40 over 12 cells is -2 a step, but from -10
  // to -20 it is 0 and the path stays level.
  const int slope =
      distance ? (wholeHeightAt(builtFloor.s_gate_x, builtFloor.s_gate_z) - baseHeight) / distance
               : 0;

  int x = builtFloor.s_base_x;
  int z = builtFloor.s_base_z;
  for (int height = baseHeight + slope; x != builtFloor.s_gate_x || z != builtFloor.s_gate_z;
       height += slope) {
    if (Frandom(100) < 50 && x != builtFloor.s_gate_x) {
      x = stepToward(x, builtFloor.s_gate_x);
    } else {
      // Also taken once x has arrived. If z has arrived first, the cell stays the same while the
      // height still moves on; the clamp below bounds it.
      z = stepToward(z, builtFloor.s_gate_z);
    }
    const int width = Frandom(100) < 60 ? 2 : 1;
    const int depth = Frandom(100) < 60 ? 2 : 1;
    // The number is dropped, but the draw still moves the random sequence on.
    Frandom(9);
    ground().AddCubes(x, z, width, depth, std::clamp(height, -64, -2), 0);
  }
}

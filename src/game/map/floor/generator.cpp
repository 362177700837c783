/*
 * Builds a whole floor by running draws and building steps in one fixed order. Boss type and arena
 * are settled first, since they decide between islands and an arena, the cube budget and the
 * decoration. Once the ground lies, the cells for boss, base and gates are claimed, before objects
 * and enemies are placed. Marking cubes as taken is what keeps these from sharing one.
 * env.remaining carries the budget through the ground and on to the ship, which comes after the
 * units and may be called off.
 */
#include "game/map/floor/generator.h"

#include <algorithm>
#include <cstdlib>

#include "game/battle/battle_state.h"
#include "game/map/floor/built_floor.h"
#include "game/map/floor/cube_choice.h"
#include "game/map/floor/objects.h"
#include "game/map/floor/pirate_ship.h"
#include "game/map/floor/population.h"
#include "game/map/floor/terrain.h"
#include "game/map/map_area.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/unit/enemy_outfit.h"
#include "game/rules/unit/joining.h"
#include "game/units/grid/geo_panels.h"
#include "game/units/grid/geometry.h"
#include "library/random.h"
#include "records/ids/flags.h"

namespace {

constexpr int kLastFloorBudget = 350;
/// The highest rise that counts as a way off a cube.
constexpr float kWalkableRise = 32;
constexpr int kLongestWalkDown = 21;

enum class Decoration { kNone, kObjects, kSymbol };

// The three modes have 30, 30 and 40 chances in 100. The draw is made for arenas too, although
// layArena is not given the result.
int drawCubeMode() {
  const int roll = Frandom(100);
  return overridden(roll < 30   ? kFewBlocks
                    : roll < 60 ? kSomeBlocks
                                : kManyBlocks,
                    floorSwitches.g_rdb_modeCube);
}

void chooseBoss() {
  const BossType type = bossTypeOf(builtFloor.s_floor);
  builtFloor.s_BossType = type;
  // On a floor without a boss the three flags keep what the last boss floor left.
  if (type != kNoBoss) {
    for (const int floorFlag :
         {flag::kItemGeneralFloor, flag::kItemKingFloor, flag::kItemSovereignFloor}) {
      f_off(floorFlag);
    }
    // Relies on the flag ids following one another in the order of BossType, from kTenthFloorBoss
    // on.
    f_on(flag::kItemGeneralFloor + type - kTenthFloorBoss);
  }
  chooseArena(type);
  if (builtFloor.s_Boss > 0) builtFloor.s_nSym = 0;
}

int enemyLevel() {
  // Cleared first, so that the excess of an earlier floor does not linger. A level 500 above
  // kMaxLevel returns kMaxLevel and leaves 500 here, which makes drawLevel give out kMaxLevel.
  comd.overLimitLevel = 0;
  if (comd.enemyStep < kUncappedEnemyStep || !comd.overLimit)
    return RNKtoLV(builtFloor.s_pItem, builtFloor.s_floor);
  const int level = RNKtoLV_(builtFloor.s_pItem, builtFloor.s_floor);
  comd.overLimitLevel = std::max(level - kMaxLevel, 0);
  return std::min(level, kMaxLevel);
}

Decoration loadDecoration() {
  // Drawn before the arena test, so an arena uses up this draw as well. On islands a symbol then
  // has 30 chances in 100 and objects have 75, which makes 15 percent symbol, 37.5 objects and
  // 47.5 nothing.
  const bool symbol = Frandom(2) != 0;
  if (builtFloor.s_Boss > 0) return Decoration::kNone;
  const int roll = Frandom(100);
  if (symbol ? roll >= 30 : roll < 25) return Decoration::kNone;
  if (symbol) {
    sLoadObj(kSymbolObjects);
    return Decoration::kSymbol;
  }
  sLoadObj(kFirstObjects);
  sLoadObj(kSecondObjects);
  return Decoration::kObjects;
}

/// The sides on which there is a neighbour, and no wall on the cell beyond that one.
int waysOff(const MF_CUBE& cube) {
  const M_AR& area = g_aMapAr[kMainArea];
  const auto heightAt = [&](int x, int z) { return area.GetY(middleOfCell(x), middleOfCell(z)); };
  int ways = 0;
  for (const auto& [dx, dz] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
    // Heights grow downward. Seen from a cube at -20, ground at -50 is a rise of 30 and counts,
    // while -60 is a wall; a drop counts however deep it is.
    ways += area.cubeAt(cube.x + dx, cube.z + dz) &&
            heightAt(cube.x + 2 * dx, cube.z + 2 * dz) - heightAt(cube.x, cube.z) > -kWalkableRise;
  }
  return ways;
}

bool isRoomy(const MF_CUBE* cube) { return waysOff(*cube) >= 2; }

/// The first roomy cube from `start` back toward the front of the ranking, or the last one tried.
MF_CUBE* walkDown(std::span<const RankedCube> ranking, int start) {
  // From 50 the walk covers 50 down to 30, which is 21 cubes, and it ends on the last without
  // testing it. The ranking must not be empty, and `start` must lie inside it.
  const int last = std::max(start - kLongestWalkDown + 1, 0);
  int index = start;
  while (index > last && !isRoomy(ranking[index].cube)) --index;
  return ranking[index].cube;
}

MF_CUBE* chooseBossCube() {
  std::vector<MF_CUBE*> cubes;
  for (MF_CUBE& cube : g_aMapAr[kMainArea].allCubes()) cubes.push_back(&cube);
  MF_CUBE* marked = findMarkedCube(cubes, kCubeBossSpot);
  // Without a marked cube that is eligible, a random one serves; the result is null when nothing
  // is eligible.
  return marked ? marked : randomEligibleCube();
}

MF_CUBE* chooseArenaBase() {
  // One way off is enough to be ranked; walkDown then prefers cubes with two.
  const auto ranking = rankTowardRandomSide([](const MF_CUBE& cube) { return waysOff(cube) > 0; });
  return ranking.empty() ? nullptr : walkDown(ranking, farEndOf(ranking));
}

MF_CUBE* chooseIslandBase() {
  const std::vector<MF_CUBE*> cubes = cubesFromRandomStart();
  const auto first = std::ranges::find_if(cubes, [](MF_CUBE* cube) { return isEligible(*cube); });
  if (first == cubes.end()) return nullptr;
  // The search begins at the first eligible cube, which is also the fallback when no roomy one
  // follows.
  const auto roomy = std::find_if(first, cubes.end(), isRoomy);
  return roomy != cubes.end() ? *roomy : *first;
}

// Ranks by cells along x and z from the base, so the base must be claimed first. With more than 60
// cubes used, 2 rolls in 100 give 0 to 39 percent of the way, 38 give 40 to 74 and 60 give 75 to
// 100; smaller floors have 5, 35 and 60. walkDown then moves toward the base, not away from it.
MF_CUBE* chooseGate(int cubesUsed) {
  const auto ranking = rankCubes([](const MF_CUBE& cube) {
    return std::abs(cube.x - builtFloor.s_base_x) + std::abs(cube.z - builtFloor.s_base_z);
  });
  if (ranking.empty()) return nullptr;
  const int roll = Frandom(100);
  const int percent = roll < (cubesUsed > 60 ? 2 : 5) ? Frandom(40)
                      : roll < 40                     ? 40 + Frandom(35)
                                                      : 75 + Frandom(26);
  return walkDown(ranking,
                  percentile(ranking, overridden(percent, floorSwitches.g_rdb_GateDistanceRate)));
}

/// Takes the cube, notes its cell and returns that cell's corner.
GroundPoint claim(MF_CUBE* cube, std::int32_t& x, std::int32_t& z) {
  take(cube);
  // Without a cube the cell is noted as -1, -1.
  x = cube ? cube->x : -1;
  z = cube ? cube->z : -1;
  return {static_cast<float>(x * kCellSize), static_cast<float>(z * kCellSize)};
}

void chooseSpecialCells(int cubesUsed) {
  // Must come before the first claim, or it would wipe the marks that keep these cells apart.
  ResetCubeStack(kAllCubeStacks);
  claim(builtFloor.s_Boss > 0 ? chooseBossCube() : nullptr, builtFloor.s_boss_x,
        builtFloor.s_boss_z);
  comd.basePos = claim(builtFloor.s_Boss > 0 ? chooseArenaBase() : chooseIslandBase(),
                       builtFloor.s_base_x, builtFloor.s_base_z);
  comd.gatePos = claim(chooseGate(cubesUsed), builtFloor.s_gate_x, builtFloor.s_gate_z);
  comd.gate2Pos = claim(randomEligibleCube(), builtFloor.s_gate2_x, builtFloor.s_gate2_z);
}

// On islands, 240 cubes give 5, three draws of 0 to 2 and one of 0 to 7. In 80 of 101 cases a
// count below 8 is then raised on areas of more than 80 cubes: 6 enemies on 120 cubes become 10.
int drawEnemyCount(int cubesUsed) {
  int count = 5;
  for (int i = 0; builtFloor.s_Boss == 0 && i < cubesUsed / 80; ++i) count += Frandom(3);
  count += Frandom(8);
  if (Frandom(101) >= 80 || count >= 8) return count;
  const int cubes = g_aMapAr[kMainArea].cubeCount;
  return cubes > 150 ? 13 : cubes > 100 ? 10 : cubes > 80 ? 8 : count;
}

void layGeoPanels() {
  if (overridden(1, floorSwitches.g_rdb_flgGeo) != 1) return;
  const int fewColours = builtFloor.s_floor & 1;
  // The roll is made in the hard world alone, where 21 of its 101 values lead to put_GE3.
  if (!f_get(flag::kHardWorld) || Frandom(101) < 80) {
    put_GE2(0, builtFloor.s_levelEnemy, fewColours, 0);
  } else {
    put_GE3(fewColours);
    f_on(flag::kHardGeoLayout);
  }
}

void moorShip(RM_ENV_ARG& env) {
  // An arena goes straight to the clearing at the end, with no error noted. On islands the ship
  // stays if it added cubes and some budget is left; otherwise g_bShipError is set and the raid is
  // called off.
  if (builtFloor.s_Boss == 0) {
    if (!comd.raidEventClass) return;
    const int hullCubes = RM_SetShip(shipWanted.g_iShipWork, shipWanted.g_iShipKind, 0, 1);
    env.remaining -= hullCubes;
    if (hullCubes > 0 && env.remaining > 0) return;
    g_bShipError = true;
  }
  shipWanted = {};
  comd.raidEventClass = comd.raidAllowed = comd.raidDrawn = 0;
}

}  // namespace

void FixedRandomMap(ITEM* item, int floor) {
  g_bShipError = false;
  const int cubeMode = drawCubeMode();
  beginFloor(item, floor, static_cast<int>(floorCamera.old_IW_defaultZ));
  comd.storyBoss = 0;
  chooseBoss();
  drawFloorStrength(enemyLevel());
  drawFloorLook();

  const bool isLast = builtFloor.s_Boss == kLastFloorArena;
  const int budget = isLast ? kLastFloorBudget : kCubeBudget;
  loadFloorGround(budget, 10, isLast ? 50 : 100);
  const Decoration decoration = loadDecoration();
  BlockStyle style = BlockStyle::draw();
  // Gives 20 to 25, and six of the eleven draws end at 20.
  style.baseHeight = overridden(std::max(20, 15 + Frandom(11)), floorSwitches.g_rdb_CubeH);

  RM_ENV_ARG env{overridden(budget, floorSwitches.g_rdb_nCube), builtFloor.s_Boss};
  if (builtFloor.s_Boss > 0) {
    layArena(env);
  } else {
    layIslands(env, cubeMode, style);
  }
  const int cubesUsed = budget - env.remaining;
  chooseSpecialCells(cubesUsed);
  // Comes after the special cells, which are taken by now and so fail the eligibility test for
  // objects.
  if (decoration != Decoration::kNone) RM_SetObjs(decoration == Decoration::kSymbol);
  if (builtFloor.s_Boss == 0) layPath();

  RM_SetChars(drawEnemyCount(cubesUsed));
  finishGround();
  layGeoPanels();
  set_GeoCol();
  get_Statuss();
  moorShip(env);
  aimCamera(floorCamera.old_IW_rotX, floorCamera.old_IW_rotY, floorCamera.old_IW_rotZ,
            comd.basePos.x, comd.basePos.z);
}

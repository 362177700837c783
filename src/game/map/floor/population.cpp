/*
 * Fills a finished floor with units. RM_SetChars runs the steps in order: a short-lived probe maps
 * the reach from the base, then come the enemies and, off boss floors, a possible resident, the
 * chests and a possible level sphere. Cubes go through take as they are used, so that later steps
 * pick others. The sphere comes last because its list of vacant cells must see the units made
 * before it.
 */
#include "game/map/floor/population.h"

#include <algorithm>
#include <cstdlib>

#include "game/battle/ai/attack_maps.h"
#include "game/map/floor/built_floor.h"
#include "game/map/floor/cube_choice.h"
#include "game/map/ground.h"
#include "game/map/map_area.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/item/creation.h"
#include "game/rules/scratch.h"
#include "game/rules/unit/enemy_outfit.h"
#include "game/town/item_world/tally.h"
#include "game/units/grid/cells.h"
#include "game/units/grid/geometry.h"
#include "game/units/map_unit.h"
#include "game/units/placement.h"
#include "library/anim/play_manager_3d.h"
#include "library/random.h"
#include "records/ids/classes.h"
#include "records/ids/flags.h"
#include "shell/text/format_text.h"
#include "shell/text/program_text.h"
#include "texts/floors.h"
#include "texts/placement.h"

namespace {

constexpr int kFirstSphereFloor = 20;
constexpr int kSphereTries = 9999;
constexpr int kResidentTries = 100;

bool isTutorial() { return f_get(flag::kItemWorldTutorial); }

/// Two chances, of which the second is only drawn when the first has failed.
bool eitherOfTwoDraws(int percent) {
  // At 5 percent a draw this succeeds in 1 - 0.95 * 0.95, or 9.75 percent of cases.
  if (Frandom(100) < percent) return true;
  return Frandom(100) < percent;
}

/// Fills the reach map as seen from the base, through a unit that can climb anything.
void mapReachFromBase() {
  const int index = char_addTK(cls::kProbe, kSideEnemy, 1, middleOfCell(builtFloor.s_base_x), 0,
                               middleOfCell(builtFloor.s_base_z), 0, 0, 0);
  if (index < 0) return;
  Bchr[index].jumpHeight = 48;
  AttackMap(&Bchr[index], 0);
  // The probe must be gone before the enemies come: it would hold a unit's place and count as one
  // of them.
  Bchr[index].destroy();
  --visitTally.ITstMons;
}

int placeEnemies(int count) {
  int made = 0;
  for (int i = 0; i < count; ++i) {
    MF_CUBE* cube = take(randomEligibleCube());
    if (!cube) break;
    // Only the first unit can be the boss. Off boss floors it has a 40 percent chance to guard the
    // gate instead; on boss floors that draw is skipped.
    const bool isBoss = i == 0 && builtFloor.s_Boss > 0;
    const bool guardsGate = i == 0 && !isBoss && Frandom(100) < 40;
    made += RM_SetChar(cube->x, cube->z, isBoss ? builtFloor.s_BossType : kNoBoss, guardsGate);
  }
  return made;
}

CHARACTER* placeThing(int classId, int nameText, int x, int z, int level) {
  const int facing = 90 * Frandom(4);
  const int index = char_addTK(classId, kSideNeutral, level, 0, 0, 0, facing, 0, 0);
  if (index < 0) return nullptr;
  CHARACTER& thing = Bchr[index];
  formatText(thing.status->name, "%s", GetInProgramText(nameText));
  thing.aiMode = kAiPassive;
  standOnCell(thing, x, z);
  get_eef(&thing, 0);
  return &thing;
}

int placeChestOn(MF_CUBE* cube, int level, int common, int rare) {
  if (!take(cube)) return 0;
  return RM_SetCharTreasure(cube->x, cube->z, level, GetTreasureRnk(common, rare));
}

int placeChest(int level) {
  // With a marked cube the odds are 50 percent for it, 30 for the far end and 20 for a random
  // cube. Without one, its 50 are split evenly between the other two: 55 and 45.
  const int way = Frandom(100);
  bool atFarEnd = way < 80;
  if (way < 50) {
    MF_CUBE* marked = findMarkedCube(cubesFromRandomStart(), kCubeTreasureSpot);
    if (marked) return placeChestOn(marked, level, 80, 95);
    atFarEnd = Frandom(100) < 50;
  }
  if (!atFarEnd) return placeChestOn(randomEligibleCube(), level, 90, 98);
  const auto ranking = rankTowardRandomSide();
  return ranking.empty() ? 0 : placeChestOn(ranking[farEndOf(ranking)].cube, level, 85, 95);
}

// Rarity and depth raise the count, but the clamp leaves one or two. On floor 45 the last term is
// Frandom(4) / 2, so 0 or 1.
int drawChestCount() {
  int count = Frandom(2);
  count += Frandom(comd.exploredItem.rarityClass + 1);
  count += Frandom(comd.floor / 10) / 2;
  return std::clamp(count, 1, 2);
}

bool isVacant(int x, int z) {
  return std::ranges::none_of(Bchr, [=](const CHARACTER& unit) {
    return unit.active && unit.cellX == x && unit.cellZ == z;
  });
}

void listSphereCells() {
  // isVacant compares cellX and cellZ, so these are brought up to date first.
  for (CHARACTER& unit : Bchr) {
    if (unit.active) unit.set_panelpos();
  }
  // The remembered draws are indices into warpos and mean nothing once it is rebuilt, so both are
  // emptied together.
  warposs = warposids = 0;
  for (std::uint8_t z = 0; z < kMapCells; ++z) {
    for (std::uint8_t x = 0; x < kMapCells; ++x) {
      // The base and the gates are taken cubes.
      const MF_CUBE* cube = GetCube(kMainLayer, x, z);
      if (cube && !cube->noEntry && isEligible(*cube) && isVacant(x, z)) warpos[warposs++] = {x, z};
    }
  }
}

/// An index into warpos, or -1 for one that was drawn lately. A full memory of those starts anew.
int drawSphereCell() {
  if (warposs == 0) return -1;
  const int index = Frandom(warposs);
  if (std::ranges::count(std::span(warposid, warposids), index) != 0) return -1;
  if (warposids == kMaxDrawnCells) warposids = 0;
  warposid[warposids++] = static_cast<std::int16_t>(index);
  return index;
}

int placeSphere(int level) {
  const bool lucky = eitherOfTwoDraws(5);
  // Certain after 10 floors without a sphere; after 4 to 9 it needs the lucky draw.
  const bool wanted = comd.floorsSinceSphere >= 10 || (lucky && comd.floorsSinceSphere > 3);
  // Drawn before the check below, so returning earlier would change the random numbers that
  // follow.
  const bool midway = Frandom(100) > 65;
  if (!wanted || isTutorial()) return 0;

  for (int attempt = 0; attempt < kSphereTries; ++attempt) {
    const int index = drawSphereCell();
    if (index < 0) continue;
    const auto [x, z] = warpos[index];
    const int fromBase = std::abs(x - builtFloor.s_base_x) + std::abs(z - builtFloor.s_base_z);
    const int fromGate = std::abs(x - builtFloor.s_gate_x) + std::abs(z - builtFloor.s_gate_z);
    // Distances are steps along x plus steps along z. Midway, in 34 percent of cases, asks for 10
    // from both; otherwise it is 20 from the base and 5 from the gate.
    if (fromBase < (midway ? 10 : 20) || fromGate < (midway ? 10 : 5)) continue;
    comd.floorsSinceSphere = 0;
    return RM_SetCharLvsphere(x, z, level);
  }
  return 0;
}

}  // namespace

int RM_SetChars(int enemies) {
  mapReachFromBase();
  int made = placeEnemies(overridden(enemies, floorSwitches.g_rdb_nChar));
  if (builtFloor.s_Boss > 0) return made;

  const bool wantsResident =
      eitherOfTwoDraws(10) && !isTutorial() && builtFloor.s_BossType == kNoBoss;
  const MF_CUBE* home = wantsResident ? take(randomEligibleCube()) : nullptr;
  if (home) made += RM_SetCharInosent(home->x, home->z);

  const int chests = drawChestCount();
  const int level = RNKtoLV(&comd.exploredItem, comd.floor);
  for (int i = 0; i < chests; ++i) made += placeChest(level);

  listSphereCells();
  // A cube taken for a resident rules out the sphere, even if no resident could be made on it.
  if (builtFloor.s_floor >= kFirstSphereFloor && !home) made += placeSphere(level);
  return made;
}

int RM_SetCharTreasure(int x, int z, int level, int rank) {
  CHARACTER* chest = placeThing(cls::kChest, text::kTreasureChest, x, z, level);
  if (!chest || rank == 0) return chest != nullptr;
  chest->palette = static_cast<std::int16_t>(rank);
  if (chest->player) {
    chest->player->SetPal(0, rank, 0);
    chest->player->UpdateGroup();
  }
  return 1;
}

int RM_SetCharLvsphere(int x, int z, int level) {
  return placeThing(cls::kLevelSphere, text::kLevelSphere, x, z, level) != nullptr;
}

int RM_SetCharInosent(int x, int z) {
  for (int attempt = 0; attempt < kResidentTries; ++attempt) {
    const int entry = Frandom(std::min<int>(builtFloor.s_pItem->habitSlots, kMaxHabits));
    const HABIT& resident = builtFloor.s_pItem->habits[entry];
    // The check below reads its answer from the global INT2, so nothing may come between the two
    // that changes it.
    getHBst(&resident);
    if (resident.type != 0 && INT2 == 0)
      return go_HABIT(builtFloor.s_pItem, entry, x, z, builtFloor.s_levelEnemy, 0) >= 0;
  }
  return 0;
}

int GetTreasureRnk(int common, int rare) {
  // With 80 and 95, rolls 0 to 79 give rank 0, 80 to 94 rank 1 and 95 to 100 rank 2.
  const int roll = Frandom(101);
  return roll < common ? 0 : roll < rare ? 1 : 2;
}

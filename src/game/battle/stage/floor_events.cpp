/*
 * Makes the weighted draws that decide which crew raids a floor and which room is entered, and
 * places and readies new units. Both draws add up one column of a table, roll below that sum and
 * take off row after row until the roll turns negative; the results go into comd.
 * comd.raidEventClass has to be set before SetItemBattleEvent runs, because it filters the crews.
 * A unit placed by char_addTK_Random still needs its equipment and then readyForBattle.
 */
#include "game/battle/stage/floor_events.h"

#include <algorithm>
#include <iterator>
#include <span>
#include <vector>

#include "game/battle/battle_state.h"
#include "game/battle/scene/mode_steps.h"
#include "game/battle/stage/stage_clear.h"
#include "game/map/ground.h"
#include "game/map/map_area.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/combat/result.h"
#include "game/rules/item/creation.h"
#include "game/rules/tables.h"
#include "game/rules/unit/enemy_outfit.h"
#include "game/rules/unit/stats.h"
#include "game/units/grid/cells.h"
#include "game/units/grid/geometry.h"
#include "game/units/map_unit.h"
#include "game/units/placement.h"
#include "library/random.h"
#include "records/ids/flags.h"

namespace {

constexpr int kMostActiveUnits = 32;
constexpr int kMostActiveBeforeRaid = 23;
constexpr int kMostFightersBeforeRaid = 26;

/// The event class of each crew from 1 on, for a raid that a flag forces.
constexpr std::uint8_t kForcedEventClasses[] = {2, 0, 1, 1, 0, 1, 2, 1, 1,
                                                1, 0, 1, 2, 1, 0, 1, 2, 0};

// The rooms that are not always open.
constexpr int kLaterCycleRoom = 32;
constexpr int kGentleRoomA = 33;
constexpr int kGentleRoomB = 34;
constexpr int kLodgerRoom = 36;
constexpr int kMonsterWeaponRoom = 37;
/// Rows of the room table.
constexpr int kRareRoomRows[] = {5, 6, 13, 34, 35};

// The column of the weight tables for the explored item. Categories from kWeightedCategories up
// share column 0, which keeps the index in range.
int weightCategory() {
  const int category = comd.exploredItem.category;
  return category < kWeightedCategories ? category : 0;
}

int activeUnitCount() {
  return std::ranges::count_if(Bchr, [](const CHARACTER& unit) { return unit.active != 0; });
}

bool mayBeRaided() {
  return comd.floor % 10 != 9 && comd.mapKind == kMapItemWorld && !comd.raidDrawn &&
         comd.raidAllowed && fighterCount() <= kMostFightersBeforeRaid;
}

bool mayRaid(const stcPirateDat& crew) {
  if (!f_get(flag::kForceChance) && crew.lowestFloor > comd.floor) return false;
  if (crew.eventClass != comd.raidEventClass) return false;
  const ITEM& item = comd.exploredItem;
  const bool topItem = item.rank == 40 && item.rarityClass == kRarityLegendary;
  switch (crew.id) {
    case kCourtShyCrew: return !comd.courtGate;
    case kKingsCrew: return topItem && f_get(flag::kStrongestPiratesAllowed);
    case kTyrantsCrew: return topItem && f_get(flag::kHardWorld) && f_get(flag::kTyrantDefeated);
    default: return true;
  }
}

/// A crew that may not come passes its turn to the next one. Returns 0 when none is left.
int drawCrew() {
  const auto crews = gameTables().piratedat;
  const int category = weightCategory();
  int total = 0;
  for (const stcPirateDat& crew : crews) total += crew.weights[category];
  // The roll comes before the test for room, so a crowded floor uses up the same random number as
  // any other.
  int roll = Frandom(total);
  if (activeUnitCount() > kMostActiveBeforeRaid) return 0;
  for (const stcPirateDat& crew : crews) {
    roll -= crew.weights[category];
    // Once below zero the roll stays there, so each later crew is asked until one may come. With
    // weights 5, 10, 5 and a roll of 3, the first crew brings it to -2; if that one is refused,
    // the second is asked at -12. The walk does not wrap round, and a weight of 0 bars a crew even
    // when the turn passes to it.
    if (roll < 0 && crew.weights[category] != 0 && mayRaid(crew)) return crew.id;
  }
  return 0;
}

void callRaid(int crew) {
  comd.pirateCrew = crew;
  comd.raidDrawn = 1;
}

bool isUnlocked(const RoomRow& room) {
  if (room.id == kLaterCycleRoom) return f_get(flag::kLaterCycle);
  return room.id != kMonsterWeaponRoom || f_get(flag::kMonsterWeaponsEnabled);
}

// The rare list holds row positions, not room ids, and rows past the end of the table are left
// out. isUnlocked is applied in mode 0 alone.
std::vector<const RoomRow*> roomsToDrawFrom(int mode) {
  std::vector<const RoomRow*> list;
  if (mode == 0) {
    for (const RoomRow& room : gameTables().roomdat) {
      if (isUnlocked(room)) list.push_back(&room);
    }
  } else {
    for (const int row : kRareRoomRows) {
      if (row < std::ssize(gameTables().roomdat)) list.push_back(&gameTables().roomdat[row]);
    }
  }
  return list;
}

bool isPassedOver(const RoomRow& room, int mode) {
  // This room needs an empty resident slot. It is passed over when every usable slot has a nonzero
  // type, and also when no slot is usable, as all_of is true for an empty range.
  if (room.id == kLodgerRoom) {
    return std::ranges::all_of(usableHabits(comd.exploredItem), &HABIT::type);
  }
  return mode == 0 && (room.id == kGentleRoomA || room.id == kGentleRoomB) &&
         f_get(flag::kHardWorld);
}

bool isPathEnd(int x, int z) {
  return std::ranges::any_of(Bchr, [=](const CHARACTER& unit) {
    // The last cell of a path is at index pathLen itself, so lengths outside 1 to kMaxPathLength -
    // 1 are refused before the arrays are read.
    if (!unit.active || unit.pathLen <= 0 || unit.pathLen >= kMaxPathLength) return false;
    return unit.pathX[unit.pathLen] == x && unit.pathZ[unit.pathLen] == z;
  });
}

}  // namespace

int fighterCount() {
  return sideCounts.Npcs[kSidePlayer] + sideCounts.Npcs[kSideEnemy] + sideCounts.Npcs[kSideNeutral];
}

bool isVacant(int x, int z) {
  return GetCube(kMainLayer, x, z) && std::ranges::none_of(Bchr, [=](const CHARACTER& unit) {
           return unit.active && cellAt(unit.pos.x) == x && cellAt(unit.pos.z) == z;
         });
}

int SetItemBattleEvent() {
  if (!mayBeRaided()) return 0;
  const int drawn = drawCrew();
  if (drawn != 0) callRaid(drawn);
  // A forced crew replaces the drawn one and skips the tests in drawCrew; the lowest number whose
  // flag is set wins. Its class is written too: crew 7 sets raidEventClass to 2.
  for (int crew = 1; crew <= std::ssize(kForcedEventClasses); ++crew) {
    if (!f_get(flag::kForceCrewBase + crew)) continue;
    callRaid(crew);
    comd.raidEventClass = kForcedEventClasses[crew - 1];
    break;
  }
  ItemEventBattle = kRaidLanding;
  return drawn;
}

void EndItemBattleEvent() {
  const auto isAlive = [](const CHARACTER& unit) { return tst_alive2(&unit) != kFallen; };
  const auto isPirate = [&](const CHARACTER& unit) { return isAlive(unit) && unit.crew; };
  if (!comd.raidDrawn || std::ranges::none_of(Bchr, isPirate)) return;
  for (const CHARACTER& unit : Bchr) {
    if (!isAlive(unit) || unit.status->bossMark != kMarkResident) continue;
    const int slot = unit.status->habitSlot;
    if (slot >= 0 && slot < kMaxHabits) comd.exploredItem.habits[slot] = {};
  }
  SubAddHobit2();
}

int SetItemRoomEvent(int mode) {
  const std::vector<const RoomRow*> list = roomsToDrawFrom(mode);
  const int category = weightCategory();
  int total = 0;
  for (const RoomRow* room : list) total += room->weights[category];
  int roll = Frandom(total);
  for (const RoomRow* room : list) {
    // A room passed over still counts in the total, so a high roll can outlast the list. With
    // weights 10, 20, 10 and the middle one passed over, a roll of 25 goes to 15 and then 5; the
    // first row's event is returned and roomKind keeps its value.
    if (isPassedOver(*room, mode)) continue;
    roll -= room->weights[category];
    if (roll >= 0) continue;
    comd.roomKind = room->id;
    return room->result;
  }
  return std::ssize(gameTables().roomdat) > 0 ? gameTables().roomdat[0].result : 0;
}

int char_addTK_Random(int classId, int side, int level, int x, int z, int radius, int avoidPlans) {
  if (activeUnitCount() >= kMostActiveUnits) return kNoUnit;
  warposs = 0;
  for (int cellZ = cellAt(z) - radius; cellZ <= cellAt(z) + radius; ++cellZ) {
    for (int cellX = cellAt(x) - radius; cellX <= cellAt(x) + radius; ++cellX) {
      if (!isVacant(cellX, cellZ) || tst_map(cellX, cellZ) != 0) continue;
      if (avoidPlans && isPathEnd(cellX, cellZ)) continue;
      warpos[warposs++] = {static_cast<std::uint8_t>(cellX), static_cast<std::uint8_t>(cellZ)};
    }
  }
  if (warposs == 0) return kNoUnit;

  const CellPos cell = warpos[Frandom(warposs)];
  const WorldPos at = groundOfCell(cell.x, cell.z);
  const int facing = 90 * Frandom2(4) - 90;
  const int index = char_addTK(classId, side, level, at.x, at.y, at.z, facing, 0, 0);
  if (index != kNoUnit) standOnCell(Bchr[index], cell.x, cell.z);
  return index;
}

// Stats are recomputed after TKmagic, and move and jump are copied after that, so the map unit
// gets the final values. A least chance of 20 passes 20 to 60 to TKmagic.
void readyForBattle(CHARACTER& unit, int leastSpellChance) {
  TKmagic(unit.status, leastSpellChance + Frandom(41));
  recomputeAndRestore(unit.status);
  unit.moveRange = unit.status->move;
  unit.jumpHeight = unit.status->jump;
  copyWeaponKind(unit);
  unit.set_RenderWepon();
}

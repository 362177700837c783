// Entering a story map or a floor of an item's world, and settings of the units on it.
#include <algorithm>

#include "game/battle/ai/attack_maps.h"
#include "game/map/floor/built_floor.h"
#include "game/map/floor/generator.h"
#include "game/map/floor/town_floor.h"
#include "game/map/map_loading.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/item/creation.h"
#include "game/rules/tables.h"
#include "game/rules/unit/joining.h"
#include "game/script/ops/handlers.h"
#include "game/units/map_unit.h"
#include "library/random.h"
#include "records/ids/flags.h"
#include "records/ids/stages.h"

namespace {

constexpr int kUsualHostility = 2;
constexpr int kChangeSide = 3;

/// The values of build_floor's operand that name no item.
enum FloorRequest { kRandomFloor = -2, kNewTownFloor = -1, kSavedTownFloor = 0 };

/// Values of Campaign::raidEventClass.
enum ShipSize : std::uint8_t { kNoShip, kSmallShip, kLargeShip };

/// What each crew arrives in, when its developer flag forces it.
constexpr ShipSize kForcedShips[] = {kLargeShip, kNoShip,    kSmallShip, kSmallShip, kNoShip,
                                     kSmallShip, kLargeShip, kSmallShip, kSmallShip, kSmallShip,
                                     kNoShip,    kSmallShip, kLargeShip, kSmallShip, kNoShip,
                                     kSmallShip, kLargeShip, kNoShip};
// forcedCrewFlag's result minus kForceCrewFirst indexes this table, so a crew flag added to the
// range needs its own entry here.
static_assert(std::size(kForcedShips) == flag::kForceCrewLast - flag::kForceCrewFirst + 1);

// Both ways of entering a map call this, so victory, defeat and hostility settings from the
// previous map do not carry over.
void resetBattleRules() {
  set_AInpc(kUsualHostility);
  comd.victoryRule = 0;
  comd.defeatRule = 0;
}

// A stage number that is not in comd.stages leaves currentStageRow and currentStage as they were,
// and FixedMap then builds that earlier stage again.
Flow loadMap(Instruction& op) {
  const DUNGEON* stage = std::ranges::find(comd.stages, op["stage"], &DUNGEON::id);
  if (stage != std::end(comd.stages)) {
    comd.currentStageRow = static_cast<std::int16_t>(stage - comd.stages);
    // This is a copy, so buildFloor can later clear its rules and change its id without touching
    // the table in comd.stages.
    comd.currentStage = *stage;
  }
  resetBattleRules();
  FixedMap(&comd.currentStage);
  return Flow::kContinue;
}

/// The first crew flag that is on, or 0.
int forcedCrewFlag() {
  for (int number = flag::kForceCrewFirst; number <= flag::kForceCrewLast; ++number) {
    if (f_get(number)) return number;
  }
  return 0;
}

// The chance is compared with a draw of 0 to 100: 50 without a forced crew, 0 for a forced crew
// that has no ship, so every draw fails, and 101 for one that has, so every draw passes.
void rollShip() {
  const int forced = forcedCrewFlag();
  const ShipSize forcedShip = forced ? kForcedShips[forced - flag::kForceCrewFirst] : kNoShip;
  const int chance = !forced ? 50 : forcedShip == kNoShip ? 0 : 101;
  // Cleared before the roll, because the early return below must leave no ship from the previous
  // floor.
  shipWanted.g_iShipWork = 0;
  comd.raidEventClass = kNoShip;
  if (Frandom(101) >= chance) return;

  // Draws of 60 to 100 give the large ship, 41 cases in 101. A forced crew discards this result.
  const ShipSize rolled = Frandom(101) > 59 ? kLargeShip : kSmallShip;
  comd.raidEventClass = forced ? forcedShip : rolled;
  shipWanted.g_iShipWork = 1;
  shipWanted.g_iShipKind = comd.raidEventClass == kLargeShip;
  if (forced == flag::kForceCrew17) f_on(flag::kStrongestPiratesAllowed);
}

// With g_rdb_on set, a g_rdb_iTown of 0 or 1 overrides the script's request; with other values, or
// with the switch off, the request passes through unchanged.
int afterDebugSwitch(int request) {
  if (floorSwitches.g_rdb_on && floorSwitches.g_rdb_iTown == 0) return kRandomFloor;
  return floorSwitches.g_rdb_on && floorSwitches.g_rdb_iTown == 1 ? kNewTownFloor : request;
}

// An operand that names an item remakes exploredItem but matches no FloorRequest, so without the
// debug switch no floor is built. A later request such as -2 then builds from that item.
Flow buildFloor(Instruction& op) {
  const int item = op["item"];
  if (MITEMgetAD(item)) MakeItem(&comd.exploredItem, item, 2, 0);
  resetBattleRules();
  // currentStage still holds the copy made by the last loadMap, whose rules must not apply to this
  // floor.
  std::ranges::fill(comd.currentStage.rules, 0);

  const int request = afterDebugSwitch(item);
  if (request == kRandomFloor) {
    rollShip();
    set_nop();
    FixedRandomMap(&comd.exploredItem, comd.floor);
  } else if (request == kNewTownFloor || request == kSavedTownFloor) {
    comd.currentStage.id = stage::kTown;
    FixedRandomMapTown(&comd.exploredItem, comd.floor, request == kSavedTownFloor);
  }
  return Flow::kContinue;
}

// The range is inclusive, hence the 1 added: talk 100 with range 3 gives 100 to 103, and range 0
// gives 100.
Flow setRandomTalk(Instruction& op) {
  if (CHARACTER* unit = get_Achar2(op["unit"])) {
    unit->eventNo = op["talk"] + Frandom(static_cast<unsigned>(op["range"]) + 1);
    unit->eventArgs[0] = static_cast<std::int16_t>(op["argument"]);
  }
  return Flow::kContinue;
}

// Only the first active unit with that sourceId is changed, even if several share it. Mode 3 makes
// the value a side; other modes go into aiMode, with the value as their timer.
Flow controlUnit(Instruction& op) {
  const auto classId = static_cast<std::int16_t>(op["class"]);
  CHARACTER* unit = std::ranges::find_if(
      Bchr, [=](const CHARACTER& each) { return each.active && each.sourceId == classId; });
  if (unit == std::end(Bchr)) return Flow::kContinue;
  if (op["mode"] == kChangeSide) {
    unit->side = static_cast<std::int8_t>(op["value"]);
    if (unit->status) unit->set_RenderHp(unit->status->hp, 1);
  } else {
    unit->aiMode = static_cast<std::int16_t>(op["mode"]);
    unit->aiModeTimer = static_cast<std::int16_t>(op["value"]);
  }
  return Flow::kContinue;
}

constexpr Handler kHandlers[] = {
    {"load_map", loadMap},
    {"build_floor", buildFloor},
    {"set_random_talk", setRandomTalk},
    {"control_unit", controlUnit},
};

}  // namespace

Handlers mapHandlers() { return kHandlers; }

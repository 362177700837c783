/*
 * Maintains the party roster, one array in which active units fill the front and reserve units the
 * back, with the free slots between them. Joining, returning and leaving all move records so that
 * both runs stay unbroken, and the two counts in comd mark where they end. Because map units point
 * straight into this array, a removal has to correct their pointers as well. Stats are worked out
 * again for records that were copied in or affected by a departure.
 */
#include "game/rules/unit/joining.h"

#include <algorithm>

#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/campaign/progress.h"
#include "game/rules/campaign/roster.h"
#include "game/rules/combat/battle_records.h"
#include "game/rules/combat/result.h"
#include "game/rules/item/bag.h"
#include "game/rules/item/collection.h"
#include "game/rules/unit/creation.h"
#include "game/rules/unit/stats.h"
#include "game/units/apply_result.h"
#include "records/ids/class_lists.h"
#include "records/ids/classes.h"
#include "records/ids/flags.h"

namespace {

/// In a later cycle, companions below this level catch up.
constexpr int kCatchUpLevel = 50;

bool rosterIsFull() { return comd.activeCount + comd.reserveCount >= kRosterSize; }

void welcomeCompanion(STATUS& unit) {
  const cls::Companion* companion =
      std::ranges::find(cls::kCompanions, unit.classId, &cls::Companion::classId);
  // Units that are not listed companions join as they are.
  if (companion == std::end(cls::kCompanions)) return;
  if (comd.scenario && comd.gameClears > 0 && unit.level < kCatchUpLevel) {
    raiseToLevel(&unit, companion->laterCycleLevel);
  }
  addKdat(companion->opensClass);
}

bool mayLeaveBase(STATUS& unit) {
  if (tst_alive(&unit) == kFallen || unit.side != kSidePlayer) return false;
  if (f_get(flag::kServantsOnly) && !Judge_UnitTypeGrunt(&unit, 1)) return false;
  return !(f_get(flag::kIsoldeStaysBehind) && unit.classId == cls::kIsolde);
}

}  // namespace

STATUS* addCharacter(int classId, int level) {
  if (rosterIsFull()) return nullptr;
  STATUS* unit = &comd.roster[comd.activeCount];
  MakeCharacter(unit, classId, ConvertDLCCharaLV(classId, level), kSidePlayer,
                cls::isGeneric(classId));
  unit->rosterSlot = comd.activeCount++;
  return unit;
}

int addCharacterST(const STATUS* prepared) {
  if (rosterIsFull()) return -1;
  const int slot = comd.activeCount++;
  STATUS& unit = comd.roster[slot] = *prepared;
  // The copy brought along the slot number of its source, so it is set anew.
  unit.rosterSlot = slot;
  makestatus(&unit, 0, 0);
  return slot;
}

int come_char(int slot) {
  const int firstReserve = kRosterSize - comd.reserveCount;
  if (slot < firstReserve || slot >= kRosterSize) return -1;
  // The unit goes to the end of the active run, and reserve units in front of it move up one to
  // close the gap. With three in reserve, taking the middle one shifts only the first.
  moveUnits({.from = slot,
             .to = comd.activeCount,
             .runFirst = firstReserve,
             .runLast = slot - 1,
             .runShift = 1});
  --comd.reserveCount;
  STATUS& unit = comd.roster[comd.activeCount++];
  welcomeCompanion(unit);
  // Comes after the welcome, so that a level raised there counts.
  noteBestLevel(unit.level);
  for (ITEM& item : unit.equipment) gSetItemCollectionData(&item);
  return 0;
}

int come_charNo(int classId) {
  for (int slot = kRosterSize - comd.reserveCount; slot < kRosterSize; ++slot) {
    if (comd.roster[slot].classId != classId) continue;
    come_char(slot);
    return slot;
  }
  return -1;
}

void delete_char(int slot) {
  if (slot < 0 || slot >= comd.activeCount) return;
  // The equipment must be looked through before the record is overwritten by the move below.
  for (const ITEM& item : comd.roster[slot].equipment) {
    TreasureMapCheck(item.id, 1);
    EventItemCheck(item.id, 1);
  }
  const int last = comd.activeCount - 1;
  moveUnits(
      {.from = slot, .to = kNoRosterSlot, .runFirst = slot + 1, .runLast = last, .runShift = -1});
  // Goes upward on purpose: a pointer lowered to moved - 1 is not met again, whereas going
  // downward would lower the same pointer again and again.
  for (int moved = slot + 1; moved <= last; ++moved) {
    for (CHARACTER& unit : Bchr) {
      if (unit.active && unit.status == &comd.roster[moved]) --unit.status;
    }
  }
  --comd.activeCount;
  for (STATUS& unit : activeUnits()) {
    // A mentor whose bonuses changed through this pupil needs its own stats worked out again.
    if (raisePupilBonuses(&unit)) makestatus(&comd.roster[unit.mentor], 0, 0);
    makestatus(&unit, 0, 0);
  }
}

void set_nop() {
  int count = 0;
  for (STATUS& unit : activeUnits()) {
    if (!mayLeaveBase(unit)) continue;
    // The passive skills that need low HP must be in force when it steps out.
    if (unit.hp < unit.stats[kStatHp] / 4) makestatus(&unit, 0, 1);
    ++count;
  }
  comd.unitsInBase = std::min<int>(count, baseRoster.BaseUnitMax);
}

int set_UnitGeoMaker(CHARACTER* unit, int colour) {
  unit->paintColour = colour;
  unit->paintOn = 1;
  return 1;
}

int set_UnitGeoEffect(CHARACTER* unit, int effect) {
  unit->geoEffect = effect;
  unit->randomGeoMark = 1;
  return 1;
}

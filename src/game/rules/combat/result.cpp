/*
 * Clears the record of a battle action, tells whether a unit can act, and restores the player's
 * roster. The three tests share one rule: tst_alive2 and tst_alive3 only find the STATUS, and
 * tst_alive judges it by HP and sleep.
 */
#include "game/rules/combat/result.h"

#include <algorithm>

#include "game/rules/campaign/campaign.h"
#include "game/units/map_unit.h"
#include "records/ids/items.h"

namespace {

template <class Value, std::size_t Size>
void clear(Value (&values)[Size]) {
  std::ranges::fill(values, Value{});
}

bool stuntsHealing(const ITEM& item) {
  return item.id >= item::kCharmRangeFirst && item.id <= item::kCharmRangeLast;
}

}  // namespace

// sideGrade is cleared as well, so it has to be filled in after the reset and before a formula
// runs.
void RESULT::reset() {
  std::ranges::fill(cellUnit, kNoUnit);
  noneMark = 255;
  actorCount = targetCount = skillId = halveFlag = done = chain = codeValue104 = 0;
  codeValue102 = partnerCount = 0;
  step = followUps = counterDepth = addedSkill = counterBanner = support = 0;
  messagesShown = attackerCount = reservedFlag = emptyCells = 0;
  for (auto& changes : effect) clear(changes);
  clear(hit);
  clear(special);
  clear(critical);
  clear(killed);
  clear(sideGrade);
  clear(reservedBytes);
  clear(shownPercent);
  clear(shownAmount);
}

int tst_alive(const STATUS* status) {
  if (!status) return kAbleToAct;
  // HP is tested before sleep, so a sleeper without HP counts as fallen, not helpless.
  if (status->hp <= 0) return kFallen;
  return status->conditions[kAilmentSleep] > 0 ? kHelpless : kAbleToAct;
}

int tst_alive2(const CHARACTER* unit) { return unit->active ? tst_alive(unit->status) : kFallen; }

int tst_alive3(int classId) {
  for (int slot = 0; slot < comd.activeCount; ++slot) {
    if (comd.roster[slot].classId == classId) return tst_alive(&comd.roster[slot]);
  }
  return kFallen;
}

void all_heal() {
  for (STATUS& unit : comd.roster) {
    if (unit.side != kSidePlayer) continue;
    unit.hp = unit.stats[kStatHp];
    // Works on the HP just refilled: one such item leaves 400 at 100, further ones change nothing,
    // and the unit keeps at least 1.
    if (std::ranges::any_of(unit.equipment, stuntsHealing)) unit.hp = std::max(unit.hp / 4, 1);
    unit.sp = unit.stats[kStatSp];
    clear(unit.conditions);
  }
}

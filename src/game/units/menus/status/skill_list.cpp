/*
 * Walks a unit's skill slots and keeps those that pass a chain of tests: a level of 0 or more, a
 * row in the skill table, the conditions of story and side, the skills lent by a second partner,
 * and the unit's form and weapon. Each kept slot goes out with the position at which it was found.
 * Nothing is stored between calls, so a list is out of date as soon as the unit's skills or their
 * order change.
 */
#include "game/units/menus/status/skill_list.h"

#include <algorithm>

#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/tables.h"
#include "game/rules/unit/creation.h"
#include "game/rules/unit/monster_forms.h"
#include "game/rules/unit/skills.h"
#include "records/ids/classes.h"
#include "records/ids/flags.h"
#include "records/ids/skills.h"

namespace {

// Matches no id in isUpperSkillOf: a number that gives -1 when divided by 10 is negative, so its
// remainder is never 5 or more.
constexpr int kNoGroup = -1;
constexpr int kFormWithoutGroup = 1000;

/// A monster's ten skills: it lends the upper five as a first partner, the lower as a second.
bool isUpperSkillOf(int group, int id) { return id / 10 == group && id % 10 >= 5; }
bool isLowerSkillOf(int group, int id) { return id / 10 == group && id % 10 < 5; }

bool isWithheld(const STATUS& unit, int id) {
  switch (id) {
    case skill::kPlayerPrizeSkill: return unit.side != 0;
    case skill::kEnemyPrizeSkill: return unit.side == 0;
    case skill::kLateStory: return !f_get(flag::kLateStorySkillKnown);
    case skill::kTansyFinale: return !f_get(flag::kTansyStoryStarted);
    case skill::kBrambleFirst: return unit.classId != cls::kBramble || unit.monsterForm != 0;
    default: return false;
  }
}

/// A unit in a monster's form cannot use what a second partner of another kind lends it.
bool isLentInVain(const STATUS& unit, int id) {
  const int form = unit.monsterForm;
  if (form == 0 || form == kFormWithoutGroup) return false;
  if (!unit.weaponTurns || unit.secondPartnerClass == 0) return false;
  if (unit.secondPartnerSlot < 0 || unit.secondPartnerSlot >= kRosterSize) return false;

  const STATUS* partner = &comd.roster[unit.secondPartnerSlot];
  // Form 23 and form 1023 fall in one group: the first is raised to 1023, and 1023 / 10 gives 102.
  const int ownGroup = (form > kFormWithoutGroup ? form : form + kFormWithoutGroup) / 10;
  const int lentGroup = GetMonsterWeaponMagicNo(partner);
  return lentGroup != ownGroup && isLowerSkillOf(lentGroup, id) && findSkill(partner, id) >= 0;
}

bool canBecomeWeapon(const STATUS& unit) {
  const int slot = findSkill(&unit, skill::kBecomeWeapon);
  return slot >= 0 && unit.skillLevels[slot] >= 0;
}

bool suitsForm(const STATUS& unit, const stcMagicDat& row, SkillListForm form) {
  const bool monster = getChrType(&unit) != 0;
  const int group =
      monster && Judge_UnitTypeAmd_(&unit) ? GetMonsterWeaponMagicNo(&unit) : kNoGroup;
  const bool asWeapon = isUpperSkillOf(group, row.id);
  const bool viewOnly = form == SkillListForm::kViewOnly;

  if (viewOnly && unit.side == 0 && asWeapon) return false;
  if (row.weaponType == 0) return true;
  if (viewOnly && row.weaponType != unit.weaponType) return false;
  // A skill tied to a weapon type reaches a monster only as one of its own upper five. On a side
  // other than 0 the monster must also have learned kBecomeWeapon.
  return !monster || (asWeapon && (unit.side == 0 || canBecomeWeapon(unit)));
}

bool isListed(const STATUS& unit, int slot, SkillListForm form) {
  const int id = unit.skillIds[slot];
  const stcMagicDat* row = MAGICgetAD(id);
  return unit.skillLevels[slot] >= 0 && row && !isWithheld(unit, id) && !isLentInVain(unit, id) &&
         suitsForm(unit, *row, form);
}

}  // namespace

SkillList listSkills(const STATUS& unit, SkillListForm form) {
  const bool inPlayersOrder = unit.side == 0 && form == SkillListForm::kInteractive;
  const int slots = std::min<int>(unit.skillCount, kMaxSkills);
  SkillList list{};
  for (std::int16_t position = 0; position < slots; ++position) {
    const std::int16_t slot = inPlayersOrder ? unit.skillOrder[position] : position;
    if (slot < 0 || slot >= slots || !isListed(unit, slot, form)) continue;
    // With the order 2, 0, 1 and slot 0 hidden, slots becomes 2, 1 and positions becomes 0, 2, so
    // a swap can still find both entries in skillOrder.
    list.slots[list.count] = slot;
    list.positions[list.count++] = position;
  }
  return list;
}

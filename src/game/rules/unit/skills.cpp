/*
 * Keeps each unit's skill list, held as parallel arrays of ids, levels and experience, and decides
 * which entries can be used. Relearning takes a snapshot, drops or disables untrained entries,
 * then adds what class, weapon mastery and monster partners teach. Players also have a display
 * order made of list indices; the snapshot of former ids lets sort_pc_magic carry that order over
 * to the changed list. Enemies are sorted by id instead. On the map, mentors additionally borrow
 * spells from pupils on touching cells.
 */
#include "game/rules/unit/skills.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <span>

#include "game/rules/campaign/flags.h"
#include "game/rules/combat/modifiers.h"
#include "game/rules/tables.h"
#include "game/rules/unit/creation.h"
#include "game/rules/unit/experience.h"
#include "game/rules/unit/joining.h"
#include "game/rules/unit/monster_forms.h"
#include "game/units/grid/geo_panels.h"
#include "game/units/map_unit.h"
#include "records/ids/classes.h"
#include "records/ids/flags.h"
#include "records/ids/skills.h"

namespace {

constexpr int kUnusable = -1;
constexpr int kMaxGrantedExp = 30000;
constexpr int kSpellsPerElement = 10;

bool isPlayerUnit(const STATUS* unit) { return unit->side == kSidePlayer; }

/// Monster skills ending in 5-9 are those that a monster gives to its wielder.
bool isWielderSkill(int skillId) {
  return skillId >= skill::kMonsterSkillFirst && skillId % 10 >= 5;
}

template <typename T>
void closeGap(T (&entries)[kMaxSkills], int index, int count) {
  // Takes the count from before the removal: dropping index 1 of a, b, c, d leaves a, c, d, 0.
  std::copy(entries + index + 1, entries + count, entries + index);
  entries[count - 1] = 0;
}

/// Leaves the display order alone, for the next sort_pc_magic to mend.
void removeEntry(STATUS* unit, int index) {
  closeGap(unit->skillIds, index, unit->skillCount);
  closeGap(unit->skillLevels, index, unit->skillCount);
  closeGap(unit->skillExp, index, unit->skillCount);
  // Lowered last, because all three arrays are shifted by the old count.
  --unit->skillCount;
}

void removeFromOrder(STATUS* unit, int index) {
  const std::span order(unit->skillOrder);
  // The order holds indices, so those above the removed one drop by one: 2, 0, 1, 3 without 1
  // becomes 1, 0, 2. The freed last place takes the highest index, so that each index still occurs
  // once.
  if (std::remove(order.begin(), order.end(), index) == order.end()) return;
  for (std::int16_t& entry : order) {
    if (entry > index) --entry;
  }
  order.back() = kMaxSkills - 1;
  if (index < unit->skillSnapshotCount) --unit->skillSnapshotCount;
}

/// Skills at level 0 stay usable only as long as something teaches them anew.
void forgetUntrainedSkills(STATUS* unit) {
  // Runs backward, since a removal shifts the later entries into places already visited.
  for (int index = unit->skillCount - 1; index >= 0; --index) {
    if (unit->skillExp[index] == 0) {
      removeEntry(unit, index);
    } else if (unit->skillLevels[index] == 0) {
      // Experience is kept, and add_magic2 sets the level back to 0 if the skill is taught again.
      unit->skillLevels[index] = kUnusable;
    }
  }
}

void learnClassSkill(STATUS* unit, int skillId) {
  if (skillId >= skill::kBestElementSpellFirst && skillId <= skill::kBestElementSpellLast) {
    const int tier = skillId - skill::kBestElementSpellFirst;
    // The placeholder id becomes a spell of the unit's strongest element: element 2 with tier 1
    // gives kSpellFirst + 21.
    skillId = skill::kSpellFirst + kSpellsPerElement * strongestElement(unit) + tier;
  }
  if (skillId == skill::kUsurperMasked && f_get(flag::kUsurperUnmasked)) {
    // The masked version goes first, so the unit never holds both.
    if (const int masked = findSkill(unit, skillId); masked >= 0) removeEntry(unit, masked);
    skillId = skill::kUsurperUnmasked;
  }
  const int index = add_magic(unit, skillId, 1);
  // A negative result needs no more work, as a new entry already starts at level 1. A known skill
  // below that level is raised here, with the experience to match.
  if (index < 0 || unit->skillLevels[index] >= 1) return;
  unit->skillLevels[index] = 1;
  unit->skillExp[index] = get_mgxp(unit, skillId, 1);
}

void learnClassSkills(STATUS* unit) {
  const stcCharacterDat& row = classRowAt(unit->classRow);
  for (int i = 0; i < std::min<int>(row.skillCount, kMaxClassSkills); ++i) {
    if (unit->level >= row.skillLevels[i]) learnClassSkill(unit, row.skillIds[i]);
  }
}

void learnMasterySkills(STATUS* unit) {
  for (const stcMagicDat& row : gameTables().magicdat) {
    if (!isMasteryType(row.teachingWeapon) || isWielderSkill(row.id)) continue;
    // Weapon types count from 1 and masteryLevels from 0. These skills enter at level 0, to be
    // trained by use.
    if (unit->masteryLevels[row.teachingWeapon - 1] >= row.masteryLevel) add_magic(unit, row.id, 0);
  }
}

void borrowFromPartner(STATUS* unit, const STATUS* monster, Partner place) {
  for (int index = 0; index < monster->skillCount; ++index) {
    const int skillId = monster->skillIds[index];
    if (monster->skillLevels[index] <= 0 || !lendsSkill(monster, place, skillId)) continue;
    // Brings the monster's own level and experience along, but a skill the wielder already knows
    // keeps its own.
    add_magic2(unit, skillId, monster->skillLevels[index], monster->skillExp[index]);
  }
}

bool fitsWeapon(const STATUS* unit, int skillId, bool anyWeapon) {
  const stcMagicDat* row = MAGICgetAD(skillId);
  if (!row || row->weaponType == kWeaponNone) return true;
  // Asking for any weapon lifts only the match of types; a unit for which getChrType is not 0 is
  // still refused.
  return (anyWeapon || row->weaponType == unit->weaponType) && !getChrType(unit);
}

/// One monster's form has no poses for the skills of another.
bool clashesWithForm(const STATUS* unit, int skillId) {
  const int form = unit->monsterForm;
  const STATUS* second = secondPartnerOf(unit);
  if (form == 0 || form == cls::kGenericFirst || !second) return false;
  // Puts the form on the same scale as GetMonsterWeaponMagicNo, so that equal groups mean matching
  // poses.
  const int formGroup = (form > cls::kGenericFirst ? form : form + skill::kMonsterSkillFirst) / 10;
  return GetMonsterWeaponMagicNo(second) != formGroup &&
         lendsSkill(second, Partner::kSecond, skillId) && findSkill(second, skillId) >= 0;
}

bool storyAllows(const STATUS* unit, int skillId) {
  // During this duel the one skill is allowed and every other rule below is skipped.
  if (f_get(flag::kSecondStoryDuel)) return skillId == skill::kDuelSkill;
  switch (skillId) {
    case skill::kPlayerPrizeSkill: return isPlayerUnit(unit);
    case skill::kEnemyPrizeSkill: return !isPlayerUnit(unit);
    case skill::kLateStory: return f_get(flag::kLateStorySkillKnown);
    case skill::kTansyFinale: return f_get(flag::kTansyStoryStarted);
    case skill::kBrambleFirst: return unit->classId == cls::kBramble && unit->monsterForm == 0;
    default: return true;
  }
}

bool isUsable(const STATUS* unit, int index, bool anyWeapon) {
  const int skillId = unit->skillIds[index];
  // Level 0 is usable in general, but a player's unit needs level 1 for skills lent by monsters.
  // Disabled entries at -1 fail either way.
  const int lowestLevel = isPlayerUnit(unit) && isWielderSkill(skillId) ? 1 : 0;
  return unit->skillLevels[index] >= lowestLevel && fitsWeapon(unit, skillId, anyWeapon) &&
         !clashesWithForm(unit, skillId) && storyAllows(unit, skillId);
}

int borrowSpells(STATUS* mentor, const STATUS* pupil) {
  int borrowed = 0;
  for (int index = 0; index < pupil->skillCount; ++index) {
    if (!isSpell(pupil->skillIds[index]) || pupil->skillLevels[index] <= 0) continue;
    add_magic(mentor, pupil->skillIds[index], 0);
    // Counts every trained spell of the pupil, including those the mentor knew already.
    ++borrowed;
  }
  return borrowed;
}

}  // namespace

int findSkill(const STATUS* unit, int skillId) {
  for (int index = 0; index < unit->skillCount; ++index) {
    if (unit->skillIds[index] == skillId) return index;
  }
  return -1;
}

bool isSpell(int skillId) { return skillId >= skill::kSpellFirst && skillId <= skill::kSpellLast; }

int add_magic(STATUS* unit, int skillId, int level) {
  return add_magic2(unit, skillId, level, get_mgxp(unit, skillId, level));
}

int add_magic2(STATUS* unit, int skillId, int level, int exp) {
  if (!MAGICgetAD(skillId)) return kSkillRefused;
  if (const int index = findSkill(unit, skillId); index >= 0) {
    // Being taught again makes a disabled skill usable; otherwise level and exp are ignored for a
    // known skill. The index returned means known, -1 means just added.
    if (unit->skillLevels[index] == kUnusable) unit->skillLevels[index] = 0;
    return index;
  }
  if (unit->skillCount >= kMaxSkills) return kSkillRefused;
  const int index = unit->skillCount++;
  unit->skillIds[index] = skillId;
  unit->skillLevels[index] = level;
  unit->skillExp[index] = exp;
  return -1;
}

int sub_magic(STATUS* unit, int skillId) {
  if (unit->skillCount <= 0 || !MAGICgetAD(skillId)) return kSkillRefused;
  const int index = findSkill(unit, skillId);
  if (index < 0) return -1;
  // Order and snapshot are corrected while skillCount still has its old value; removeEntry lowers
  // it. The snapshot must match the list, which is why callers take one beforehand.
  if (unit->skillSnapshotCount > 0) removeFromOrder(unit, index);
  closeGap(unit->skillSnapshot, index, unit->skillCount);
  removeEntry(unit, index);
  return index;
}

void addMagicEx(STATUS* unit, int skillId, int exp) {
  const int index = findSkill(unit, skillId);
  if (index >= 0) unit->skillExp[index] = std::min(unit->skillExp[index] + exp, kMaxGrantedExp);
}

int get_mglv(const STATUS* unit, int skillId) {
  const int index = findSkill(unit, skillId);
  return index >= 0 ? unit->skillLevels[index] : 0;
}

int MagicLvUp(STATUS* unit) {
  int learned = -1;
  for (int index = 0; index < unit->skillCount; ++index) {
    std::int8_t& level = unit->skillLevels[index];
    const int skillId = unit->skillIds[index];
    if (level == kUnusable) continue;
    // Enough experience can carry a skill up several levels at once. If more than one skill
    // reaches level 1, the last of them is returned.
    while (level < kMaxSkillLevel && unit->skillExp[index] >= get_mgxp(unit, skillId, level + 1)) {
      if (++level == 1) learned = skillId;
    }
    if (level >= kMaxSkillLevel) {
      level = kMaxSkillLevel;
      // Experience beyond the top level is cut back to what that level needs.
      unit->skillExp[index] = get_mgxp(unit, skillId, kMaxSkillLevel);
    }
  }
  return learned;
}

void learn_magic(STATUS* unit) {
  // Must precede the forgetting, or sort_pc_magic could not tell which skill each place in the
  // display order stood for.
  snapshotSkills(unit);
  forgetUntrainedSkills(unit);
  learnClassSkills(unit);
  learnMasterySkills(unit);
  const STATUS* first = firstPartnerOf(unit);
  // The slot may hold another unit by now, so the class noted when the weapon was taken up is
  // compared.
  if (first && first->classId == unit->partnerClass)
    borrowFromPartner(unit, first, Partner::kFirst);
  if (const STATUS* second = secondPartnerOf(unit))
    borrowFromPartner(unit, second, Partner::kSecond);
}

void snapshotSkills(STATUS* unit) {
  std::ranges::copy(unit->skillIds, unit->skillSnapshot);
  unit->skillSnapshotCount = unit->skillCount;
}

void sort_magic(STATUS* unit) {
  // An insertion sort: the list is short, and nearly always in order already.
  for (int next = 1; next < unit->skillCount; ++next) {
    for (int i = next; i > 0 && unit->skillIds[i - 1] > unit->skillIds[i]; --i) {
      std::swap(unit->skillIds[i - 1], unit->skillIds[i]);
      std::swap(unit->skillLevels[i - 1], unit->skillLevels[i]);
      std::swap(unit->skillExp[i - 1], unit->skillExp[i]);
    }
  }
}

void sort_pc_magic(STATUS* unit) {
  std::array<std::int16_t, kMaxSkills> order{};
  std::bitset<kMaxSkills> placed;
  int length = 0;
  const auto place = [&](int index) {
    if (index < 0 || placed[index]) return;
    placed[index] = true;
    order[length++] = index;
  };
  for (const int formerIndex : unit->skillOrder) {
    if (formerIndex >= unit->skillSnapshotCount) continue;
    // Former index to id to present index: with order 2, 0, 1 over A, B, C and a new list A, C, D,
    // this places 1 and 0 and skips the lost B.
    place(findSkill(unit, unit->skillSnapshot[formerIndex]));
  }
  // Appends every index not placed yet, new skills and empty places alike, so the order stays a
  // full permutation.
  for (int index = 0; index < kMaxSkills; ++index) place(index);
  std::ranges::copy(order, unit->skillOrder);
  snapshotSkills(unit);
}

void sort_pc_magic2(STATUS* unit) {
  std::int16_t* const end = unit->skillOrder + unit->skillCount;
  for (std::int16_t* entry = unit->skillOrder; entry < end; ++entry) {
    if (unit->skillLevels[*entry] < 0) std::rotate(entry, entry + 1, end);
  }
}

int get_magics(const STATUS* unit, short* indices, int all) {
  int count = 0;
  // A player's display order is walked whole, so that a listed skill shown late is not missed.
  const int positions = isPlayerUnit(unit) ? kMaxSkills : unit->skillCount;
  for (int position = 0; position < positions; ++position) {
    const int index = isPlayerUnit(unit) ? unit->skillOrder[position] : position;
    // The order also lists places beyond the end of the list, which are skipped here.
    if (index < 0 || index >= unit->skillCount || !isUsable(unit, index, all)) continue;
    // Without an array the call only counts; with one, it needs room for up to kMaxSkills entries.
    if (indices) indices[count] = index;
    ++count;
  }
  return count;
}

int get_AddMagicAtk(STATUS* unit, int* count, int* skillIds) {
  if (cls::family(unit->classId) != cls::kEmberblade || unit->elementCharge == 0) return 0;
  const int element = unit->elementCharge / 10;
  // A charge of 23 means element 2, whose first spell is kSpellFirst + 10. The range is checked
  // before the cost is asked for.
  const int spell = skill::kSpellFirst + kSpellsPerElement * (element - 1);
  const bool castable =
      element >= 1 && element <= kElementCount && get_magicsp(unit, spell, 1) <= unit->sp;
  if (castable) skillIds[0] = spell;
  return *count = castable;
}

int learn_EGmagic(CHARACTER* mentor, int keep) {
  if (!standsOnMap(*mentor) || mentor->status->monsterForm != 0) return 0;
  STATUS* status = mentor->status;
  if (!keep) {
    learn_magic(status);
    // Sorting comes before borrowing, so borrowed spells go to the end of the list. A player's
    // order already holds those indices, so get_magics still finds them.
    isPlayerUnit(status) ? sort_pc_magic(status) : sort_magic(status);
  }
  // Without a slot it would pass for the mentor of every unit that has none.
  if (status->rosterSlot == kNoRosterSlot) return 0;
  int borrowed = 0;
  for (const CHARACTER& pupil : Bchr) {
    if (!standsOnMap(pupil) || pupil.status->mentor != status->rosterSlot) continue;
    // Only pupils on the four touching cells count, so moving either unit can change the result.
    if (standsBeside(pupil, mentor->cellX, mentor->cellZ)) {
      borrowed += borrowSpells(status, pupil.status);
    }
  }
  return borrowed;
}

void learn_EGmagics(int keep) {
  set_GeoCol();
  for (CHARACTER& unit : Bchr) learn_EGmagic(&unit, keep);
}

void learn_EGmagics2(CHARACTER* unit) {
  set_GeoCol();
  learn_EGmagic(unit, 0);
  // Neighbours are done as well, since the unit may be the pupil of one of them.
  for (CHARACTER& neighbour : Bchr) {
    if (neighbour.carryIdx < 0 && standsBeside(neighbour, unit->cellX, unit->cellZ)) {
      learn_EGmagic(&neighbour, 0);
    }
  }
}

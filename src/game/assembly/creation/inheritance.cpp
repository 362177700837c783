/*
 * Works out what a unit keeps when it is reborn and then puts the new unit in the old one's place.
 * Skills and weapon mastery pass on as a percentage of experience, while growth, career and
 * equipment are settled in inheritCareer. Both work on the unit in making, and replaceSponsor
 * finally writes it over the sponsor's roster entry. After that the old unit's data is gone, so
 * whatever reads the sponsor's old life must run before it.
 */
#include "game/assembly/creation/inheritance.h"

#include <algorithm>
#include <vector>

#include "game/assembly/assembly.h"
#include "game/assembly/bill_kinds.h"
#include "game/assembly/creation/creation.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/tables.h"
#include "game/rules/unit/creation.h"
#include "game/rules/unit/skills.h"
#include "game/rules/unit/stats.h"
#include "records/ids/classes.h"

namespace {

constexpr int kLastCommonSkill = 900;
constexpr int kLivesForDevotion = 10;
constexpr int kMaxReincarnations = 30'000;
constexpr int kMaxRecordedReincarnations = 9999;
constexpr int kMaxTotalLevels = 100'000'000;

/// The totals of levels that are each worth one more bonus point.
const std::vector<int> TenLvAdd = [] {
  constexpr struct {
    int step;
    int upTo;
  } kRuns[] = {{50, 300},   {100, 1600},   {200, 3400},    {300, 6100},
               {400, 6500}, {500, 37'000}, {1000, 86'000}, {2000, 186'000}};
  std::vector<int> totals{1, 30, 60, 100};
  // Each run carries on from the last total: 100 goes by 50 to 300, then by 100 to 1600, and so
  // on. The list ends at 186,000 with 200 totals in ascending order, which the binary search in
  // reincarnationBonus needs.
  for (const auto [step, upTo] : kRuns) {
    while (totals.back() < upTo) totals.push_back(totals.back() + step);
  }
  return totals;
}();

// Rounds down: 999 at 50 percent is 499. The product is unsigned and has to fit 32 bits, which at
// 100 percent allows an experience of up to 42,949,672.
std::int32_t shareOf(std::uint32_t experience, int percent) { return experience * percent / 100; }

bool isSameFamily(const STATUS& a, const STATUS& b) {
  return cls::family(a.classId) == cls::family(b.classId);
}

// Skills up to kLastCommonSkill pass to anyone. Beyond that, an heir below kGenericFirst must have
// exactly the old class, and other heirs the same family. Failing this, the skill needs both the
// caller's leave and a row with a weapon type.
bool passesOn(int skillId, const STATUS& heir, const STATUS& old, bool admitInheritable) {
  if (skillId <= kLastCommonSkill) return true;
  if (heir.classId < cls::kGenericFirst ? heir.classId == old.classId : isSameFamily(heir, old)) {
    return true;
  }
  const stcMagicDat* row = admitInheritable ? MAGICgetAD(skillId) : nullptr;
  return row && row->weaponType != 0;
}

// A skill the heir already has is overwritten in its place, not added twice. With all slots taken,
// a new skill is dropped silently.
void inheritSkill(STATUS& heir, int skillId, int experience) {
  int place = findSkill(&heir, skillId);
  if (place < 0) {
    if (heir.skillCount >= kMaxSkills) return;
    place = heir.skillCount++;
  }
  heir.skillIds[place] = skillId;
  heir.skillExp[place] = experience;
  heir.skillLevels[place] = 0;
}

// Entries of 0 are empty slots and do not count as known skills. If the heir has none of the old
// unit's skills, the snapshot count stays 0. Otherwise it becomes the number of filled entries,
// got by taking the zeros from kMaxSkills; the order itself is copied only within a family.
void inheritSkillOrder(STATUS& heir, const STATUS& old) {
  const auto wasKnown = [&](int id) { return id != 0 && findSkill(&old, id) >= 0; };
  heir.skillSnapshotCount = 0;
  if (std::ranges::none_of(heir.skillIds, wasKnown)) return;
  heir.skillSnapshotCount = kMaxSkills - std::ranges::count(old.skillSnapshot, 0);
  if (!isSameFamily(heir, old)) return;
  std::ranges::copy(old.skillOrder, heir.skillOrder);
  std::ranges::copy(old.skillSnapshot, heir.skillSnapshot);
  sort_pc_magic(&heir);
}

/// People and monsters cannot use each other's weapons.
void inheritEquipment() {
  const bool keepsWeapon = getChrType(&unitInMaking.CMst) == getChrType(sponsorship.MOst);
  for (int slot = 0; slot < kEquipmentSlots; ++slot) {
    if (keepsWeapon || slot != kWeaponSlot)
      unitInMaking.CMst.equipment[slot] = sponsorship.MOst->equipment[slot];
  }
  // Set only when there was a weapon and the heir could not take it.
  assemblyState.CMaddeqitem = !keepsWeapon && sponsorship.MOst->equipment[kWeaponSlot].id != 0;
}

}  // namespace

// Counts the totals not above totalLevels: 0 gives 0, 59 gives 2, 60 gives 3, and 186,000 or more
// gives 200.
int reincarnationBonus(int totalLevels) {
  return std::ranges::upper_bound(TenLvAdd, totalLevels) - TenLvAdd.begin();
}

bool isDevotedToClass(const STATUS& unit) {
  return unit.sameClassReincarnations >= kLivesForDevotion;
}

// Reads the grade in CMjs, so the grade must have been chosen before.
int masteryBonus(int stat) {
  return getMasterAB(unitInMaking.CMjs, sponsorship.MOst->baseStats[stat]);
}

// The heir's class must be set beforehand, because passesOn compares it. Weapon mastery is
// replaced by the share, not added to. At 0 percent the heir is left wholly untouched, without
// even makestatus.
void addOYAwaza(STATUS* heir, const STATUS* old, int percent, int admitInheritable) {
  if (percent == 0) return;
  for (int place = 0; place < old->skillCount; ++place) {
    const int skillId = old->skillIds[place];
    if (!passesOn(skillId, *heir, *old, admitInheritable)) continue;
    inheritSkill(*heir, skillId, shareOf(old->skillExp[place], percent));
  }
  for (int weapon = 0; weapon < kWeaponTypeCount; ++weapon) {
    heir->masteryExp[weapon] = shareOf(old->masteryExp[weapon], percent);
    heir->masteryLevels[weapon] = 0;
  }
  inheritSkillOrder(*heir, *old);
  makestatus(heir, 0, 0);
}

void inheritCareer() {
  const bool atones = bill::atones(sponsorship.CMws->kind);
  if (!atones) {
    // Counts lives in a row in one class, stopping at 255; a change of class starts again from 0.
    // Bills that atone leave the count alone.
    unitInMaking.CMst.sameClassReincarnations =
        unitInMaking.CMst.classId == sponsorship.MOst->classId
            ? std::min(sponsorship.MOst->sameClassReincarnations + 1, UINT8_MAX)
            : 0;
  }
  for (int stat = 0; stat < kStatCount; ++stat) {
    // The growth before the bonus is kept in OldCMab. The sum is capped, so 250 with a bonus of 10
    // becomes 255.
    assemblyState.OldCMab[stat] = unitInMaking.CMst.statGrowth[stat];
    unitInMaking.CMst.statGrowth[stat] =
        std::min(assemblyState.OldCMab[stat] + masteryBonus(stat), kMaxGrowth);
  }
  getLiveInfo(&unitInMaking.CMst, sponsorship.MOst, atones);
  inheritEquipment();
}

void replaceSponsor() {
  STATUS& unit = comd.roster[sponsorship.MOpno];
  // Must come before the assignment below, which overwrites the whole roster entry and would lose
  // the old value.
  unitInMaking.CMst.generic = unit.generic;
  unit = unitInMaking.CMst;
  makestatus(&unit, 0, 0);

  if (unit.reincarnations < kMaxReincarnations) ++unit.reincarnations;
  // Added in 64 bits, so the sum cannot overflow before it is cut to the limit.
  unit.totalLevels =
      std::min<std::int64_t>(std::int64_t{unit.totalLevels} + sponsorAtBill.TenLv, kMaxTotalLevels);
  if (sponsorship.CMws->kind == bill::kAtoneAsServant) unit.reincarnationMark = 1;
  if (sponsorship.CMws->kind == bill::kEndAtonement) unit.reincarnationMark = 0;
  if (unit.reincarnations > comd.bestReincarnations) {
    // The record stops at 9999 although a unit's own count may go on to 30,000.
    comd.bestReincarnations = std::min<int>(unit.reincarnations, kMaxRecordedReincarnations);
  }
}

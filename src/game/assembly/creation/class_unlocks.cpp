/*
 * Works out from the units in the roster which classes have been earned. NewJob compares the
 * highest level reached in each class with a threshold and records new tiers through addKdat,
 * while JudgeNewJobWLv answers for families that a bill opens. listUnlockedClasses then turns the
 * records into the list in CMdat from which the class choice builds its rows.
 */
#include "game/assembly/creation/class_unlocks.h"

#include <algorithm>
#include <climits>
#include <initializer_list>

#include "game/assembly/assembly.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/campaign/roster.h"
#include "game/units/apply_result.h"
#include "records/ids/flags.h"

using namespace cls;

namespace {

constexpr int kGeoChainsForSurveyor = 500;

// Units of other sides among the active ones are passed over. With no match the result is 0, which
// meets none of the thresholds used here.
int highestAmongOwn(auto valueOf) {
  int highest = 0;
  for (const STATUS& unit : activeUnits()) {
    if (unit.side == kSidePlayer) highest = std::max<int>(highest, valueOf(unit));
  }
  return highest;
}

/// The level needed doubles with each tier.
void unlockTiers(int firstLevel, std::initializer_list<int> families) {
  for (const int base : families) {
    for (int tier = 0; tier + 1 < kTiersPerFamily; ++tier) {
      // With a first level of 10, the tiers ask for 10, 20, 40 and so on. Each tier is judged by
      // itself, and the loop ends one early because a step opens the tier above it.
      if (NewJobLv(base + tier) >= firstLevel << tier) addKdat(base + tier + 1);
    }
  }
}

/// A mage family starts with three classes, one for each element; any of them opens the fourth.
void unlockMageTiers(int base) {
  if (std::max({NewJobLv(base), NewJobLv(base + 1), NewJobLv(base + 2)}) >= 20) addKdat(base + 3);
  if (NewJobLv(base + 3) >= 60) addKdat(base + 4);
  if (NewJobLv(base + 4) >= 160) addKdat(base + 5);
}

// WeaponType counts from kWeaponFist, the mastery slots from 0.
bool mastered(WeaponType weapon, int level) { return NewJobWLv(weapon - kWeaponFist) >= level; }

int countConvicts() {
  return std::ranges::count_if(activeUnits(), [](const STATUS& unit) { return unit.convictions; });
}

int geoChainsIfEnough() {
  // Summed in 64 bits so that many large totals cannot overflow, then limited to what an int
  // holds. A total of 499 gives 0, and 500 gives 500.
  std::int64_t total = 0;
  for (const STATUS& unit : activeUnits()) total += unit.geoChainTotal;
  return total < kGeoChainsForSurveyor ? 0 : std::min<std::int64_t>(total, INT_MAX);
}

}  // namespace

// Replaces the old list. It stores places in comd.Kdat, not class ids, and the default range
// leaves out records with class id 0.
void listUnlockedClasses(int firstClass, int lastClass) {
  assemblyState.CMdats = 0;
  for (int place = 0; place < kClassRecordCount; ++place) {
    const int classId = comd.Kdat[place].classId;
    if (classId >= firstClass && classId <= lastClass)
      assemblyState.CMdat[assemblyState.CMdats++] = place;
  }
}

void NewJob() {
  unlockTiers(10, {kWatchman, kWatchwoman, kMagpie, kHerbalist, kDormouse, kWisp, kPuffcap,
                   kGloamcat, kBarrowkin, kWaxling});
  unlockTiers(12, {kPikewarden, kOutlaw, kSurveyor, kBeastfriend, kEmberblade, kSkydancer,
                   kThornhound, kMothling, kReedpiper, kMossfrog, kDuskowl, kStrawman, kGlowhare});
  unlockTiers(15, {kBrawler, kShadowstep, kDuellist, kFlintlock, kFowler, kWayfarer, kStoneback,
                   kBellgolem, kEmberdrake, kHoneybear, kStarstag, kFoxfire, kNightmouse});
  unlockTiers(60, {kLampmaster});
  unlockMageTiers(kKindler);
  unlockMageTiers(kCandlewitch);
}

// Some families answer with 1, others with a count or a total, so only zero or non-zero can be
// compared between them. A family without a case gets 0.
int JudgeNewJobWLv(int family) {
  if (activeUnits().empty()) return 0;
  switch (family) {
    case kBrawler: return mastered(kWeaponFist, 5) && mastered(kWeaponSword, 5);
    case kShadowstep: return mastered(kWeaponFist, 5) && mastered(kWeaponStaff, 5);
    case kLampmaster: return f_get(flag::kStoryMastered);
    case kPikewarden: return mastered(kWeaponSpear, 3);
    case kOutlaw: return countConvicts();
    case kSurveyor: return geoChainsIfEnough();
    case kDuellist: return mastered(kWeaponSword, 5);
    case kFlintlock: return mastered(kWeaponGun, 5);
    case kFowler: return mastered(kWeaponBow, 5);
    case kBeastfriend: return comd.monstersCaptured != 0;
    case kEmberblade: return mastered(kWeaponSword, 3) && mastered(kWeaponStaff, 3);
    default: return 0;
  }
}

int NewJobLv(int classId) {
  return highestAmongOwn(
      [=](const STATUS& unit) { return unit.classId == classId ? unit.level : 0; });
}

int NewJobLv2(int familyNumber) {
  // Ten ids make a family, so class ids 120 to 129 all count for family 12.
  return highestAmongOwn(
      [=](const STATUS& unit) { return unit.classId / 10 == familyNumber ? unit.level : 0; });
}

int NewJobWLv(int weapon) {
  // An index outside the mastery slots counts as no mastery instead of reading past the array.
  if (weapon < 0 || weapon >= kMasterySlots) return 0;
  return highestAmongOwn([=](const STATUS& unit) { return unit.masteryLevels[weapon]; });
}

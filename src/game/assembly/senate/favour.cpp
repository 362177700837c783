/*
 * Keeps the senators' opinion of the player and turns it into vote weights, attitudes and colours.
 * A change made through changeOBcmper lands on the saved favour of one senator, then spreads
 * through the affinity table to the session favours of those seated, who are tinted anew at once.
 * Favours pass through limited whenever they are written here, and the tints follow the steps of
 * favourStep.
 */
#include "game/assembly/senate/favour.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "game/assembly/assembly.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/tables.h"
#include "game/units/map_unit.h"
#include "records/ids/class_lists.h"
#include "records/ids/flags.h"

namespace {

constexpr int kNeutralTint = 128;
constexpr int kMoodFavour = 20;
constexpr int kKinshipFavour = 25;

// Two name kinds of the class table, which the factions look for in STATUS::gender.
constexpr int kGenderNamedFemale = 12;
constexpr int kGenderNamedOther = 13;

/// The place in cls::kFactions, or -1.
int factionOf(const OBSTATUS& senator) {
  const int* found = std::ranges::find(cls::kFactions, senator.classId);
  return found == std::end(cls::kFactions) ? -1 : found - cls::kFactions;
}

bool takesTo(const OBSTATUS& senator, const STATUS& unit) {
  if (senator.classId == cls::kBarrowkin) return unit.gender == kGenderNamedOther;
  return senator.classId == cls::kGloamcat &&
         (unit.gender == kGenderFemale || unit.gender == kGenderNamedFemale);
}

int limited(int favour) { return std::clamp(favour, -kMaxFavour, kMaxFavour); }

/// A senator without a row in the table sways nobody, and is not swayed.
int affinity(const OBSTATUS& from, const OBSTATUS& to) {
  if (from.number < 1 || from.number > std::ssize(gameTables().SENATOR2dat)) return 0;
  if (to.number < 1 || to.number > kSenateSize) return 0;
  return gameTables().SENATOR2dat[from.number - 1].percents[to.number - 1];
}

}  // namespace

// Counts the thresholds that the size of the favour has reached, then restores the sign: 4 gives
// 0, 5 gives 1, -12 gives -2, and 40 or more gives 5.
int favourStep(int favour) {
  constexpr int kStepsFrom[kMaxFavourStep] = {5, 11, 16, 26, 40};
  const int step = std::ranges::upper_bound(kStepsFrom, std::abs(favour)) - kStepsFrom;
  return favour < 0 ? -step : step;
}

long getOBopinion(const OBSTATUS* senator) {
  const int faction = factionOf(*senator);
  const bool doubled = faction >= 0 && f_get(flag::kFactionDoubledFirst + faction);
  return senator->voteWeight * (doubled ? 2 : 1);
}

int setOBcmper(const OBSTATUS* senator, const STATUS* unit, int) {
  int attitude = unit->crimes / 2 + (takesTo(*senator, *unit) ? kKinshipFavour : 0);
  if (const int faction = factionOf(*senator); faction >= 0) {
    // Each faction has two neighbouring flags, the first raising the attitude and the second
    // lowering it. With equal values they cancel out.
    const int pleased = flag::kFactionMoodFirst + 2 * faction;
    attitude += kMoodFavour * (f_get(pleased) - f_get(pleased + 1));
  }
  return attitude;
}

int changeOBcmper(CHARACTER* senator, int amount) {
  OBSTATUS* record = senator->senator;
  if (!record) return 1;
  record->favour = limited(record->favour + amount);
  senator->sessionFavour = limited(senator->sessionFavour + amount);

  for (int seat = 0; seat < attendance.CMtn; ++seat) {
    CHARACTER& other = Bchr[seat];
    if (!other.senator) continue;
    // Multiplied before dividing, so that the percentage isn't lost: 10 at an affinity of 50 gives
    // 5. The rest is cut off towards zero, so 3 at 30 gives nothing.
    const int share = amount * affinity(*record, *other.senator) / 100;
    other.sessionFavour = limited(other.sessionFavour + share);
    int tint[4];
    get_SenatorCol(tint, other.sessionFavour);
    other.color(tint[0], tint[1], tint[2], tint[3], 0);
  }
  return 1;
}

int get_SenatorCol(int* rgba, int favour) {
  const int step = favourStep(favour);
  // Step 2 gives a strength of 50: the favoured channel rises to 178 and the other two sink to
  // 103. At step 5 it reaches 255, the most that a byte holds.
  const int strength = std::abs(step) * 127 / kMaxFavourStep;
  std::fill_n(rgba, 3, kNeutralTint - strength / 2);
  rgba[step < 0 ? 0 : 2] = kNeutralTint + strength;
  rgba[3] = kNeutralTint;
  return 1;
}

bool judge_LengendSenator(const OBSTATUS* senator) {
  return senator->number > kLastOrdinarySenator;
}

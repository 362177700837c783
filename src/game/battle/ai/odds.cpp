// Who is hostile to whom, and the chances of hitting and of joining an attack.
#include <algorithm>
#include <cstdlib>

#include "game/battle/ai/attack_maps.h"
#include "game/battle/ai/planner.h"
#include "game/map/ground.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/combat/modifiers.h"
#include "game/rules/combat/result.h"
#include "game/rules/tables.h"
#include "game/rules/unit/creation.h"
#include "game/units/grid/geo_panels.h"
#include "records/ids/classes.h"
#include "records/ids/flags.h"
#include "records/ids/skills.h"

namespace {

constexpr int kDefaultJoinRate = 75;
constexpr int kHighestJoinStep = 24;

enum Hostility { kNeutralsBackPlayer = 2, kSenateBrawl = 3 };

/// What a pair of weapon types adds to the chance of joining: [attacker][partner].
constexpr std::int8_t Renkei[9][9] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0},       {0, 20, 10, 10, 20, 10, 10, 10, 0},
    {0, 10, 10, 0, 10, 0, 0, 0, 0},    {0, 10, 0, 0, 10, 0, 0, -10, 0},
    {0, 20, 10, 10, 20, 20, 10, 0, 0}, {0, 10, 0, 0, 20, 20, 0, -10, 0},
    {0, 10, 0, 0, 10, 0, 0, -20, 0},   {0, 10, 0, -10, 0, -10, -20, -10, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
};

/// The two leads learn to fight together as the story goes on.
struct StoryBond {
  // A row applies from the moment this flag is set until untilFlag is set. The first row that
  // applies is used.
  int fromFlag;
  int untilFlag;
  int chance;
};
constexpr StoryBond kStoryBonds[] = {
    {flag::chapterStarted(1), flag::scene(3, 8), 0},
    {flag::scene(3, 9), flag::chapterFinished(5), 10},
    {flag::chapterStarted(6), flag::chapterFinished(6), 20},
    {flag::chapterStarted(7), flag::chapterFinished(7), 30},
    {flag::chapterStarted(8), flag::chapterFinished(8), 40},
    {flag::chapterStarted(9), flag::chapterFinished(9), 50},
    {flag::chapterStarted(10), flag::chapterFinished(10), 60},
    {flag::chapterStarted(11), flag::scene(13, 7), 70},
    {flag::scene(13, 8), flag::chapterFinished(13), 99},
};

HitSide sideStruck(int direction, const CHARACTER& target) {
  // Equal directions mean a blow from behind, opposite ones a blow from the front. A direction of
  // 90 against a facing of 90 gives 0, behind; against 270 it gives 180, front; against 180 it
  // gives 90, side.
  const int difference = std::abs(direction - target.shownFacing);
  if (difference >= 136 && difference <= 224) return kFromFront;
  return difference < 45 ? kFromBehind : kFromSide;
}

// The result keeps the factor of 100 from `percent`. get_hitper divides one such value by another,
// so the factor cancels out. The 64-bit type leaves room for the products.
std::int64_t boostedStat(const CHARACTER& unit, Stat stat, int percent) {
  const std::int64_t value =
      std::int64_t{static_cast<std::uint32_t>(unit.status->stats[stat])} * percent;
  if (unit.side == kSidePlayer) return value;
  const int great = geoEffectCount(unit.geoNo, geo::kEnemyGreatBoost);
  // One great boost alone gives 100 + 300 - 100 = 300 percent and two give 600. An ordinary boost
  // adds 50, so one of each gives 350. Units of the player's side have returned before this.
  const int boost =
      100 + 50 * geoEffectCount(unit.geoNo, geo::kEnemyBoost) + (great > 0 ? 300 * great - 100 : 0);
  return value * boost / 100;
}

int weaponKindOf(const CHARACTER& unit) {
  if (getChrType(unit.status)) return kWeaponMonster;
  // Clamped because the value is used as an index into Renkei.
  return std::clamp<int>(unit.weaponType, kWeaponNone, kWeaponMonster);
}

bool isPupilOf(const CHARACTER& pupil, const CHARACTER& mentor) {
  const int slot = pupil.status->mentor;
  // The mentor is recognised by the address of its roster record, so a unit whose status lies
  // outside the roster never counts as one.
  return slot < kRosterSize && mentor.status == &comd.roster[slot];
}

int willingness(const CHARACTER& attacker, const CHARACTER& partner) {
  const int classA = attacker.status->classId;
  const int classB = partner.status->classId;
  // Smallest and greatest are compared so that the pair matches whichever of the two attacks.
  if (std::min(classA, classB) == cls::kWren && std::max(classA, classB) == cls::kIsolde) {
    for (const StoryBond& bond : kStoryBonds) {
      // The bond's chance stands alone, without any of the additions below. If no row applies, the
      // pair is treated like any other.
      if (f_get(bond.fromFlag) && !f_get(bond.untilFlag)) return bond.chance;
    }
  }
  // With the default rate of 75, two weapons of type 1 add 20, and a partner that has neither
  // acted nor moved adds 20 more. That makes 115, which the clamp brings down to kBestChance.
  int chance = get_chr_ptper(classA, classB);
  if (classA != cls::kUsurper && classB != cls::kUsurper) {
    chance += Renkei[weaponKindOf(attacker)][weaponKindOf(partner)];
  }
  if (partner.actState == kNotActed) chance += 10;
  if (partner.moveState == kNotMoved) chance += 10;
  if (isPupilOf(partner, attacker)) chance += 20;
  if (isPupilOf(attacker, partner)) chance += 20;
  return std::clamp(chance, 0, kBestChance);
}

}  // namespace

void set_AInpc(int mode) {
  for (int a = 0; a < kSideCount; ++a) {
    // Each side starts out hostile to every other but not to itself.
    for (int b = 0; b < kSideCount; ++b) AInpc[a][b] = a != b;
  }
  // The table is read by direction: this clears the enemy's hostility to the rival, while the
  // rival's to the enemy stays unless the mode clears it.
  AInpc[kSideEnemy][kSideRival] = 0;
  if (mode == kNeutralsBackPlayer) {
    AInpc[kSideNeutral][kSidePlayer] = AInpc[kSideNeutral][kSideRival] = 0;
    AInpc[kSideRival][kSideEnemy] = AInpc[kSideRival][kSideNeutral] = 0;
  } else if (mode == kSenateBrawl) {
    AInpc[kSideEnemy][kSideNeutral] = 0;
    AInpc[kSideNeutral][kSidePlayer] = AInpc[kSideNeutral][kSideEnemy] = 0;
  }
}

int get_hitper(int a, int b) {
  const CHARACTER& attacker = Bchr[a];
  const CHARACTER& target = Bchr[b];
  // Comes before all other factors, so neither the side struck nor evasive panels matter.
  if (tst_skill(attacker.status, skill::kSureHit)) return kBestChance;

  // By HitSide.
  constexpr int kSpeedPercent[] = {100, 80, 60};
  constexpr std::int64_t kLeastChance[] = {0, 40, 80};
  const HitSide side = sideStruck(facingToward(target, attacker), target);
  const std::int64_t accuracy =
      boostedStat(attacker, kStatHit, 100 + get_same_atkeffect(&attacker));
  const std::int64_t evasion = boostedStat(target, kStatSpd, kSpeedPercent[side]);
  // An accuracy of 50 against a speed of 100, both without boosts, gives 5000 * 100 / 10000 = 50.
  // At 60 percent speed it is 5000 * 100 / 6000 = 83, just above the least chance of 80. An
  // evasion of 0 counts as 1 to avoid dividing by zero.
  std::int64_t chance = std::max(accuracy * 100 / (evasion ? evasion : 1), kLeastChance[side]);
  if (const int evasive = geoEffectCount(target.geoNo, geo::kEvasion)) {
    // Applied after the least chance, which it may therefore undercut: with one such effect 80
    // becomes 40, and 120 becomes 60 and is then capped at 50.
    chance = std::min<std::int64_t>(chance / (evasive + 1), 50);
  }
  return static_cast<int>(std::clamp<std::int64_t>(chance, 1, kBestChance));
}

int get_chr_ptper(int classA, int classB) {
  if (gameTables().COMBdat.empty()) return kDefaultJoinRate;
  const ClassPairRow& pairs = gameTables().COMBdat[0];
  const auto placeOf = [&](int classId) {
    // Generic classes are listed by family, so all members of a family share one row and column.
    const int listed = classId >= cls::kGenericFirst ? cls::family(classId) : classId;
    // Searches backward and ends at -1 if the class is not listed. The count is capped so that the
    // search stays inside the array.
    int place = std::min<int>(pairs.count, kMaxPairedClasses) - 1;
    while (place >= 0 && pairs.classIds[place] != listed) --place;
    return place;
  };
  const int row = placeOf(classA);
  const int column = placeOf(classB);
  return row < 0 || column < 0 ? kDefaultJoinRate : pairs.rates[row][column];
}

int get_ptper(int a, int b) {
  const CHARACTER& attacker = Bchr[a];
  const CHARACTER& partner = Bchr[b];
  // The refusals come before the forced chance, so a sleeping partner, a Tyrant or too great a
  // height step gives 0 even when kForceChance is set.
  if (partner.status->conditions[kAilmentSleep] != 0) return 0;
  if (attacker.status->classId == cls::kTyrant || partner.status->classId == cls::kTyrant) return 0;
  const int step = get_hyq(attacker.cellX, attacker.cellZ) - get_hyq(partner.cellX, partner.cellZ);
  // A step of exactly 24 is still allowed, upward or downward.
  if (std::abs(step) > kHighestJoinStep) return 0;
  return f_get(flag::kForceChance) ? 100 : willingness(attacker, partner);
}

int get_backAT(RESULT* result, const CHARACTER* attacker, const CHARACTER* target, int, int,
               int n) {
  // Goes by the way the attacker faces now, not by where it stands, so it must already be turned
  // to the target. The two cell arguments are not used.
  return result->sideGrade[n] = sideStruck(attacker->facing, *target);
}

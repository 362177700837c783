/*
 * Turns a skill row and its user into the numbers that a hit is worked out from. basePower scales
 * the row's power by the user's level, and statContest adds that base to the stats chosen by the
 * row or, failing that, by the weapon. The level percentage, staff bonus and element scaling are
 * separate factors, which the caller applies in its own order.
 */
#include "game/rules/combat/skill_power.h"

#include <algorithm>
#include <iterator>

#include "game/rules/combat/modifiers.h"
#include "game/rules/unit/creation.h"

namespace combat {
namespace {

/// Values of stcMagicDat::statBasis.
enum StatBasis { kByDefault, kByAtk, kByInt, kByHit, kByHitAndAtk, kBySpdAndAtk };

// The pieces join without a jump: level 21 gives 160, level 91 gives 300 and level 97 gives 330.
// Level 100 leaves the line, going from 350 at level 99 to 400.
constexpr int percentAtLevel(int level) {
  if (level == 0) return 90;
  if (level <= 21) return 100 + 3 * (level - 1);
  if (level <= 91) return 160 + 2 * (level - 21);
  if (level <= 97) return 300 + 5 * (level - 91);
  return level <= 99 ? 330 + 10 * (level - 97) : 400;
}

int basisOf(const stcMagicDat& row, const Fighter& user) {
  // A spell returns here even without a basis of its own, so the weapon in hand never changes its
  // stats.
  if (row.statBasis != kByDefault || row.category == kSkillSpell) return row.statBasis;
  switch (user.unit.weaponType) {
    case kWeaponBow: return kByHitAndAtk;
    case kWeaponGun: return kByHit;
    case kWeaponFist: return kBySpdAndAtk;
    default: return kByDefault;
  }
}

}  // namespace

constexpr std::array<int, 101> MGDM = [] {
  std::array<int, 101> percents{};
  for (int level = 0; level < std::ssize(percents); ++level)
    percents[level] = percentAtLevel(level);
  return percents;
}();

int levelPercent(int level) { return MGDM[std::clamp<int>(level, 0, MGDM.size() - 1)]; }

bool suitsTarget(const stcMagicDat& row, const Fighter& target) {
  constexpr IdRange kForMonsters = {skill::kMonsterSupportFirst, skill::kMonsterSupportLast};
  return !kForMonsters.contains(row.id) || getChrType(&target.status);
}

bool addToTerms(Terms& terms, int effectCode, int value) {
  if (effectCode != code::kAttackTerm && effectCode != code::kDefenceTerm) return false;
  (effectCode == code::kAttackTerm ? terms.attack : terms.defence) += 10 * value;
  return true;
}

int staffBonus(const stcMagicDat& row, const Fighter& user) {
  if (row.id >= skill::kMonsterSkillFirst) return 0;
  // Mastery 33 gives 99; from 34 on the cap of 100 holds.
  return std::min(3 * user.status.masteryLevels[kWeaponStaff - 1], 100);
}

std::int64_t basePower(const stcMagicDat& row, const Fighter& user) {
  return std::int64_t{row.power} * get_pow(user.status.level, 0) / 100;
}

std::int64_t healing(const stcMagicDat& row, const Fighter& user, const Terms& terms) {
  const std::int64_t base = std::int64_t{row.power} * get_pow(user.status.stats[kStatRes], 0) / 100;
  return terms.attackPercent() * base / 100;
}

std::optional<StatContest> statContest(const stcMagicDat& row, const Fighter& user,
                                       const Fighter& target) {
  const std::int64_t base = basePower(row, user);
  const auto power = [&](Stat stat) { return user.stat(stat) + base; };
  const std::int64_t def = target.stat(kStatDef);
  const std::int64_t res = target.stat(kStatRes);
  switch (basisOf(row, user)) {
    case kByDefault:
      if (row.category == kSkillSpell) return StatContest{power(kStatInt), 1, res, true};
      return StatContest{power(kStatAtk), 1, def, true};
    case kByAtk: return StatContest{power(kStatAtk), 1, def, false};
    case kByInt: return StatContest{power(kStatInt), 1, res, false};
    case kByHit: return StatContest{power(kStatHit), 1, def, false};
    // With two stats the base counts twice, and statCount tells the caller to average: HIT 100,
    // ATK 80 and base 20 give 220 over 2.
    case kByHitAndAtk: return StatContest{power(kStatHit) + power(kStatAtk), 2, def, false};
    case kBySpdAndAtk: return StatContest{power(kStatSpd) + power(kStatAtk), 2, def, false};
    // A basis outside the enum means no contest, so strike() keeps basePower and a guard of 0.
    default: return std::nullopt;
  }
}

std::int64_t scaleByElement(std::int64_t value, int percent) {
  // The percentage cannot turn the sign: 500 at -30 percent becomes 50.
  return value * std::clamp(percent, 10, 200) / 100;
}

}  // namespace combat

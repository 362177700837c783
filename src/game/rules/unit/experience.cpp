/*
 * Builds the experience curves, converts between levels and experience, and credits what battle
 * yields. set_xp and setWMxp must run before the other functions, which read chrxp and WMxp and
 * would find only zeros. Unit experience is the shared curve times a factor of the class, while
 * skills use a plain formula without a table. The gains are multiplied by the factors in XPGET.
 * getRodPow and getMGwh answer through the shared INT variables, so a caller must read them before
 * another call overwrites them.
 */
#include "game/rules/unit/experience.h"

#include <algorithm>
#include <array>

#include "game/rules/campaign/campaign.h"
#include "game/rules/combat/modifiers.h"
#include "game/rules/scratch.h"
#include "game/rules/tables.h"
#include "game/rules/unit/creation.h"
#include "game/rules/unit/joining.h"
#include "game/rules/unit/monster_forms.h"
#include "game/rules/unit/skills.h"
#include "records/ids/skills.h"

namespace {

/// The mastery curve is quadratic up to this level, and straight from there.
constexpr int kLastQuadraticMastery = 20;
constexpr int kMasteryStep = 2000;
constexpr int kRuleMasteryGain = 8;
constexpr int kPlainSkillGrowth = 20;

// Spells grow by spellGrowth and weapon skills by the mastery of their weapon; a skill without a
// weapon type or without a row gets the flat value.
int skillGrowth(const STATUS& unit, int skillId) {
  if (isSpell(skillId)) return unit.spellGrowth;
  const stcMagicDat* row = MAGICgetAD(skillId);
  return row && isMasteryType(row->weaponType) ? unit.masteryGrowth[row->weaponType - 1]
                                               : kPlainSkillGrowth;
}

bool trainSkill(STATUS* unit, int skillId, int gain) {
  const int index = findSkill(unit, skillId);
  if (index >= 0) unit->skillExp[index] += gain;
  return index >= 0;
}

/// The monster partner that the skill comes from, or null.
STATUS* lenderOf(const STATUS* unit, int skillId) {
  // The second partner is asked first, so it is the one trained when both lend the skill.
  STATUS* second = secondPartnerOf(unit);
  if (second && lendsSkill(second, Partner::kSecond, skillId)) return second;
  STATUS* first = firstPartnerOf(unit);
  return first && lendsSkill(first, Partner::kFirst, skillId) ? first : nullptr;
}

template <std::size_t N>
int thresholdsReached(const std::array<int, N>& thresholds, int level) {
  return std::ranges::upper_bound(thresholds, level) - thresholds.begin();
}

}  // namespace

void set_xp() {
  chrxp[0] = 0;
  for (int level = 1; level < std::ssize(chrxp); ++level) {
    const double n = level - 1;
    // Past n = 98 the slope flattens and approaches 123, and the scale reaches its limit of 4.92
    // at the same point. Level 2 has slope 1 and scale 1.04, which gives 2 * 2 * 3 * 1.04 * 0.25,
    // cut to 3.
    const double slope = n <= 98 ? n : (n - 98) / ((n - 98) / 20 + 1) + 103;
    const double scale = std::min(double{4.92f}, n / 25 + 1);
    chrxp[level] = static_cast<std::int64_t>((slope + 1) * level * (level + 1) * scale * 0.25);
  }
}

// The last quadratic step, from 19000 at level 19 to 21000 at level 20, equals kMasteryStep, so
// the curve goes on without a jump. Levels must be filled in ascending order, as each straight
// entry builds on the one before.
void setWMxp() {
  for (int level = 0; level < std::ssize(WMxp); ++level) {
    WMxp[level] =
        level <= kLastQuadraticMastery ? 50 * level * (level + 1) : WMxp[level - 1] + kMasteryStep;
  }
}

std::int64_t get_xp(int row, int level) {
  // One level beyond kMaxLevel is allowed, so that xp_get can take the step after the highest
  // level.
  return classRowAt(row).expFactor * chrxp[std::clamp(level, 0, kMaxLevel + 1)];
}

int get_lv(int row, long long exp) {
  int level = 1;
  while (level < kMaxLevel && exp >= get_xp(row, level + 1)) ++level;
  return level;
}

int getWMxp(int level) { return WMxp[std::clamp(level, 0, kMaxMasteryLevel + 1)]; }

int get_mgxp(const STATUS*, int, int level) { return 25 * level * (level + 1); }

std::int64_t xp_get(const STATUS* defeated) {
  // Every class is worth a share of the first class's step to the next level.
  const std::int64_t step = get_xp(0, defeated->level + 1) - get_xp(0, defeated->level);
  // A step of 100, a defeatExp of 50 and rank 0 give 2 * (100 + 6) = 212, which is then halved, or
  // doubled from kUncappedEnemyStep on.
  const std::int64_t worth =
      (defeated->rank + 2) * (step * classRowAt(defeated->classRow).defeatExp / 50 + 6);
  return XPGET[kGainExp] * (comd.enemyStep >= kUncappedEnemyStep ? worth * 2 : worth / 2);
}

std::int64_t ino_get(const STATUS* defeated) {
  const std::int64_t level = defeated->level;
  const std::int64_t worth = (defeated->rank + 2) * (level + 2) * (level + 3) / 2;
  return classRowAt(defeated->classRow).defeatMana * worth / 10;
}

int wxp_get(const STATUS*, STATUS* unit) {
  if (!isMasteryType(unit->weaponType)) return 0;
  const int slot = unit->weaponType - 1;
  // The base is 120 percent: growth 20 without bonuses earns 24 per use. The total stops at the
  // threshold of the highest level.
  const int percent =
      120 + unit->habitTotals[kTotalMasteryExp] + get_sun_boost2(unit, kRuleMasteryGain);
  const int gain = XPGET[kGainMastery] * unit->masteryGrowth[slot] * percent / 100;
  return unit->masteryExp[slot] = std::min(unit->masteryExp[slot] + gain, WMxp[kMaxMasteryLevel]);
}

void mgxp_get(STATUS* unit, int skillId) {
  const int growth = skillGrowth(*unit, skillId) * XPGET[kGainSkill];
  int percent = 100 + unit->habitTotals[kTotalSkillExp];
  // A lent skill trains both the monster and the unit by the same amount, based on the unit's
  // growth, and returns before the kMoreSpellExperience bonus is added.
  if (STATUS* lender = lenderOf(unit, skillId)) {
    for (STATUS* trainee : {lender, unit}) {
      if (trainSkill(trainee, skillId, growth * percent / 100)) MagicLvUp(trainee);
    }
    return;
  }
  if (isSpell(skillId) && tst_skill(unit, skill::kMoreSpellExperience)) {
    percent += tst_skill_val(unit, skill::kMoreSpellExperience, 0);
  }
  trainSkill(unit, skillId, growth * percent / 100);
}

// Staff level 7 reaches two thresholds in each list, giving INT1 = 2, INT2 = 3 and INT3 = 21.
void getRodPow(int staffLevel) {
  INT1 = thresholdsReached(std::array{3, 7, 11, 16}, staffLevel);
  INT2 = 1 + thresholdsReached(std::array{2, 6, 10, 15}, staffLevel);
  INT3 = std::min(3 * staffLevel, 100);
}

void getMGwh(const STATUS* unit, int skillLevel) {
  constexpr std::array kReachByLevel{1, 2, 2, 3, 3, 4, 4, 5, 5, 5, 6};
  int sizes = std::clamp<int>(skillLevel, 0, kReachByLevel.size() - 1);
  int reach = kReachByLevel[sizes];
  if (unit->weaponType == kWeaponStaff) {
    // Overwrites INT1 and INT2, which is why the spell's own values wait in locals. Skill level 4
    // has 4 sizes and reach 3; a staff mastery of 7 makes that 6 and 6.
    getRodPow(unit->masteryLevels[kWeaponStaff - 1]);
    sizes += INT1;
    reach += INT2;
  }
  INT1 = std::clamp(sizes, 1, 9);
  INT2 = std::min(reach, 7);
}

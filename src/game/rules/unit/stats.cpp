/*
 * Works a unit's base values, equipment, skills and conditions up into its current figures.
 * makestatus drives it: pending levels are settled first, then a Tally is filled and adjusted step
 * by step, and storeStats clamps it back into the unit. Jump, reach, counters, critical rate and
 * resistances bypass the tally and are written straight to the unit, each starting again from a
 * base value, so repeated calls do not pile up bonuses. Levels, base stats and pupil bonuses are
 * lasting growth instead, and a level gained may lead on to a recomputation of the mentor in
 * comd.roster.
 */
#include "game/rules/unit/stats.h"

#include <algorithm>
#include <array>
#include <limits>

#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/score_lock.h"
#include "game/rules/combat/modifiers.h"
#include "game/rules/item/creation.h"
#include "game/rules/tables.h"
#include "game/rules/unit/creation.h"
#include "game/rules/unit/experience.h"
#include "game/rules/unit/monster_forms.h"
#include "game/rules/unit/skills.h"
#include "library/random.h"
#include "records/ids/classes.h"
#include "records/ids/habits.h"
#include "records/ids/skills.h"

namespace {

constexpr int kMaxStoredStat = std::numeric_limits<std::int32_t>::max();
constexpr int kMaxPupilBonus = 65000;
constexpr int kMaxHabitTotal = 99999;
constexpr int kMaxResistance = 99;
constexpr int kBareHandCriticalRate = 5;
constexpr int kMasterGrowth = 20;
constexpr int kRuleDoubleStats = 6;

/// The values of one recomputation, wide enough to exceed their limits on the way.
struct Tally {
  std::array<std::int64_t, kStatCount> stats{};
  std::array<int, kHabitTotalCount> habits{};
  std::array<int, kStatCount> aptitudes{};  ///< Tenths.
  int move = 0;
  int hpCap = 0;  ///< Percent, 0 or below.
  int spCap = 0;
};

// Multiplies before dividing, so the fraction is dropped once, at the end: 250 raised by 15
// percent is 115 * 250 / 100 = 287.
void addPercent(std::int64_t& value, int percent) { value = (percent + 100) * value / 100; }

// A bonus of 0 or below changes nothing, so skills can add move here but not take it away.
void addMove(Tally& tally, int bonus) {
  if (bonus > 0) tally.move = std::min(tally.move + bonus, kMaxMove);
}

// Adds to what the unit already holds, so storeHabitTotals has to reset the resistance to its base
// before habits and conditions go on top. With 90 held, a bonus of 20 stops at 99.
void addResistance(STATUS& unit, int element, int bonus) {
  unit.resistances[element] =
      std::clamp(unit.resistances[element] + bonus, -kMaxResistance, kMaxResistance);
}

// Works in hundredths and carries the remainder to the next level, so slow growth is not rounded
// away. Base 20, fraction 70 and growth 3 at 45 percent make 2000 + 70 + 135 = 2205: the stat
// becomes 22 and 5 stays as the fraction.
void growBaseStats(STATUS& unit) {
  for (int stat = 0; stat < kStatCount; ++stat) {
    const int percent = 40 + Frandom(11);
    const std::int64_t hundredths = unit.baseStats[stat] * std::int64_t{100} +
                                    unit.statFractions[stat] + unit.statGrowth[stat] * percent;
    // Beyond the stored range the stat keeps its old value and fraction, rather than being mangled
    // by the cast.
    if (hundredths / 100 > kMaxStoredStat) continue;
    unit.baseStats[stat] = static_cast<std::int32_t>(hundredths / 100);
    unit.statFractions[stat] = static_cast<std::uint8_t>(hundredths % 100);
  }
}

/// Returns whether the unit's mentor gained from it.
bool gainLevels(STATUS& unit) {
  bool mentorGained = false;
  while (unit.level < kMaxLevel && unit.exp >= get_xp(unit.classRow, unit.level + 1)) {
    ++unit.level;
    growBaseStats(unit);
    // Must follow the growth, since the bonus is taken from the grown base stats. The compound
    // assignment makes the call at each level, even once the flag is true.
    mentorGained |= raisePupilBonuses(&unit);
  }
  // Surplus experience is dropped at the top level, so exp rests on that level's threshold.
  if (unit.level >= kMaxLevel) {
    unit.level = kMaxLevel;
    unit.exp = get_xp(unit.classRow, kMaxLevel);
  }
  return mentorGained;
}

void gainMasteryLevels(STATUS& unit) {
  for (int slot = 0; slot < kWeaponTypeCount; ++slot) {
    // Goes back to the base growth each time, because applyMasteryItems may overwrite it later;
    // otherwise an item's effect would outlast its removal.
    unit.masteryGrowth[slot] = unit.baseMasteryGrowth[slot];
    std::uint8_t& level = unit.masteryLevels[slot];
    while (level < kMaxMasteryLevel && unit.masteryExp[slot] >= getWMxp(level + 1)) ++level;
  }
}

Tally tallyBaseValues(STATUS& unit) {
  Tally tally;
  for (int stat = 0; stat < kStatCount; ++stat) {
    const std::int64_t base = std::int64_t{unit.baseStats[stat]} + unit.pupilBonus[stat];
    tally.stats[stat] = std::min<std::int64_t>(base, kMaxCombatStat);
    tally.aptitudes[stat] = classRowAt(unit.classRow).aptitudes[stat];
  }
  // Level 1 gives 100 percent and level 34 gives 199; from level 35, at 200, each level adds one
  // point until 400 is reached at level 235. The base was limited before this, so HP can end up at
  // four times kMaxCombatStat.
  const int hpPercent = unit.level <= 34 ? 3 * unit.level + 97 : std::min(unit.level + 165, 400);
  tally.stats[kStatHp] = hpPercent * tally.stats[kStatHp] / 100;
  tally.move = unit.baseMove;
  for (int ailment = 0; ailment < kAilmentCount; ++ailment) {
    // Either figure is only a start: habits on equipment add to it, and habitTotalLimit stops the
    // sum at 100.
    tally.habits[kTotalAilmentResistance + ailment] = tst_rg(&unit, ailment) ? 99 : 1;
  }
  return tally;
}

/// Some items let a humanoid handle one type of weapon like a master, whatever its class.
void applyMasteryItems(STATUS& unit, Tally& tally) {
  if (getChrType(&unit)) return;
  for (const ITEM& item : unit.equipment) {
    const int type = item.masteryKind;
    if (item.id == 0 || !isMasteryType(type)) continue;
    unit.masteryGrowth[type - 1] = kMasterGrowth;
    const Stat mainStat = type == kWeaponGun     ? kStatHit
                          : type == kWeaponStaff ? kStatInt
                                                 : kStatAtk;
    // Has to happen before addEquipment, which scales the stats of all worn items by these
    // aptitudes, not just those of the item that granted them.
    tally.aptitudes[mainStat] = kMasterAptitude;
    if (type == kWeaponFist) tally.aptitudes[kStatSpd] = kMasterAptitude;
    if (type == kWeaponBow) tally.aptitudes[kStatHit] = kMasterAptitude;
  }
}

/// Each further item of the same rarity adds a tenth.
int setTenths(const STATUS& unit, const ITEM& item) {
  const auto matches = [&item](const ITEM& other) {
    return other.id != 0 && other.rarity + other.rarityShift == item.rarity + item.rarityShift;
  };
  // The count includes the item itself, hence 9 and not 10: a lone item gets 10 tenths, and one of
  // three that match gets 12.
  return 9 + static_cast<int>(std::ranges::count_if(unit.equipment, matches));
}

// At mastery level 10 a weapon counts for 150 percent, or for 110 if Judge_WeaponTypeAmd picks out
// its anime. Items outside the mastery types go by the unit's level instead.
int masteryPercent(const STATUS& unit, const ITEM& item) {
  if (!isMasteryType(item.category)) return get_pow3(unit.level);
  const int level = unit.masteryLevels[item.category - 1];
  return 100 + (Judge_WeaponTypeAmd(item.anime) ? level : 5 * level);
}

void addHabits(ITEM& item, Tally& tally) {
  for (int slot = 0; slot < std::min<int>(item.habitSlots, kMaxHabits); ++slot) {
    HABIT& resident = item.habits[slot];
    if (resident.type < habit::kTotalFirst || resident.type > habit::kTotalLast) continue;
    int& total = tally.habits[resident.type - habit::kTotalFirst];
    total = std::min(total + getHBst(&resident), kMaxHabitTotal);
  }
}

void addEquipment(STATUS& unit, Tally& tally) {
  int jump = unit.baseJump;
  for (ITEM& item : unit.equipment) {
    if (item.id == 0) continue;
    const int cap = item.effectValue;
    // Caps do not add up: the lowest one wins. The tally starts at 0, so a positive value has no
    // effect.
    if (item.effectKind == kItemEffectHpCap) tally.hpCap = std::min(tally.hpCap, cap);
    if (item.effectKind == kItemEffectSpCap) tally.spCap = std::min(tally.spCap, cap);
    addHabits(item, tally);
    // The divisor 10000 undoes three scales: tenths for the set, percent for mastery and tenths
    // for aptitude. A lone item with stat 50, at 150 percent and aptitude 12, adds 10 * 150 * 12 *
    // 50 / 10000 = 90.
    const std::int64_t factor = setTenths(unit, item) * masteryPercent(unit, item);
    for (int stat = 0; stat < kStatCount; ++stat) {
      tally.stats[stat] += factor * tally.aptitudes[stat] * item.stats[stat] / 10000;
    }
    tally.move += item.moveBonus;
    jump += item.jumpBonus;
  }
  // Capped after the loop, so a penalty on a later item counts against the full sum and the slot
  // order makes no difference.
  tally.move = std::min(tally.move, kMaxMove);
  unit.jump = static_cast<std::int8_t>(std::min(jump, kMaxMove));
}

int habitTotalLimit(int index) {
  if (index <= kTotalCritical) return 100;
  if (index >= kTotalAilmentResistance && index < kTotalElementResistance + kElementCount)
    return 100;
  if (index == kTotalMasteryExp) return 1900;
  if (index >= kTotalMoneyPercent && index <= kTotalSkillExp) return 300;
  return std::numeric_limits<std::int16_t>::max();
}

void storeHabitTotals(STATUS& unit, const Tally& tally) {
  for (int index = 0; index < kHabitTotalCount; ++index) {
    unit.habitTotals[index] = std::min(tally.habits[index], habitTotalLimit(index));
  }
  for (int element = 0; element < kElementCount; ++element) {
    unit.resistances[element] = unit.baseResistances[element];
    addResistance(unit, element, unit.habitTotals[kTotalElementResistance + element]);
  }
}

/// Looks come in runs of twenty ranks: common, rare and legendary, then the same for the next
/// ranks.
int weaponLookOf(const ITEM& weapon) {
  // Rank 5 gives 4 at a rarity above 31, 24 at 8 to 31, and 44 at 7 or below. Rank 21 starts the
  // next run at 60.
  const int look = weapon.rank <= 20 ? weapon.rank - 1 : weapon.rank + 39;
  if (weapon.rarity <= 7) return look + 40;
  return weapon.rarity <= 31 ? look + 20 : look;
}

void applyWeapon(STATUS& unit) {
  const ITEM& weapon = unit.equipment[kWeaponSlot];
  const bool armed = weapon.id != 0;
  const int type = armed ? weapon.category : 0;
  const bool mastered = isMasteryType(type);
  // A weapon outside the mastery types leaves no type and look 0, yet still supplies its reach and
  // critical rate.
  unit.weaponType = mastered ? type : kWeaponNone;
  unit.weaponLook = mastered ? weaponLookOf(weapon) : 0;
  unit.criticalRate = armed ? weapon.criticalRate : kBareHandCriticalRate;

  unit.reach = armed ? weapon.reach : 1;
  if (mastered) unit.reach += tst_skill_val(&unit, skill::kWeaponReachBase + type, 0);
  // Asks the base growth, not masteryGrowth, which an item may have changed. For such a unit the
  // class's reach replaces whatever the weapon and skill gave.
  const bool holdsNoWeapons = unit.baseMasteryGrowth[kWeaponFist - 1] == 0;
  if (holdsNoWeapons) unit.reach = static_cast<std::uint8_t>(classRowAt(unit.classRow).reach);

  unit.counters = unit.baseCounters;
  if (type == kWeaponFist) unit.counters += 2;
  if (mastered || type == kWeaponMonster) unit.counters += weapon.counterBonus;
}

void applyPassives(STATUS& unit, Tally& tally, int boost) {
  const auto passive = [&](int skillId) {
    // Hands over the HP worked out so far, because unit.stats still holds the previous
    // recomputation until storeStats runs.
    return static_cast<int>(tst_skill_val(&unit, skillId, tally.stats[kStatHp]));
  };
  if (const int percent = passive(skill::kLowHpCriticalRate); percent > 0) {
    unit.criticalRate = std::min((percent + 100) * unit.criticalRate / 100, 255);
  }
  for (const auto [skillId, stat] : skill::kStatPassives) {
    int percent = passive(skillId);
    // The counted bonus joins the percentage before it is applied, so the two add rather than
    // compound: 10 percent plus 5 for each of 2 hits is 20.
    if (skillId == skill::kLowHpAtk) percent += passive(skill::kAtkPerCount) * unit.criticalHits;
    if (skillId == skill::kLowHpInt) percent += passive(skill::kIntPerCount) * unit.spellsTaken;
    if (percent > 0) addPercent(tally.stats[stat], percent);
  }
  addMove(tally, passive(skill::kLowHpMove));
  addMove(tally, passive(skill::kDesperateMove));
  for (int stat = kStatAtk; stat < kStatCount; ++stat) addPercent(tally.stats[stat], boost);
}

void applyConditions(STATUS& unit, Tally& tally) {
  // The zero survives the percentages below, and storeStats then lifts it to 1.
  if (unit.conditions[kAilmentParalysis] > 0) tally.stats[kStatSpd] = 0;
  for (int stat = kStatAtk; stat < kStatCount; ++stat) {
    // Daze takes its fifth first, and the condition's percentage works on the rest: 100 falls to
    // 80, and 25 percent more makes 100 again.
    if (unit.conditions[kAilmentDaze] > 0) tally.stats[stat] -= tally.stats[stat] / 5;
    addPercent(tally.stats[stat], unit.conditions[conditionOf(static_cast<Stat>(stat))]);
  }
  for (int element = 0; element < kElementCount; ++element) {
    addResistance(unit, element, unit.conditions[kConditionResistance + element]);
  }
}

// Runs after the passives have been applied, so a skill learned here cannot affect them before the
// next recomputation. For the player's side, the display order has to be up to date before
// unusable skills are moved back in it.
void updateSkills(STATUS* unit) {
  MagicLvUp(unit);
  learn_magic(unit);
  if (unit->side != kSidePlayer) return sort_magic(unit);
  sort_pc_magic(unit);
  sort_pc_magic2(unit);
}

/// What is left of HP or SP under an item that lowers their ceiling; never less than 1.
int underCap(int points, std::int64_t maximum, int capPercent) {
  const std::int64_t limit = std::max(capPercent + 100, 1) * maximum / 100;
  return static_cast<int>(std::max<std::int64_t>(std::min<std::int64_t>(points, limit), 1));
}

void storeStats(STATUS& unit, const Tally& tally) {
  // underCap returns at least 1, so without the check on hp a fallen unit would come back to life.
  if (tally.hpCap && unit.hp > 0) unit.hp = underCap(unit.hp, unit.stats[kStatHp], tally.hpCap);
  if (tally.spCap) unit.sp = underCap(unit.sp, unit.stats[kStatSp], tally.spCap);
  for (int stat = 0; stat < kStatCount; ++stat) {
    const int limit = stat >= kStatAtk ? kMaxCombatStat : kMaxStoredStat;
    unit.stats[stat] = static_cast<int>(std::clamp<std::int64_t>(tally.stats[stat], 1, limit));
  }
  unit.move = std::max(tally.move, 1);
  // Current HP is cut to a lowered maximum but not raised to a higher one; recomputeAndRestore
  // does the filling.
  unit.hp = std::min(unit.hp, unit.stats[kStatHp]);
  unit.sp = std::min(unit.sp, unit.stats[kStatSp]);
}

}  // namespace

void makestatus(STATUS* unit, int boost, int withSkills) {
  const bool mentorGained = gainLevels(*unit);
  if (unit->side == kSidePlayer && unit->classId != cls::kMaskedKnight) noteBestLevel(unit->level);
  // The mentor's own pending levels are settled by this call too, so the chain may go on to its
  // mentor. It ends at a unit whose levels raise no bonus.
  if (mentorGained) makestatus(&comd.roster[unit->mentor], boost, withSkills);
  gainMasteryLevels(*unit);

  Tally tally = tallyBaseValues(*unit);
  applyMasteryItems(*unit, tally);
  addEquipment(*unit, tally);
  storeHabitTotals(*unit, tally);
  applyWeapon(*unit);
  if (const int classBoost = getHB_Job_boost(unit); classBoost > 0) {
    for (std::int64_t& stat : tally.stats) addPercent(stat, classBoost);
  }
  addMove(tally, tst_skill_val(unit, skill::kMoveUp, 0));
  if (withSkills == 1) applyPassives(*unit, tally, boost);
  applyConditions(*unit, tally);
  updateSkills(unit);
  // Doubles the finished figures, and the limits in storeStats still hold afterwards.
  if (unit->ruleEffect == kRuleDoubleStats) {
    for (std::int64_t& stat : tally.stats) stat *= 2;
  }
  storeStats(*unit, tally);
}

// Runs without passives or boost, so the HP and SP filled in are those of the plain maximums.
void recomputeAndRestore(STATUS* unit) {
  makestatus(unit, 0, 0);
  unit->hp = unit->stats[kStatHp];
  unit->sp = unit->stats[kStatSp];
}

// Leaves the level itself to gainLevels, so each level on the way draws its growth and updates the
// mentor.
void raiseToLevel(STATUS* unit, int level) {
  unit->exp = get_xp(unit->classRow, level);
  recomputeAndRestore(unit);
}

bool raisePupilBonuses(const STATUS* pupil) {
  if (pupil->mentor >= kRosterSize) return false;
  STATUS& mentor = comd.roster[pupil->mentor];
  bool raised = false;
  for (int stat = 0; stat < kStatCount; ++stat) {
    const int bonus = std::min(pupil->baseStats[stat] / 10, kMaxPupilBonus);
    // Bonuses only rise, and several pupils do not add up: a base stat of 1230 offers 123, but a
    // mentor that already has 150 keeps it.
    if (bonus <= mentor.pupilBonus[stat]) continue;
    mentor.pupilBonus[stat] = bonus;
    raised = true;
  }
  return raised;
}

void noteBestLevel(int level) {
  if (level > comd.bestLevel && !gGetSKeeperDataNotSetFlag()) {
    comd.bestLevel = std::min(level, kMaxLevel);
  }
}

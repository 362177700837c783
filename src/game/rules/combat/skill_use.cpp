// Carrying out a skill on one target.
#include <algorithm>

#include "game/rules/combat/formulas.h"
#include "game/rules/combat/modifiers.h"
#include "game/rules/combat/skill_power.h"
#include "game/rules/tables.h"
#include "library/random.h"
#include "records/ids/classes.h"
#include "records/ids/geo_effects.h"

using namespace combat;

namespace {

/// `element` counts from 0.
int geoElementBalance(const Fighter& fighter, int element) {
  return fighter.geoBalance(geo::kElement1Up + 2 * element);
}

// Resolves one skill row against one target. lands() sets the terms and decides the hit, the
// effect slots may then add to those terms, and only after that do strike() and heal() read them,
// so the steps in run() cannot be swapped. The row is held by reference and must outlive the
// object.
class SkillUse : Blow {
 public:
  SkillUse(const Blow& blow, const stcMagicDat& row)
      : Blow(blow), row_(row), level_(std::max(get_magiclv(&attacker.status, row.id), 0)) {}

  void run() {
    // Set before the early returns, so a boost or hex that misses is marked as well.
    if (row_.category == kSkillBoost || row_.category == kSkillHex) res.support = 1;
    if (row_.id == skill::kShatterSymbol) {
      const bool shatters = cls::isGeoSymbol(target.status.classId);
      settle(shatters ? kHit : kMissed, shatters ? target.status.hp : 0);
      return;
    }
    if (!lands()) {
      settle(kMissed, 0);
      return;
    }
    recordHit();
    for (int i = 0; i < kSkillEffectSlots; ++i)
      applyEffect(row_.effectCodes[i], row_.effectValues[i]);

    switch (row_.category) {
      case kSkillPhysical:
      case kSkillSpell: strike(); break;
      case kSkillHeal: heal(); break;
      default: settle(kHit, 0); break;
    }
  }

 private:
  bool lands() {
    const int comboBonus = get_same_atkeffect(&attacker.unit);
    const int chain = std::max(chainBonus, 0);
    // Replaces the terms outright, so it has to come before addGeoTerms() and the effect slots. A
    // chain bonus of 30 adds 30 to attack and takes 30 from defence.
    terms = {fieldBonus() + chain + comboBonus + get_recive_atkeffect(&attacker.unit), -chain};
    if (!alwaysHits(row_)) {
      rollCritical(attacker.status.habitTotals[kTotalCritical] + attacker.status.criticalRate, 50);
    }
    addGeoTerms();

    if (isSureHit()) return true;
    // A sure hit skips this test, but heals, boosts and hexes do not: they are spared only the
    // accuracy roll below.
    if (isEvaded(70, 31, 51)) return false;
    return alwaysHits(row_) || rollHit(hitChance(accuracy(comboBonus), evasion()));
  }

  void applyEffect(int effectCode, std::int8_t value) {
    if (addToTerms(terms, effectCode, value)) return;
    // From here on a code picks its condition by its offset in the range: 13 is 2 past the start
    // of kStatChange and changes kConditionAtk + 2. A code in no family, such as 0, does nothing.
    if (code::kStatChange.contains(effectCode)) {
      changeStat(kConditionAtk + effectCode - code::kStatChange.first, value);
    } else if (code::kAilment.contains(effectCode)) {
      inflict(effectCode - code::kAilment.first, value);
    } else if (code::kResistanceChange.contains(effectCode)) {
      changeResistance(effectCode - code::kResistanceChange.first, value);
    } else if (code::kCharge.contains(effectCode)) {
      effect[kConditionCharge + effectCode - code::kCharge.first] = value;
    } else if (code::kRewardBonus.contains(effectCode) && suitsTarget(row_, target)) {
      effect[kConditionExpBonus + effectCode - code::kRewardBonus.first] = value;
    } else if (effectCode == code::kCure) {
      std::fill_n(&effect[kAilmentPoison], kAilmentCount, kCureAilment);
    } else if (effectCode == code::kDrain) {
      res.codeValue102 = value;
    } else if (effectCode == code::kSacrifice) {
      res.codeValue104 = value;
    }
  }

  /// The chance that the user's lead in INT over the target's RES gives a hex.
  int hexChance() const {
    return kResistChances[resistanceBand((attacker.stat(kStatInt) - target.stat(kStatRes)) / 2)];
  }

  void changeStat(int condition, std::int8_t change) {
    if (change < 0 && target.isImmuneToLowering(condition)) return;
    const int roll = Frandom(100);
    // Only a lowering meets this resistance, one point per level: a target 12 levels higher
    // resists rolls below 12, and the gap stops counting at 30.
    const int levelGap = std::clamp(target.status.level - attacker.status.level, 0, 30);
    if ((change < 0 && levelGap > roll) || !suitsTarget(row_, target)) return;
    const int limit = change < 0 ? kLowestStatChange : kHighestStatChange;
    effect[condition] = target.status.conditions[condition] == limit ? 0 : change;
  }

  void inflict(int ailment, int baseRate) {
    if (target.isImmuneToAilment(ailment)) return;
    const bool hex = row_.category == kSkillHex;
    const int gearRate = attacker.status.habitTotals[kTotalAilmentRate + ailment] -
                         target.status.habitTotals[kTotalAilmentResistance + ailment];
    // Base rate 30, level 5 and a gear lead of 10 give 45. The floor of 10 leaves a chance against
    // heavy gear, and the ceiling of 100 lets the rate fit the int8_t stored below.
    const int rate = std::clamp((hex ? hexChance() : 0) + baseRate + level_ + gearRate, 10, 100);
    if (Frandom(100) >= rate) return;
    // A hex has already met the target's RES in hexChance(), so it skips this second roll.
    if (!hex && Frandom(100) >= 100 - target.resistChance()) return;
    effect[kAilmentPoison + ailment] = static_cast<std::int8_t>(rate);
  }

  void changeResistance(int element, std::int8_t change) {
    const int condition = kConditionResistance + element;
    if (change >= 0 || Frandom(100) < std::clamp(hexChance() + level_ + 30, 10, 100)) {
      effect[condition] = change;
    }
    const int changed = target.status.conditions[condition];
    const int total = target.status.baseResistances[element] + changed +
                      target.status.habitTotals[kTotalElementResistance + element];
    // Checked even if the roll failed. Base 60, gear 40 and no change so far total 100, so a raise
    // is replaced by 0.
    const bool atLimit = change < 0 ? changed == -100 || total < -99 : changed == 100 || total > 99;
    if (atLimit) effect[condition] = 0;
  }

  void addStaffBonus() {
    if (attacker.status.weaponType == kWeaponStaff) terms.attack += staffBonus(row_, attacker);
  }

  /// An attack spell grows with its caster's own resistance to its element.
  std::int64_t withAffinity(std::int64_t power) const {
    constexpr IdRange kElementSpells = {skill::kSpellFirst, skill::kElementSpellLast};
    if (!kElementSpells.contains(row_.id) || attacker.has(skill::kIgnoreElements)) return power;
    // The tens digit of the id is the element, counted from 0: an id ending in 34 gives 3. With no
    // geo balance, a resistance of 30 then turns power 200 into 260.
    const int element = row_.id % 100 / 10;
    return scaleByElement(
        power, 100 + attacker.status.resistances[element] + geoElementBalance(attacker, element));
  }

  void strike() {
    const bool spell = row_.category == kSkillSpell;
    std::int64_t power = basePower(row_, attacker);
    std::int64_t guard = 0;
    if (const auto contest = statContest(row_, attacker, target)) {
      const int divisor = spell ? 30 : 20;
      const int powerRoll = contest->byDefault ? random(21) : Frandom(21);
      const int guardRoll = contest->byDefault && spell ? random(21) : Frandom(21);
      // Dividing by statCount averages the stats: for a physical skill, 220 over 2 with a roll of
      // 10 gives 220 * 110 / 40 = 605.
      power = contest->power * (100 + powerRoll) / (divisor * contest->statCount);
      guard = contest->guard * (45 + guardRoll) / divisor;
    }
    if (spell) {
      power = withAffinity(power);
      addStaffBonus();
    }
    wakeTarget();

    std::int64_t damage = terms.damage(power, guard, target) * levelPercent(level_) / 100;
    if (hasElement(row_) && !attacker.has(skill::kIgnoreElements)) {
      // The row counts elements from 1, the resistances from 0. With no geo balance, a resistance
      // of 120 is held at 10 percent, so 400 becomes 40.
      const int element = row_.element - 1;
      damage = scaleByElement(
          damage, 100 - geoElementBalance(target, element) - target.status.resistances[element]);
    }
    finish(damage);
  }

  void heal() {
    addStaffBonus();
    const std::int64_t restored =
        healing(row_, attacker, terms) * (100 + attacker.valueOf(skill::kBoostHealing)) / 100;
    // Healing is stored as a negative amount. Under the reversal the same figure turns positive
    // and harms, or kill() supplies the amount if the target dies by its panel.
    if (target.geo(geo::kReverseDamage)) {
      res.amount[slot] = target.diesByPanel() ? kill() : restored;
    } else {
      res.amount[slot] = -restored;
    }
  }

  const stcMagicDat& row_;
  const int level_;
};

}  // namespace

void Bmagic_1(int n, RESULT* res, const CHARACTER* attacker, const CHARACTER* target) {
  Blow blow(res, n, attacker, target);
  // Comes before the lookup, so a result settled here needs no skill row. An id without a row ends
  // as a miss.
  if (blow.settleFixedFraction()) return;
  if (const stcMagicDat* row = MAGICgetAD(res->skillId)) {
    SkillUse(blow, *row).run();
  } else {
    blow.settle(kMissed, 0);
  }
}

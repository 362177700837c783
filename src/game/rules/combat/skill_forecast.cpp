// The planner's score for using a skill on one target.
#include <algorithm>
#include <cstdlib>

#include "game/rules/combat/formulas.h"
#include "game/rules/combat/modifiers.h"
#include "game/rules/combat/skill_power.h"
#include "library/random.h"
#include "records/ids/geo_effects.h"

using namespace combat;

namespace {

// Scores one use of a skill: positive harms the target, negative helps it. score() builds up
// terms_ and effectScore_ as it goes, so it may be called only once per object.
class SkillForecast {
 public:
  SkillForecast(const stcMagicDat& row, const CHARACTER* user, const CHARACTER* target)
      : row_(row), user_(user), target_(target), terms_{get_same_atkeffect(user), 0} {}

  std::int64_t score(int level) {
    // Aiming comes before the effects because weighAim assigns terms_.defence outright and would
    // overwrite what an effect had put there.
    if (!user_.has(skill::kSureHit) && !alwaysHits(row_)) weighAim();
    for (int i = 0; i < kSkillEffectSlots; ++i)
      weighEffect(row_.effectCodes[i], row_.effectValues[i]);

    // Healing leaves effectScore_ out, although its effects may still have changed terms_.
    // Categories not handled below are judged by effectScore_ alone.
    if (row_.category == kSkillHeal) return healScore();
    if (row_.category == kSkillPhysical || row_.category == kSkillSpell) return damageScore(level);
    if (row_.id == skill::kEnemyPrizeSkill) return areAllies() ? -50 : 0;
    if (row_.id == skill::kBecomeWeapon) return wielderScore();
    return effectScore_;
  }

 private:
  bool areAllies() const { return user_.unit.side == target_.unit.side; }

  void weighAim() {
    // The chance comes to HIT * 100 / SPD: 300 against 200 gives 150 before the panel's evasion,
    // and so an edge of 10. The lower bound of 1 prevents a division by zero.
    const std::int64_t evasion = std::max<std::int64_t>(target_.stat(kStatSpd) * 100, 1);
    const std::int64_t chance = afterGeoEvasion(user_.stat(kStatHit) * 10000 / evasion, target_);
    const int edge = chance >= 250 ? 20 : chance >= 150 ? 10 : chance >= 100 ? 5 : 0;
    terms_.attack += edge;
    terms_.defence = -edge;
    // An expected miss weakens the attack instead of cancelling it. The second number is drawn
    // only when the first test fails, and it decides between a loss of 25 and one of 50.
    if (chance <= Frandom(101)) terms_.attack -= chance > Frandom(101) ? 25 : 50;
  }

  void weighEffect(int effectCode, int value) {
    if (addToTerms(terms_, effectCode, value)) return;
    if (code::kStatChange.contains(effectCode)) {
      // Relies on the effect codes and the conditions from kConditionAtk on being in the same
      // order.
      weighStatChange(kConditionAtk + effectCode - code::kStatChange.first, value);
    } else if (code::kAilment.contains(effectCode)) {
      if (!target_.isImmuneToAilment(effectCode - code::kAilment.first)) effectScore_ += 5;
    } else if (code::kResistanceChange.contains(effectCode)) {
      effectScore_ -= value / 2;
    } else if (code::kCharge.contains(effectCode)) {
      // On the user itself a charge is worth 50 in its favour. On anyone else it discards the
      // score gathered from earlier effects, so the order of the effect slots matters.
      effectScore_ = &user_.unit == &target_.unit ? effectScore_ - 50 : 0;
    } else if (effectCode == code::kDrain) {
      effectScore_ += 10;
    }
  }

  void weighStatChange(int condition, int change) {
    // Raising a stat by 20 scores -10 and lowering it by 20 scores 10. A stat already at its
    // limit, or a target the change does not suit, sets the running score to 0.
    effectScore_ -= change / 2;
    const int changed = target_.status.conditions[condition];
    const bool atLimit =
        effectScore_ > 0 ? changed <= kLowestStatChange : changed >= kHighestStatChange;
    if (atLimit || !suitsTarget(row_, target_)) effectScore_ = 0;
  }

  std::int64_t healScore() {
    terms_.attack += staffBonus(row_, user_);
    const std::int64_t maxHp = target_.stat(kStatHp);
    // Only HP that is really missing counts. With 100 of 200 missing and a healing of 60, the
    // worth is 60 * 150 / 200 = 45, returned as -45. At full HP it is 0.
    const std::int64_t restored = std::min(maxHp - target_.status.hp, healing(row_, user_, terms_));
    const std::int64_t worth = restored * 150 / std::max<std::int64_t>(maxHp, 1);
    if (!target_.geo(geo::kReverseDamage)) return -worth;
    return target_.diesByPanel() ? target_.status.hp : worth;
  }

  std::int64_t expectedDamage(int level) {
    const bool spell = row_.category == kSkillSpell;
    std::int64_t power = basePower(row_, user_);
    std::int64_t guard = 0;
    if (const auto contest = statContest(row_, user_, target_)) {
      // Brings the contest to the scale of a base power, with the guard at half weight: for a
      // spell, 300 against 300 becomes 1000 against 500.
      power = contest->power * 100 / (spell ? 30 : 20 * contest->statCount);
      guard = contest->guard * 50 / (spell ? 30 : 20);
    }
    // Has to precede terms_.damage, which reads the attack term.
    if (spell && user_.status.weaponType == kWeaponStaff) terms_.attack += staffBonus(row_, user_);
    const std::int64_t damage = terms_.damage(power, guard, target_) * levelPercent(level) / 100;
    if (!hasElement(row_)) return damage;
    // A resistance of 30 leaves 70 percent. Elements count from 1 and resistances from 0, so a
    // skill without an element must have returned before this index.
    return scaleByElement(damage, 100 - target_.status.resistances[row_.element - 1]);
  }

  std::int64_t damageScore(int level) {
    // Measured against current HP, not the maximum, so a wounded target scores higher: 50 damage
    // is 25 percent of 200 HP but 50 percent of 100.
    const std::int64_t share = expectedDamage(level) * 100 / std::max(target_.status.hp, 1);
    std::int64_t worth = std::clamp<std::int64_t>(effectScore_ + share, 0, 200);
    if (target_.geo(geo::kInvincible)) worth = 0;
    if (target_.diesByPanel()) worth = target_.status.hp;
    return forecastReversal(worth, target_);
  }

  /// A monster prefers to become the weapon of a humanoid who matters and is near.
  int wielderScore() const {
    const CHARACTER& monster = user_.unit;
    const CHARACTER& wielder = target_.unit;
    // Only a monster and a humanoid on the same side qualify, and the humanoid must not be
    // wielding one already.
    if (!areAllies() || monster.visualKind != kVisualMonster) return 0;
    if (wielder.visualKind != kVisualHumanoid || target_.status.weaponTurns) return 0;
    const int distance =
        std::abs(monster.cellX - wielder.cellX) + std::abs(monster.cellZ - wielder.cellZ);
    // Lower is better here. Priority 2 at distance 3 gives -1000 - 200 + 30 = -1170, and one step
    // of priority outweighs nine panels of distance.
    return -1000 - 100 * wielder.aiPriority + 10 * distance;
  }

  const stcMagicDat& row_;
  const Fighter user_;
  const Fighter target_;
  Terms terms_;
  int effectScore_ = 0;
};

}  // namespace

// Unless the skill is sure to hit, each call draws random numbers, so equal arguments can score
// differently. `level` affects only physical skills and spells.
int tst_magic(const stcMagicDat* row, int level, const CHARACTER* attacker,
              const CHARACTER* target) {
  return static_cast<int>(SkillForecast(*row, attacker, target).score(level));
}

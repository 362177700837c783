// How the passive skills of attacker and target change a damage figure. Every step truncates, so
// their order matters.
#include <iterator>

#include "game/rules/combat/battle_records.h"
#include "game/rules/combat/modifiers.h"
#include "game/rules/combat/result.h"
#include "game/rules/tables.h"
#include "records/ids/skills.h"

namespace {

// A class with no row in the table gives -1 instead of a read through a null pointer.
int visualKindOf(const STATUS& unit) {
  const stcCharacterDat* row = JOBgetAD(unit.classId);
  return row ? row->visualKind : -1;
}

// A gender is stored either as the plain value or as that value plus 10, and both forms count.
bool hasGender(const STATUS& unit, Gender gender) {
  return unit.gender == gender || unit.gender == gender + 10;
}

// At kMaxLevel nobody can be of a higher level, so two units at the cap count as facing a higher
// one. Callers swap the arguments to ask the question from the other side.
bool faces(const STATUS& unit, const STATUS& higher) {
  return unit.level < higher.level || (unit.level == kMaxLevel && higher.level == kMaxLevel);
}

// Holds one running damage figure that each step overwrites. The `of...` methods consume it, so an
// object serves one call. It keeps references to the units and the result, which must outlive it.
class Correction {
 public:
  Correction(const CHARACTER& attacker, const CHARACTER& target, const RESULT& res,
             std::int64_t damage)
      : attackerUnit_(attacker),
        targetUnit_(target),
        attacker_(*attacker.status),
        target_(*target.status),
        res_(res),
        damage_(damage) {}

  // Absorption comes last because it turns the sign: what was damage until then leaves as a
  // negative amount, which heals.
  std::int64_t ofWeaponAttack() {
    boostByTarget();
    cutByAttacker();
    cutPerSlot(skill::kGuardPhysical);
    cutByNeighbours();
    boostCounter();
    absorb(skill::kAbsorbPhysical, true);
    return damage_;
  }

  // Element 0 is non-elemental and k + 1 stands for the k-th element. The value -1 therefore
  // passes the `element != 0` tests and fails each test for a single element.
  std::int64_t ofSkill(const stcMagicDat& row) {
    // Who ignores the elements strikes with none in particular, yet counts as elemental.
    const int element = tst_skill(&attacker_, skill::kIgnoreElements) ? -1 : row.element;
    boostByTarget();
    boostBySkill(row.category, element);
    cutByAttacker();
    cutBySkill(row.category, element);
    // Later percentages leave a 0 as it is; only the flat part of boostCounter can still add to
    // it.
    if (isImmuneTo(row)) damage_ = 0;
    boostCounter();
    if (tst_skill(&attacker_, skill::kBoostPerEmptyPanel)) {
      // With 3 empty cells and a value of 10 the damage is scaled to 130 percent.
      scale(100 + res_.emptyCells * tst_skill_val(&attacker_, skill::kBoostPerEmptyPanel));
    }
    absorb(skill::kAbsorbPhysical, row.category == kSkillPhysical);
    absorb(skill::kAbsorbSpells, row.category == kSkillSpell);
    absorb(skill::kAbsorbNonElemental, element == 0);
    return damage_;
  }

 private:
  void scale(int percent) { damage_ = damage_ * percent / 100; }

  void boost(int passive, bool applies) {
    if (applies && tst_skill(&attacker_, passive)) scale(100 + tst_skill_val(&attacker_, passive));
  }

  // The value is the percentage that remains, so 70 turns 200 into 140. The test for the skill is
  // needed because a missing one is worth 0, which would wipe out the damage.
  void cut(int passive, bool applies) {
    if (applies && tst_skill(&target_, passive)) scale(tst_skill_val(&target_, passive));
  }

  // A value of 50 turns 200 into -100, which heals the target by 100.
  void absorb(int passive, bool applies) {
    if (applies && tst_skill(&target_, passive)) scale(-tst_skill_val(&target_, passive));
  }

  // Each slot cuts what the one before it left: two slots worth 50 take 200 to 100 and then to 50.
  // A sum of the slots would give 100 percent and cut nothing. Slots that hold another skill are
  // worth 0 and must be skipped.
  void cutPerSlot(int passive) {
    for (int slot = 0; slot < passiveSlotsInForce(&target_); ++slot) {
      const int percent = tst_skill_val_(&target_, passive, 0, slot);
      if (percent > 0) scale(percent);
    }
  }

  // Here the value is the part taken away, so 30 leaves 70 percent, and no guarding neighbour
  // leaves the damage unchanged.
  void cutByNeighbours() {
    scale(100 - get_near_playerunit_skillval(&targetUnit_, skill::kGuardNeighbours));
  }

  // Boosts that apply together compound: two of 20 take 100 to 120 and then to 144.
  void boostByTarget() {
    boost(skill::kBoostVsHigherLevel, faces(attacker_, target_));
    boost(skill::kBoostVsHumans, visualKindOf(target_) == kVisualHumanoid);
    boost(skill::kBoostVsMonsters, visualKindOf(target_) == kVisualMonster);
    boost(skill::kBoostVsMales, hasGender(target_, kGenderMale));
    boost(skill::kBoostVsFemales, hasGender(target_, kGenderFemale));
  }

  void boostBySkill(int category, int element) {
    boost(skill::kBoostPhysical, category == kSkillPhysical);
    boost(skill::kBoostSpells, category == kSkillSpell);
    boost(skill::kBoostElemental, element != 0);
    boost(skill::kBoostNonElemental, element == 0);
    // The ids of the single-element skills must be consecutive and in the order of the elements.
    for (int k = 0; k < kElementCount; ++k) boost(skill::kBoostElement1 + k, element == k + 1);
  }

  // Mirrors boostByTarget with the roles exchanged: the target's skills are tested against the
  // attacker's level, kind and gender.
  void cutByAttacker() {
    cut(skill::kGuardVsHigherLevel, faces(target_, attacker_));
    cut(skill::kGuardVsHumans, visualKindOf(attacker_) == kVisualHumanoid);
    cut(skill::kGuardVsMonsters, visualKindOf(attacker_) == kVisualMonster);
    cut(skill::kGuardVsMales, hasGender(attacker_, kGenderMale));
    cut(skill::kGuardVsFemales, hasGender(attacker_, kGenderFemale));
  }

  void cutBySkill(int category, int element) {
    if (category == kSkillPhysical) cutPerSlot(skill::kGuardPhysical);
    if (category == kSkillSpell) cutPerSlot(skill::kGuardSpells);
    cut(skill::kGuardHealing, category == kSkillHeal);
    cut(skill::kGuardElemental, element != 0);
    cut(skill::kAbsorbNonElemental, element == 0);
    for (int k = 0; k < kElementCount; ++k) {
      cut(skill::kGuardElement1 + k, element == k + 1);
      absorb(skill::kAbsorbElement1 + k, element == k + 1);
    }
    // For skills the neighbours help only against element 0, so an attacker that ignores the
    // elements, with -1, gets past them.
    if (element == 0) cutByNeighbours();
  }

  bool isImmuneTo(const stcMagicDat& row) const {
    if (!tst_skill(&target_, skill::kImmuneToSeenSkills)) return false;
    if (row.category != kSkillPhysical && row.category != kSkillSpell) return false;
    // The marks go by row number, not by skill id, and a number outside the array means no
    // immunity.
    const int rowNo = MAGICgetNo(row.id);
    return rowNo >= 0 && rowNo < std::ssize(sceneMarks.invincible_magic) &&
           sceneMarks.invincible_magic[rowNo];
  }

  void boostCounter() {
    if (res_.counterDepth == 0) return;
    boost(skill::kBoostCounter, true);
    // This part is a flat amount, not a percentage: a value of 50 after taking 80 damage adds 40.
    // Without the skill the value is 0 and nothing is added.
    damage_ +=
        tst_skill_val(&attacker_, skill::kCounterWithDamageTaken) * attackerUnit_.lastDamage / 100;
    // The comparison is strict: with 100 maximum HP, 24 qualifies and 25 does not.
    boost(skill::kLowHpCounter, attacker_.hp < attacker_.stats[kStatHp] / 4);
  }

  const CHARACTER& attackerUnit_;
  const CHARACTER& targetUnit_;
  const STATUS& attacker_;
  const STATUS& target_;
  const RESULT& res_;
  std::int64_t damage_;
};

}  // namespace

// Reads through all three pointers and both units' status, so none may be null. A skill id without
// a row returns the damage unchanged.
std::int64_t tst_skill_correct(const CHARACTER* attacker, const CHARACTER* target,
                               const RESULT* res, std::int64_t damage) {
  Correction correction(*attacker, *target, *res, damage);
  if (res->skillId == skill::kPlainAttack) return correction.ofWeaponAttack();
  const stcMagicDat* row = MAGICgetAD(res->skillId);
  return row ? correction.ofSkill(*row) : damage;
}

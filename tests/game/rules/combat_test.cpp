/*
 * Checks the damage, side effects and forecast of a blow or spell against amounts worked out by
 * hand. The fixture prepares two units with equal stats, a table of one spell and a cleared
 * result, and seeds the random generator. A test that depends on draws makes them itself, rewinds
 * the seed and then calls the rule, so that both the values and the number of draws must agree.
 * The generator, the geo panels and the reach search are global, so a test that changes them has
 * to reseed or clear them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "game/battle/ai/attack_maps.h"
#include "game/rules/combat/attack_range.h"
#include "game/rules/combat/formulas.h"
#include "game/rules/combat/modifiers.h"
#include "game/rules/combat/result.h"
#include "game/rules/scratch.h"
#include "game/rules/tables.h"
#include "game/units/grid/geo_panels.h"
#include "game/units/map_unit.h"
#include "library/random.h"
#include "records/ids/geo_effects.h"
#include "records/ids/skills.h"
#include "records/status.h"

namespace {

class Combat : public testing::Test {
 protected:
  void SetUp() override {
    attacker.status = &own;
    target.status = &other;
    target.geoNo = 1;
    for (STATUS* status : {&own, &other}) {
      status->level = 1;
      status->hp = 1000;
      std::ranges::fill(status->stats, 300);
      status->stats[kStatHp] = 1000;
    }
    // Takes chance out of hitting, so that a test can expect an exact amount. A test that
    // overwrites this slot loses it.
    own.passives[0] = skill::kSureHit;
    spell.id = skill::kElement1Spell;
    spell.category = kSkillSpell;
    spell.element = 1;
    spell.power = 100;
    tables_->magicdat = {&spell, 1};
    res.reset();
    FrandomSeed(3);
  }
  void TearDown() override { std::memset(GEOef, 0, sizeof GEOef); }

  // Row 1 is the target's geoNo from SetUp(). Effects add up within a test, until TearDown()
  // clears the global table.
  static void putUnderTarget(int effect) { GEOef[1][geo::column(effect)] = 1; }

  STATUS own{};
  STATUS other{};
  CHARACTER attacker{};
  CHARACTER target{};
  stcMagicDat spell{};
  RESULT res{};
  // Declared after the spell, so it is destroyed first and the tables let go of the row while it
  // still exists.
  ScopedTables tables_;
};

TEST_F(Combat, AnAxeBlowFromBehindDrawsInOrder) {
  attacker.weaponType = kWeaponAxe;
  res.sideGrade[0] = kFromBehind;
  res.chain = 2;
  // The first draw does not enter the amount, but leaving it out would shift the ones that follow.
  Frandom(100);
  const int power = 10 * (100 + Frandom(21));
  const int guard = 10 * (45 + Frandom(16));
  for (int cutAndAilments = 0; cutAndAilments < 6; ++cutAndAilments) Frandom(100);
  // The tenth draw from the seed. It matches the one made after Battack_1() only if the blow took
  // nine, in whatever way it used them.
  const int next = Frandom(1000000);

  FrandomSeed(3);
  Battack_1(&res, &attacker, &target);
  EXPECT_EQ(Frandom(1000000), next);
  // Each division truncates, so the order of the steps matters. If both draws gave 0, power would
  // be 1000 and guard 450: (240 - 72) / 2 = 84, and 84 * 14 / 10 = 117.
  EXPECT_EQ(res.amount[0], (120 * power / 500 - 80 * guard / 500) / 2 * 14 / 10);
  EXPECT_EQ(res.effect[0][kConditionDef], -10);
}

// A skill's effect codes name the stats in their own order, and the gun's trait is a cut of HIT.
TEST_F(Combat, StatChangesLandOnTheStatTheyName) {
  constexpr Stat kNamed[] = {kStatAtk, kStatDef, kStatInt, kStatSpd, kStatHit, kStatRes};
  spell.category = kSkillBoost;
  spell.effectValues[0] = 20;
  for (int code = 11; code <= 16; ++code) {
    spell.effectCodes[0] = static_cast<std::uint8_t>(code);
    // Without the reset, the change made by the previous code would still be there and fail the
    // check for zeros.
    res.reset();
    res.skillId = spell.id;
    Bmagic_1(0, &res, &attacker, &target);
    for (int condition = kConditionHp; condition <= kConditionRes; ++condition) {
      // Code 14, for example, picks kNamed[3], which is SPD; the other conditions in the range
      // must stay 0.
      const bool named = condition == conditionOf(kNamed[code - 11]);
      EXPECT_EQ(res.effect[0][condition], named ? 20 : 0) << "code " << code;
    }
  }

  attacker.weaponType = kWeaponGun;
  res.reset();
  Battack_1(&res, &attacker, &target);
  EXPECT_EQ(res.effect[0][kConditionHit], -20);
  EXPECT_EQ(res.effect[0][kConditionSpd], 0);
}

// A class may lend a weapon's trait to the weapons that have none of their own, but not to a fist.
TEST_F(Combat, AClassLendsItsTraitToWeaponsWithoutOne) {
  static stcCharacterDat lender;
  lender = {};
  lender.id = 300;
  lender.lentTrait = kWeaponGun;
  tables_->jobdat = {&lender, 1};
  own.classId = 300;
  for (const auto& [weapon, lent, cut] : {std::tuple{kWeaponSword, kWeaponGun, -20},
                                          {kWeaponSword, kWeaponNone, 0},
                                          {kWeaponFist, kWeaponGun, 0}}) {
    // The table points at this row, so a change made here is seen by the next blow without binding
    // it again.
    lender.lentTrait = static_cast<std::uint8_t>(lent);
    attacker.weaponType = weapon;
    res.reset();
    Battack_1(&res, &attacker, &target);
    EXPECT_EQ(res.effect[0][kConditionHit], cut) << weapon << " lent " << lent;
  }
}

TEST_F(Combat, ASpellMeetsTheResistanceOfASleeperAndWakesIt) {
  other.conditions[kAilmentSleep] = 1;
  other.resistances[0] = -50;
  res.skillId = skill::kElement1Spell;
  // These draws come from random(), so the replay relies on FrandomSeed() rewinding that as well.
  const int power = 401 * (100 + random(21)) / 30;
  const int guard = 10 * (45 + random(21));

  FrandomSeed(3);
  Bmagic_1(4, &res, &attacker, &target);
  // With both draws at 0, power is 40100 / 30 = 1336 and guard 450: (400 - 90) / 2 = 155, then 139
  // after the 90% and 208 after the 150%.
  EXPECT_EQ(res.amount[4], (150 * power / 500 - guard / 5) / 2 * 90 / 100 * 150 / 100);
  EXPECT_EQ(res.critical[4], 1);
  EXPECT_EQ(res.effect[4][kAilmentSleep], kCureAilment);

  // Listed but not yet usable, the spell is as strong as one the caster lacks.
  own.skillCount = 1;
  own.skillIds[0] = skill::kElement1Spell;
  own.skillLevels[0] = -1;
  // The same seed gives the second cast the same draws, so a difference could only come from the
  // skill level. The amounts also match only if the target still counts as asleep: waking is noted
  // in the result, not done to the unit.
  FrandomSeed(3);
  Bmagic_1(5, &res, &attacker, &target);
  EXPECT_EQ(res.amount[5], res.amount[4]);
}

TEST_F(Combat, PanelsTurnAHealIntoHarmAndDeath) {
  spell.category = kSkillHeal;
  res.skillId = skill::kElement1Spell;
  Bmagic_1(0, &res, &attacker, &target);
  putUnderTarget(geo::kReverseDamage);
  Bmagic_1(1, &res, &attacker, &target);
  // The reversing panel is still in place, so this cast meets both effects and the deathblow
  // decides: the amount is the target's whole 1000 HP. A negative amount, as in the first cast,
  // heals.
  putUnderTarget(geo::kDeathblow);
  Bmagic_1(2, &res, &attacker, &target);
  EXPECT_EQ(res.amount[0], -400);
  EXPECT_EQ(res.amount[1], 400);
  EXPECT_EQ(res.amount[2], 1000);
}

TEST_F(Combat, TheForecastScoresTheShareOfHpTaken) {
  // (401 * 100 / 30 / 5 - 500 / 5) / 2 = 83 of 1000 HP.
  EXPECT_EQ(tst_magic(&spell, 1, &attacker, &target), 8);
  // At 0 HP there is no share to work out, and the score is a flat 200.
  other.hp = 0;
  EXPECT_EQ(tst_magic(&spell, 1, &attacker, &target), 200);
}

TEST_F(Combat, AnUnknownSkillMissesAndADivisorOfZeroCountsAsOne) {
  res.skillId = 77;
  // A leftover amount, to show that a miss writes 0 instead of leaving the slot alone.
  res.amount[0] = 5;
  Bmagic_1(0, &res, &attacker, &target);
  EXPECT_EQ(res.amount[0], 0);
  EXPECT_EQ(get_magicsp(&own, 77, 1), 0);
  own.passives[0] = skill::kBoostSpells;
  // The boost would make 1500 of a known spell, but skill 77 has no row, so the damage passes
  // unchanged.
  EXPECT_EQ(tst_skill_correct(&attacker, &target, &res, 1000), 1000);
  target.objectKind = kObjectCannon;
  Battack_1(&res, &attacker, &target);
  EXPECT_EQ(res.amount[0], 1001);
}

TEST_F(Combat, PassiveSkillsBendTheDamage) {
  res.skillId = skill::kElement1Spell;
  for (const auto& [attackers, targets, damage] :
       {std::array{skill::kBoostSpells, 0, 1500},
        {skill::kBoostElement1, skill::kGuardSpells, 750},
        {0, skill::kAbsorbElement1, 0},
        {skill::kIgnoreElements, skill::kGuardElement1, 1000},
        {skill::kIgnoreElements, skill::kGuardElemental, 500}}) {
    // One passive on each side, with 0 for none. The last two rows differ in the guard: ignoring
    // elements gets past the one against element 1, while the elemental one still halves 1000 to
    // 500.
    own.passives[0] = static_cast<std::uint8_t>(attackers);
    other.passives[0] = static_cast<std::uint8_t>(targets);
    EXPECT_EQ(tst_skill_correct(&attacker, &target, &res, 1000), damage) << attackers;
  }
}

TEST_F(Combat, TheMoveBonusCountsTheRouteOrTheStepsToThePanel) {
  own.passives[0] = skill::kBoostPerStep;
  const int perStep = tst_skill_val(&own, skill::kBoostPerStep);
  // With a bonus of 0 per step, the comparisons below would hold whatever number of steps was
  // counted.
  ASSERT_GT(perStep, 0);

  attacker.pathStep = 4;
  // The route's first entry has to be the cell the unit stands on. Its 4 entries then make 3
  // steps; once cellX moves to 7, the route no longer fits and counts for nothing.
  attacker.pathX[0] = attacker.cellX = 5;
  attacker.pathZ[0] = attacker.cellZ = 6;
  EXPECT_EQ(get_move_atkeffect(&attacker), 3 * perStep);
  attacker.cellX = 7;
  EXPECT_EQ(get_move_atkeffect(&attacker), 0);

  reachSearch.apos[6 * 48 + 5] = 3;
  // A panel is 12 units wide. Both positions fall on panel (5, 6), as 66 / 12 and 71 / 12 are both
  // 5, so the distance of 3 stored for that panel is not counted. An undo position on panel 2
  // makes it count.
  attacker.pos = {5 * 12 + 6, 0, 6 * 12 + 1};
  attacker.undoPos = {5 * 12 + 11, 0, 6 * 12 + 11};
  EXPECT_EQ(get_move_atkeffect2(&attacker), 0) << "it has not left its panel";
  attacker.undoPos.x = 2 * 12;
  EXPECT_EQ(get_move_atkeffect2(&attacker), 3 * perStep);
  reachSearch.apos[6 * 48 + 5] = 0;
}

TEST_F(Combat, FistsAddADrawAndSpearsDoubleOnlyForTheirOwnWeapons) {
  own.equipment[kWeaponSlot].category = kWeaponSword;
  const int before = Frandom(1000);
  // Rewinding lets the next draw repeat the first one, which shows that the call in between took
  // none.
  FrandomSeed(3);
  EXPECT_EQ(get_fist_atkeffect(&attacker), 0);
  EXPECT_EQ(Frandom(1000), before) << "no draw without fists";
  EXPECT_EQ(get_spear_atkeffect(&attacker), 1);

  own.equipment[kWeaponSlot].category = kWeaponFist;
  for (int i = 0; i < 20; ++i) {
    const int bonus = get_fist_atkeffect(&attacker);
    EXPECT_GE(bonus, 50);
    EXPECT_LT(bonus, 100);
  }
  own.equipment[kWeaponSlot].category = kWeaponSpear;
  EXPECT_EQ(get_spear_atkeffect(&attacker), 2);
}

TEST(CombatCurves, FlattenAtTheirKnees) {
  EXPECT_EQ(get_pow(905, 0), 751);
  EXPECT_EQ(get_pow2(2010), 601);
  EXPECT_EQ(get_pow3(505), 401);
  EXPECT_EQ(get_same_atkeffect2(11), 105);
  // The bonus grows by 197 over the 71 units from 11 to 82, under 3 a unit, against more than 9 a
  // unit at 11.
  EXPECT_EQ(get_same_atkeffect2(82), 302);
}

TEST(AttackRange, ShapesTurnWithTheFacing) {
  ATmap.set();
  EXPECT_EQ(ATmap.end[96], 486);
  EXPECT_EQ(ATmap.end[9], 0);
  for (const auto& [facing, x, z] : {std::array{0, 5, 6}, {1, 6, 5}, {2, 5, 4}, {3, 4, 5}}) {
    // The answer comes back in the globals INT1 and INT2. This shape starts one panel ahead, so
    // from (5, 5) the facings 0 to 3 lead to z + 1, x + 1, z - 1 and x - 1.
    ATmap.get_xz(ATmap.first[10], facing, 5, 5);
    EXPECT_EQ(std::pair(INT1, INT2), std::pair(x, z)) << facing;
  }
}

}  // namespace

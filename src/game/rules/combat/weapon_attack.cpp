// A weapon attack, and the planner's forecast of one.
#include <algorithm>

#include "game/rules/campaign/flags.h"
#include "game/rules/combat/battle_records.h"
#include "game/rules/combat/blow.h"
#include "game/rules/combat/formulas.h"
#include "game/rules/combat/modifiers.h"
#include "game/rules/tables.h"
#include "library/random.h"
#include "records/ids/flags.h"
#include "records/ids/geo_effects.h"
#include "records/ids/skills.h"

using namespace combat;

namespace {

constexpr int kForecastResistChances[] = {3, 5, 10, 15, 20, 30, 40, 50, 50};

// Weapons that use two stats divide by 60 instead of 30 and so take the average. With a roll of
// 10, HIT 90 and ATK 60 give a bow 150 * 110 / 60 = 275 and a gun 90 * 110 / 30 = 330.
std::int64_t rollPower(const Fighter& attacker) {
  const int percent = 100 + Frandom(21);
  switch (attacker.unit.weaponType) {
    case kWeaponFist: return (attacker.stat(kStatSpd) + attacker.stat(kStatAtk)) * percent / 60;
    case kWeaponBow: return (attacker.stat(kStatHit) + attacker.stat(kStatAtk)) * percent / 60;
    case kWeaponGun: return attacker.stat(kStatHit) * percent / 30;
    default: return attacker.stat(kStatAtk) * percent / 30;
  }
}

std::int64_t rollDamage(const Blow& blow) {
  const std::int64_t power = rollPower(blow.attacker);
  const std::int64_t guard = blow.target.stat(kStatDef) * (45 + Frandom(16)) / 30;
  std::int64_t damage = blow.terms.damage(power, guard, blow.target);
  // A side grade of 2 makes this 14 tenths: 500 becomes 700, and then 350 if the blow is halved.
  damage = damage * (10 + 2 * blow.res.sideGrade[0]) / 10;
  return blow.res.halveFlag ? damage / 2 : damage;
}

void rollStatCut(Blow& blow, Condition condition, std::int8_t change) {
  if (blow.target.isImmuneToLowering(condition)) return;
  const int levelGap = blow.target.status.level - blow.attacker.status.level;
  // Each level of the target's lead costs 5 points: a gap of 6 fails on rolls below 30, and one of
  // 20 never succeeds. Without a lead the cut always lands.
  if (Frandom(100) >= 5 * levelGap) blow.effect[condition] = change;
}

void rollWeaponTrait(Blow& blow, int weaponType) {
  if (weaponType == kWeaponGun) rollStatCut(blow, kConditionHit, -20);
  if (weaponType == kWeaponAxe) rollStatCut(blow, kConditionDef, -10);
}

/// Some classes lend a trait to the weapons that have no formula of their own.
int weaponTraitOf(const Fighter& attacker) {
  const int type = attacker.unit.weaponType;
  if (type == kWeaponFist || type == kWeaponBow || type == kWeaponAxe) return type;
  const stcCharacterDat* row = JOBgetAD(attacker.status.classId);
  // A null class row or a lent trait of kWeaponNone leaves the weapon's own type in force.
  return row && row->lentTrait != kWeaponNone ? row->lentTrait : type;
}

/// `resistances` are taken off the attacker's five rates.
void rollAilments(Blow& blow, const std::int16_t* resistances, int resistChance) {
  for (int ailment = 0; ailment < kAilmentCount; ++ailment) {
    if (blow.target.isImmuneToAilment(ailment)) continue;
    const int passive = skill::kInflictAilmentFirst + ailment;
    const int skillRate = blow.attacker.valueOf(passive);
    const int gearRate = blow.attacker.status.habitTotals[kTotalAilmentRate + ailment];
    // Gear 20, passive 30 and resistance 15 give 35. Unlike a skill's rate this may fall to 0,
    // which never inflicts. Each ailment rolls separately, so one hit can give several.
    const int rate = std::clamp(gearRate + skillRate - resistances[ailment], 0, 100);
    if (Frandom(100) >= rate) continue;
    if (Frandom(100) < resistChance) continue;
    blow.effect[kAilmentPoison + ailment] = static_cast<std::int8_t>(rate);
    // There is one entry for the passive, so the last ailment that succeeds with one overwrites
    // those before it.
    if (skillRate > 0) blow.res.special[0] = static_cast<std::uint8_t>(passive);
  }
  blow.wakeTarget();
}

std::int64_t forecastHitChance(const Blow& blow, int comboBonus) {
  // Once accuracy / 100 reaches the target's SPD, equal arguments replace the real accuracy and
  // evasion. The party's bonus counts only in the other branch.
  if (blow.accuracy(comboBonus) / 100 >= blow.target.stat(kStatSpd)) return blow.hitChance(1, 1);
  return blow.hitChance(blow.accuracy(comboBonus + get_party_atkeffect(&blow.res)), blow.evasion());
}

}  // namespace

// Resolves a weapon attack in a fixed order: terms, critical, geo terms, hit test, then damage and
// side effects. A miss returns before recordHit() and so rolls no damage, trait or ailment.
void Battack_1(RESULT* res, const CHARACTER* attacker, const CHARACTER* target) {
  Blow blow(res, 0, attacker, target);
  if (blow.settleFixedFraction()) return;

  const bool tower = f_get(flag::kTowerAttack);
  const int comboBonus =
      get_same_atkeffect2(tower ? actionInProgress.tw_same_comb : attacker->comboCount);
  const int receiveBonus =
      get_recive_atkeffect2(tower ? actionInProgress.tw_recive_comb : attacker->receiveCount);
  blow.terms = {
      blow.fieldBonus() + comboBonus + receiveBonus + get_party_atkeffect2(res) + blow.chainBonus,
      -blow.chainBonus};
  const STATUS& own = *attacker->status;
  blow.rollCritical(own.habitTotals[kTotalCritical] + own.criticalRate, 50);
  blow.addGeoTerms();

  const std::int64_t chance =
      blow.hitChance(blow.accuracy(comboBonus + get_party_atkeffect(res)), blow.evasion());
  if (!blow.isSureHit() && (blow.isEvaded(60, 41, 61) || !blow.rollHit(chance))) {
    blow.settle(kMissed, 0);
    return;
  }
  blow.recordHit();

  const std::int64_t damage = rollDamage(blow);
  rollWeaponTrait(blow, weaponTraitOf(blow.attacker));
  rollAilments(blow, &target->status->habitTotals[kTotalAilmentResistance],
               blow.target.resistChance());
  blow.finish(damage);
}

// Uses the same damage roll as Battack_1, but a failed accuracy roll does not end the forecast:
// the hit is recorded as partial and an amount still follows. Only isEvaded() makes it return
// early.
void tst_attack(RESULT* res, const CHARACTER* attacker, const CHARACTER* target) {
  Blow blow(res, 0, attacker, target);
  const int comboBonus = get_same_atkeffect(attacker);
  blow.terms = {attacker->moveBonus + comboBonus + blow.chainBonus, -blow.chainBonus};
  blow.rollCritical(attacker->status->criticalRate, 100);
  blow.addGeoTerms();

  if (blow.isEvaded(60, 41, 81)) {
    blow.settle(kMissed, 0);
    return;
  }
  const std::int64_t chance = forecastHitChance(blow, comboBonus);
  // With a chance of 70, a first roll of 80 makes the hit partial; a second roll below 70 then
  // passes 25, a higher one 50.
  if (!blow.attacker.has(skill::kSureHit) && Frandom(101) >= chance) {
    blow.recordPartialHit(chance > Frandom(100) ? 25 : 50);
  }
  blow.recordHit();

  const std::int64_t damage = rollDamage(blow);
  rollWeaponTrait(blow, attacker->weaponType);
  // The target's gear does not lower the rates in a forecast; its RES sets the chance to resist.
  constexpr std::int16_t kNoResistances[kAilmentCount] = {};
  rollAilments(blow, kNoResistances,
               kForecastResistChances[resistanceBand(blow.target.stat(kStatRes))]);

  // An invincible target gets 0 and no specials are rolled, a death by panel overrides even that
  // 0, and the reversal is applied last, to whatever amount has come out.
  std::int64_t amount =
      blow.target.geo(geo::kInvincible) ? 0 : blow.rollSpecials(blow.corrected(damage));
  if (blow.target.diesByPanel()) amount = blow.kill();
  res->amount[0] = forecastReversal(amount, blow.target);
}

/*
 * Works out a single blow between an attacker and one target and writes the outcome into that
 * target's slot of the RESULT. Fighter answers questions about one unit, its passives, immunities
 * and geo panel; Terms turns summed percentages into damage; Blow gathers those terms and makes
 * the rolls. The order matters: rollCritical comes before a partial hit is recorded and before
 * wakeTarget, which both use what it stored, and finish comes last because it settles the amount.
 */
#include "game/rules/combat/blow.h"

#include <algorithm>
#include <iterator>

#include "game/rules/combat/modifiers.h"
#include "game/units/grid/geo_panels.h"
#include "library/random.h"
#include "records/ids/geo_effects.h"
#include "records/ids/skills.h"

namespace combat {
namespace {

constexpr int kInstantDeathBit = 5;
/// The immunity bits for lowered stats follow that one, in the order of the conditions.
constexpr int kFirstLoweringBit = 6;
constexpr std::int64_t kBandLimits[] = {100, 500, 1000, 5000, 10000, 100000, 1000000, 10000000};

// The result lies between 0 and 2100 percent, so strong penalties can cancel a side's share but
// never turn it negative.
std::int64_t percentOf(std::int64_t term) {
  return 100 + std::clamp<std::int64_t>(term, -100, 2000);
}

// Compares the unit's cell with the last one on its path. The clamp keeps the index inside the
// path arrays.
bool hasArrived(const CHARACTER& unit) {
  const int last = std::clamp<int>(unit.pathLen, 0, kMaxPathLength - 1);
  return unit.cellX == unit.pathX[last] && unit.cellZ == unit.pathZ[last];
}

}  // namespace

// A unit off any geo panel gets 0 for every effect, so callers need no check of their own.
int Fighter::geo(int effect) const {
  const bool onPanel = unit.geoNo >= 0 && unit.geoNo < std::ssize(GEOef);
  return onPanel ? GEOef[unit.geoNo][geo::column(effect)] : 0;
}

// The lowering effect must directly follow its raising one in the numbering. Three raising and one
// lowering give 100.
int Fighter::geoBalance(int upEffect) const { return 50 * (geo(upEffect) - geo(upEffect + 1)); }

// Player units get nothing. One great boost is worth 200 and two are worth 500, and the max keeps
// the -100 from counting when there is none. A plain boost beside one great boost gives 250.
int Fighter::enemyBoost() const {
  if (unit.side == kSidePlayer) return 0;
  return 50 * geo(geo::kEnemyBoost) + std::max(300 * geo(geo::kEnemyGreatBoost) - 100, 0);
}

bool Fighter::has(int passive) const { return tst_skill(&status, passive) > 0; }

int Fighter::valueOf(int passive) const { return tst_skill_val(&status, passive); }

bool Fighter::isImmuneToAilment(int ailment) const { return tst_rg(&status, ailment); }

// The first condition, kConditionAtk, maps to bit 6, and the rest follow one by one.
bool Fighter::isImmuneToLowering(int condition) const {
  return tst_rg(&status, kFirstLoweringBit + condition - kConditionAtk);
}

bool Fighter::isImmuneToInstantDeath() const { return tst_rg(&status, kInstantDeathBit); }

bool Fighter::diesByPanel() const { return geo(geo::kDeathblow) && !isImmuneToInstantDeath(); }

int Fighter::resistChance() const { return kResistChances[resistanceBand(stat(kStatRes))]; }

// Counts the limits that the value has reached: 99 is band 0, 100 is band 1, 500 is band 2 and
// 10000000 is band 8. A table indexed by band therefore needs nine entries.
int resistanceBand(std::int64_t value) {
  return static_cast<int>(std::ranges::upper_bound(kBandLimits, value) - kBandLimits);
}

std::int64_t Terms::attackPercent() const { return percentOf(attack); }

// With no terms, a power of 1000 against a guard of 500 gives (200 - 100) / 2 = 50, or 25 against
// a defending target. The result is negative when the guard outweighs the power; corrected()
// raises it to 0.
std::int64_t Terms::damage(std::int64_t power, std::int64_t guard, const Fighter& target) const {
  const std::int64_t dealt = (attackPercent() * power / 500 - percentOf(defence) * guard / 500) / 2;
  return target.unit.defending ? dealt / 2 : dealt;
}

// One effect turns 80 into 40. Two turn 300 into 100, which the limit then brings down to 50.
std::int64_t afterGeoEvasion(std::int64_t chance, const Fighter& target) {
  const int effects = target.geo(geo::kEvasion);
  return effects > 0 ? std::min<std::int64_t>(chance / (effects + 1), 50) : chance;
}

// Reversed damage heals, so the forecast is negative, or 0 for a target whose HP are already full.
std::int64_t forecastReversal(std::int64_t amount, const Fighter& target) {
  if (!target.geo(geo::kReverseDamage)) return amount;
  // A unit that has yet to walk will not be on this panel when the blow lands.
  if (target.unit.side != kSidePlayer && !hasArrived(target.unit)) return amount;
  return target.status.hp == target.status.stats[kStatHp] ? 0 : -amount;
}

Blow::Blow(RESULT* result, int targetSlot, const CHARACTER* from, const CHARACTER* to)
    : res(*result),
      slot(targetSlot),
      effect(result->effect[targetSlot]),
      attacker(from),
      target(to),
      chainBonus(result->chain * (from->side == kSidePlayer ? 10 : 15)) {}

// The added 1 makes up for the division's remainder: 100 HP over 4 shots is 26 each, 104 in all. A
// shot count of 0 is taken as 1. True means that the blow is already settled.
bool Blow::settleFixedFraction() {
  if (target.unit.objectKind != kTakesFixedFraction) return false;
  settle(kHit, target.stat(kStatHp) / std::max<int>(target.unit.shotCount, 1) + 1);
  return true;
}

void Blow::settle(HitState state, std::int64_t amount) {
  res.hit[slot] = state;
  res.amount[slot] = amount;
}

int Blow::fieldBonus() const {
  int bonus = attacker.unit.moveBonus;
  if (const int perFoe = attacker.valueOf(skill::kBoostPerFoe); perFoe > 0) {
    bonus += get_enemyunit_atkeffect(&attacker.unit, perFoe);
  }
  if (res.actorCount == 1 && res.targetCount == 1) bonus += attacker.valueOf(skill::kBoostOneOnOne);
  if (attacker.status.weaponTurns == 1) bonus += attacker.valueOf(skill::kBoostWithMonsterWeapon);
  return bonus;
}

// A sleeping target is struck critically without a roll. The bonus is remembered apart from the
// terms so that a partial hit can take it back.
void Blow::rollCritical(int rate, int bonus) {
  wakes = target.status.conditions[kAilmentSleep] > 0;
  if (!wakes && Frandom(100) >= rate) return;
  res.critical[slot] = 1;
  criticalBonus = bonus + attacker.valueOf(skill::kLowHpCriticalDamage);
  terms.attack += criticalBonus;
}

void Blow::addGeoTerms() {
  terms.attack += attacker.geoBalance(geo::kAttackUp) + attacker.enemyBoost();
  terms.defence += target.geoBalance(geo::kDefenceUp) + target.enemyBoost();
}

std::int64_t Blow::accuracy(int bonus) const {
  return attacker.stat(kStatHit) * (100 + chainBonus + bonus);
}

// Reaches zero or less in a long chain: at 10 a link, a player's chain of 10 takes off the full
// 100. hitChance raises such a value to 1 before dividing.
std::int64_t Blow::evasion() const {
  return target.stat(kStatSpd) * (100 - 20 * res.sideGrade[slot] - chainBonus);
}

// Accuracy and evasion both carry a factor of 100, which cancels out: a hit stat of 50 against a
// speed of 100 gives 50 without bonuses. The minimums for side and rear attacks come before geo
// evasion, so one evasion effect can still cut 80 to 40.
std::int64_t Blow::hitChance(std::int64_t accuracy, std::int64_t evasion) const {
  accuracy = accuracy * (100 + attacker.enemyBoost()) / 100;
  evasion = evasion * (100 + target.enemyBoost()) / 100;
  std::int64_t chance = accuracy * 100 / std::max<std::int64_t>(evasion, 1);
  if (res.sideGrade[slot] == kFromSide) chance = std::max<std::int64_t>(chance, 40);
  if (res.sideGrade[slot] == kFromBehind) chance = std::max<std::int64_t>(chance, 80);
  return afterGeoEvasion(chance, target);
}

bool Blow::isSureHit() const {
  return attacker.has(skill::kSureHit) || attacker.unit.objectKind == kLeavesOneHp;
}

// Without the passive it returns before drawing any random number. Otherwise both stats are scaled
// by their own random percentage, and a tie counts as not evaded.
bool Blow::isEvaded(int hitBase, int hitSpread, int speedSpread) const {
  const int speedBase = target.valueOf(skill::kLowHpEvade);
  if (speedBase <= 0) return false;
  const int hitPercent = hitBase + Frandom(hitSpread);
  const int speedPercent = speedBase + Frandom(speedSpread);
  return attacker.stat(kStatHit) * hitPercent < target.stat(kStatSpd) * speedPercent;
}

// A failed first roll gets a second try that yields only a partial hit. With even draws and a
// chance of 50, about half land fully and about a quarter partially.
bool Blow::rollHit(std::int64_t chance) {
  if (chance > Frandom(101)) return true;
  if (chance <= Frandom(100)) return false;
  recordPartialHit(50);
  return true;
}

// Takes back the critical bonus as well as the penalty: after a bonus of 40, a penalty of 50
// lowers the attack term by 90. A second call would subtract both again.
void Blow::recordPartialHit(int penalty) {
  res.hit[slot] = kPartialHit;
  terms.attack -= criticalBonus + penalty;
}

// Leaves an earlier partial hit in place, so it can follow rollHit without erasing that result.
void Blow::recordHit() {
  if (res.hit[slot] != kPartialHit) res.hit[slot] = kHit;
}

void Blow::wakeTarget() {
  if (wakes) effect[kAilmentSleep] = kCureAilment;
}

std::int64_t Blow::corrected(std::int64_t damage) const {
  return tst_skill_correct(&attacker.unit, &target.unit, &res, std::max<std::int64_t>(damage, 0));
}

// The second passive is rolled even if the first fired, and then replaces it in `special`, while
// `killed` stays set.
std::int64_t Blow::rollSpecials(std::int64_t amount) {
  if (amount <= 0) return amount;
  const auto fires = [this](std::uint8_t passive) {
    const int chance = attacker.valueOf(passive);
    if (chance <= 0 || Frandom(100) >= chance) return false;
    res.special[slot] = passive;
    return true;
  };
  if (!target.isImmuneToInstantDeath() && fires(skill::kLowHpInstantKill)) amount = kill();
  fires(skill::kMarkedBlow);
  return amount;
}

std::int64_t Blow::kill() {
  res.killed[slot] = 1;
  return target.status.hp;
}

// A deadly panel settles the blow before reversal or the attacker's mode is looked at. After that,
// reversal turns damage into healing by changing its sign.
void Blow::finish(std::int64_t damage) {
  std::int64_t amount = rollSpecials(corrected(damage));
  if (target.diesByPanel()) {
    res.amount[slot] = kill();
    return;
  }
  if (target.geo(geo::kReverseDamage)) amount = -amount;

  const int mode = attacker.unit.objectKind;
  if (mode == kCannotKill || mode == kLeavesOneHp) {
    const int hp = target.status.hp;
    // Against 80 HP, kLeavesOneHp always deals 79, whatever was computed, while kCannotKill only
    // brings amounts of 80 or more down to 79.
    if (hp > 1 && (mode == kLeavesOneHp || amount >= hp)) amount = hp - 1;
    if (mode == kLeavesOneHp) res.hit[slot] = kHit;
    // Erases the ailment entries written for this target so far, so anything meant to remain would
    // have to be recorded after this call.
    std::fill_n(&effect[kAilmentPoison], kAilmentCount, 0);
  }
  res.amount[slot] = amount;
}

}  // namespace combat

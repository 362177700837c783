// The steps that weapon attacks, skills and the planner's forecasts have in common. Private to the
// battle formulas. Arithmetic is 64-bit and every division truncates.
#pragma once

#include <cstdint>

#include "game/rules/combat/result.h"
#include "game/units/map_unit.h"
#include "records/status.h"

namespace combat {

/// Values of AO::objectKind that change what a blow does.
inline constexpr int kTakesFixedFraction = kObjectCannon;
inline constexpr int kCannotKill = kObjectTurret;
inline constexpr int kLeavesOneHp = kObjectSymbol;

/// One side of a blow, as the formulas read it.
struct Fighter {
  explicit Fighter(const CHARACTER* mapUnit) : unit(*mapUnit), status(*mapUnit->status) {}

  std::int64_t stat(Stat which) const { return static_cast<std::uint32_t>(status.stats[which]); }
  /// How many geo effects of that id act on its panel.
  int geo(int effect) const;
  /// 50 for each such effect, less 50 for each of the opposite effect, which has the next id.
  int geoBalance(int upEffect) const;
  /// The percentage that its panel adds to a unit which is not the player's.
  int enemyBoost() const;

  bool has(int passive) const;
  int valueOf(int passive) const;

  /// An ailment is counted from 0.
  bool isImmuneToAilment(int ailment) const;
  bool isImmuneToLowering(int condition) const;
  bool isImmuneToInstantDeath() const;
  bool diesByPanel() const;

  /// Its chance to shake off an ailment that would land.
  int resistChance() const;

  const CHARACTER& unit;
  const STATUS& status;
};

/// Which of the nine bands, from "below 100" up, a RES or a lead in INT lies in.
int resistanceBand(std::int64_t value);
inline constexpr int kResistChances[] = {10, 15, 20, 30, 40, 50, 60, 70, 70};

/// The percentages that are added to the attack and to the defence.
struct Terms {
  /// What is left of a power after the defence and the target's stance. It may be negative.
  std::int64_t damage(std::int64_t power, std::int64_t guard, const Fighter& target) const;
  std::int64_t attackPercent() const;

  std::int64_t attack = 0;
  std::int64_t defence = 0;
};

/// A hit chance after the evasion effects of the target's panel.
std::int64_t afterGeoEvasion(std::int64_t chance, const Fighter& target);

/// What the planner expects of an amount on a panel that reverses damage.
std::int64_t forecastReversal(std::int64_t amount, const Fighter& target);

/// One attacker against one target, on its way into a target slot of a result.
struct Blow {
  Blow(RESULT* result, int targetSlot, const CHARACTER* from, const CHARACTER* to);

  /// Settles the blow, and returns true, when the target always loses a fixed share of its HP.
  bool settleFixedFraction();
  void settle(HitState state, std::int64_t amount);

  /// The attacker's bonuses from its steps and from the passive skills that depend on the field.
  int fieldBonus() const;
  /// A sleeper is always struck critically; any other target `rate` times in a hundred.
  void rollCritical(int rate, int bonus);
  void addGeoTerms();

  /// The attacker's HIT, and the target's SPD, times a percentage.
  std::int64_t accuracy(int bonus) const;
  std::int64_t evasion() const;
  std::int64_t hitChance(std::int64_t accuracy, std::int64_t evasion) const;
  bool isSureHit() const;
  /// The target's evasion skill: its value plus a roll, against `hitBase` plus a roll.
  bool isEvaded(int hitBase, int hitSpread, int speedSpread) const;
  /// Returns false for a miss. A partial hit is recorded, and weakens the attack.
  bool rollHit(std::int64_t chance);
  void recordPartialHit(int penalty);
  void recordHit();

  void wakeTarget();
  /// The damage after both sides' passive skills.
  std::int64_t corrected(std::int64_t damage) const;
  /// Rolls the attacker's skills that follow a damaging blow. Returns the amount after them.
  std::int64_t rollSpecials(std::int64_t amount);
  /// Marks the target as killed outright. Returns the amount that does it.
  std::int64_t kill();
  /// Turns the damage of a blow that has hit into its amount.
  void finish(std::int64_t damage);

  RESULT& res;
  const int slot;
  std::int8_t (&effect)[kEffectCount];
  const Fighter attacker;
  const Fighter target;
  const int chainBonus;
  Terms terms;
  int criticalBonus = 0;
  bool wakes = false;
};

}  // namespace combat

// How strong a skill is in one unit's hands, and what its effect slots mean. Private to the battle
// formulas, which use it both to carry a skill out and to forecast it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "game/rules/combat/blow.h"
#include "records/id_range.h"
#include "records/ids/skills.h"
#include "records/tables/skills.h"

namespace combat {

/// The effect codes of a skill row. A range runs parallel to the conditions that it changes.
namespace code {
inline constexpr int kAttackTerm = 1;
inline constexpr int kDefenceTerm = 2;
inline constexpr IdRange kStatChange = {11, 16};
inline constexpr IdRange kAilment = {21, 25};
inline constexpr IdRange kResistanceChange = {31, 33};
inline constexpr IdRange kCharge = {41, 43};
inline constexpr IdRange kRewardBonus = {51, 53};
inline constexpr int kCure = 101;
inline constexpr int kDrain = 102;
inline constexpr int kSacrifice = 104;
}  // namespace code

inline constexpr int kLowestStatChange = -50;
inline constexpr int kHighestStatChange = 100;

/// A skill's power in percent, by its level.
extern const std::array<int, 101> MGDM;
/// The entry for a level, which is brought into range first.
int levelPercent(int level);

/// Heals, boosts and hexes are neither aimed nor critical.
inline bool alwaysHits(const stcMagicDat& row) {
  return row.category >= kSkillHeal && row.category <= kSkillHex;
}

/// The skills for monsters do nothing to a humanoid.
bool suitsTarget(const stcMagicDat& row, const Fighter& target);

/// Adds an effect slot to the terms. Returns false when its code is not one of theirs.
bool addToTerms(Terms& terms, int effectCode, int value);

/// What a mastery of the staff adds to the attack term of the skills that anybody can learn.
int staffBonus(const stcMagicDat& row, const Fighter& user);

/// The power that a damaging skill brings by itself.
std::int64_t basePower(const stcMagicDat& row, const Fighter& user);
/// What a heal restores.
std::int64_t healing(const stcMagicDat& row, const Fighter& user, const Terms& terms);

/// The stats that a damaging skill sets against each other.
struct StatContest {
  std::int64_t power;  ///< The sum of the user's stats, each with the base power added.
  int statCount;
  std::int64_t guard;
  bool byDefault;  ///< Neither the row nor the weapon in hand has chosen the stats.
};
/// Nothing for a skill that has its base power alone and meets no defence.
std::optional<StatContest> statContest(const stcMagicDat& row, const Fighter& user,
                                       const Fighter& target);

/// Scales by an element's percentage, which is kept within 10-200.
std::int64_t scaleByElement(std::int64_t value, int percent);
inline bool hasElement(const stcMagicDat& row) {
  return row.element >= 1 && row.element <= kElementCount;
}

}  // namespace combat

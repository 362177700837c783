// The geo effects. An id is what a symbol carries, counted from 1. The per-colour counters are
// indexed from 0, so read them as GEOef[row][geo::column(id)].
#pragma once

namespace geo {

inline constexpr int kNone = 0;
inline constexpr int kHarm = 1;  ///< A fifth of the maximum HP each turn.
inline constexpr int kHeal = 2;  ///< Likewise.
inline constexpr int kMoreExperience = 3;
inline constexpr int kMoreMoney = 4;
inline constexpr int kAttackUp = 5;
inline constexpr int kAttackDown = 6;
inline constexpr int kDefenceUp = 7;
inline constexpr int kDefenceDown = 8;
inline constexpr int kExtraAttack = 9;
inline constexpr int kEvasion = 10;
inline constexpr int kNoSkills = 11;
inline constexpr int kEnemyBoost = 12;
inline constexpr int kEnemyGreatBoost = 13;
inline constexpr int kClone = 14;
inline constexpr int kWarp = 15;
inline constexpr int kNoEntry = 16;
inline constexpr int kNoLifting = 17;
inline constexpr int kNoColourChange = 18;  ///< Symbols destroyed here start no chain.
inline constexpr int kHarmPlayerSide = 19;
inline constexpr int kInvincible = 20;
inline constexpr int kMoveUp = 21;
inline constexpr int kMoveDown = 22;
inline constexpr int kNoMelee = 23;
inline constexpr int kNoRanged = 24;
inline constexpr int kElement1Up = 25;  ///< Each element has an Up and then a Down.
inline constexpr int kElement1Down = 26;
inline constexpr int kElement2Up = 27;
inline constexpr int kElement2Down = 28;
inline constexpr int kElement3Up = 29;
inline constexpr int kElement3Down = 30;
inline constexpr int kDeathblow = 31;
inline constexpr int kNoTowerAttack = 32;
inline constexpr int kSpread = 33;  ///< The symbol paints the panels around it.
inline constexpr int kEnemyLevelUp = 34;
inline constexpr int kStageClear = 35;
inline constexpr int kGameOver = 36;
inline constexpr int kFusion = 37;
inline constexpr int kReverseDamage = 38;
inline constexpr int kMoreMana = 39;
inline constexpr int kSharedDamage = 40;
inline constexpr int kLastRandom = 40;  ///< The highest id that a layout draws.
inline constexpr int kCount = 48;

constexpr int column(int id) { return id - 1; }

}  // namespace geo

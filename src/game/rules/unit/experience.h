// The curves of unit, weapon-mastery and skill experience, and what battle hands out of each.
#pragma once

#include <cstdint>

#include "records/status.h"

inline constexpr int kMaxMasteryLevel = 255;
inline constexpr int kMaxSkillLevel = 99;
/// A large gain of levels in battle is spread over frames, at most this many in each.
inline constexpr int kLevelsPerFrame = 200;

/// Whether a weapon type, or an item category, is one of the seven that a unit can master.
constexpr bool isMasteryType(int type) { return type >= kWeaponFist && type <= kWeaponStaff; }

/// By level, before the class's factor. set_xp builds it.
inline std::int64_t chrxp[kMaxLevel + 2];
/// By mastery level. setWMxp builds it.
inline std::int32_t WMxp[kMaxMasteryLevel + 3];

/// Indices into XPGET.
enum GainFactor { kGainExp, kGainMastery, kGainSkill, kGainMana, kGainMoney };
/// Multiplies what battle hands out. The main loop keeps these at 1.
inline std::int32_t XPGET[8] = {1, 1, 1, 1, 1, 1, 1, 0};

/// Fill chrxp and WMxp, once at start-up.
void set_xp();
void setWMxp();

/// The experience at which a unit of that class row reaches `level`.
std::int64_t get_xp(int row, int level);
int get_lv(int row, long long exp);
/// The mastery experience at which `level` is reached.
int getWMxp(int level);
/// The skill experience at which `level` is reached. All skills share one curve.
int get_mgxp(const STATUS* unit, int skillId, int level);

/// The experience that defeating the unit gives.
std::int64_t xp_get(const STATUS* defeated);
/// The spoils that defeating the unit gives.
std::int64_t ino_get(const STATUS* defeated);

/// Credits one use of the weapon in hand. Returns the new total, or 0 without such a weapon. The
/// level follows at the next makestatus.
int wxp_get(const STATUS* ignored, STATUS* unit);
/// Credits one use of a skill; a skill lent by a monster partner trains the monster too.
void mgxp_get(STATUS* unit, int skillId);

/// What a staff adds to spells: area sizes in INT1, reach in INT2, percent of power in INT3.
void getRodPow(int staffLevel);
/// Leaves a spell's number of area sizes in INT1 and its reach in INT2.
void getMGwh(const STATUS* unit, int skillLevel);

// What bends the battle formulas: power curves, passive skills, the cost of skills, and the bonuses
// of formations and combos. Main thread only. Bonuses are percentage points.
#pragma once

#include <cstdint>

struct CHARACTER;
struct RESULT;
struct STATUS;

/// The best chance in percent of a hit, a team attack or a theft: none is ever sure.
inline constexpr int kBestChance = 99;

// Curves that flatten as their input grows. Equal a and b give 100.
int get_pow(int a, int b);
int get_pow2(int a);
int get_pow3(int a);
/// 100 plus a tenth of comd.devilPower.
int get_Dpow(int ignored = 0);

/// The mask of each bit of STATUS::immunities.
inline constexpr int RGdat[] = {1 << 0,  1 << 1,  1 << 2,  1 << 3,  1 << 4,  1 << 5,
                                1 << 6,  1 << 7,  1 << 8,  1 << 9,  1 << 10, 1 << 11,
                                1 << 12, 1 << 13, 1 << 14, 1 << 15, 1 << 16};
/// 1 when the unit has that immunity bit.
int tst_rg(const STATUS* status, int bit);

/// How many of the unit's three passive slots hold the skill, in force or not.
int tst_skill(const STATUS* status, int id);

/// The levels of the unit's class habit in its equipment, up to 25.
int getHB_Job_boost2(const STATUS* status);
/// The same, and half as much again for some families.
int getHB_Job_boost(const STATUS* status);

/// The slots that count: the unit's own, and one for each monster that it wields.
int passiveSlotsInForce(const STATUS* status);
/// What a passive skill is worth in one slot; 0 when the slot holds another. Those that need low HP
/// measure it against `hpBase`, or against the maximum HP when that is 0.
int tst_skill_val_(const STATUS* status, int id, std::int64_t hpBase, int slot);
/// The sum over the unit's own slot and those of the partners that it has.
int tst_skill_val(const STATUS* status, int id, std::int64_t hpBase = 0);

/// The unit's level in a skill; 0 when it lacks the skill.
int get_magiclv(const STATUS* status, int id);

inline constexpr int kSpCostLevels = 128;
/// By skill level less one: the percentage, and the hundredths of a point, added to the cost.
inline std::int32_t mglvsp1[kSpCostLevels];
inline std::int32_t mglvsp2[kSpCostLevels];
/// Fills both. Called once, at boot.
void set_magicsp_table();
/// The SP that a skill costs over an area of `mult` (1-9) cells; 0 for an unknown skill.
int get_magicsp(const STATUS* status, int id, int mult);

/// A team attack's bonus to the hit chance, and what its members' passive skills add to its power.
int get_party_atkeffect(const RESULT* res);
int get_party_atkeffect2(const RESULT* res);
/// The bonus for the steps of the walk just finished, and for those of a move that is being chosen.
int get_move_atkeffect(const CHARACTER* unit);
int get_move_atkeffect2(const CHARACTER* unit);
/// The bonus for striking the same target again and again.
int get_same_atkeffect(const CHARACTER* unit);
int get_same_atkeffect2(int count);
// The traits of the weapon in hand. The fist and the bow draw a random number.
int get_fist_atkeffect(const CHARACTER* unit);
int get_spear_atkeffect(const CHARACTER* unit);
int get_bow_atkeffect(const CHARACTER* unit);
/// The bonus for having been caught and passed on.
int get_recive_atkeffect(const CHARACTER* unit);
int get_recive_atkeffect2(int count);

/// The highest value of a passive skill among the allies that stand next to the unit.
int get_near_playerunit_skillval(const CHARACTER* unit, int id);
/// `value` for each living foe on the map.
int get_enemyunit_atkeffect(const CHARACTER* unit, int value);

/// The damage after the passive skills of both sides. A negative result heals.
std::int64_t tst_skill_correct(const CHARACTER* attacker, const CHARACTER* target,
                               const RESULT* res, std::int64_t damage);

// Planning the turns of the sides that the player does not control. The planner only proposes: the
// enemy phase commits one candidate and has the rest planned again. Main thread only. A unit number
// is an index into Bchr. The order of random draws, and of equal scores, is part of the behaviour.
#pragma once

#include <cstdint>

#include "game/units/map_unit.h"

inline constexpr int kMaxCandidates = 2048;
inline constexpr int kMaxPlacements = 2048;
inline constexpr int kWeaponCategories = 12;
/// In a byte that names a unit.
inline constexpr int kNobody = 255;

/// One thing that a unit could do.
struct Candidate {
  std::int32_t score;
  std::uint8_t actor;
  std::uint8_t x;  ///< Where it acts from.
  std::uint8_t z;
  std::uint8_t step;         ///< How far away that is.
  std::int8_t facingCode;    ///< Quarter turns.
  std::uint8_t targetCount;  ///< 0 for a mere move.
  std::uint8_t targets[kMaxPlanTargets];
  std::int16_t percents[kMaxPlanTargets];  ///< Of each target's HP; for a skill, its worth.
  std::int16_t skillId;
  std::uint8_t aimX;
  std::uint8_t aimZ;
  std::uint8_t shape;
  std::uint8_t cellUnits[kMaxPlanTargets];
};

/// One way to lay a skill's area on the map.
struct Placement {
  std::int16_t skillId;
  std::int16_t score;
  std::int16_t values[kMaxPlanTargets];  ///< The worth of each unit, or 0 where it is negative.
  std::uint8_t x;                        ///< The aim, or the caster of an area that hangs on it.
  std::uint8_t z;
  std::uint8_t rotation;
  std::uint8_t shape;
  std::uint8_t range;
  std::uint8_t units[kMaxPlanTargets];
  std::uint8_t unitCount;
  std::uint8_t skillSlot;
  std::uint8_t lineKind;
  std::uint8_t cellUnits[kMaxPlanTargets];
};

struct TACTICS {
  void reset() { count = 0; }
  /// Proposes what unit n could do, after AttackMap with kUsePathEnds. Returns 0 for a unit that
  /// does not act, else 1.
  int add(int n);
  /// Proposes its skills, near (x0, z0) unless that is (-1, -1). Returns how many.
  int use_magic(int n, int x0, int z0);
  /// Fills `order`, best first.
  void make();
  /// Sorts list[lo] to list[hi], which are placements, by rising score.
  void sort_pos(std::uint16_t* list, int lo, int hi) const;
  /// Returns false when the list is full.
  bool propose(const Candidate& candidate);

  Candidate candidates[kMaxCandidates];
  std::uint16_t order[kMaxCandidates];
  std::int16_t count;
  Placement placements[kMaxPlacements];
  std::int16_t placementCount;
};

extern TACTICS tact;

/// The values of charmg: the only skills that the unit being planned may use.
enum ForcedSkills {
  kAnySkill = 0,
  kOnlyPrizeSkill = 111,
  kOnlyThiefSkills = 114,
  kOnlyBladeCharms = 118,
  kOnlyMimicSkills = 580,
};

/// What a side's planning keeps across its units. TAChp_reset fills the tables as a side starts.
struct PlanTables {
  /// Each unit's HP out of 120, less what the plans committed so far will take.
  std::int32_t TAChp[kMaxUnits];
  /// 1 for a unit that wields a monster, or is about to.
  std::uint8_t TACamd[kMaxUnits];
  /// By weapon category: 0 where the unit would take a monster that becomes such a weapon.
  std::uint8_t TACamdWp[kMaxUnits][kWeaponCategories];
  std::int16_t charmg;          ///< A ForcedSkills.
  std::int16_t BonusDeleteCnt;  ///< How often this side has planned to take a bonus prize.
};
inline constinit PlanTables planTables{};

/// Fills the tables of planTables. Call it when a side starts to plan.
void TAChp_reset();

/// Works out the unit's cell and makes it the start of an empty path.
void resetMVN(CHARACTER* unit);

/// Traces the unit's path to a panel on the reach map. Set pathLen to the steps allowed first; it
/// is cut to where the unit can stop. Returns 0, or -1 when there is no way.
int MoveTo(CHARACTER* unit, int x, int z);

/// The facing, 0, 90, 180 or -90, that looks from point 2 at point 1.
int getMU(int x1, int z1, int x2, int z2);
/// The same for cells, in quarter turns from -1 to 2.
int getMU2(int x1, int z1, int x2, int z2);
/// The facing that looks from one object at another.
int facingToward(const AO& target, const AO& from);

constexpr int facingOfCode(int quarterTurns) { return quarterTurns == 3 ? -90 : quarterTurns * 90; }

/// How far the planner lets the unit walk this turn.
int effectiveMoveRange(const CHARACTER& unit);

/// The units of the side that could still take a monster as their weapon: those of the unit's own
/// weapon category, or of any for kAiNewWeaponMonster. 0 in the other modes.
int possibleWielders(const CHARACTER& monster);

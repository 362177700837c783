/*
 * Turns the passives of nearby units and of the whole side into one boost per unit, and keeps the
 * unit's derived stats and move range in step with it. survey sums up the surroundings, two
 * helpers turn the sums into a boost, get_status_boost limits it, and refresh calls makestatus
 * when the result differs from the stored statBoost. All units can be refreshed at once with
 * get_Statuss, or over several frames by calling get_Statuss_div_init and then get_Statuss_div
 * until it returns 1. After a local change, get_Statuss2 and get_Statuss3 refresh only the cells
 * concerned.
 */
#include <algorithm>
#include <cstdlib>

#include "game/rules/campaign/campaign.h"
#include "game/rules/combat/modifiers.h"
#include "game/rules/unit/geo_panel.h"
#include "game/rules/unit/joining.h"
#include "game/rules/unit/stats.h"
#include "game/units/map_unit.h"
#include "records/ids/classes.h"
#include "records/ids/skills.h"
#include "records/tables/classes.h"

namespace {

constexpr int kLowestBoost = -50;
constexpr int kHighestBoost = 100;
constexpr int kImmuneToAll = 1023;
constexpr int kRecomputationsPerFrame = 6;

// The Bchr index at which the next get_Statuss_div call resumes; kMaxUnits once a pass is
// complete.
int nextToRefresh;

int passive(STATUS* unit, int skillId) { return tst_skill_val(unit, skillId, 0); }

// A record may hold the gender plainly or with kDrawnNameOffset added; both forms count as the
// same gender.
bool hasGender(const STATUS* unit, Gender gender) {
  return unit->gender == gender || unit->gender == gender + kDrawnNameOffset;
}

bool isScenery(const STATUS* unit) {
  return cls::isTurret(unit->classId) || cls::isGeoSymbol(unit->classId);
}

/// What the units around one unit mean for it. The unit is its own ally.
struct Surroundings {
  int allies = 0;
  int foxfires = 0;
  int males = 0;
  int adjacentFemales = 0;
  // Percentages.
  int forAll = 0;
  int forMales = 0;
  int forMonsters = 0;
  int forPuffcaps = 0;
  int charm = 0;
  int daunting = 0;
};

void addAlly(Surroundings& around, STATUS* ally, bool adjacent) {
  ++around.allies;
  around.forAll += passive(ally, skill::kInspireSide);
  around.foxfires += ally->anime == cls::kFoxfire;
  around.males += hasGender(ally, kGenderMale);
  if (!adjacent) return;
  around.adjacentFemales += hasGender(ally, kGenderFemale);
  around.forMonsters += passive(ally, skill::kInspireMonsters);
  around.forPuffcaps += passive(ally, skill::kInspirePuffcaps);
  around.forMales += passive(ally, skill::kInspireMales);
  around.charm += passive(ally, skill::kCharmMales);
}

/// Allies go by the side of their records, foes by the side that they fight on.
Surroundings survey(const CHARACTER& unit) {
  Surroundings around;
  for (const CHARACTER& other : Bchr) {
    // Held units pass this test but fail standsOnMap, so they count for their side without being
    // adjacent to anyone.
    if (!other.active || !other.status || isScenery(other.status)) continue;
    // The distance from a unit to itself is 0, so it is not its own neighbour: its own
    // kInspireSide counts for it, but its adjacent passives do not.
    const bool adjacent = standsOnMap(other) && standsBeside(other, unit.cellX, unit.cellZ);
    if (other.status->side == unit.status->side) addAlly(around, other.status, adjacent);
    if (adjacent && other.side != unit.side) {
      around.daunting += passive(other.status, skill::kDauntFoes);
      around.charm -= passive(other.status, skill::kCharmMales);
    }
  }
  return around;
}

int boostFromOthers(const CHARACTER& unit, const Surroundings& around) {
  // Daunting can only lower the boost; a sum below zero is dropped instead of becoming a bonus.
  int boost = around.forAll - std::max(around.daunting, 0);
  if (hasGender(unit.status, kGenderMale)) boost += around.charm + std::max(around.forMales, 0);
  if (unit.visualKind == kVisualMonster) boost += std::max(around.forMonsters, 0);
  if (cls::family(unit.status->classId) == cls::kPuffcap) boost += around.forPuffcaps;
  return boost;
}

int boostFromOwnPassives(STATUS* unit, const Surroundings& around) {
  // Negative passive values count as 0. A kBoostPerFoxfire of 5 with 3 foxfires on the side adds
  // 15.
  const auto each = [unit](int skillId) { return std::max(passive(unit, skillId), 0); };
  // The unit is counted among its allies, so 1 means that nobody else is left. The player's side
  // must also have no units in the base.
  const bool alone = around.allies == 1 && (unit->side != kSidePlayer || comd.unitsInBase == 0);
  return each(skill::kBoostPerFoxfire) * around.foxfires +
         each(skill::kBoostPerMale) * around.males +
         each(skill::kBoostPerCount) * unit->passiveStacks +
         each(skill::kBoostBesideFemales) * around.adjacentFemales +
         (alone ? each(skill::kLastOneStanding) : 0);
}

/// Returns whether the unit had to be recomputed.
bool refresh(CHARACTER& unit, bool force) {
  const int boost = get_status_boost(&unit);
  const bool stale = force || boost != unit.statBoost;
  // With an equal boost makestatus is skipped, so a change to anything else reaches it from here
  // only when force is set.
  if (stale) {
    unit.statBoost = boost;
    makestatus(unit.status, boost, 1);
  }
  // Runs even when the boost is unchanged, because steps walked can alter the move range without
  // altering the boost. It reads the status without a null test, so callers check first.
  get_status_mvboost(&unit);
  return stale;
}

bool refreshWithPanel(CHARACTER& unit) {
  if (!unit.active || !unit.status) return false;
  const bool recomputed = refresh(unit, false);
  get_eef(&unit, 1);
  return recomputed;
}

}  // namespace

bool standsOnMap(const CHARACTER& unit) { return unit.active && unit.status && unit.holderIdx < 0; }

// Exactly one step along one axis: diagonal cells have distance 2 and the cell itself 0, so
// neither counts.
bool standsBeside(const CHARACTER& unit, int cellX, int cellZ) {
  return std::abs(unit.cellX - cellX) + std::abs(unit.cellZ - cellZ) == 1;
}

int get_status_boost(const CHARACTER* unit) {
  STATUS* status = unit->status;
  if (unit->holderIdx >= 0 || !status || status->classId == cls::kCannon) return 0;
  const Surroundings around = survey(*unit);
  const int boost = boostFromOthers(*unit, around) + boostFromOwnPassives(status, around);
  // A sum of -70 becomes -50, or 0 for a unit with kImmuneToAll, which can gain from others but
  // not fall below neutral.
  return std::clamp(boost, status->immunities == kImmuneToAll ? 0 : kLowestBoost, kHighestBoost);
}

// Starts from baseMove each time, so repeated calls do not pile up bonuses.
void get_status_mvboost(CHARACTER* unit) {
  STATUS* status = unit->status;
  int move = status->baseMove;
  for (const ITEM& item : status->equipment) {
    if (item.id != 0) move += item.moveBonus;
  }
  move += std::max(passive(status, skill::kMoveUp), 0);
  move += std::max<int>(tst_skill_val(status, skill::kLowHpMove, status->stats[kStatHp]), 0);
  if (unit->stepsWalked >= 2) move += std::max(passive(status, skill::kMoveAfterSteps), 0);
  unit->moveRange = status->move = std::clamp(move, 0, kMaxMove);
  unit->jumpHeight = status->jump;
}

int get_sun_boost(const CHARACTER* unit, int kind) {
  return unit->status ? get_sun_boost2(unit->status, kind) : 0;
}

int get_sun_boost2(const STATUS* unit, int kind) {
  return unit->ruleEffect == kind ? unit->ruleValue : 0;
}

void get_Statuss() {
  for (CHARACTER& unit : Bchr) refreshWithPanel(unit);
}

void get_Statuss_div_init() { nextToRefresh = 0; }

// Only units that had to be recomputed count towards the limit. If the sixth is at index 40, the
// call returns 0 and the next one starts at 41. After a finished pass, further calls return 1
// without work until get_Statuss_div_init.
int get_Statuss_div() {
  int recomputed = 0;
  for (int index = nextToRefresh; index < kMaxUnits; ++index) {
    if (refreshWithPanel(Bchr[index]) && ++recomputed == kRecomputationsPerFrame) {
      nextToRefresh = index + 1;
      return 0;
    }
  }
  nextToRefresh = kMaxUnits;
  return 1;
}

void get_Statuss2(CHARACTER* unit, int force) {
  if (unit->status) refresh(*unit, force == 1);
  get_Statuss3(unit->cellX, unit->cellZ);
}

// Covers just the four cells around the given one. Passives that act on the whole side reach
// distant units through the full or the divided pass.
void get_Statuss3(int cellX, int cellZ) {
  for (CHARACTER& unit : Bchr) {
    if (standsOnMap(unit) && !isScenery(unit.status) && standsBeside(unit, cellX, cellZ)) {
      refresh(unit, false);
    }
  }
}

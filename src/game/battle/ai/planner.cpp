/*
 * Proposes to the shared list what one computer-controlled unit could do: walk to a destination,
 * use a skill, or strike with its weapon. TACTICS::add drives this, first settling how keen the
 * unit is on skills and where it is bound, then letting the number of skill candidates decide
 * whether weapon attacks are planned too. It reads the reach map of that unit, so AttackMap has to
 * run before it, and the HP shares that TAChp_reset fills when a side starts. Several steps draw
 * random numbers, so their order is part of the result.
 */
#include "game/battle/ai/planner.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <numeric>

#include "game/battle/ai/attack_maps.h"
#include "game/battle/ai/ranking.h"
#include "game/battle/battle_state.h"
#include "game/map/ground.h"
#include "game/map/map_area.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/combat/formulas.h"
#include "game/rules/unit/joining.h"
#include "game/units/grid/cells.h"
#include "game/units/grid/geo_panels.h"
#include "library/random.h"
#include "records/ids/classes.h"
#include "records/ids/flags.h"
#include "shell/script_operands.h"

TACTICS tact;

namespace {

constexpr int kHpScale = 120;
constexpr int kUsualSkillDesire = 65;
constexpr int kRoamingTrials = 50;
constexpr int kMoveScore = 100;
// takeTargets takes half of a percentage off TAChp, so one weapon attack costs its target at most
// 100 and leaves a unit at full HP, 120, above 0 for further attackers.
constexpr int kHighestPercent = 200;

/// The planned unit's double, on which paths are tried out.
CHARACTER TACchr;

/// Where a unit is bound for whatever it meets; -1 throughout for most.
struct Destination {
  int x = -1;
  int z = -1;
  int step = -1;
};

bool isOneOf(int value, std::initializer_list<int> values) {
  return std::ranges::find(values, value) != values.end();
}

// A highestDraw of 59 succeeds on 60 of the 101 possible draws. On a miss charmg keeps kAnySkill,
// as add set it.
void rollForcedSkills(ForcedSkills skills, int highestDraw) {
  if (Frandom(101) <= highestDraw) planTables.charmg = skills;
}

int storyClassDesire(int classId) {
  using namespace cls;
  if (classId == kMimic) rollForcedSkills(kOnlyMimicSkills, 59);
  // Not quite certain: add wants the desire to be above a draw from 0 to 100, so a draw of 100
  // still loses.
  if (classId == kQuillEnraged) return 100;
  const bool keen = isOneOf(
      classId, {kLinnet, kMarrow, kSnuffer, kGloamwitch, kAshCaptain, kCinderCaptain, kMimic,
                kVeteran, kFerryman, kBellringer, kGravedigger, kPedlar, kMinstrel, kPilgrim,
                kColossus, kColossusLeftHand, kColossusRightHand, kColossusPrototype});
  return keen ? 80 : kUsualSkillDesire;
}

int familyDesire(const STATUS& status) {
  using namespace cls;
  const int base = family(status.classId);
  if (base == kMagpie) rollForcedSkills(kOnlyThiefSkills, 29);
  if (base == kEmberblade && status.elementCharge == 0) rollForcedSkills(kOnlyBladeCharms, 29);
  if (isOneOf(base,
              {kKindler, kCandlewitch, kSurveyor, kDormouse, kReedpiper, kMossfrog, kBellgolem})) {
    return 80;
  }
  if (isOneOf(base, {kShadowstep, kHerbalist, kEmberblade, kThornhound, kBarrowkin, kHoneybear,
                     kStrawman})) {
    return 70;
  }
  return kUsualSkillDesire;
}

int itemWorldDesire(int classId) {
  if (cls::family(classId) == cls::kSurveyor) rollForcedSkills(kOnlyPrizeSkill, 14);
  const int amongMany = f_get(flag::kHardWorld) ? 20 : 25;
  // With nine enemies or fewer the chance doubles, from 25 to 50, or from 20 to 40 in the hard
  // world.
  return sideCounts.Npcs[kSideEnemy] < 10 ? 2 * amongMany : amongMany;
}

/// The chance in percent that the unit thinks of its skills. May set charmg.
int skillDesire(const CHARACTER& unit) {
  const int classId = unit.status->classId;
  // The kind of map goes first, so on these two a sentry or fixed caster gets the map's chance
  // instead of kAlways.
  if (comd.mapKind == kMapItemWorld) return itemWorldDesire(classId);
  if (comd.mapKind == kMapAssembly) return 30;
  if (isOneOf(unit.aiMode, {kAiSentry, kAiSniper, kAiFixedCaster})) return kAlways;
  return classId < cls::kGenericFirst ? storyClassDesire(classId) : familyDesire(*unit.status);
}

bool seeksWielder(const CHARACTER& unit) {
  return unit.aiMode == kAiNewWeaponMonster || unit.aiMode == kAiWeaponMonster;
}

/// The panel if TACchr finds a way to it, else its own.
bool tryDestination(Destination& goal, int x, int z) {
  // Failure still yields a destination, the unit's own cell, so chooseDestination returns a real
  // step and the unit is held near where it stands.
  const bool found = MoveTo(&TACchr, x, z) == 0;
  goal.x = found ? x : TACchr.cellX;
  goal.z = found ? z : TACchr.cellZ;
  return found;
}

void drawDestination(Destination& goal) {
  CellPos reached[kMapCells * kMapCells];
  int count = 0;
  for (std::uint8_t x = 0; x < kMapCells; ++x) {
    for (std::uint8_t z = 0; z < kMapCells; ++z) {
      const bool isOwn = x == TACchr.cellX && z == TACchr.cellZ;
      if (!isOwn && reachSearch.apos2[panelIndex(x, z)] <= TACchr.pathLen)
        reached[count++] = {x, z};
    }
  }
  if (count == 0) return;
  for (int trial = 0; trial < kRoamingTrials; ++trial) {
    const CellPos drawn = reached[Frandom(count)];
    if (!tryDestination(goal, drawn.x, drawn.z)) return;
  }
}

Destination chooseDestination(const CHARACTER& unit) {
  const bool hasGoal = unit.aiMode == kAiTowardGoal || unit.aiMode == kAiOntoGoal;
  const bool roams = unit.aiMode == kAiRoaming || unit.aiMode == kAiRoamingCaster;
  if (!hasGoal && !roams) return {};
  // Works on a copy because MoveTo overwrites the path. pathLen must hold the steps allowed before
  // MoveTo is called.
  TACchr = unit;
  TACchr.pathLen = moveRangeOnPanel(unit);
  Destination goal;
  if (hasGoal) {
    tryDestination(goal, unit.aiGoalX, unit.aiGoalZ);
  } else {
    drawDestination(goal);
  }
  if (!isOnGrid(goal.x, goal.z)) return {};
  goal.step = reachSearch.apos2[panelIndex(goal.x, goal.z)];
  return goal;
}

Candidate candidateAt(int actor, int x, int z) {
  Candidate candidate{};
  candidate.actor = actor;
  candidate.x = x;
  candidate.z = z;
  candidate.step = reachSearch.apos2[panelIndex(x, z)];
  // 0 is a valid unit number, so bytes left at zero would name unit 0 in each cell.
  std::ranges::fill(candidate.cellUnits, kNobody);
  return candidate;
}

Candidate moveCandidate(int actor, const Destination& goal) {
  Candidate move = candidateAt(actor, goal.x, goal.z);
  // An attack in reach with a forecast of 1 percent scores 3 * 1 + 100 = 103, so it still goes
  // ahead of a mere move.
  move.score = move.percents[0] = kMoveScore;
  const int steps = std::min<int>(TACchr.moveRange, reachSearch.apos[panelIndex(goal.x, goal.z)]);
  // The facing comes from the last waypoint before the goal on the path traced in TACchr. These
  // tests keep steps - 1 a valid index, and a warp has no such route.
  if (steps > 0 && steps <= kMaxPathLength && TACchr.pathLen > 0 && TACchr.moveKind != kMoveWarp) {
    const float angle = getR(goal.x - TACchr.pathX[steps - 1], goal.z - TACchr.pathZ[steps - 1]);
    move.facingCode = static_cast<std::int8_t>(angle / 90);
  }
  return move;
}

bool mayUseSkills(const CHARACTER& unit) {
  return !geoEffectCount(unit.geoNo, geo::kNoSkills) &&
         unit.status->conditions[kAilmentAmnesia] <= 0;
}

bool plansWeaponAttacks(const CHARACTER& unit, int skillCandidates) {
  if (cls::isStageSymbol(unit.status->classId)) return false;
  if (unit.aiMode == kAiRoamingCaster && planTables.charmg == kAnySkill) return false;
  // Without skill candidates, whether none was tried or none fitted, the weapon is what remains.
  // With some, both kinds compete by score, save for the two modes below and monsters that could
  // still be wielded.
  if (skillCandidates == 0) return true;
  return unit.aiMode != kAiSniper && unit.aiMode != kAiRoamingCaster && possibleWielders(unit) == 0;
}

bool isWorthAttacking(const CHARACTER& unit, int index) {
  const CHARACTER& other = Bchr[index];
  // TAChp is 0 for a unit without a status, so this test must come before status is read.
  if (&other == &unit || planTables.TAChp[index] <= 0 || !standsOnMap(other) || other.outOfPlay)
    return false;
  const int classId = other.status->classId;
  return AInpc[unit.side][other.side] && tst_alive(other.status) != kFallen &&
         !cls::isGeoSymbol(classId) && !cls::isStageSymbol(classId);
}

/// The search for the panels from which one unit can use its weapon.
class WeaponPlanner {
 public:
  WeaponPlanner(int actor, const Destination& goal)
      : actor_(actor), unit_(Bchr[actor]), goal_(goal), move_(effectiveMoveRange(unit_)) {}

  void proposeAttacksOn(int targetIndex, TACTICS& planner) {
    const CHARACTER& target = Bchr[targetIndex];
    const STATUS& status = *unit_.status;
    const bool straightOnly = status.weaponType == kWeaponGun || status.classId == cls::kSorrel ||
                              status.classId == cls::kBriony;
    for (int i = 1; i < offsetsWithin(status.reach); ++i) {
      const auto [dx, dz] = xyd[i];
      if (straightOnly && dx != 0 && dz != 0) continue;
      const int x = target.cellX + dx;
      const int z = target.cellZ + dz;
      if (!wouldWalkTo(x, z)) continue;
      const int distance = std::abs(dx) + std::abs(dz);
      if (!weaponBridges(distance, get_hyq(target.cellX, target.cellZ) - get_hyq(x, z))) continue;
      const int geoRow = geoRowAt(x, z);
      if (geoRow != 0 && geoForbidsStrike(geoRow, distance)) continue;

      Candidate attack = candidateAt(actor_, x, z);
      // The mask turns -1 into 3, which facingOfCode later reads as -90.
      attack.facingCode = getMU2(target.cellX, target.cellZ, x, z) & 3;
      attack.targets[attack.targetCount++] = targetIndex;
      attack.percents[0] = forecastPercent(target);
      attack.score = scoreByReach(attack.percents[0], attack.step <= move_);
      // A sniper gains 50 for each panel beyond the first, so standing 4 panels away adds 150.
      if (unit_.aiMode == kAiSniper) attack.score += 50 * (distance - 1);
      planner.propose(attack);
    }
  }

 private:
  bool wouldWalkTo(int x, int z) const {
    if (!isOnGrid(x, z)) return false;
    const int step = reachSearch.apos2[panelIndex(x, z)];
    if (step >= kPassableUnit) return false;
    if (step > move_ && unit_.aiMode != kAiActing && !seeksWielder(unit_)) return false;
    if (goal_.step == -1) return true;
    // With a slack of 1 and a goal 4 steps off, a stand must be 3 to 5 steps off and at most one
    // panel from the goal. A slack of 0 leaves the goal itself.
    const int slack = unit_.aiMode == kAiOntoGoal ? 0 : 1;
    return std::abs(goal_.step - step) <= slack && panelDistance(x, z, goal_.x, goal_.z) <= slack;
  }

  /// Some weapons draw a random number here, so no forecast may be reused.
  int forecastPercent(const CHARACTER& target) {
    forecast_.reset();
    forecast_.attackerCount = 1;
    get_backAT(&forecast_, &unit_, &target, 0, 0, 0);
    tst_attack(&forecast_, &unit_, &target);
    // Measured against current HP: 30 damage to 120 HP gives 25. The floor of 1 keeps a harmless
    // strike a candidate, while under kReverseDamage a negative value stays and drags the score
    // down.
    const std::int64_t percent = forecast_.amount[0] * 100 / target.status->hp;
    const int lowest = geoEffectCount(target.geoNo, geo::kReverseDamage) ? INT16_MIN : 1;
    return static_cast<int>(std::clamp<std::int64_t>(percent, lowest, kHighestPercent));
  }

  const int actor_;
  const CHARACTER& unit_;
  const Destination goal_;
  const int move_;
  RESULT forecast_{};
};

}  // namespace

int effectiveMoveRange(const CHARACTER& unit) {
  const bool stays = isOneOf(unit.aiMode, {kAiSentry, kAiFixedCaster, kAiFixed}) ||
                     unit.status->conditions[kAilmentParalysis] > 0;
  return stays ? 0 : moveRangeOnPanel(unit);
}

int possibleWielders(const CHARACTER& monster) {
  const auto& holders = sideCounts.NpcsWp[monster.side];
  if (monster.aiMode == kAiNewWeaponMonster) {
    return std::accumulate(std::begin(holders), std::end(holders), 0);
  }
  const bool matches =
      monster.aiMode == kAiWeaponMonster && monster.aiWeaponCat < kWeaponCategories;
  return matches ? holders[monster.aiWeaponCat] : 0;
}

void TAChp_reset() {
  planTables.BonusDeleteCnt = 0;
  for (int i = 0; i < kMaxUnits; ++i) {
    const CHARACTER& unit = Bchr[i];
    planTables.TAChp[i] = 0;
    if (tst_alive2(&unit) == kFallen || !unit.status) continue;
    const STATUS& status = *unit.status;
    // 5 of 1000 HP comes to 5 * 120 / 1000 = 0, which the clamp raises to 1 so that the living
    // unit remains a target. The product is 64 bits wide against overflow, and std::max rules out
    // a zero divisor.
    const std::int64_t share =
        std::int64_t{status.hp} * kHpScale / std::max(status.stats[kStatHp], 1);
    planTables.TAChp[i] = static_cast<std::int32_t>(std::clamp<std::int64_t>(share, 1, INT32_MAX));

    planTables.TACamd[i] = status.weaponTurns != 0;
    // Starts with all categories refused. The entry for the weapon in hand is cleared below,
    // unless the unit already wields a monster.
    std::ranges::fill(planTables.TACamdWp[i], 1);
    const ITEM& weapon = status.equipment[kWeaponSlot];
    if (!planTables.TACamd[i] && unit.visualKind == kVisualHumanoid && weapon.id != 0 &&
        weapon.category < kWeaponCategories) {
      planTables.TACamdWp[i][weapon.category] = 0;
    }
  }
}

bool TACTICS::propose(const Candidate& candidate) {
  if (count == kMaxCandidates) return false;
  candidates[count++] = candidate;
  return true;
}

int TACTICS::add(int n) {
  const CHARACTER& unit = Bchr[n];
  const STATUS& status = *unit.status;
  if (unit.aiMode == kAiPassive || unit.aiMode == kAiLeaving) return 0;
  if (status.conditions[kAilmentSleep] > 0 || status.classId == cls::kGeoSymbol) return 0;

  // Must precede skillDesire, which may replace it; otherwise the previous unit's restriction
  // would carry over.
  planTables.charmg = kAnySkill;
  int desire = skillDesire(unit);
  if (seeksWielder(unit)) desire = kAlways;

  const Destination goal = chooseDestination(unit);
  if (goal.step != -1) propose(moveCandidate(n, goal));

  // The draw comes before mayUseSkills, so a unit barred from skills uses up a random number all
  // the same, while a stage symbol draws none here.
  const bool triesSkills =
      cls::isStageSymbol(status.classId) || (desire > Frandom(101) && mayUseSkills(unit));
  const int skillCandidates = triesSkills ? use_magic(n, goal.x, goal.z) : 0;

  if (plansWeaponAttacks(unit, skillCandidates)) {
    WeaponPlanner weapon(n, goal);
    for (int target = 0; target < kMaxUnits; ++target) {
      if (isWorthAttacking(unit, target)) weapon.proposeAttacksOn(target, *this);
    }
  }
  return 1;
}

void TACTICS::make() { rankByScore(candidates, count, order); }

void TACTICS::sort_pos(std::uint16_t* list, int lo, int hi) const {
  // hi belongs to the range, hence the + 1 for the end pointer.
  if (lo >= hi) return;
  std::ranges::sort(list + lo, list + hi + 1, {}, [this](int i) { return placements[i].score; });
}

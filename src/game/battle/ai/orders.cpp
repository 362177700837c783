/*
 * Commits the planner's ranked candidates to units, and later turns those orders into queued
 * actions. commitBestPlan goes from the best candidate down until a unit that has not moved finds
 * a path, then copies targets, facing and aim into that unit's plan fields and lowers TAChp, which
 * further planning reads. queueOrders reads the plan fields back once walking is done. The flag
 * inReach ties the halves together: an ordinary unit without it gets no action.
 */
#include "game/battle/ai/orders.h"

#include <algorithm>
#include <span>

#include "game/battle/action/prefetch.h"
#include "game/battle/ai/attack_maps.h"
#include "game/battle/ai/planner.h"
#include "game/battle/battle_state.h"
#include "game/map/ground.h"
#include "game/map/map_area.h"
#include "game/rules/combat/modifiers.h"
#include "game/rules/unit/joining.h"
#include "game/rules/unit/skills.h"
#include "game/units/grid/geo_panels.h"
#include "game/units/grid/geometry.h"
#include "library/random.h"
#include "platform/log.h"
#include "records/ids/classes.h"
#include "records/ids/skills.h"

namespace {

/// The shapes below this one are the sizes of a spell.
constexpr int kSpellSizes = 10;
constexpr int kMostVolleys = 10;

// Compares with the end of the other units' paths, not with their cells, so a panel that a unit is
// about to leave is free and the one it is bound for is taken.
bool isTaken(const CHARACTER& walker, int x, int z) {
  if (!GetCube(kMainLayer, x, z)) return true;
  return std::ranges::any_of(Bchr, [&](const CHARACTER& other) {
    return &other != &walker && other.active && other.pathX[other.pathLen] == x &&
           other.pathZ[other.pathLen] == z && other.status &&
           !cls::isStageSymbol(other.status->classId);
  });
}

/// Leaves the unit with a path to the plan's panel, or as near to it as is free.
bool findPath(CHARACTER& unit, const Candidate& plan) {
  unit.pathLen = effectiveMoveRange(unit);
  // Must be settled before MoveTo cuts pathLen. A walking unit with a range of 4 and a panel 6
  // steps away goes 4 steps towards it with inReach at 0.
  unit.inReach = plan.step <= unit.pathLen;
  if (MoveTo(&unit, plan.x, plan.z) != 0) return false;
  for (; isTaken(unit, unit.pathX[unit.pathLen], unit.pathZ[unit.pathLen]); --unit.pathLen) {
    if (unit.pathLen <= 1) return false;
    unit.inReach = 0;
  }
  return true;
}

void reserveWielder(const CHARACTER& monster, int wielder, bool restricted) {
  planTables.TACamd[wielder] = 1;
  if (monster.aiWeaponCat < kWeaponCategories)
    planTables.TACamdWp[wielder][monster.aiWeaponCat] = 1;
  if (!restricted) Bchr[wielder].awaitsWeapon = 1;
}

/// Takes over the targets that the panel at the end of the path allows.
void takeTargets(CHARACTER& unit, int planNumber) {
  const Candidate& plan = tact.candidates[planNumber];
  const int x = unit.pathX[unit.pathLen];
  const int z = unit.pathZ[unit.pathLen];
  const int geoRow = geoRowAt(x, z);
  // Looked up anew because findPath may have stopped short of the planned panel, the one whose
  // restrictions the planner checked.
  const bool restricted =
      geoRow != 0 && (geoForbidsStrike(geoRow, 1) || geoForbidsStrike(geoRow, 2));
  const auto isShielded = [&](int target) {
    return restricted &&
           geoForbidsStrike(geoRow, panelDistance(x, z, Bchr[target].cellX, Bchr[target].cellZ));
  };

  unit.planTargetCount = 0;
  for (int i = 0; i < plan.targetCount; ++i) {
    const int target = plan.targets[i];
    if (isShielded(target)) continue;
    unit.planTargets[unit.planTargetCount++] = target;
    // With TAChp at 120 and a forecast of 80 percent, 40 comes off and 80 remains. At 0 or less
    // the planner stops choosing the unit as a target. Out of reach nothing is struck this turn,
    // so nothing is taken off.
    if (unit.inReach) planTables.TAChp[target] -= plan.percents[i] / 2;
    if (plan.skillId == skill::kBecomeWeapon) reserveWielder(unit, target, restricted);
  }
  for (int i = 0; i < kMaxPlanTargets; ++i) {
    // The cast turns kNobody, 255, into -1, so one sign test covers the empty cells.
    const auto onCell = static_cast<std::int8_t>(plan.cellUnits[i]);
    if (restricted && onCell < 0) {
      err_printf("TKBattle, case:3 tact.tar2[s][i]:%d, s:%d, i:%d\n", onCell, planNumber, i);
    }
    // Keeps the index, which stands for a cell of the area, while planTargets above is packed.
    unit.planTar2[i] = onCell >= 0 && isShielded(onCell) ? kNoUnit : onCell;
  }
}

void takeOrders(CHARACTER& unit, const Candidate& plan) {
  unit.moveState = kMoved;
  unit.pathStep = unit.pathLen > 0;
  unit.planSkill = plan.skillId;
  unit.planFacing = facingOfCode(plan.facingCode);
  unit.planRot = plan.facingCode;
  unit.planArea = unit.planSkillLv = plan.shape;
  unit.planX = plan.aimX;
  unit.planZ = plan.aimZ;
  unit.anmPrefetch = kNotRequested;
}

RESULT* queueActionOf(int index) {
  RESULT* action = queueAction();
  if (!action) return nullptr;
  action->actors[action->actorCount++] = index;
  if (Bchr[index].anmPrefetch) action->prefetch = kRequested;
  return action;
}

void aimAt(RESULT& action, int cellX, int cellZ) {
  action.aimX = middleOfCell(cellX);
  action.aimZ = middleOfCell(cellZ);
}

int timesToAct(const CHARACTER& unit) {
  const STATUS* status = unit.status;
  int times = 1 + geoEffectCount(unit.geoNo, geo::kExtraAttack);
  if (unit.carryIdx >= 0) return times;
  // The family is tested first so that other classes draw no random number, which would shift the
  // later draws. With a skill value of 30, draws from 0 to 29 succeed.
  if (cls::family(status->classId) == cls::kShadowstep &&
      Frandom(100) < tst_skill_val(status, skill::kLowHpActTwice)) {
    ++times;
  }
  const bool walked = unit.pathStep != 0;
  if (!walked && unit.planSkill == skill::kPlainAttack) {
    times += tst_skill_val(status, skill::kExtraAttackUnmoved);
  }
  return times;
}

void queuePlannedAction(int index) {
  RESULT* action = queueActionOf(index);
  if (!action) return;
  CHARACTER& unit = Bchr[index];
  action->targetCount = unit.planTargetCount;
  std::copy_n(unit.planTargets, unit.planTargetCount, action->target);
  std::ranges::copy(unit.planTar2, action->cellUnit);
  action->facing = unit.planFacing;
  action->skillId = unit.planSkill;
  aimAt(*action, unit.planX, unit.planZ);

  // Shapes 0 to 9 double as a size counted from 0: shape 3 is charged as size 4, shape 10 or above
  // as size 1.
  const bool sized = unit.planSkillLv < kSpellSizes;
  if (unit.planSkill != skill::kPlainAttack) {
    action->spCost = get_magicsp(unit.status, unit.planSkill, sized ? unit.planSkillLv + 1 : 1);
  }
  if (unit.planSkill == skill::kPlainAttack || !sized) unit.facing = unit.planFacing;
}

/// A charged blade follows its attack with a spell.
void queueAddedSpell(int index) {
  CHARACTER& unit = Bchr[index];
  if (unit.planSkill != skill::kPlainAttack || geoEffectCount(unit.geoNo, geo::kNoSkills)) return;
  int spells[kMaxSkills];
  int count = 0;
  if (get_AddMagicAtk(unit.status, &count, spells) <= 0 || count <= 0) return;
  const int spell = spells[Frandom(count)];
  const int cost = get_magicsp(unit.status, spell, 1);
  if (cost > unit.status->sp || unit.planTargetCount == 0) return;
  RESULT* action = queueActionOf(index);
  if (!action) return;

  const CHARACTER& target = Bchr[unit.planTargets[0]];
  action->target[action->targetCount++] = unit.planTargets[0];
  action->skillId = spell;
  action->spCost = cost;
  action->addedSkill = 1;
  unit.facing = action->facing = facingToward(target, unit);
  aimAt(*action, target.cellX, target.cellZ);
  // This overwrites the plan's aim, so the added spell has to be queued after the planned actions
  // have copied theirs.
  unit.planArea = unit.planRot = 0;
  unit.planX = target.cellX;
  unit.planZ = target.cellZ;
}

void queueVolleys(int index) {
  struct Volleys {
    int count;
    int interval;
  };
  constexpr Volleys kByObjectKind[] = {{5, 12}, {6, 12}, {3, 20}, {kMostVolleys, 20}};
  CHARACTER& unit = Bchr[index];
  if (unit.objectKind >= kObjectCannon && unit.objectKind <= kObjectSymbol) {
    // The table is indexed from kObjectCannon, so its rows must follow the order of the object
    // kinds up to kObjectSymbol.
    unit.shotCount = kByObjectKind[unit.objectKind - kObjectCannon].count;
    unit.shotInterval = kByObjectKind[unit.objectKind - kObjectCannon].interval;
  } else {
    unit.shotCount = std::min<int>(unit.shotCount, kMostVolleys);
  }
  queueActionOf(index);
}

}  // namespace

bool commitBestPlan() {
  tact.make();
  const CHARACTER* searched = nullptr;
  for (const int planNumber : std::span(tact.order, tact.count)) {
    const Candidate& plan = tact.candidates[planNumber];
    CHARACTER& unit = Bchr[plan.actor];
    if (unit.moveState != kNotMoved) continue;
    // MoveTo traces on the reach map, which must be that of the unit at hand. It is rebuilt when
    // the candidate's unit differs from the last one tried; successive candidates of one unit
    // share it.
    if (searched != &unit) AttackMap(&unit, kIgnorePassable);
    searched = &unit;

    if (findPath(unit, plan)) {
      takeTargets(unit, planNumber);
      takeOrders(unit, plan);
      return true;
    }
    // Otherwise it would act on the orders of an earlier turn.
    unit.inReach = unit.pathStep = 0;
    // A failed search may leave a half-traced path. Its end must be the unit's own cell again,
    // since isTaken reads it for the others.
    resetMVN(&unit);
  }
  return false;
}

void queueOrders(int side) {
  set_hxz();
  actionQueue = {};
  for (int index = 0; index < kMaxUnits; ++index) {
    CHARACTER& unit = Bchr[index];
    if (!standsOnMap(unit) || unit.side != side || unit.aiExcluded) continue;
    if (unit.objectKind != kObjectNone) {
      if (unit.aimedUnit >= 0) queueVolleys(index);
    } else if (unit.inReach) {
      unit.actState = kPartlyActed;
      for (int times = timesToAct(unit); times > 0; --times) queuePlannedAction(index);
      unit.planFromX = unit.cellX;
      unit.planFromZ = unit.cellZ;
      queueAddedSpell(index);
    }
  }
}

/*
 * Applies the end of a turn to a single unit: doom, timers, poison, panel healing or harm,
 * regeneration, fading conditions and the weight of a tower. The functions keep no state of their
 * own and work on the unit, its status record and, through the carry and holder indices, on its
 * neighbours in Bchr. The caller picks the order, which matters: doom comes first because a unit
 * it strikes needs no further steps, and clearTurnMarks comes after any warp because it records
 * the position. Several counters exist both in the unit and in its record and are lowered
 * together.
 */
#include "game/battle/stage/turn_effects.h"

#include <algorithm>

#include "game/battle/action/execution.h"
#include "game/battle/ai/attack_maps.h"
#include "game/battle/ai/planner.h"
#include "game/battle/scene/mode_steps.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/combat/modifiers.h"
#include "game/rules/combat/result.h"
#include "game/rules/unit/monster_forms.h"
#include "game/rules/world_camera.h"
#include "game/units/apply_result.h"
#include "game/units/effects/popups.h"
#include "game/units/grid/geo_panels.h"
#include "game/units/results/rewards.h"
#include "library/anim/play_manager_3d.h"
#include "records/ids/animations.h"
#include "records/ids/classes.h"
#include "records/ids/flags.h"
#include "records/ids/skills.h"

namespace {

constexpr float kStackStep = 14;
constexpr int kHoldingFrame = 20;
constexpr int kPanelPercent = 20;
constexpr int kSecondNumberDelay = 20;

// The product is formed in 64 bits, as 2,000,000,000 * 60 would overflow an int. The lower bound
// is -INT32_MAX rather than INT32_MIN so that a caller can negate the result, as applyHpPanel
// does. Fractions are dropped: 20 percent of 7 is 1.
int percentOf(int value, int percent) {
  return static_cast<int>(
      std::clamp<std::int64_t>(std::int64_t{value} * percent / 100, -INT32_MAX, INT32_MAX));
}

/// Closes the gap that a fallen unit leaves in its stack.
void mendStack(const CHARACTER& fallen) {
  // Either neighbour may be absent. Each one is linked past the fallen unit to the other, or set
  // to kNoUnit, while the fallen unit's own indices stay as they were.
  CHARACTER* holder = fallen.holderIdx >= 0 ? &Bchr[fallen.holderIdx] : nullptr;
  CHARACTER* load = fallen.carryIdx >= 0 ? &Bchr[fallen.carryIdx] : nullptr;
  if (holder) holder->carryIdx = load ? fallen.carryIdx : kNoUnit;
  if (load) load->holderIdx = holder ? fallen.holderIdx : kNoUnit;
  if (holder && load) {
    load->pos = holder->pos;
    // Smaller y is higher, so the load is set one step above its new holder.
    load->pos.y -= load->poseNo == action::kWarpOut ? kStackStep - 1 : kStackStep;
  } else if (holder) {
    holder->DefaultMv(0);
  } else if (load) {
    refreshOnPanel(*load);
  }
}

// A timer of 0 means that no change of mode is waiting. On the count from 1 to 0 the next mode
// takes over, and the next goal is copied only for the two modes that walk to one.
void runAiTimer(CHARACTER& unit) {
  if (unit.aiModeTimer <= 0 || --unit.aiModeTimer > 0) return;
  unit.aiMode = unit.aiModeNext;
  if (unit.aiMode != kAiTowardGoal && unit.aiMode != kAiOntoGoal) return;
  unit.aiGoalX = unit.aiNextGoalX;
  unit.aiGoalZ = unit.aiNextGoalZ;
}

// The unit's counter decides when the weapon is given up. The record's counter follows it down but
// stops at 1 until the release, which then goes through ResetMonsterWeapon_.
void runWeaponTimer(CHARACTER& unit) {
  STATUS& status = *unit.status;
  if (status.side != kSidePlayer || unit.weaponTurns == 0) return;
  if (--unit.weaponTurns > 0) {
    // At 0 the record would no longer count as wielding.
    if (status.weaponTurns > 1) --status.weaponTurns;
    return;
  }
  ResetMonsterWeapon_(&status);
  for (const int shown : {effect::kWeaponRelease, effect::kSmoke, effect::kSmoke}) {
    playEffectOver(unit, shown, 0, 120);
  }
  restartSequence(unit);
  refreshEquippedUnit(unit);
}

// Carrying outranks being carried: a unit in the middle of a tower takes the lifting pose, with
// its animation moved to the frame where the load is held up.
void takeRestingPose(CHARACTER& unit) {
  unit.poseNo = unit.holderIdx >= 0 ? kPoseCarried : kPoseIdle;
  if (unit.carryIdx < 0) return;
  unit.poseNo = kPoseLifting;
  unit.muki(&BWadm);
  if (unit.player) unit.player->SetFrame(kHoldingFrame);
}

/// Returns whether the panel heals.
bool applyHpPanel(CHARACTER& unit) {
  if (unit.geoSymbol || unit.holderIdx >= 0) return false;
  const auto count = [&](int effect) { return geoEffectCount(unit.geoNo, effect); };
  // Healing and harming symbols cancel out, and a reversal flips the sum at the end. With 500
  // maximum HP, two healing and one harming symbol give strength 1, so 20 percent or 100 HP.
  // Attack2 receives it as -100, since healing is negative damage.
  int strength = count(geo::kHeal) - count(geo::kHarm);
  if (unit.side == kSidePlayer) strength -= count(geo::kHarmPlayerSide);
  if (count(geo::kReverseDamage)) strength = -strength;
  const int healing = percentOf(unit.status->stats[kStatHp], kPanelPercent * strength);
  if (healing != 0) Attack2(nullptr, &unit, -healing, 1);
  return healing > 0;
}

/// Refills HP or SP by a passive skill. Returns whether it rose.
bool regenerate(CHARACTER& unit, int passive, Stat stat, DamageStyle style, int delay) {
  STATUS& status = *unit.status;
  const int percent = tst_skill_val(&status, passive, 0);
  if (percent <= 0 || tst_alive(&status) == kFallen) return false;
  std::int32_t& points = stat == kStatHp ? status.hp : status.sp;
  // The number shown is the skill's full gain, while the points rise by no more than is missing.
  // With 10 percent of 500 and 30 missing, 50 is shown and 30 added. A unit with full points shows
  // 0 and reports no rise. Any other gain is at least 1, even where the percentage rounds down to
  // nothing.
  const int missing = std::max(status.stats[stat] - points, 0);
  const int gain = missing > 0 ? std::max(percentOf(status.stats[stat], percent), 1) : 0;
  points += std::min(gain, missing);
  const float position[] = {unit.pos.x, unit.pos.y, unit.pos.z, 1};
  damage(style, gain, position, delay, &BWadm);
  return gain > 0;
}

// An ailment falls by the unit's resistance total, so 100 with a total of 30 becomes 70, and with
// a total of 0 it stays. Stat changes shrink to four fifths towards zero from either sign: 10 goes
// 8, 6, 4, 3, 2, 1, 0.
void wearOffConditions(STATUS& status) {
  for (int ailment = 0; ailment < kAilmentCount; ++ailment) {
    auto& turns = status.conditions[kAilmentPoison + ailment];
    turns = std::clamp(turns - status.habitTotals[kTotalAilmentResistance + ailment], 0, INT8_MAX);
  }
  for (int change = kConditionAtk; change < kConditionCharge; ++change) {
    status.conditions[change] = status.conditions[change] * 4 / 5;
  }
}

// Runs for the bottom unit of a tower alone, so the load is not charged again at each level. Loads
// weigh their maximum HP and the carrier loses half the sum: 300 and 500 cost it 400. The height
// limit ends the walk even if the carry links form a ring.
void bearStack(CHARACTER& carrier) {
  if (carrier.carryIdx < 0 || carrier.holderIdx >= 0) return;
  const bool alliesAreLight = f_get(flag::kShortTowerReach);
  std::int64_t weight = 0;
  int index = carrier.carryIdx;
  for (int height = 0; index >= 0 && height < kMaxUnits; ++height, index = Bchr[index].carryIdx) {
    CHARACTER& load = Bchr[index];
    if (!alliesAreLight || load.side != kSidePlayer) weight += load.status->stats[kStatHp];
    load.liftOrigin.x = carrier.pos.x;
    load.liftOrigin.z = carrier.pos.z;
  }
  if (weight == 0) return;

  CHARACTER& lowest = Bchr[carrier.carryIdx];
  const std::int64_t strain = std::max<std::int64_t>(weight / 2, 1);
  damageDirectly(carrier, strain, 0);
  if (carrier.status->hp <= strain) refreshOnPanel(lowest);
}

}  // namespace

// The panel's effects are fetched before the stats that build on them, and the HP bar is set last
// from the refreshed record.
void refreshOnPanel(CHARACTER& unit) {
  get_eef(&unit, 0);
  refreshUnitStats(unit);
  unit.set_RenderHp(unit.status->hp, 0);
}

bool meetsDoom(CHARACTER& unit) {
  if (unit.doomTurns == 0) return false;
  if (unit.status->doomTurns > 0) --unit.status->doomTurns;
  if (--unit.doomTurns > 0) return false;
  damageDirectly(unit, unit.status->hp, 1);
  if (tst_alive(unit.status) == kFallen) {
    unit.doomed = 1;
    mendStack(unit);
  }
  return true;
}

void runUnitTimers(CHARACTER& unit) {
  if (unit.side == kSidePlayer && unit.stateOverlay.player && unit.stateOverlay.sequence != 0) {
    unit.stateOverlay.sequence = 0;
    unit.end_obj_destroy();
  }
  runAiTimer(unit);
  if (comd.mapKind != kMapItemWorld) unit.send_job();
  runWeaponTimer(unit);
  takeRestingPose(unit);
}

// A fifth of maximum HP, halved when defending, plus 1 so that even a tiny unit is hurt: 500 HP
// gives 101, or 51 when defending. A carried unit is spared.
void sufferPoison(CHARACTER& unit) {
  if (unit.status->conditions[kAilmentPoison] <= 0 || unit.holderIdx >= 0) return;
  const int fifth = unit.status->stats[kStatHp] / 5;
  Attack2(nullptr, &unit, (unit.defending ? fifth / 2 : fifth) + 1, 0);
}

// Ten percent of the level per point of strength, at least 1: level 50 on strength 2 gains 10. The
// cap comes last, so a unit at the highest level gets 0, which differs from -1 because the caller
// still runs its level-up.
int levelsFromPanel(const CHARACTER& unit) {
  const int strength = geoEffectCount(unit.geoNo, geo::kEnemyLevelUp);
  if (strength == 0 || unit.side != kSideEnemy || unit.holderIdx >= 0) return -1;
  if (cls::isGeoSymbol(unit.status->classId)) return -1;
  const int level = unit.status->level;
  return std::min(std::max(strength * level / 10, 1), std::max(kMaxLevel - level, 0));
}

void applyLastingEffects(CHARACTER& unit) {
  // When the panel has just shown a healing number, the SP number waits 20 frames so that the two
  // do not cover each other.
  const int spDelay = applyHpPanel(unit) ? kSecondNumberDelay : 0;
  const int hpBefore = unit.status->hp;
  if (regenerate(unit, skill::kRegenerateHp, kStatHp, kDamageHeal, 0))
    unit.set_RenderHp(hpBefore, 60);
  regenerate(unit, skill::kRegenerateSp, kStatSp, kDamageSpGain, spDelay);
  wearOffConditions(*unit.status);
  bearStack(unit);
}

void clearTurnMarks(CHARACTER& unit) {
  unit.actState = kNotActed;
  unit.moveState = kNotMoved;
  unit.defending = unit.fromBase = unit.moveBonus = unit.awaitsWeapon = 0;
  unit.liftedMark = unit.caught = unit.throwLock = 0;
  unit.receiveCount = unit.receiveSave = 0;
  unit.inReach = unit.counterCount = 0;
  if (unit.restTurns > 0) --unit.restTurns;
  // Undoing a move next turn leads back to here, so a warp has to be finished before this line.
  unit.undoPos = unit.pos;
}

/*
 * Runs everything between the player's End Turn and the next player turn as a state machine, of
 * which TKBattle performs the current step once a frame. The player's queued actions, the geo
 * chain and the bonus come first. Then each side with units left plans, commits, sends off its
 * leavers, walks and acts, before startNextSide picks another or goes on to the turn's end. The
 * steps hand over by setting TKBmode, and PhaseWork carries what must outlast a frame. Planning
 * and committing alternate: each committed plan starts a new round for the units that still wait.
 */
#include "game/battle/ai/enemy_phase.h"

#include <algorithm>

#include "game/battle/action/execution.h"
#include "game/battle/action/gauges.h"
#include "game/battle/action/geo_chain.h"
#include "game/battle/action/movement.h"
#include "game/battle/action/prefetch.h"
#include "game/battle/ai/attack_maps.h"
#include "game/battle/ai/orders.h"
#include "game/battle/ai/planner.h"
#include "game/battle/battle_state.h"
#include "game/battle/scene/battle_mode.h"
#include "game/battle/scene/battle_scene.h"
#include "game/battle/scene/mode_steps.h"
#include "game/battle/stage/stage_clear.h"
#include "game/battle/stage/turn_end.h"
#include "game/battle/symbol/rule_windows.h"
#include "game/battle/symbol/send.h"
#include "game/battle/symbol/stage_rules.h"
#include "game/battle/symbol/symbol_turn.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/campaign/roster.h"
#include "game/rules/unit/joining.h"
#include "game/rules/unit/skills.h"
#include "game/rules/world_camera.h"
#include "game/units/apply_result.h"
#include "game/units/effects/popups.h"
#include "game/units/effects/starters.h"
#include "game/units/grid/map_cursor.h"
#include "game/units/scene_objects.h"
#include "library/pack/streaming_banks.h"
#include "records/ids/animations.h"
#include "records/ids/classes.h"
#include "records/ids/events.h"
#include "records/ids/flags.h"
#include "shell/draw/windows.h"
#include "shell/game_config.h"
#include "shell/text/program_text.h"
#include "texts/battle_actions.h"
#include "ui/widgets/widgets.h"

namespace {

/// The values of TKBmode.
enum Step {
  kPlayerActions = 0,
  kNextSide = 1,
  kPlan = 2,
  kCommit = 3,
  kSymbolTurn = 4,
  kQueueLeavers = 5,
  kNextLeaver = 6,
  kLeave = 7,
  kWalk = 8,
  kAct = 9,
  kGeoChain = 10,
  kPayBonus = 11,
  kTurnEnd = 100,
};

/// What follows the walk, one frame or more for each.
enum class Arrival { kRefreshStats, kLendSpells, kQueue };

constexpr int kCameraFrames = 10;
constexpr int kEnemyLeavesEvent = 3650001;
constexpr int kLeavingAnimationBank = 17;
constexpr int kResidentSparkle = 18;

/// What the phase keeps beside its step and side. Each field is begun anew where it starts.
struct PhaseWork {
  bool TKBact[kSideCount];  ///< The sides that have had their turn.
  int TKBstart;             ///< The next unit to plan.
  int TKBactNum;            ///< Not 0 when the side has anything to do.
  Arrival TKBactStep;
  int SendEventEnd;  ///< The leaving unit has reached the symbol.
};
PhaseWork phaseWork;

// The strict test, for units of the acting side that are able to act. livesOnOtherSide is wider:
// it takes all sides but the player's, and also units that cannot act just now.
bool canTakeOrders(const CHARACTER& unit) {
  return standsOnMap(unit) && unit.side == enemyPhase.TKBn && !unit.aiExcluded &&
         tst_alive(unit.status) == kAbleToAct;
}

bool livesOnOtherSide(const CHARACTER& unit) {
  return unit.side != kSidePlayer && tst_alive2(&unit) != kFallen;
}

// Called each frame until AutoBattle reports that the queue is finished. Marking the player's side
// as done keeps it from being given a turn in this phase.
void runPlayerActions() {
  std::ranges::fill(phaseWork.TKBact, false);
  phaseWork.TKBact[kSidePlayer] = true;
  if (!AutoBattle(0)) return;
  if (geoChainQueue.GEOchrs > 0) {
    geoChain.GEOchrn = geoChain.GEOmode = 0;
    enemyPhase.TKBmode = kGeoChain;
  } else {
    enemyPhase.TKBmode = kPayBonus;
  }
}

void drawGauges() {
  const int x = isJapanese() ? 356 : 331;
  RenderIGauge(x, 49, kWindowDepth);
  if (f_get(flag::kNoStageRules)) return;
  RenderDevilGauge(x, 61, kWindowDepth);
  if (stageSymbol.SymbolOn == kSymbolOfRules) SendRuleDisp(x, 73, kWindowDepth, 0);
}

void payBonus() {
  // The gauges are drawn only while the bonus is still being paid. The first frame on which
  // add_bonus returns true opens the enemy phase instead.
  if (!add_bonus()) return drawGauges();
  get_tks();
  // The banner is left out when the battle is already won, but the phase goes on regardless.
  if (!isVictoryRuleMet()) mes_call2(kBannerEnemyPhase, 0);
  sceneObjects.CSmode = kHideCursor | kHideUnitInfo;
  BWadm.zoom(kZoomMiddle, kCameraFrames);
  sceneObjects.Bcp.setview(0);
  f_on(flag::kEnemyPhase);
  enemyPhase.TKBmode = kNextSide;
}

/// Without a stage symbol there is nowhere to leave for.
void callOffLeaving() {
  for (CHARACTER& unit : Bchr) {
    if (!livesOnOtherSide(unit)) continue;
    if (unit.aiMode != kAiLeaving && unit.aiModeNext != kAiLeaving) continue;
    // The next mode is taken over early only if its timer is still running and it is neither
    // passive nor leaving. Otherwise the unit simply acts.
    const bool hasNext =
        unit.aiModeTimer > 0 && unit.aiModeNext != kAiPassive && unit.aiModeNext != kAiLeaving;
    unit.aiMode = hasNext ? unit.aiModeNext : int{kAiActing};
    unit.aiModeTimer = unit.aiModeNext = 0;
  }
}

void pointOutResidents() {
  for (const CHARACTER& unit : Bchr) {
    if (unit.side != kSideNeutral || !livesOnOtherSide(unit) || unit.status->habitSlot < 0)
      continue;
    // Up is the negative y direction, so subtracting 16 puts the sparkle above the unit.
    const float overHead[4] = {unit.pos.x, unit.pos.y - 16, unit.pos.z, 1};
    ef_call2D(anm::kMarkers, kResidentSparkle, 100, 100, 100, overHead, &BWadm, kEffect2dPlain);
  }
}

bool awaitsPlan(const CHARACTER& unit) {
  if (!canTakeOrders(unit) || unit.moveState != kNotMoved || unit.awaitsWeapon) return false;
  const int classId = unit.status->classId;
  if (cls::isTreasure(classId) || cls::isStageSymbol(classId)) return false;
  // A neutral unit is left out only when a stage symbol stands on the map and the volley rule is
  // in force. Either condition alone does not stop it.
  return stageSymbol.Symchr == kNoUnit || unit.side != kSideNeutral ||
         ruleTable.SunWeatherTable[0] != rule::kVolley;
}

// Handles one unit per call, which spreads the reach searches over several frames. TKBstart
// remembers where the next call goes on.
void planNextUnit() {
  for (int index = phaseWork.TKBstart; index < kMaxUnits; ++index) {
    CHARACTER& unit = Bchr[index];
    if (!awaitsPlan(unit)) continue;
    if (unit.objectKind != kObjectNone) {
      // Shooters and other objects get no plan, but they count as something to do, so that runWalk
      // waits for messages even if no unit has a plan.
      ++phaseWork.TKBactNum;
      continue;
    }
    // The maps keep only the latest search, so this unit's plans have to be added before the next
    // unit is searched.
    AttackMap(&unit, kUsePathEnds);
    phaseWork.TKBactNum += tact.add(index);
    phaseWork.TKBstart = index + 1;
    return;
  }
  // Back to the first unit, because commit may ask for another round of planning.
  phaseWork.TKBstart = 0;
  enemyPhase.TKBmode = kCommit;
}

void startNextSide() {
  get_tks();
  ETstep = 0;
  // Sides are tried from kSideRival downward, skipping those without units or already served. The
  // loop stops at kSidePlayer at the latest, which therefore means that no side is left.
  enemyPhase.TKBn = kSideRival;
  while (enemyPhase.TKBn > kSidePlayer &&
         (sideCounts.Npcs[enemyPhase.TKBn] <= 0 || phaseWork.TKBact[enemyPhase.TKBn]))
    --enemyPhase.TKBn;
  if (stageSymbol.Symchr == kNoUnit) callOffLeaving();
  if (enemyPhase.TKBn == kSidePlayer) {
    // No side acts from here on, and -1 matches none of them.
    enemyPhase.TKBn = -1;
    sceneObjects.CSmode = 0;
    enemyPhase.TKBmode = kTurnEnd;
    return;
  }

  phaseWork.TKBact[enemyPhase.TKBn] = true;
  armShooters(enemyPhase.TKBn);
  TAChp_reset();
  for (CHARACTER& unit : Bchr) {
    if (unit.active) resetMVN(&unit);
  }
  if (comd.mapKind == kMapItemWorld && enemyPhase.TKBn == kSideNeutral) pointOutResidents();
  phaseWork.TKBactNum = phaseWork.TKBstart = 0;
  tact.reset();
  enemyPhase.TKBmode = kPlan;
  // The first unit is planned in the same frame, after the counters and the old plans have been
  // cleared.
  planNextUnit();
}

void commit() {
  // One plan is committed at a time. The remaining plans are thrown away and made again, since the
  // committed move changes where that unit will stand. When nothing more can be committed, the
  // side moves on.
  if (commitBestPlan()) {
    tact.reset();
    enemyPhase.TKBmode = kPlan;
    return;
  }
  phaseWork.TKBactStep = Arrival::kRefreshStats;
  // Prepares the work that runWalk carries on with get_Statuss_div once the walking is over.
  get_Statuss_div_init();
  symbolTurn.SendTurnMode = 0;
  enemyPhase.TKBmode = kSymbolTurn;
}

void runSymbolTurn() {
  // Only kSideEnemy has a symbol turn; other sides pass straight through. SendTurn is not called
  // while MES_HIDE is set, and is called again each frame until it returns true.
  if (enemyPhase.TKBn != kSideEnemy || (!MES_HIDE && SendTurn()))
    enemyPhase.TKBmode = kQueueLeavers;
}

// The queue is borrowed for the leavers and emptied again by startNextLeaver before the side's
// real actions are queued.
void queueLeavers() {
  actionQueue = {};
  for (int index = 0; index < kMaxUnits; ++index) {
    const CHARACTER& unit = Bchr[index];
    if (!canTakeOrders(unit) || unit.objectKind != kObjectNone || unit.aiMode != kAiLeaving)
      continue;
    RESULT* action = queueAction();
    // The queue is full. Units not entered keep their leaving mode and stay on the map for now.
    if (!action) break;
    action->actors[action->actorCount++] = index;
    action->facing = 0;
    action->aimX = unit.pos.x;
    action->aimZ = unit.pos.z;
  }
  enemyPhase.TKBmode = actionQueue.actdats > 0 ? kNextLeaver : kWalk;
}

void startNextLeaver() {
  if (MES_HIDE) return;
  if (actionQueue.actdatn < actionQueue.actdats) {
    presentOrFinish(kEnemyLeavesEvent, &Bres[actionQueue.actdatn]);
    sending.SendEventStep = 0;
    phaseWork.SendEventEnd = 0;
    enemyPhase.TKBmode = kLeave;
  } else {
    actionQueue = {};
    BWadm.zoom(kZoomMiddle, kCameraFrames);
    enemyPhase.TKBmode = kWalk;
  }
}

void runLeaving() {
  RESULT& action = Bres[actionQueue.actdatn];
  CHARACTER& unit = Bchr[action.actors[0]];
  // The result is kept, so SendEventEnemy is not called again once it has finished while the
  // presentation is still running.
  if (!phaseWork.SendEventEnd) phaseWork.SendEventEnd = SendEventEnemy(action.actors[0]);
  // Both must be over, in whichever order they end: the event's presentation and the unit's way to
  // the symbol.
  if (action.done == 1 && phaseWork.SendEventEnd) {
    mes_call(kAutomatic, 64, kAutomatic, 2, 90, MjColr, GetInProgramText(text::kSentToSymbol),
             GetInProgramText(text::kFoesGrewBySend), 0);
    // Recorded before destroy, while the unit surely still has its status.
    unit.status->sentAway = 1;
    unit.destroy();
    action.reset();
    ++actionQueue.actdatn;
    stageSymbol.SymbolAtWait = 0;
    VolatileMem_ReleaseBank(kLeavingAnimationBank);
    enemyPhase.TKBmode = kNextLeaver;
  }
  B_FassOff();
}

/// Returns the last unit that is still on its way, or null.
const CHARACTER* walkUnits() {
  const CHARACTER* walker = nullptr;
  for (int index = 0; index < kMaxUnits; ++index) {
    CHARACTER& unit = Bchr[index];
    if (!livesOnOtherSide(unit) || unit.objectKind != kObjectNone || unit.holderIdx >= 0) continue;
    // A unit has arrived only when its move job is finished and no frames of the current step
    // remain.
    if (!move_job(index) || unit.moveFrames != 0) {
      walker = &unit;
    } else {
      unit.landsOnGround = 1;
      unit.poseNo = kPoseIdle;
    }
  }
  return walker;
}

void runWalk() {
  RunAutoLoad_Chars(enemyPhase.TKBn);
  // Open messages hold up the walk only if the side has something to do.
  if (phaseWork.TKBactNum != 0 && MES_HIDE) return;
  if (const CHARACTER* walker = walkUnits()) {
    sceneObjects.CameraMode = 0;
    sceneObjects.Bcp.moveto(walker->pos.x, walker->groundY, walker->pos.z, kCameraFrames);
    return;
  }
  // Reached only on frames without a walker. Refreshing the stats may take many frames, lending
  // the spells takes one, and the orders are queued last, so they are made with the new values.
  switch (phaseWork.TKBactStep) {
    case Arrival::kRefreshStats:
      if (get_Statuss_div()) phaseWork.TKBactStep = Arrival::kLendSpells;
      break;
    case Arrival::kLendSpells:
      learn_EGmagics(1);
      phaseWork.TKBactStep = Arrival::kQueue;
      break;
    case Arrival::kQueue:
      queueOrders(enemyPhase.TKBn);
      StopAutoLoad();
      combo.ATcombH = combo.ATcomb_n = combo.ATcombs = 0;
      enemyPhase.TKBmode = kAct;
      break;
  }
}

void runTurnEnd() {
  // EndTurn is called once a frame until it is finished. Only then are the camera settings
  // restored and the step put back to 0 for the next turn.
  if (!EndTurn()) return;
  if (battleMode.Amode == amode::kField) restoreFieldCamera();
  sceneObjects.MAPzoomT = kCameraFrames;
  cameraChange.TowerT = 0;
  cameraChange.CorrectType = 1;
  enemyPhase.TKBmode = kPlayerActions;
}

}  // namespace

void TKBattle() {
  switch (enemyPhase.TKBmode) {
    case kPlayerActions: runPlayerActions(); break;
    case kGeoChain:
      if (GEOjob()) enemyPhase.TKBmode = kPayBonus;
      break;
    case kPayBonus: payBonus(); break;
    case kNextSide: startNextSide(); break;
    case kPlan: planNextUnit(); break;
    case kCommit: commit(); break;
    case kSymbolTurn: runSymbolTurn(); break;
    case kQueueLeavers: queueLeavers(); break;
    case kNextLeaver: startNextLeaver(); break;
    case kLeave: runLeaving(); break;
    case kWalk: runWalk(); break;
    case kAct:
      // When the side's actions are done, control returns to the choice of a side, which closes
      // the loop over the sides.
      if (AutoBattle(1)) enemyPhase.TKBmode = kNextSide;
      break;
    case kTurnEnd: runTurnEnd(); break;
  }
}

bool isEnemyPlanning() {
  // The mode is tested as well, because TKBmode alone does not show that the enemy phase is
  // running.
  return battleMode.Amode == amode::kEnemyPhase &&
         (enemyPhase.TKBmode == kPlan || enemyPhase.TKBmode == kCommit);
}

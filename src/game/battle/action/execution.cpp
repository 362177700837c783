/*
 * Plays the queued actions one at a time, one frame per call, by dispatching on the current
 * entry's step. The step functions of action_steps.h do the work and move an action along; this
 * code picks the entry, ends the queue and offers small helpers that they share.
 */
#include "game/battle/action/execution.h"

#include <algorithm>

#include "game/battle/action/action_steps.h"
#include "game/battle/action/prefetch.h"
#include "game/battle/battle_state.h"
#include "game/battle/scene/mode_steps.h"
#include "game/rules/campaign/campaign.h"
#include "game/script/events.h"
#include "game/units/apply_result.h"
#include "game/units/effects/popups.h"
#include "game/units/scene_objects.h"
#include "platform/log.h"
#include "records/ids/events.h"

namespace {

constexpr int kMaxFeats = 9999;

void finishQueue() {
  if (stageScene.CCHmode == 1) {
    stageScene.CCHmode = 2;
    stageScene.CCHtime = kCarryDisplayFrames;
  }
  actionQueue.actdats = 0;
  ev_call(event::kActionPhaseEnd, nullptr);
  InitAutoLoad();
}

}  // namespace

int AutoBattle(int side) {
  if (sceneObjects.MAProtT != 0) return 0;
  if (actionQueue.actdatn >= actionQueue.actdats) {
    finishQueue();
    return 1;
  }
  // During the last action the mode is cleared again on each frame.
  if (actionQueue.actdatn + 1 == actionQueue.actdats) sceneObjects.ChrDefMode = 0;

  RESULT& action = Bres[actionQueue.actdatn];
  switch (action.step) {
    case kActionStart:
      if (!startAction(action, side)) {
        // A dropped action costs this one frame and shows no overlay; the next call takes the
        // following entry.
        ++actionQueue.actdatn;
        return 0;
      }
      break;
    case kActionShowing: settleAction(action); break;
    case kActionTower: runTowerAttack(action, side); break;
    case kActionTeam: runTeamAttack(action, side); break;
    case kActionVolleys: runVolleys(action); break;
    case kActionSymbolVolley: runSymbolVolley(action); break;
  }
  // The reference still names the entry taken above, even when settleAction has moved actdatn on.
  drawComboOverlay(action);
  return 0;
}

bool presentOrFinish(int eventId, RESULT* result) {
  if (ev_call(eventId, result) >= 0) return true;
  err_printf("Event %d did not start; its action goes unshown.\n", eventId);
  result->done = 1;
  return false;
}

// ATcomb_b stays, since the gauges may still have it to pay out.
void endCombo() {
  combo.ATcombH = combo.ATcombs = 0;
  combo.total = {};
}

void damageDirectly(CHARACTER& unit, std::int64_t amount, int force) {
  RESULT result{};
  result.reset();
  result.amount[0] = amount;
  // An amount of 0 is shown in the heal style, as a negative one is.
  showNumberOver(unit, amount > 0 ? kDamageHit : kDamageHeal, amount, 0);
  Attack(nullptr, &unit, &result, 0, force, 0);
}

bool usesShortScripts(int side) {
  return (side == kSidePlayer ? comd.shortPlayerActions : comd.shortEnemyActions) != 0;
}

int weaponScriptOffset(const CHARACTER& unit) {
  return 100 * std::max<int>(unit.status->weaponType, kWeaponFist);
}

// The sum is an int, so the cap applies before it is narrowed: 9999 stays 9999.
void countFeat(std::int16_t& count) { count = std::min(count + 1, kMaxFeats); }

/*
 * Plays the symbol's turn in the enemy phase and arms the shooting units. SendTurn does one frame
 * of the current step and returns 1 once the turn is over; symbolTurn holds the step and its clock
 * in between. A plain symbol opens its scene, may change a player's unit, and leaves. A rule
 * symbol first lifts the old rule, then chooses targets and goes through an opening, an event or a
 * volley as the rule in entry 0 demands. Most of its ways out pass through endRuleTurn, which
 * brings up the next rule.
 */
#include "game/battle/symbol/symbol_turn.h"

#include <algorithm>
#include <vector>

#include "game/battle/action/execution.h"
#include "game/battle/action/partners.h"
#include "game/battle/battle_state.h"
#include "game/battle/scene/mode_steps.h"
#include "game/battle/symbol/rule_events.h"
#include "game/battle/symbol/stage_rules.h"
#include "game/map/ground.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/unit/creation.h"
#include "game/rules/world_camera.h"
#include "game/script/events.h"
#include "game/units/grid/geo_panels.h"
#include "game/units/grid/geometry.h"
#include "game/units/grid/map_cursor.h"
#include "game/units/map_unit.h"
#include "game/units/scene_objects.h"
#include "library/legacy_pad.h"
#include "library/random.h"
#include "records/ids/classes.h"
#include "records/ids/events.h"
#include "records/ids/flags.h"

namespace {

enum Step {
  kStart,
  kOpening,
  kEvent,
  kAfterRule,
  kAfterDecree,
  kVolley,
  kLeaving = 100,
  kShortLeaving,
};

// A step returns 1 when the turn is over, so each ends with one of these two.

int goTo(Step step) {
  // The clock restarts with every step, so waited counts from the moment a step begins.
  symbolTurn.SendTurnMode = step;
  symbolTurn.SendTurnFrame = 0;
  return 0;
}

int endTurn(int cameraMode) {
  goTo(kStart);
  sceneObjects.CameraMode = cameraMode;
  return 1;
}

int endRuleTurn(int cameraMode) {
  // Rotation comes last, because the steps before it read the rule from entry 0.
  SendRuleRnew();
  return endTurn(cameraMode);
}

bool waited(int frames) {
  // Time advances only when this is called, so a test placed before it holds the clock back.
  symbolTurn.SendTurnFrame += g_pause_incframe;
  return symbolTurn.SendTurnFrame >= frames;
}

void showPoint(const WorldPos& point, int distance) {
  sceneObjects.CameraMode = kFollowNothing;
  BWadm.move(point.x, point.y, point.z, 15);
  BWadm.zoom(distance, 15);
}

RESULT& actionOf(const CHARACTER& actor, RESULT& result) {
  result.reset();
  result.actors[0] = actor.chrNo;
  result.actorCount = 1;
  result.facing = actor.shownFacing;
  result.aimX = actor.pos.x;
  result.aimZ = actor.pos.z;
  return result;
}

// If the script cannot be presented, kPresentationReady is set here; waitForOpening would
// otherwise never go on.
int open(const WorldPos& focus, int script) {
  showPoint(focus, kZoomFar);
  f_off(flag::kSymbolSceneDone);
  // The rule symbol's wait starts when the script says so.
  if (!presentOrFinish(script, &actionOf(Bchr[stageSymbol.Symchr], Bres2[0])))
    f_on(flag::kPresentationReady);
  return goTo(kOpening);
}

int leave() {
  SendTurnEnd();
  return goTo(kLeaving);
}

int changeRandomPerson() {
  std::vector<const CHARACTER*> people;
  for (const CHARACTER& unit : Bchr) {
    if (unit.active && unit.side == kSidePlayer && !getChrType(unit.status) &&
        !unit.status->monsterForm) {
      people.push_back(&unit);
    }
  }
  // The empty list is handled before the draw, as there would be nobody to index.
  if (people.empty()) return leave();
  const CHARACTER& victim = *people[Frandom(people.size())];
  showPoint(victim.pos, 800);
  presentOrFinish(event::kSymbolChangesUnit, &actionOf(victim, Bres2[1]));
  return goTo(kEvent);
}

int runPlainSymbol() {
  switch (symbolTurn.SendTurnMode) {
    case kStart: {
      if (stageSymbol.Symchr == kNoUnit) return endTurn(kFollowCursor);
      const WorldPos& at = Bchr[stageSymbol.Symchr].pos;
      return open({at.x, at.y - 30, at.z}, event::kSymbolTurn);
    }
    case kOpening:
      if (!waited(120)) return 0;
      f_on(flag::kSymbolSceneDone);
      return stageSymbol.SymbolOn == kSymbolOfChange ? changeRandomPerson() : leave();
    // Entry 1 holds the change of the unit, and entry 0 the symbol's own opening.
    case kEvent: return Bres2[1].done == 1 ? endTurn(kFollowCursor) : 0;
    default: return waited(40) ? endTurn(kFollowCursor) : 0;
  }
}

int startVolley(CHARACTER& symbol) {
  RESULT* volley = queueAction();
  // Without a free action the volley is lost, but the table still moves on.
  if (!volley) return endRuleTurn(kFollowCursor);
  volley->actors[0] = stageSymbol.Symchr;
  volley->actorCount = 1;
  actionQueue.actdatn = 0;

  symbol.objectKind = kObjectSymbol;
  symbol.shotCount = 10;
  symbol.shotInterval = 20;
  symbol.turretPitch = symbol.turretTargetPitch = -90;
  // The effect id carries the power: 83 - 81 gives 2.
  stageSymbol.SymbolShot = rule::effectOf(0).id - rule::kFirstVolley;
  // The main target goes to the front: a with the list b, c becomes a, b, c. The copy runs
  // backwards because source and destination overlap, and the array needs one free place.
  std::copy_backward(symbolTurn.SendTarget2, symbolTurn.SendTarget2 + symbolTurn.SendTarget2s,
                     symbolTurn.SendTarget2 + symbolTurn.SendTarget2s + 1);
  symbolTurn.SendTarget2[0] = symbolTurn.SendTarget;
  ++symbolTurn.SendTarget2s;
  rotmah2(&symbol);
  return goTo(kVolley);
}

int startRule() {
  symbolTurn.SendTarget = kNoUnit;
  symbolTurn.SendTarget2s = 0;
  // The old effects are lifted before any way out below, so they end even when no new rule is
  // applied.
  SendRuleEfInit();
  // Without a symbol or rules there is nothing to rotate, so this way out skips endRuleTurn.
  if (stageSymbol.Symchr == kNoUnit || ruleTable.SunWeatherTables == 0)
    return endTurn(kFollowCursor);
  CHARACTER& symbol = Bchr[stageSymbol.Symchr];
  // A volley leaves the symbol armed as kObjectSymbol; this disarms it.
  symbol.objectKind = kObjectNone;

  const int kind = ruleTable.SunWeatherTable[0];
  // A waiting symbol, a calm turn and a rule without targets each use up their entry.
  if (stageSymbol.SymbolAtWait || kind == rule::kCalm || !chooseRuleTargets()) {
    return endRuleTurn(kFollowCursor);
  }
  if (kind == rule::kVolley && symbolTurn.SendTarget != kNoUnit) return startVolley(symbol);
  // Only strikes and changes have an opening. The other kinds, including a volley without a main
  // target, go straight to the event.
  if (kind != rule::kStrike && kind != rule::kChange) return goTo(kEvent);
  return open(
      {kMapMiddleUnits, get_hy(kMapMiddleUnits, kMapMiddleUnits, kAnyLayer), kMapMiddleUnits},
      event::kRuleSymbolTurn);
}

int waitForOpening() {
  // The 90 frames start when the script has raised the flag, since waited is not called before.
  if (!f_get(flag::kPresentationReady) || !waited(90)) return 0;
  f_on(flag::kSymbolSceneDone);
  return symbolTurn.SendTarget == kNoUnit ? leave() : goTo(kEvent);
}

int startRuleEvent() {
  RESULT& result = actionOf(Bchr[stageSymbol.Symchr], Bres2[1]);
  const int script = prepareRuleEvent(result);
  // Script 0 means that there is nothing to play, yet the rule counts as used.
  if (script == 0) return endRuleTurn(kFollowCursor);
  if (ev_call(script, &result) < 0) presentOrFinish(event::kFallbackAction, &result);
  return goTo(ruleTable.SunWeatherTable[0] == rule::kDecree ? kAfterDecree : kAfterRule);
}

int finishRuleEvent() {
  if (Bres2[1].done != 1) return 0;
  // The outcome is applied before endRuleTurn, while entry 0 is still the rule that was played.
  applyRuleEvent(Bres2[1]);
  set_GeoCol();
  return endRuleTurn(kFollowNothing);
}

int runRuleSymbol() {
  switch (symbolTurn.SendTurnMode) {
    case kStart: return startRule();
    case kOpening: return waitForOpening();
    case kEvent: return startRuleEvent();
    case kAfterRule:
    case kAfterDecree: return finishRuleEvent();
    case kVolley: return AutoBattle(kSideEnemy) == 1 ? endRuleTurn(kFollowNothing) : 0;
    case kShortLeaving: return waited(20) ? endTurn(kFollowCursor) : 0;
    default: return waited(40) ? endRuleTurn(kFollowCursor) : 0;
  }
}

// A shooter is an ordinary unit again after each series of volleys, so it is armed turn by turn.

void armCannon(CHARACTER& cannon) {
  // The cannon classes and their object kinds have to stay in the same order: the class two after
  // cls::kCannon becomes kObjectCannon + 2.
  cannon.objectKind = kObjectCannon + cannon.status->classId - cls::kCannon;
  aimAtParty(cannon);
  // A shot starts on the ground, so one that is aimed down would end in the cannon's own cell.
  cannon.turretTargetPitch = std::max(cannon.turretTargetPitch, 0.0f);
}

/// While the symbol is armed, any shot leaves its victim 1 HP and the next one kills. So it only
/// arms itself for a unit straight below.
void armSymbol(CHARACTER& symbol) {
  aimAtParty(symbol);
  const bool overhead =
      symbol.aimedUnit != kNoUnit && cellDistance(symbol, Bchr[symbol.aimedUnit]) == 0;
  symbol.objectKind = overhead ? kObjectSymbol : kObjectNone;
}

}  // namespace

void armShooters(int side) {
  // On other stages turrets are not armed here either.
  if (stageSymbol.SymbolOn != kSymbolOfShots) return;
  for (CHARACTER& unit : Bchr) {
    if (tst_alive2(&unit) == kFallen || unit.side != side || unit.outOfPlay) continue;
    if (unit.chrNo == stageSymbol.Symchr) armSymbol(unit);
    if (cls::isTurret(unit.status->classId)) armCannon(unit);
  }
}

int SendTurn() {
  switch (stageSymbol.SymbolOn) {
    case kSymbolUnseen:
    case kSymbolOfChange: return runPlainSymbol();
    case kSymbolOfRules: return runRuleSymbol();
    // A symbol of shots has no turn of its own here; armShooters prepares it instead.
    default: return endTurn(kFollowCursor);
  }
}

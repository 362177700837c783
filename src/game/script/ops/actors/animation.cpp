// Actors' actions, sequences, frames and speed, and waiting for their animations.
#include "game/script/ops/actors/animation.h"

#include <cstdlib>
#include <optional>

#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/combat/result.h"
#include "game/rules/tables.h"
#include "game/rules/world_camera.h"
#include "game/script/ops/actors/selection.h"
#include "game/script/ops/handlers.h"
#include "game/script/services.h"
#include "game/units/map_unit.h"
#include "game/units/scene_objects.h"
#include "library/anim/play_manager_3d.h"
#include "records/ids/animations.h"
#include "records/ids/classes.h"
#include "records/ids/flags.h"

namespace {

/// A sequence is ten times its action, plus a digit for the view.
constexpr int kViewsPerAction = 10;
constexpr int kAnyControlKey = 100;
/// As the actor of "animate".
constexpr int kEverybody = 10'000;
// The pose that braceUnit takes when the operation's mode is not zero.
constexpr int kActionGuard = 111;
constexpr int kCarryingFrame = 20;

void restartSequence(const AO& object, bool keepFrame = false) {
  if (object.player) object.player->SetSeq(object.wantedSequence, keepFrame, 0);
}

/// Marks the sequence as shown, so that the next draw does not restart it.
void holdFrame(AO& object, int frame) {
  // Without a player no frame can be set, so shownSequence keeps its value too.
  if (!object.player) return;
  object.player->SetFrame(frame);
  object.shownSequence = object.wantedSequence;
}

// The pose and the facing mode must be set before muki, which works out the view from them and the
// camera. Nothing is played yet: the callers restart the sequence afterwards.
void chooseView(AO& object, int action) {
  object.poseNo = static_cast<std::int16_t>(action);
  object.facingMode = kFacingFourWay;
  object.muki(&BWadm);
}

// The first codes index kAngles and turn relative to the event: with an event facing of 90, code 1
// gives 180. The sum is not wrapped, so 180 and code 2 give 360. The kAsModel code has no effect
// when the operation names all targets, and other codes leave the facing alone.
void turnByDirection(AO& object, const Instruction& op) {
  constexpr int kAngles[] = {0, 90, 180, -90};
  const int code = op["direction"];
  if (code <= direction::kQuarterTurnBack) {
    object.facing = static_cast<std::int16_t>(op.event.facing + kAngles[code]);
  } else if (code == direction::kAsModel && !namesAllTargets(op)) {
    object.facing = object.modelFacing;
  }
}

// The turn comes first because playAction picks the view, which has to fit the new facing.
void act(AO& object, const Instruction& op) {
  turnByDirection(object, op);
  playAction(object, op["action"]);
}

void actIfAble(AO& object, const Instruction& op) {
  if (tst_alive(object.status) == kAbleToAct) act(object, op);
}

void actOn(AO& object, const Instruction& op) {
  turnByDirection(object, op);
  chooseView(object, op["action"]);
  // Asks to keep the frame when the new action and view give the sequence already shown, where
  // playAction would start it over.
  restartSequence(object, object.wantedSequence == object.shownSequence);
}

// A monster form takes precedence: a unit in one does not count as wearing its partner's look.
bool wearsPartnersLook(const STATUS* unit) {
  return unit && unit->monsterForm == 0 && unit->hasSecondPartner;
}

/// Finds the table row for the look that the acting unit has taken on; null for its own look.
using ActionFinder = const ActionRow* (*)(const STATUS& performer, const RESULT* result);

const ActionRow* partnerActions(const STATUS& performer, const RESULT*) {
  if (!wearsPartnersLook(&performer)) return nullptr;
  const auto records =
      performer.side ? std::span<STATUS>(tk_status) : std::span<STATUS>(comd.roster);
  // A negative slot becomes a huge unsigned number here, so the one comparison below rejects it as
  // well as a slot past the end.
  const auto slot = static_cast<std::size_t>(performer.secondPartnerSlot);
  return slot < records.size() ? HUMANACTIONgetAD(records[slot].anime) : nullptr;
}

const ActionRow* monsterActions(const STATUS& performer, const RESULT* result) {
  if (!sCheckMonsterChangeAnime(result, performer.monsterForm)) return nullptr;
  // With the flag set, the row is that of the unit's class instead of its monster form.
  const bool forced = f_get(flag::kForceMonsterAnimation);
  return MONACTIONgetAD(forced ? performer.classId : performer.monsterForm);
}

struct TableAction {
  int action;
  int startFrame;
};

// Gives nothing when the performer has no status, wears no such look, or the entry lies beyond the
// table. The callers then use the action or sequence in the operation itself.
std::optional<TableAction> tableAction(ActionFinder find, const CHARACTER& performer,
                                       const Instruction& op) {
  const ActionRow* row = performer.status ? find(*performer.status, op.event.result) : nullptr;
  const int entry = op["entry"];
  if (!row || entry >= kClassActionCount) return std::nullopt;
  return TableAction{row->sequences[entry], row->startFrames[entry]};
}

// The look comes from the acting unit, while the animation plays on the operation's actor, which
// may be another. Without an acting unit nothing happens, not even the turn.
template <ActionFinder find>
void actByTable(AO& object, const Instruction& op) {
  const CHARACTER* performer = get_Bchar(actor::kActing, &op.event);
  if (!performer) return;
  const auto found = tableAction(find, *performer, op);
  turnByDirection(object, op);
  playAction(object, found ? found->action : op["action"]);
  // Has to follow playAction, which restarts the sequence and would lose the start frame.
  if (found && object.player) object.player->SetFrame(found->startFrame);
}

template <ActionFinder find>
void playByTable(AO& object, const Instruction& op) {
  const CHARACTER* performer = get_Bchar(actor::kActing, &op.event);
  if (!performer) return;
  const auto found = tableAction(find, *performer, op);
  int sequence = op["sequence"];
  if (found) {
    // Takes the action from the table but the view digit and the sign from the operation: action
    // 12 with sequence -37 gives 127 and then -127.
    const int unmirrored = found->action * kViewsPerAction + std::abs(sequence) % kViewsPerAction;
    sequence = sequence < 0 ? -unmirrored : unmirrored;
  }
  object.facingMode = kFacingFixed;
  object.wantedSequence = static_cast<std::int16_t>(sequence);
  restartSequence(object);
  if (found && object.player) object.player->SetFrame(found->startFrame);
}

void play(AO& object, const Instruction& op) {
  object.facingMode = kFacingFixed;
  object.wantedSequence = static_cast<std::int16_t>(op["sequence"]);
  // Drops the view digit: sequence 253 belongs to action 25.
  object.poseNo = static_cast<std::int16_t>(op["sequence"] / kViewsPerAction);
  object.cachedPose = static_cast<std::uint16_t>(object.poseNo);
  object.facingSector = object.cachedSector = -1;
  restartSequence(object);
}

void setFrame(AO& object, const Instruction& op) { holdFrame(object, op["frame"]); }

void setFrameByPartner(AO& object, const Instruction& op) {
  holdFrame(object, wearsPartnersLook(object.status) ? op["partner_frame"] : op["frame"]);
}

void skipFrames(AO& object, const Instruction& op) {
  if (!object.player) return;
  if (Anm::clsPlayTask* task = object.player->task) {
    task->KillAnimation(nullptr);
    task->RemakeThread();
    // Added in 64 bits so that the sum cannot overflow before it is narrowed. The task's frame is
    // read only after its thread has been remade.
    const std::int64_t time = std::int64_t{Anm::toTime(op["frames"])} + task->frame;
    task->SetFrameDirect(static_cast<std::int32_t>(time));
  }
  object.shownSequence = object.wantedSequence;
}

// An actor that is missing or has no player ends the wait, so the script cannot hang on it.
Flow waitSkipPoint(Instruction& op) {
  const AO* object = op.actor();
  return waitWhile(object && object->player && object->player->Skip() == 0);
}

Flow waitControlKey(Instruction& op) {
  const AO* object = op.actor();
  if (!object || !object->player) return Flow::kContinue;
  const Anm::clsPlayTask* task = object->player->task;
  const bool atKey = task && task->controlKey && task->controlKey->control >= va1::kLoopBack;
  // Ends only when the operation asks for kAnyControlKey and the task is at a control key of
  // kLoopBack or higher.
  return waitWhile(op["key"] != kAnyControlKey || !atKey);
}

Flow animate(Instruction& op) {
  // The value doubles as the speed, 0 to freeze and 1 to run, so larger ones are ignored.
  if (op["on"] > 1) return Flow::kContinue;
  const float speed = op.number("on");
  const int who = op["actor"];
  if (who < kEverybody) {
    for (AO* object : namedActors(op)) object->playspeed(speed);
    return Flow::kContinue;
  }
  for (CHARACTER& unit : Bchr) unit.playspeed(speed);
  for (AO& object : sceneObjects.Dchr) object.playspeed(speed);
  // The excess over kEverybody names an actor that gets the opposite speed: 10003 with "on" at 0
  // freezes everything but actor 3. This comes after the loops because they set that actor too.
  // Exactly 10000 excepts nobody, so actor 0 cannot be the exception.
  AO* exception = who > kEverybody ? get_Achar(who - kEverybody, &op.event) : nullptr;
  if (exception) exception->playspeed(1 - speed);
  return Flow::kContinue;
}

void setSpeed(AO& object, const Instruction& op) { object.playspeed(op.number("percent") / 100); }

Flow stand(Instruction& op) {
  auto units = op["actor"] == kEveryUnit ? activeMapUnits()
               : namesAllTargets(op)     ? targetUnits(op.event)
                                         : std::vector{op.unit()};
  for (CHARACTER* unit : units) {
    // The single unit may be null, when the operand names no map unit.
    if (unit && unit->active) unit->DefaultMv(sceneObjects.ChrDefMode);
  }
  return Flow::kContinue;
}

void braceUnit(CHARACTER& unit, const Instruction& op) {
  const int atRest = unit.carryIdx < 0 ? action::kIdle : action::kCarry;
  // A defending humanoid only gets a new facing and pose number here; its sequence is not
  // restarted.
  if (unit.visualKind == kVisualHumanoid && unit.defending) {
    turnByDirection(unit, op);
    unit.poseNo = static_cast<std::int16_t>(atRest);
    return;
  }
  if (!unit.status) return;
  const ITEM& weapon = unit.status->equipment[kWeaponSlot];
  const bool holdsSpear = weapon.id != 0 && weapon.category == kWeaponSpear;
  if (!holdsSpear && unit.status->classId != cls::kUsurper) return;
  // A nonzero mode gives the guard pose to spear holders and the usurper alike. In mode 0 a spear
  // holder takes its resting pose, which depends on whether it carries a unit, and a usurper
  // without a spear stands idle.
  const int pose = op["mode"] ? kActionGuard : holdsSpear ? atRest : action::kIdle;
  turnByDirection(unit, op);
  playAction(unit, pose);
  // Must follow playAction, whose restart would undo the held frame.
  if (pose == action::kCarry) holdFrame(unit, kCarryingFrame);
}

Flow brace(Instruction& op) {
  if (!namesAllTargets(op)) return Flow::kContinue;
  const auto targets = targetsOf(op.event);
  for (std::size_t entry = 0; entry < targets.size(); ++entry) {
    CHARACTER* unit = get_Achar2(targets[entry]);
    // The entry indexes both the targets and the killed marks, so the two lists must stay in step.
    // Reading the result needs no null test, since targetsOf is empty without one.
    if (unit && !op.event.result->killed[entry]) braceUnit(*unit, op);
  }
  return Flow::kContinue;
}

void show(AO& object, const Instruction& op) { object.setview2(op["on"] != 0); }

// Both cached values are reset with the mode, so that a view chosen under the old mode does not
// pass for current.
void setFacingMode(AO& object, const Instruction& op) {
  object.facingMode = static_cast<std::int8_t>(op["mode"]);
  object.cachedSector = -1;
  object.cachedPose = static_cast<std::uint16_t>(-1);
}

// Variants of an operation share one function, so a change to act also reaches "act_short" and
// "act_scene". Functions that take an object are wrapped to find their actors; those that return a
// Flow find their own.
constexpr Handler kHandlers[] = {
    {"act", onActors<act>},
    {"act_short", onActors<act>},
    {"act_scene", onActor<act>},
    {"act_if_able", onActors<actIfAble>},
    {"act_on", onActors<actOn>},
    {"act_as_partner", onActor<actByTable<partnerActions>>},
    {"act_as_monster", onActor<actByTable<monsterActions>>},
    {"play", onActor<play>},
    {"play_short", onActor<play>},
    {"play_scene", onActor<play>},
    {"play_as_partner", onActor<playByTable<partnerActions>>},
    {"play_as_monster", onActor<playByTable<monsterActions>>},
    {"set_frame", onActors<setFrame>},
    {"set_frame_short", onActors<setFrame>},
    {"set_frame_scene", onActor<setFrame>},
    {"set_frame_by_partner", onActors<setFrameByPartner>},
    {"skip_frames", onActors<skipFrames>},
    {"wait_skip_point", waitSkipPoint},
    {"wait_control_key", waitControlKey},
    {"animate", animate},
    {"set_speed", onActors<setSpeed>},
    {"stand", stand},
    {"brace", brace},
    {"show_actor", onActors<show>},
    {"set_facing_mode", onActor<setFacingMode>},
};

}  // namespace

// The view is settled first because the restart plays wantedSequence.
void showFacingCamera(AO& object) {
  object.muki(&BWadm);
  restartSequence(object);
}

// Starts over even if the action is already showing. Without a player only the pose and view
// change.
void playAction(AO& object, int action) {
  chooseView(object, action);
  restartSequence(object);
}

Handlers actorAnimationHandlers() { return kHandlers; }

/*
 * Follows a thrown unit frame by frame until it has stopped rising and its move frames have run
 * out, then settles it. On the base panel its stack is split into the player's units, which go
 * back, and the rest, which may be captured. Elsewhere it may fuse, join a stack, be passed along,
 * explode or enter a gate. In-flight links are cleared first, so that these steps walk real
 * stacks.
 */
#include "game/battle/lift/lift_modes.h"

#include <algorithm>
#include <span>
#include <utility>

#include "game/battle/action/movement.h"
#include "game/battle/action/prefetch.h"
#include "game/battle/ai/attack_maps.h"
#include "game/battle/battle_state.h"
#include "game/battle/lift/stacks.h"
#include "game/battle/lift/throw_path.h"
#include "game/battle/menu/base_panel.h"
#include "game/battle/scene/battle_mode.h"
#include "game/battle/scene/command_state.h"
#include "game/battle/scene/mode_steps.h"
#include "game/battle/stage/gates.h"
#include "game/map/ground.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/progress.h"
#include "game/rules/combat/modifiers.h"
#include "game/rules/id_range.h"
#include "game/rules/scratch.h"
#include "game/rules/unit/joining.h"
#include "game/rules/unit/skills.h"
#include "game/rules/world_camera.h"
#include "game/units/apply_result.h"
#include "game/units/effects/starters.h"
#include "game/units/fusion.h"
#include "game/units/grid/geometry.h"
#include "game/units/map_unit.h"
#include "game/units/objects/sprite_player.h"
#include "game/units/scene_objects.h"
#include "game/units/shots.h"
#include "game/units/sound.h"
#include "records/ids/animations.h"
#include "records/ids/sounds.h"
#include "records/ids/stages.h"

namespace {

constexpr int kBlastShot = 10;
constexpr int kRecoveryFrames = 10;
/// The pose time of a unit that shows its level-up.
constexpr int kLevelUpFrames = 90;
constexpr IdRange kServantCatchStages{stage::kPuffcapCatchFirst, stage::kPuffcapCatchLast};

bool isOnGate(const CHARACTER& unit) {
  return (comd.gatePresent && standsOn(unit, comd.gatePos)) ||
         (comd.gate2Present && standsOn(unit, comd.gate2Pos)) ||
         (comd.gate3Present && standsOn(unit, comd.gate3Pos)) ||
         (comd.gate4Present && standsOn(unit, comd.gate4Pos));
}

void refreshWhereItStands(CHARACTER& unit) {
  if (!unit.active) return;
  get_eef(&unit, 0);
  get_Statuss2(&unit, 0);
  learn_EGmagics2(&unit);
}

void touchDown(CHARACTER& thrown) {
  thrown.set_panelpos();
  thrown.groundY = get_hy(thrown.pos.x, thrown.pos.z, kAnyLayer);
  if (thrown.side == kSidePlayer) {
    // Runs at each touchdown, so a player unit that one catcher passes along adds 2; the count
    // stops at 99.
    stageStatistics.StageThrows = std::min(stageStatistics.StageThrows + 1, 99);
    stageStatistics.StageLastHeight = std::abs(get_hyq(thrown.cellX, thrown.cellZ));
  }
  thrown.liftedMark = thrown.caught = 0;
  thrown.landsOnGround = 1;
  thrown.gravity = kStandardGravity;
  BWadm.setvib(4, 15);
}

void raiseDust(const CHARACTER& unit) {
  const float position[] = {unit.pos.x, unit.pos.y, unit.pos.z, 1};
  ef_call(effect::kDust, position, kNoRotation, kFullColour, 0, kFullScale, 100, -550, 0, 60);
  SEplay(se::kThrownLanding);
}

/// The survivor takes the other unit's place, in a stack too.
void fuse(CHARACTER& thrown, CHARACTER& other) {
  if (!fusionDue.fus_on || fusionDue.fus_id[0] != thrown.chrNo ||
      fusionDue.fus_id[1] != other.chrNo) {
    // The flight was aimed at somebody else, so fus_st is not yet theirs.
    prepareFusion(thrown, other);
    // Runs the preparation to its end within this frame, where runThrowFlight makes one call a
    // frame while the unit flies.
    while (!fus_chsr_st(&thrown, &other, &fusionDue.fus_st, fusionDue.fus_lv)) {
    }
  }
  // Takes the other unit out of its stack before the fusion but remembers both links. If it stood
  // on unit 3 and held unit 9, the survivor ends up held by 3 and holding 9, and both point back
  // to it.
  const int holder = std::exchange(other.holderIdx, kNoUnit);
  const int load = std::exchange(other.carryIdx, kNoUnit);
  CHARACTER& survivor = *fus_chsr(&thrown, &other, &fusionDue.fus_st, holder >= 0);
  survivor.LvupAnm(0, false);
  ++stageStatistics.StageFusions;
  if (load >= 0) {
    survivor.carryIdx = load;
    Bchr[load].holderIdx = survivor.chrNo;
  }
  if (holder < 0) return;
  survivor.holderIdx = holder;
  survivor.landsOnGround = 0;
  Bchr[holder].carryIdx = survivor.chrNo;
  SEplay(se::kLift);
  ++stageStatistics.StageTFusions;
}

void landOnTop(CHARACTER& thrown, CHARACTER& top) {
  for (CHARACTER* unit : {&thrown, &top}) {
    // A unit that had partly acted becomes kActed, so tryShortcut refuses it from here on; one
    // that has not acted keeps its state.
    if (unit->moveState == kMoved) unit->moveState = kMoveFixed;
    if (unit->actState == kPartlyActed) unit->actState = kActed;
  }
  noteLiftOrigin(top);
  putOnStack(top, thrown, throwUnderWay.CCHmu);
  thrown.caught = 1;
}

/// A catcher that has nowhere to pass to sends the unit back the way it came.
void passAlong(CHARACTER& thrown, CHARACTER& catcher) {
  fusionDue.fus_on = 0;
  int x = 0;
  int z = 0;
  if (throwPoints.receivemode == kPassOn)
    throwPoints.receivelid[throwPoints.receives - 1] = catcher.chrNo;
  // Without a cell to pass to, receives drops by one, the mode turns to kPassBack and a second
  // call asks for the cell to return to. Once receives is 0 in that mode, meet puts the unit on
  // the stack instead of passing it again.
  if (!GetReceiveCb(&catcher, &thrown, &x, &z)) {
    --throwPoints.receives;
    throwPoints.receivemode = kPassBack;
    GetReceiveCb(&catcher, &thrown, &x, &z);
  }
  thrown.undoPos = groundOfCell(cellAt(x), cellAt(z));
  moveCursorTo(thrown.undoPos, 5);
  thrown.landsOnGround = 0;
  set_Nagerare(&thrown);
  thrown.receiveCount = std::max(throwPoints.receives - 2, 0);
  followFlight(thrown, thrown.facing);
}

/// Returns true when the thrown unit is in the air again.
bool meet(CHARACTER& thrown, CHARACTER& below) {
  short stack[kMaxUnits];
  // A negative count means that the walk ended at a unit of another side than below's: -3 puts
  // that unit at stack[2], and a thrown unit that is not the player's fuses with it.
  const int count = getTW(&below, stack);
  const bool backAtStart = throwPoints.receivemode == kPassBack && throwPoints.receives == 0;
  if (below.side != kSidePlayer) {
    fuse(thrown, topOfStack(below));
  } else if (count < 0 && thrown.side != kSidePlayer) {
    fuse(thrown, Bchr[stack[-count - 1]]);
  } else if (count == 0 && Judge_UnitTypeReceive(&below) && !backAtStart) {
    passAlong(thrown, below);
    return true;
  } else {
    landOnTop(thrown, topOfStack(below));
  }
  fusionDue.fus_on = 0;
  return false;
}

void explode(CHARACTER& servant) {
  const STATUS& status = *servant.status;
  comd.explosions = std::min(comd.explosions + 1, INT16_MAX);
  sharedClocks.Pcombt = 90;
  // Multiplied in 64 bits, as the product can exceed 32. An hp of 1000 with a boost of 100 gives
  // 1000 * 150 / 100 = 1500; the clamp raises 0 to 1 and caps the rest at INT32_MAX.
  const std::int64_t power = std::int64_t{status.hp} * (getHB_Job_boost(&status) + 50) / 100;
  set_SHOT(kNoUnit, kBlastShot, std::clamp<std::int64_t>(power, 1, INT32_MAX), servant.pos.x,
           servant.pos.y - 3, servant.pos.z, 0, 0, 0, 0);
  DelaySE(se::kExplosion, 128, 25000, 0);
  Attack2(nullptr, &servant, status.hp, 1);
  servant.poseNo = action::kCarried;
  servant.poseTime = kRecoveryFrames;
  std::int16_t& tally = Bchr[throwUnderWay.CCHchrS].status->servantsThrown;
  tally = std::min(tally + 1, 9999);
}

void capture(CHARACTER& foe) {
  const int slot = addCharacterST(foe.status);
  // Without a slot the foe is only parted from its holder, and BPchr stays as it was, so this foe
  // brings on no base fight.
  if (slot < 0) {
    foe.holderIdx = kNoUnit;
    return;
  }
  foe.setview(0);
  foe.set_RenderCond(0);
  baseBout.BPchr = slot;
}

void returnToBase(CHARACTER& ally) {
  cansel_at(ally.chrNo);
  ally.status->savedActState = ally.actState;
  ally.status->savedMoveState = ally.moveState;
  ally.destroy();
  ++comd.unitsInBase;
}

void landInBase(CHARACTER& thrown) {
  baseBout.BPchr = -1;
  // The thrown unit comes first and its load follows, hence the room for one more than kMaxUnits.
  // The list is complete before the loop, because returnToBase destroys units that the walk would
  // need.
  short stack[kMaxUnits + 1] = {thrown.chrNo};
  const int count = 1 + std::max(getTW5(&thrown, stack + 1), 0);
  for (const int index : std::span(stack, count)) {
    Bchr[index].side == kSidePlayer ? returnToBase(Bchr[index]) : capture(Bchr[index]);
  }
  sceneObjects.CameraMode = 0;
  if (baseBout.BPchr < 0) {
    set_Amode(amode::kField);
    thrown.poseTime = kRecoveryFrames;
    return;
  }
  baseFight = {};
  set_Amode(amode::kBaseFight);
}

void landOnMap(CHARACTER& thrown) {
  const bool servant = Judge_UnitTypeGrunt(thrown.status, 0);
  const bool onGate = thrown.side == kSidePlayer && isOnGate(thrown);
  if (!onGate && !servant) raiseDust(thrown);

  CHARACTER* below = nullptr;
  if (!servant || kServantCatchStages.contains(comd.currentStage.id)) {
    below = unitUnderThrow(thrown, cellAt(thrown.pos.x), cellAt(thrown.pos.z));
  }
  if (below) {
    const bool airborne = meet(thrown, *below);
    refreshWhereItStands(thrown);
    // The mode is left alone, so runThrowFlight takes up the new flight on the next frame.
    if (airborne) return;
  }
  fusionDue.fus_on = 0;
  if (servant && !onGate) explode(thrown);
  // A gate is tried only when no unit was found below, and a true result skips the return to
  // kField.
  if (onGate && !below && enterGate(thrown, SphereRule::kOwnCarrier)) return;

  set_Amode(amode::kField);
  // A unit that met another keeps a pose time of 90, so its level-up is shown in full; otherwise
  // the time becomes 10.
  if (thrown.poseTime != kLevelUpFrames || !below) thrown.poseTime = kRecoveryFrames;
  sceneObjects.CameraMode = 0;
  refreshWhereItStands(thrown);
  RunAutoLoad(0);
}

void clearFlightMarks() {
  for (CHARACTER& unit : Bchr) {
    if (unit.holderIdx == kInFlight) unit.holderIdx = kNoUnit;
    if (unit.carryIdx == kInFlight) unit.carryIdx = kNoUnit;
  }
}

}  // namespace

void runThrowFlight() {
  sceneObjects.StopTime = 0;
  if (fusionDue.fus_on && !fus_chsr_st(&Bchr[fusionDue.fus_id[0]], &Bchr[fusionDue.fus_id[1]],
                                       &fusionDue.fus_st, fusionDue.fus_lv))
    return;
  CHARACTER& thrown = Bchr[baseBout.CCHchr];
  // Heights grow downward, so a negative speed means that it is still rising.
  if (thrown.moveFrames != 0 || thrown.velocity.y < 0) return;

  clearFlightMarks();
  touchDown(thrown);
  if (comd.basePresent && standsOn(thrown, comd.basePos)) {
    fusionDue.fus_on = 0;
    landInBase(thrown);
  } else {
    landOnMap(thrown);
  }
}

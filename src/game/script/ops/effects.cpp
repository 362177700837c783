// Creating, placing and steering the 3D effects of the effect slots.
#include <algorithm>

#include "game/rules/world_camera.h"
#include "game/script/effect_slots.h"
#include "game/script/ops/actors/selection.h"
#include "game/script/ops/handlers.h"
#include "game/units/effects/effect3d.h"
#include "game/units/grid/geometry.h"
#include "game/units/map_unit.h"
#include "library/model/works.h"
#include "records/ids/animations.h"
#include "shell/script_operands.h"

namespace {

/// The slots from here on serve the action's targets, in order.
constexpr int kFirstTargetSlot = 32;
constexpr int kEarlyList = 1;
constexpr int kRotationOrders = 16;
/// Faders take percentages.
constexpr float kDegreesToFader = 1.7453f;

// In this case the slot operand is no slot number: each of the action's targets has a slot of its
// own.
bool namesTargetSlots(const Instruction& op) { return op["slot"] == actor::kAllTargets; }

/// The named slots, both ends included; none when first is above last.
struct SlotRange {
  int first;
  int last;
};

// Three targets give slots 32 to 34, and no targets give 32 to 31, which is empty. A plain slot 5
// gives 5 to 5. One outside the table also comes out empty: -1 gives 0 to -1, so the loops need no
// check of their own.
SlotRange slotsOf(const Instruction& op) {
  if (namesTargetSlots(op)) {
    return {kFirstTargetSlot, kFirstTargetSlot + static_cast<int>(targetsOf(op.event).size()) - 1};
  }
  return {std::max(op["slot"], 0), std::min(op["slot"], kEffectSlots - 1)};
}

using EffectStep = void (*)(EffectSlot&, stcEffectWork&, const Instruction&);

/// A handler that applies a step to each named slot whose effect is still there.
template <EffectStep step>
Flow onEffects(Instruction& op) {
  const auto [first, last] = slotsOf(op);
  for (int index = first; index <= last; ++index) {
    EffectSlot& slot = effect_flg[index];
    // An effect may have ended since the script created it; its slot is then passed over and the
    // others still get the step.
    if (stcEffectWork* effect = slot.effect()) step(slot, *effect, op);
  }
  return Flow::kContinue;
}

Flow create(Instruction& op) {
  const int id = op["effect"];
  const auto [first, last] = slotsOf(op);
  for (int index = first; index <= last; ++index) {
    // The slot's former effect goes first, so if the new one cannot be made the slot stays empty
    // rather than keeping the old effect.
    off_Effectflag(index);
    WORK* job = VelEffect_Set(id, 0, &BWadm, 0);
    if (!job) continue;
    // The two registering calls take their arguments in opposite order.
    if (namesTargetSlots(op)) {
      on_Effecttflag2(job, index);
    } else {
      on_Effectflag(index, job);
    }
    // The effect is reached through the slot, so this has to follow the registration above.
    stcEffectWork* made = effect_flg[index].effect();
    if (made && (id == effect::kEarlyFlare || id == effect::kEarlyBurst)) {
      VelEffect_SetPriority(made, kEarlyList);
    }
  }
  return Flow::kContinue;
}

Flow endEffects(Instruction& op) {
  const auto [first, last] = slotsOf(op);
  for (int index = first; index <= last; ++index) off_Effectflag(index);
  return Flow::kContinue;
}

Flow endAllEffects(Instruction&) {
  reset_Effectflag();
  return Flow::kContinue;
}

// Placing and starting.

/// A target's slot goes with that target, whatever the operation names.
AO* anchorOf(const EffectSlot& slot, const Instruction& op, int named) {
  if (!namesTargetSlots(op)) return get_Achar(named, &op.event);
  // The slot's place in the table tells which target it serves: slot 34 is entry 2. This relies on
  // slotsOf having limited the range to the current targets.
  const auto entry = static_cast<std::size_t>(&slot - effect_flg - kFirstTargetSlot);
  return get_Achar2(targetsOf(op.event)[entry]);
}

// STX and STY are globals holding the x and z parts that turnOffset worked out last, so this is
// only right after withTurnedOffset has run for the same operation. The height is not turned and
// comes straight from the operand.
WorldPos lastTurnedOffset(const Instruction& op) { return {STX, op.number("dy"), STY}; }

WorldPos sum(const WorldPos& a, const WorldPos& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }

void setAxes(float (&axes)[3], const WorldPos& values) {
  axes[0] = values.x;
  axes[1] = values.y;
  axes[2] = values.z;
}

// Common last step of place, attach and aim. The position or the followed point must be set
// before, because the effect begins to play at the end of it.
void start(EffectSlot& slot, stcEffectWork& effect, const Instruction& op, float yaw) {
  const float scale = op.number("scale") / 100;
  slot.scale.fade(scale, scale, scale, 0, 0);
  // The operand is a percentage: 150 gives 1.5 on all three axes.
  setAxes(effect.localScale, {scale, scale, scale});
  slot.rotation.fade(0, 0, 0, 0, 0);
  setAxes(effect.rotation, {0, yaw, 0});
  effect.frameStep = op.number("speed") / 100;
  effect.loops = static_cast<std::int16_t>(op["loops"]);
  // Only operations with a frame range carry these operands. For the others the four fields keep
  // the values they already have.
  if (op.has("first")) {
    effect.startFrame = static_cast<std::int16_t>(op["first"]);
    effect.endFrame = static_cast<std::int16_t>(op["last"]);
    effect.holdFrame = static_cast<std::int16_t>(op["hold"]);
    effect.holdCount = static_cast<std::int16_t>(op["hold_frames"]);
  }
  VelEffect_Start(slot.job, kSameScene, kEffectPlaying);
}

void place(EffectSlot& slot, stcEffectWork& effect, const Instruction& op) {
  // One operand carries two things. A reference above kCurrentPosition means the actor's current
  // position, and the constant is taken off to get the actor: kCurrentPosition + 3 is actor 3
  // where it is now, while plain 3 uses the other footing.
  const bool current = op["reference"] > actor::kCurrentPosition;
  AO* anchor = anchorOf(slot, op, op["reference"] - (current ? actor::kCurrentPosition : 0));
  if (!anchor) return;
  // An earlier attach or aim may have left an actor here, but a placed effect belongs to a fixed
  // point.
  slot.followed = nullptr;
  slot.position = sum(footing(*anchor, current), lastTurnedOffset(op));
  setAxes(effect.position, slot.position);
  start(slot, effect, op, Bmuki2);
}

void follow(EffectSlot& slot, stcEffectWork& effect, const Instruction& op, AO& anchor) {
  slot.followed = &anchor;
  slot.offset = lastTurnedOffset(op);
  slot.position = sum(footing(anchor, true), slot.offset);
  // The effect gets a pointer into the slot, not a copy, so a later change to slot.position
  // reaches it without another call. The slot must therefore outlive the effect's use of it.
  effect.followed = &slot.position.x;
}

void attach(EffectSlot& slot, stcEffectWork& effect, const Instruction& op) {
  AO* anchor = anchorOf(slot, op, op["actor"]);
  // Without an actor nothing is changed or started, and an effect already running in the slot goes
  // on as before.
  if (!anchor) return;
  follow(slot, effect, op, *anchor);
  start(slot, effect, op, Bmuki2);
}

/// Degrees; one that had to be brought into range loses its fraction.
float heading(const AO& from, const AO& to) {
  const float degrees = getR(to.pos.x - from.pos.x, to.pos.z - from.pos.z);
  // 200.7 becomes -160: 20.7 is cut to 20, then 180 is taken off. Below the range, -190 becomes
  // 170.
  if (degrees > 180) return static_cast<float>(static_cast<int>(degrees - 180) % 360 - 180);
  if (degrees < -180) return static_cast<float>(180 - static_cast<int>(-degrees - 180) % 360);
  return degrees;
}

void aim(EffectSlot& slot, stcEffectWork& effect, const Instruction& op) {
  AO* anchor = anchorOf(slot, op, op["actor"]);
  // When the slots serve the targets, the effects sit on those targets and all aim at the one unit
  // looked up here. Otherwise the target operand names an actor.
  const AO* target = namesTargetSlots(op) ? get_Achar2(op["target"]) : op.actor("target");
  if (!anchor || !target) return;
  follow(slot, effect, op, *anchor);
  // Unlike place and attach, the yaw comes from the line between the two actors and not from
  // Bmuki2. A heading of 0 gives 90 degrees, about 1.571 radians.
  start(slot, effect, op, (heading(*anchor, *target) + 90) * kDegreesToRadians);
}

// Wraps a placing step so that the offset is turned against the event's facing first. That happens
// once, before the loop over the slots, so all of them share one offset.
template <EffectStep step>
Flow withTurnedOffset(Instruction& op) {
  turnOffset(op.number("dx"), op.number("dz"), static_cast<float>(-op.event.facing));
  return onEffects<step>(op);
}

// Fades. The slots' job copies only running faders, so a fade of no frames is copied here.

/// True when the fader is at its target already.
bool fadeAxes(FADECOL& fader, const Instruction& op, float factor, const WorldPos& from = {}) {
  // The starting values must already be in the fader's own units; only the operands are multiplied
  // by the factor. For a turn of 90 degrees that is about 157, or 1.57 radians as a percentage.
  fader.fade(from.x + op.number("x") * factor, from.y + op.number("y") * factor,
             from.z + op.number("z") * factor, 0, op.number("frames"));
  return op["frames"] == 0;
}

void scale(EffectSlot& slot, stcEffectWork& effect, const Instruction& op) {
  if (fadeAxes(slot.scale, op, 1)) std::copy_n(slot.scale.current, 3, effect.localScale);
}

void turnFrom(EffectSlot& slot, stcEffectWork& effect, const Instruction& op, WorldPos from) {
  // With frames left to run, the effect's rotation is not touched here; the fader brings it over
  // time.
  if (!fadeAxes(slot.rotation, op, kDegreesToFader, from)) return;
  std::copy_n(slot.rotation.current, 3, effect.rotation);
  // The fader holds the turn without the view's yaw, so Bmuki2 is added after the copy. Adding it
  // to the fader instead would count it again at each turnBy.
  effect.rotation[1] += Bmuki2;
}

void turnTo(EffectSlot& slot, stcEffectWork& effect, const Instruction& op) {
  turnFrom(slot, effect, op, {});
}

void turnBy(EffectSlot& slot, stcEffectWork& effect, const Instruction& op) {
  const float* now = slot.rotation.current;
  // A fader's current values are fractions while its input is a percentage, hence the 100. A
  // current 0.5 plus a turn of 90 degrees aims at about 50 + 157 = 207.
  turnFrom(slot, effect, op, {now[0] * 100, now[1] * 100, now[2] * 100});
}

// Has a fader of its own and gets no Bmuki2, so it is independent of the turns made by turnTo and
// turnBy.
void turnLocally(EffectSlot& slot, stcEffectWork& effect, const Instruction& op) {
  if (fadeAxes(slot.localRotation, op, kDegreesToFader)) {
    std::copy_n(slot.localRotation.current, 3, effect.localRotation);
  }
}

void colour(EffectSlot& slot, stcEffectWork& effect, const Instruction& op) {
  // Only alpha is capped: 150 becomes 100, while red, green and blue may go above 100.
  slot.colour.fade(op.number("r"), op.number("g"), op.number("b"), std::min(op.number("a"), 100.0f),
                   op.number("frames"));
  if (op["frames"] == 0) std::ranges::copy(slot.colour.current, effect.colour);
}

// Settings.

void setDirection(EffectSlot&, stcEffectWork& effect, const Instruction&) {
  Vel3dSetWorkDirection(effect.workId, Bmuki2);
}

void setPalette(EffectSlot&, stcEffectWork& effect, const Instruction& op) {
  Vel3dSetWorkPaletteIndex(effect.workId, op["palette"]);
}

void setRotationOrder(EffectSlot&, stcEffectWork& effect, const Instruction& op) {
  // Orders from 16 up are ignored and the effect keeps the one it has.
  if (op["order"] < kRotationOrders) Vel3dSetWorkRotateOrder(effect.workId, op["order"]);
}

void setSpeed(EffectSlot&, stcEffectWork& effect, const Instruction& op) {
  effect.frameStep = op.number("speed") / 100;
}

void setPlaying(EffectSlot&, stcEffectWork& effect, const Instruction& op) {
  // Holding changes only the state, so the frame settings are still there when the effect plays
  // again.
  effect.state = op["on"] ? kEffectPlaying : kEffectHeld;
}

void setDepth(EffectSlot&, stcEffectWork& effect, const Instruction& op) {
  Vel3dSetWorkDepthOffset(effect.workId, op["depth"]);
}

void setViewCapture(EffectSlot&, stcEffectWork& effect, const Instruction& op) {
  effect.captureMode = op["on"] ? kCaptureWanted : kCaptureNever;
}

void setDrawList(EffectSlot&, stcEffectWork& effect, const Instruction& op) {
  VelEffect_SetPriority(&effect, op["list"]);
}

// Long and short forms share a handler because operands are read by name, so a handler does not
// depend on how an operation is laid out.
constexpr Handler kHandlers[] = {
    {"create_effect", create},
    {"create_effect_short", create},
    {"end_effect", endEffects},
    {"end_effect_short", endEffects},
    {"end_all_effects", endAllEffects},
    {"place_effect", withTurnedOffset<place>},
    {"place_effect_short", withTurnedOffset<place>},
    {"place_effect_range", withTurnedOffset<place>},
    {"place_effect_range_short", withTurnedOffset<place>},
    {"attach_effect", withTurnedOffset<attach>},
    {"attach_effect_short", withTurnedOffset<attach>},
    {"attach_effect_range", withTurnedOffset<attach>},
    {"attach_effect_range_short", withTurnedOffset<attach>},
    {"aim_effect", withTurnedOffset<aim>},
    {"effect_direction", onEffects<setDirection>},
    {"effect_palette", onEffects<setPalette>},
    {"effect_palette_short", onEffects<setPalette>},
    {"effect_scale", onEffects<scale>},
    {"effect_scale_short", onEffects<scale>},
    {"effect_turn_to", onEffects<turnTo>},
    {"effect_turn_to_short", onEffects<turnTo>},
    {"effect_turn_by", onEffects<turnBy>},
    {"effect_turn_by_short", onEffects<turnBy>},
    {"effect_local_turn", onEffects<turnLocally>},
    {"effect_rotation_order", onEffects<setRotationOrder>},
    {"effect_colour", onEffects<colour>},
    {"effect_colour_short", onEffects<colour>},
    {"effect_speed", onEffects<setSpeed>},
    {"effect_play", onEffects<setPlaying>},
    {"effect_depth", onEffects<setDepth>},
    {"effect_depth_short", onEffects<setDepth>},
    {"effect_capture_view", onEffects<setViewCapture>},
    {"effect_draw_list", onEffects<setDrawList>},
    {"reserved_196", ignoreOperation},
    {"reserved_199", ignoreOperation},
};

}  // namespace

Handlers effectHandlers() { return kHandlers; }

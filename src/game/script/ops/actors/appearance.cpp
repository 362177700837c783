// How actors face, and how they are scaled, turned, tinted and ordered on the screen.
#include <algorithm>
#include <cmath>

#include "game/battle/ai/attack_maps.h"
#include "game/battle/ai/planner.h"
#include "game/rules/unit/joining.h"
#include "game/script/ops/actors/selection.h"
#include "game/script/ops/handlers.h"
#include "game/units/map_unit.h"
#include "library/anim/play_manager_3d.h"

namespace {

/// Added to a turn's frames: the angle is where it ends, not how far it goes.
constexpr int kTurnToAngle = 10'000;
/// As an actor: to "tint" the units outside the action, to "set_draw_level" all units.
constexpr int kManyUnits = 10'000;
// Rotation orders above this one have their angles turned with the event's facing in rotate3d.
constexpr int kLastUnturnedOrder = 6;

// Sets the goal and the shown angle together, so waitTurn finds nothing left to wait for.
void faceAtOnce(AO& object, int angle) {
  object.shownFacing = object.facing = static_cast<std::int16_t>(angle);
}

// The degrees are relative and signed: 90 over 30 frames is 3 a frame. Zero frames give speed 0
// instead of a division by zero, and the callers then set the angle themselves.
void startSpin(AO& object, int degrees, int frames) {
  object.turnStart = object.shownFacing;
  object.spinAngle = object.shownFacing;
  object.spinSpeed = frames ? static_cast<float>(degrees) / static_cast<float>(frames) : 0;
  object.spinFrames = static_cast<std::int16_t>(frames);
}

void face(AO& object, const Instruction& op) {
  faceAtOnce(object, op["angle"]);
  // Clears the frame counts of a timed turn, so that it does not carry on after the new angle is
  // set.
  object.turnFrames = object.turnLength = 0;
}

void turn(AO& object, const Instruction& op) {
  int frames = op["frames"];
  // 10030 frames with angle 90 end at 90 after 30 frames, while plain 30 frames turn by 90 from
  // the shown angle.
  if (frames >= kTurnToAngle) {
    frames -= kTurnToAngle;
    object.turnStart = object.shownFacing;
    object.facing = static_cast<std::int16_t>(op["angle"]);
    object.turnFrames = object.turnLength = static_cast<std::int16_t>(frames);
  } else {
    startSpin(object, op["angle"], frames);
  }
  // Without frames both forms take the angle as the facing itself. The test uses the count after
  // kTurnToAngle is taken off, so 10000 counts as none.
  if (frames == 0) faceAtOnce(object, set_mu(op["angle"]));
}

// Adds a single turn only: -90 becomes 270, but anything below -360 stays negative.
int withinOneTurn(int degrees) { return degrees < 0 ? degrees + 360 : degrees; }

/// The spin never passes 0 degrees, so it may go the long way round.
void turnToward(AO& object, const Instruction& op) {
  const AO* other = op.actor("other");
  if (!other) return;
  const int wanted = getMU(static_cast<int>(other->pos.x), static_cast<int>(other->pos.z),
                           static_cast<int>(object.pos.x), static_cast<int>(object.pos.z));
  if (op["frames"] == 0) return faceAtOnce(object, wanted);
  // Both angles are brought to 0 or above before the subtraction. From a shown -90, which is 270,
  // to a wanted 0 the spin is -270, although 90 would get there too.
  startSpin(object, withinOneTurn(wanted) - withinOneTurn(object.shownFacing), op["frames"]);
}

void turnLike(AO& object, const Instruction& op) {
  const AO* other = op.actor("other");
  if (!other) return;
  if (op["frames"] == 0) return faceAtOnce(object, other->shownFacing);
  // Takes the shorter way, unlike turnToward: from -170 to 170 the difference of 340 becomes -20.
  int degrees = other->shownFacing - object.shownFacing;
  if (degrees > 180) degrees -= 360;
  if (degrees < -180) degrees += 360;
  startSpin(object, degrees, op["frames"]);
}

Flow waitTurn(Instruction& op) {
  const AO* object = op.actor();
  // Compares the angles and not the frame counts, and ends at once for a missing actor.
  return waitWhile(object && object->shownFacing != object->facing);
}

void scale(AO& object, const Instruction& op) {
  object.scale(op.number("x") / 100, op.number("y") / 100, op["frames"]);
}

void tiltBy(AO& object, const Instruction& op) {
  object.rotatez(op.number("angle"), op.number("pivot_x"), op.number("pivot_y"), op["frames"]);
}

void tiltTo(AO& object, const Instruction& op) {
  object.rotatez2(op.number("angle"), op.number("pivot_x"), op.number("pivot_y"), op["frames"]);
}

/// Only plain white is at full strength; any other tint is half as bright as its percentages.
void tintActor(AO& object, const Instruction& op) {
  // 100, 100, 100 gives 128 in each channel, but 100, 100, 0 gives 64, 64, 0. The opacity does not
  // depend on this and has 128 as its full value.
  const bool white = op["r"] == 100 && op["g"] == 100 && op["b"] == 100;
  const int full = white ? 128 : 64;
  object.color(op["r"] * full / 100, op["g"] * full / 100, op["b"] * full / 100,
               op["a"] * 128 / 100, op["frames"]);
}

Flow tint(Instruction& op) {
  const int who = actorValue(op);
  // The two special values are handled here over the active map units, kManyUnits keeping only the
  // bystanders of the event's action. Everything else goes to the usual choice of actors.
  if (who != kEveryUnit && who != kManyUnits) return onActors<tintActor>(op);
  for (CHARACTER* unit : activeMapUnits()) {
    if (who == kEveryUnit || isBystander(*unit, op.event)) tintActor(*unit, op);
  }
  return Flow::kContinue;
}

void setOnScreen(AO& object, const Instruction& op) {
  // Without a player the object's layer stays as it is too, since it is copied from the player's
  // mode.
  if (!object.player) return;
  object.player->mode2d = op["on"] ? Anm::kOnScreenInset : Anm::kInWorld;
  object.screenLayer = static_cast<std::int8_t>(object.player->mode2d);
}

void setActorDrawLevel(AO& object, const Instruction& op) {
  constexpr int kLevels[] = {2, 5, 7, 10};
  constexpr int kBehindAll = 255;
  if (!object.player) return;
  const int code = op["level"];
  // Codes 0 to 3 pick from the table and 255 gives level 0; codes 4 to 254 change nothing.
  if (code < std::ssize(kLevels)) object.player->SetDrawLevel(kLevels[code]);
  if (code == kBehindAll) object.player->SetDrawLevel(0);
}

Flow setDrawLevel(Instruction& op) {
  if (op["actor"] != kManyUnits) return onActors<setActorDrawLevel>(op);
  // Goes over all of Bchr, inactive units included; those without a player are skipped in
  // setActorDrawLevel.
  for (CHARACTER& unit : Bchr) setActorDrawLevel(unit, op);
  return Flow::kContinue;
}

void setShadow(AO& object, const Instruction& op) {
  const bool on = op["on"] != 0;
  // Stored before the player test, so an actor without a player keeps the raw value. With a
  // player, switching on replaces it by kShadowOnGround.
  object.shadowMode = static_cast<std::uint8_t>(op["on"]);
  if (!object.player) return;
  // Switching off clears only the player's size. The object keeps its own, so the shadow returns
  // at the same size.
  object.player->shadowWidth = on ? object.shadowWidth : 0;
  object.player->shadowDepth = on ? object.shadowDepth : 0;
  if (!on) return;
  object.shadowMode = kShadowOnGround;
  object.player->shadowHeight = object.groundY - 0.5f;
}

// Changes only the object's sizes; setShadow copies them to the player when it switches the shadow
// on.
void setShadowSize(AO& object, const Instruction& op) {
  object.shadowWidth = op.number("width");
  object.shadowDepth = op.number("depth");
}

void setDepth(AO& object, const Instruction& op) {
  constexpr int kLargestUnscaled = 65300;
  // Depths above the limit are divided by 45: 90020 loses 20 and becomes 2000, while 65320 gives
  // 65300 and stays. The 64-bit type keeps the subtraction from overflowing.
  const std::int64_t depth = std::int64_t{op["depth"]} - 20;
  object.zplus(static_cast<int>(depth > kLargestUnscaled ? depth / 45 : depth), op["group"]);
}

void rotate3d(AO& object, const Instruction& op) {
  if (!object.player) return;
  VEC3 angles{op.number("x"), op.number("y"), op.number("z")};
  if (object.player->rotationOrder > kLastUnturnedOrder) {
    // Brings the facing to the values that gChangeRotPos knows: 270 is 3 quarters and becomes -90.
    const int quarters = op.event.facing / 90 % 4;
    const int turnedBy = quarters == 3 ? -90 : quarters * 90;
    if (turnedBy == 90 || turnedBy == 180 || turnedBy == -90) {
      // Turned angles lose their fractions: at 90, an x of 10.5 with z at 0 ends as a z of -10.
      // Unturned angles keep theirs.
      gChangeRotPos(turnedBy, &angles.x, &angles.z, std::trunc(angles.x), std::trunc(angles.z));
    }
  }
  if (op["relative"]) {
    object.player->AddRotate(angles, op["frames"]);
  } else {
    object.player->SetRotate(angles, op["frames"]);
  }
}

void setRotationOrder(AO& object, const Instruction& op) {
  // rotate3d reads this order to decide whether to turn its angles, so set it before the rotation
  // it is meant for.
  if (object.player) object.player->rotationOrder = static_cast<std::uint16_t>(op["order"]);
}

void scale3d(AO& object, const Instruction& op) {
  const VEC3 factors{op.number("x") / 100, op.number("y") / 100, op.number("z") / 100};
  if (object.player) object.player->SetScale(factors, op["frames"]);
}

// The tint and draw level entries are not wrapped, because those functions look at the actor
// operand first and apply the wrapper themselves.
constexpr Handler kHandlers[] = {
    {"face", onActors<face>},
    {"turn", onActors<turn>},
    {"turn_scene", onActor<turn>},
    {"turn_toward", onActors<turnToward>},
    {"turn_like", onActors<turnLike>},
    {"wait_turn", waitTurn},
    {"scale", onActors<scale>},
    {"scale_short", onActors<scale>},
    {"scale_scene", onActor<scale>},
    {"tilt_by", onActors<tiltBy>},
    {"tilt_to", onActors<tiltTo>},
    {"tilt_to_short", onActors<tiltTo>},
    {"tilt_to_scene", onActor<tiltTo>},
    {"tint", tint},
    {"tint_short", tint},
    {"tint_scene", tint},
    {"set_on_screen", onActor<setOnScreen>},
    {"set_draw_level", setDrawLevel},
    {"set_shadow", onActor<setShadow>},
    {"set_shadow_size", onActor<setShadowSize>},
    {"set_depth", onActors<setDepth>},
    {"rotate_3d", onActor<rotate3d>},
    {"set_rotation_order", onActor<setRotationOrder>},
    {"scale_3d", onActor<scale3d>},
};

}  // namespace

Handlers actorAppearanceHandlers() { return kHandlers; }

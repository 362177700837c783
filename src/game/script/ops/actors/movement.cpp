// Starting actors' moves. Each actor's own job carries them out, so nothing here waits.
#include <cmath>

#include "game/map/ground.h"
#include "game/rules/campaign/campaign.h"
#include "game/script/ops/actors/selection.h"
#include "game/script/ops/handlers.h"
#include "game/units/grid/geometry.h"
#include "game/units/map_unit.h"
#include "game/units/objects/sprite_player.h"
#include "game/units/scene_objects.h"
#include "shell/curve_path.h"

namespace {

constexpr int kScriptPathOwner = 1;

// The values of the mode operand, from 0. Other values start no move, except in a leap, which then
// ends on the ground.
enum MoveMode { kStraight, kJumpToGround, kJumpToReference };

/// Which references mean something besides the actors.
enum class Places {
  kAll,      ///< Those of gGetExtendPos.
  kFew,      ///< Those of addFixedPlace.
  kFewSelf,  ///< Those, and "all targets" for the mover itself.
  kFewSelfCursor,
};

struct MoveRules {
  Places places;
  bool keepsScreenDepth;  ///< A straight move leaves the z of an actor on the screen alone.
};

/// The forms of the relative move differ in these details, for one mover and for all targets.
struct MoveForm {
  MoveRules single;
  MoveRules group;
};

// The first braces hold for a single mover and the second for all targets. Here a single mover
// knows the places of gGetExtendPos, while a group knows the fewer ones, itself and the cursor.
constexpr MoveForm kUsualForm{{Places::kAll, true}, {Places::kFewSelfCursor, false}};
constexpr MoveForm kPlainForm{{Places::kFewSelf, false}, {Places::kFewSelf, false}};
constexpr MoveForm kEasedForm{{Places::kFewSelf, true}, {Places::kFewSelf, false}};
constexpr MoveForm kShortEasedForm{{Places::kFew, true}, {Places::kFewSelf, true}};

struct Destination {
  WorldPos point;  ///< Of a straight move.
  float arc;       ///< Of a jump.
  // The height at which a jump in mode kJumpToReference ends: that of the anchor, or the ground
  // under the point when the reference is a place.
  float referenceY;
};

float groundUnder(const WorldPos& point) { return get_hy(point.x, point.z, kAnyLayer); }

/// Unlike gGetExtendPos, this gives the base panel no height.
void addFixedPlace(int place, const EVWK& event, WorldPos& point) {
  // These two places add nothing, so the offset itself is used as a point on the map.
  if (place == actor::kCameraFocus || place == actor::kAimedPoint) return;
  const float y = point.y;
  gGetExtendPos(place, event.result, &point.x, &point.y, &point.z);
  if (place == actor::kBasePanel) point.y = y;
}

void addPlace(int place, Places known, const EVWK& event, WorldPos& point) {
  if (known == Places::kAll) {
    gGetExtendPos(place, event.result, &point.x, &point.y, &point.z);
  } else if (known == Places::kFewSelfCursor && place == actor::kCursor) {
    point.x += sceneObjects.Bcp.pos.x;
    point.z += sceneObjects.Bcp.pos.z;
    // The ground is looked up after x and z have moved to the cursor, since it is read at the
    // point's new position.
    point.y += groundUnder(point);
  } else {
    addFixedPlace(place, event, point);
  }
}

Destination destinationOf(AO& mover, const Instruction& op, Places known, WorldPos offset) {
  // One number carries both the actor and the choice of position: kCurrentPosition + 5 is actor 5
  // where it is now, and plain 5 is the ground at its home.
  const bool current = op["reference"] > actor::kCurrentPosition;
  const int reference = op["reference"] - (current ? actor::kCurrentPosition : 0);
  const bool knowsSelf = known == Places::kFewSelf || known == Places::kFewSelfCursor;
  // With "all targets" as the reference, each mover is its own anchor, so the whole group shifts
  // by the same offset from their own places.
  AO* anchor =
      knowsSelf && reference == actor::kAllTargets ? &mover : get_Achar(reference, &op.event);
  if (!anchor) {
    addPlace(reference, known, op.event, offset);
    // For a place, the arc includes any height that addPlace has added. For an actor below, it is
    // the offset's height alone.
    return {offset, offset.y, groundUnder(offset)};
  }
  const WorldPos base = footing(*anchor, current);
  return {{base.x + offset.x, base.y + offset.y, base.z + offset.z}, offset.y, base.y};
}

// Both accelerations are given in hundredths, so 150 becomes 1.5. The ground under the destination
// is passed in either mode, and only the final height depends on the mode.
void startLeap(AO& mover, const Instruction& op, const Destination& to) {
  const float ground = groundUnder(to.point);
  const float endY = op["mode"] == kJumpToReference ? to.referenceY : ground;
  mover.Jmove3(to.point.x, ground, endY, to.point.z, to.arc, op.number("frames"),
               op.number("accel") / 100, op["period"], op.number("rise_accel") / 100,
               op["rise_period"]);
}

void startStraight(AO& mover, const Instruction& op, const WorldPos& to) {
  if (op.has("accel")) {
    mover.moveto2(to.x, to.y, to.z, op.number("frames"), op.number("accel") / 100, op["period"]);
  } else {
    mover.moveto(to.x, to.y, to.z, op.number("frames"));
  }
}

void startJumpToGround(AO& mover, const Instruction& op, const Destination& to) {
  const auto [x, y, z] = to.point;
  const float ground = groundUnder(to.point);
  if (op.has("accel")) {
    mover.Jmove2(x, ground, z, to.arc, op.number("frames"), op.number("accel") / 100, op["period"]);
  } else {
    mover.Jmove(x, ground, z, to.arc, op.number("frames"));
  }
  // Comes after the jump has been started, so that 0 stands whatever the call has put there.
  mover.apexCountdown = 0;
}

void startMove(AO& mover, const Instruction& op, const MoveRules& rules, WorldPos offset) {
  Destination to = destinationOf(mover, op, rules.places, offset);
  // This operand is tested before the mode, so an operation that has it leaps even in mode 0.
  if (op.has("rise_accel")) {
    startLeap(mover, op, to);
  } else if (op["mode"] == kStraight) {
    if (rules.keepsScreenDepth && mover.screenLayer) to.point.z = mover.pos.z;
    startStraight(mover, op, to.point);
  } else if (op["mode"] == kJumpToGround) {
    startJumpToGround(mover, op, to);
  } else if (op["mode"] == kJumpToReference) {
    mover.Jmove(to.point.x, to.referenceY, to.point.z, to.arc, op.number("frames"));
  }
}

/// The plain forms drop the tenths.
WorldPos offsetOf(const Instruction& op) {
  if (op.has("dx")) return op.offset();
  const auto whole = [&](const char* name) {
    // Whole-number division cuts towards zero: 257 becomes 25 and -257 becomes -25.
    const int units = op[name] / 10;
    return static_cast<float>(units);
  };
  return {whole("dx10"), whole("dy10"), whole("dz10")};
}

Flow moveAll(const Instruction& op, const MoveForm& form, int facing) {
  WorldPos offset = offsetOf(op);
  // The offset is turned once, by one facing for the whole group. startMove then takes it by
  // value, so what it adds for one mover does not reach the next.
  gChangeRotPos(facing, &offset.x, &offset.z, offset.x, offset.z);
  const MoveRules& rules = namesAllTargets(op) ? form.group : form.single;
  for (AO* mover : namedActors(op)) startMove(*mover, op, rules, offset);
  return Flow::kContinue;
}

// The form is a template argument because a handler receives nothing but the instruction. Each
// entry of the table thus gets a function with its rules built in.
template <const MoveForm& form>
Flow move(Instruction& op) {
  return moveAll(op, form, op.event.facing);
}

Flow moveAsActing(Instruction& op) {
  const CHARACTER* acting = get_Bchar(actor::kActing, &op.event);
  // Uses the way the acting unit faces at this moment, not the facing stored in the event. Without
  // such a unit the facing is 0.
  return moveAll(op, kUsualForm, acting ? acting->facing : 0);
}

void moveTo(AO& mover, const Instruction& op) {
  mover.moveto(op.number("x"), op.number("y"), op.number("z"), op.number("frames"));
}

void moveCurved(AO& mover, const Instruction& op) {
  constexpr float kHalfTurn = 3.14159265f;
  const WorldPos end = referencedPoint(op.event, op["reference"], op.offset());
  const float distance = op.number("distance") * 10;
  const int profile = static_cast<int>(op.number("profile") * 10);
  // The operands are brought to the units of the path: an along of 50 becomes 0.5, and an angle of
  // 90 degrees about 1.57 radians.
  const stcFVector4 shape{op.number("along") / 100, op.number("angle") * kHalfTurn / 180, distance,
                          0};
  const int slot = Set_BSpline2(kScriptPathOwner, {mover.pos.x, mover.pos.y, mover.pos.z, 0}, shape,
                                {end.x, end.y, end.z, 0}, op["frames"], profile);
  // A negative slot means that no path was set up. The mover's curve fields are left untouched, so
  // it does not refer to a path that isn't there.
  if (slot < 0) return;
  mover.curveSlot = static_cast<std::uint8_t>(slot);
  mover.curveKind = kCurvePath;
  mover.curveFrames = op["frames"];
}

/// Gives the mover its circle's centre, and returns where that is now.
WorldPos setCircleCentre(AO& mover, const Instruction& op) {
  const AO* pivot = op.actor("centre");
  const WorldPos offset{op.number("dx"), mover.pos.y, op.number("dz")};
  WorldPos centre = offset;
  if (pivot) {
    centre.x += pivot->pos.x;
    centre.z += pivot->pos.z;
  } else {
    addFixedPlace(op["centre"], op.event, centre);
    // addFixedPlace may change the height, but the circle is to stay at the mover's own.
    centre.y = offset.y;
  }
  // An actor that circles its own position gets a fixed centre, as a centre that followed it would
  // move along with it. When another actor is followed, circleCentre holds the offset from that
  // actor and not a point on the map.
  const bool follows = pivot && pivot != &mover;
  mover.circleFollow = follows ? &pivot->pos : nullptr;
  mover.circleCentre = follows ? offset : centre;
  return centre;
}

void circle(AO& mover, const Instruction& op) {
  const WorldPos centre = setCircleCentre(mover, op);
  const float dx = mover.pos.x - centre.x;
  const float dz = mover.pos.z - centre.z;
  // The radius runs from the present distance to the one asked for. A mover 3 and 4 away along x
  // and z starts with 5.
  mover.startRadius = std::sqrt(dx * dx + dz * dz);
  mover.endRadius = op.number("radius");
  mover.circleAngle = -std::atan2(dx, dz) * kRadiansToDegrees;
  mover.curveFrames = mover.curveLength = op["frames"];
  // With no frames to spread the turn over, the mover goes straight to the end of the arc, which
  // also keeps the division out of reach of 0. Otherwise 180 degrees in 60 frames make 3 a frame.
  if (op["frames"] > 0) {
    mover.curveKind = kCurveCircle;
    mover.circleAngleStep = op.number("angle") / op.number("frames");
    return;
  }
  mover.curveKind = kCurveNone;
  turnOffset(0, mover.endRadius, std::fmod(mover.circleAngle + op.number("angle"), 360.0f));
  // turnOffset leaves its result in STX and STY, so they are read before anything else can turn an
  // offset.
  mover.pos.x = centre.x + STX;
  mover.pos.z = centre.z + STY;
}

void stopMoving(AO& mover, const Instruction& op) { mover.movestop(op["keep_vertical"]); }

void setHome(AO& mover, const Instruction&) { mover.home(); }

void setLanding(AO& mover, const Instruction& op) {
  mover.landsOnGround = static_cast<std::int8_t>(op["on"]);
}

void setGravity(AO& mover, const Instruction& op) {
  // A negative number asks for the standard gravity, and 50 means 0.5. The vertical speed is
  // cleared too, so the new gravity starts from rest.
  mover.gravity = op["hundredths"] < 0 ? kStandardGravity : op.number("hundredths") / 100;
  mover.velocity.y = 0;
}

/// From here on the actor's position counts from its parent's.
void attach(AO& child, const Instruction& op) {
  const AO* parent = op.actor("parent");
  if (!parent) return;
  const WorldPos offset = turnedOffset(op.event, op.offset());
  // A move still under way would go on with map coordinates, so it is stopped before the position
  // is set relative to the parent. Gravity is cleared so that the child doesn't fall away from it.
  child.movestop(0);
  child.moveto(offset.x, offset.y, offset.z, 0);
  child.gravity = 0;
  if (child.player) child.player->ChangeClass(parent->player);
}

void detach(AO& child, const Instruction&) {
  if (child.player) child.player->ChangeClass(nullptr);
}

// Entries with onActors also work on all targets. Those with onActor do nothing when the operand
// names all targets, since that is no single actor.
constexpr Handler kHandlers[] = {
    {"move_to", onActor<moveTo>},
    {"move", move<kUsualForm>},
    {"move_short", move<kUsualForm>},
    {"move_scene", move<kUsualForm>},
    {"move_as_acting", moveAsActing},
    {"move_plain", move<kPlainForm>},
    {"move_eased", move<kEasedForm>},
    {"move_eased_short", move<kShortEasedForm>},
    {"move_eased_scene", move<kShortEasedForm>},
    {"move_eased_plain", move<kPlainForm>},
    {"leap", move<kPlainForm>},
    {"move_curved", onActor<moveCurved>},
    {"circle", onActor<circle>},
    {"stop_moving", onActors<stopMoving>},
    {"set_home", onActors<setHome>},
    {"set_landing", onActors<setLanding>},
    {"set_gravity", onActors<setGravity>},
    {"set_gravity_short", onActors<setGravity>},
    {"set_gravity_scene", onActor<setGravity>},
    {"attach", onActor<attach>},
    {"attach_scene", onActor<attach>},
    {"detach", onActor<detach>},
};

}  // namespace

Handlers actorMovementHandlers() { return kHandlers; }

// The camera, and the map cursor that it usually follows.
#include "game/map/ground.h"
#include "game/map/map_render.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/world_camera.h"
#include "game/script/effect_slots.h"
#include "game/script/ops/handlers.h"
#include "game/units/grid/geometry.h"
#include "game/units/map_unit.h"
#include "game/units/scene_objects.h"

namespace {

/// Not kStandardPitch: a scene levels the camera to this rounder value, which its shots expect.
constexpr float kScenePitch = -0.52359f;
constexpr int kLastFollowedPartner = actor::kActing + 7;

bool namesFollowableUnit(int who) {
  return who <= kLastFollowedPartner || who == actor::kFirstTarget ||
         (who >= actor::kAreaCellFirst && who <= actor::kAreaCellLast);
}

// Followed objects are stored as their number plus one: the unit at index 4 of Bchr gives mode 5.
// A unit that exists but can't be followed leaves the mode as it was.
Flow follow(Instruction& op) {
  const int who = op["actor"];
  if (who == 0) {
    sceneObjects.CameraMode = kFollowCursor;
  } else if (who == actor::kNone) {
    sceneObjects.CameraMode = kFollowNothing;
  } else if (who >= actor::kSceneFirst && who <= actor::kSceneLast) {
    sceneObjects.CameraMode = who + 1;
  } else if (const CHARACTER* unit = op.unit(); unit && namesFollowableUnit(who)) {
    sceneObjects.CameraMode = static_cast<int>(unit - Bchr) + 1;
  }
  return Flow::kContinue;
}

int withoutCurrentMark(int reference) {
  return reference > actor::kCurrentPosition ? reference - actor::kCurrentPosition : reference;
}

/// The camera and the cursor know neither of these places.
bool isUnknownPlace(int place) {
  return place == actor::kCameraFocus || place == actor::kAimedPoint;
}

/// Unlike other operations, the camera drops the height of its offset at most places.
WorldPos cameraTarget(const Instruction& op) {
  const int place = withoutCurrentMark(op["reference"]);
  // Without a known place, the turned offset itself is the target, with its height.
  if (isUnknownPlace(place)) return turnedOffset(op.event, op.offset());
  WorldPos point = referencedPoint(op.event, op["reference"], op.offset());
  if (place == actor::kShip) point.y = sceneObjects.Ship.pos.y;
  // The ground is read at the final x and z, after the offset has been added, and it replaces the
  // offset's height. The ship's height above does the same.
  if (place == actor::kNone || place == actor::kBasePanel || place == actor::kMapCentre) {
    point.y = get_hy(point.x, point.z, kAnyLayer);
  }
  return point;
}

Flow move(Instruction& op) {
  const WorldPos to = cameraTarget(op);
  BWadm.move(to.x, to.y, to.z, op.number("frames"));
  return Flow::kContinue;
}

Flow moveEased(Instruction& op) {
  const WorldPos to = cameraTarget(op);
  BWadm.move2(to.x, to.y, to.z, op.number("frames"), op.number("accel") / 100, op["period"]);
  return Flow::kContinue;
}

Flow zoom(Instruction& op) {
  // A distance of 0 does not bring the camera to its target but returns it to the distance kept in
  // comd.
  const float distance = op["distance"] ? op.number("distance") : comd.cameraDistance;
  BWadm.zoom(distance, op.number("frames"));
  return Flow::kContinue;
}

Flow setLens(Instruction& op) {
  BWadm.lensset(op.number("lens"), op.number("frames"));
  return Flow::kContinue;
}

float radians(const Instruction& op, const char* name) {
  return op.number(name) * kDegreesToRadians;
}

Flow turnBy(Instruction& op) {
  BWadm.rot2(radians(op, "x"), radians(op, "y"), radians(op, "z"), op.number("frames"));
  return Flow::kContinue;
}

Flow turnTo(Instruction& op) {
  BWadm.rot(radians(op, "x"), radians(op, "y"), radians(op, "z"), op.number("frames"));
  return Flow::kContinue;
}

Flow level(Instruction& op) {
  // The pitch is fixed, but the turn about y goes back to what the event started with. turnBack
  // restores both from the event.
  BWadm.rot(kScenePitch, op.event.startRotY, 0, op.number("frames"));
  return Flow::kContinue;
}

Flow turnBack(Instruction& op) {
  BWadm.rot(op.event.startRotX, op.event.startRotY, 0, op.number("frames"));
  return Flow::kContinue;
}

Flow shake(Instruction& op) {
  BWadm.setvib(op["strength"], op["frames"]);
  return Flow::kContinue;
}

Flow resetEffectFacing(Instruction&) {
  Bmuki2 = 0;
  return Flow::kContinue;
}

Flow showCursor(Instruction& op) {
  // A number above 1 in either operand makes the operation do nothing, so the cursor and its
  // rendering are switched together or not at all.
  if (op["cursor"] <= 1 && op["on"] <= 1) {
    sceneObjects.Bcp.setview(op["on"]);
    SetCsRender(op["on"]);
  }
  return Flow::kContinue;
}

Flow moveCursor(Instruction& op) {
  // The tenths are dropped by whole-number division, so 15 becomes 1 and -15 becomes -1.
  const int dx = op["dx"] / 10;
  const int dz = op["dz"] / 10;
  WorldPos to{static_cast<float>(dx), 0, static_cast<float>(dz)};
  const int place = withoutCurrentMark(op["reference"]);
  if (const AO* anchor = get_Achar(place, &op.event)) {
    // If taking off the mark changed nothing, the reference had none and means the actor's home.
    // With the mark it means where the actor is now.
    const WorldPos& base = place == op["reference"] ? anchor->homePos : anchor->pos;
    to.x += base.x;
    to.z += base.z;
  } else if (!isUnknownPlace(place)) {
    gGetExtendPos(place, op.event.result, &to.x, &to.y, &to.z);
  }
  // The height is read from the ground under the final point, so whatever gGetExtendPos put into y
  // is not used.
  sceneObjects.Bcp.moveto(to.x, get_hy(to.x, to.z, kAnyLayer), to.z, op.number("frames"));
  return Flow::kContinue;
}

constexpr Handler kHandlers[] = {
    {"camera_follow", follow},   {"camera_follow_short", follow},
    {"camera_move", move},       {"camera_move_eased", moveEased},
    {"camera_zoom", zoom},       {"camera_lens", setLens},
    {"camera_turn_by", turnBy},  {"camera_turn_to", turnTo},
    {"camera_level", level},     {"camera_turn_back", turnBack},
    {"camera_shake", shake},     {"reset_effect_facing", resetEffectFacing},
    {"show_cursor", showCursor}, {"move_cursor", moveCursor},
};

}  // namespace

Handlers cameraHandlers() { return kHandlers; }

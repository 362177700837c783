// An AO's timed moves, jumps and curves.
#include <cmath>

#include "game/rules/campaign/campaign.h"
#include "game/units/grid/geometry.h"
#include "game/units/objects/anim_object.h"
#include "game/units/objects/sprite_player.h"
#include "shell/curve_path.h"

namespace {

/// A lower arc is no jump.
constexpr float kLowestArc = 0.5f;

/// A speed that is multiplied or divided by `factor` every few frames.
struct SpeedProfile {
  SpeedChange mode;
  float factor;
  float firstMultiplier;
  float sum;  ///< Of the multipliers of all frames, when they rise from 1.
};

// The sum is what the way is divided by to get the basic step. With change 1, period 2 and 4
// frames the multipliers are 1, 1, 2, 2 and the sum is 6. A change of -1 gives the same factor 2,
// but starts from the last multiplier and divides. The factor is at least 1 for either sign, so
// that division cannot meet a zero.
SpeedProfile speedProfile(float change, int period, float frames) {
  const bool growing = change >= 0;
  const float factor = growing ? change + 1 : 1 - change;
  float multiplier = 1;
  float sum = 1;
  for (int frame = 1; frame < frames; ++frame) {
    if (period != 0 && frame % period == 0) multiplier *= factor;
    sum += multiplier;
  }
  return {growing ? kSpeedGrowing : kSpeedShrinking, factor, growing ? factor : multiplier, sum};
}

float changed(float multiplier, int mode, float factor) {
  if (mode == kSpeedGrowing) return multiplier * factor;
  return mode == kSpeedShrinking ? multiplier / factor : multiplier;
}

void clearAcceleration(AO& object) {
  object.acceleratedFrames = 0;
  object.speedMode = kSpeedSteady;
  object.speedPeriod = 0;
  object.verticalMode = kSpeedSteady;
  object.speedFactor = 1;
  object.speedMultiplier = {1, 1, 1};
}

WorldPos wayToTarget(const AO& object) {
  const WorldPos& target = object.moveTarget;
  return {target.x - object.pos.x, target.y - object.pos.y, target.z - object.pos.z};
}

// Heights grow downward, so the top of the jump is at pos.y - arc. Going from 10 to 4 with an arc
// of 20 leaves a drop of 4 - 10 + 20 = 14. If the landing is not below the top, no countdown
// starts and passApex is not called.
void planLanding(AO& object, float landingY, float arc, float half) {
  object.jumpDrop = landingY - object.pos.y + arc;
  if (object.jumpDrop > 0) object.apexCountdown = object.jumpHalfLength = static_cast<int>(half);
}

void takeOff(AO& object, float landingY, float arc, float frames) {
  object.apexCountdown = 0;
  const float half = frames * 0.5f;
  // No parabola fits a rise of a single frame.
  if (arc <= kLowestArc || half <= 1) return;
  // An arc of 24 in 10 frames has half 5, so gravity is 48 / 24 = 2 and the first speed is -10,
  // which is upward. A half of 1 would divide by zero.
  object.gravity = 2 * arc / (half * half - 1);
  object.velocity.y = -object.gravity * half;
  planLanding(object, landingY, arc, half);
}

// Clamps at the target, so rounding or a raised multiplier cannot overshoot: from 9 toward 10, a
// step of 3 ends at 10. The step must point toward the target, since nothing stops a value that
// moves away.
void approach(float& value, float target, float step) {
  if (value < target) {
    value = std::fmin(value + step, target);
  } else if (value > target) {
    value = std::fmax(value + step, target);
  }
}

void stepStraight(AO& object) {
  // Outside an accelerated move the multipliers are ignored, so the zeros that stepAcceleration
  // leaves behind do not halt a plain move.
  const WorldPos boost = object.acceleratedFrames > 0 ? object.speedMultiplier : WorldPos{1, 1, 1};
  approach(object.pos.x, object.moveTarget.x, object.moveStep.x * boost.x * F30);
  approach(object.pos.y, object.moveTarget.y, object.moveStep.y * boost.y * F30);
  approach(object.pos.z, object.moveTarget.z, object.moveStep.z * boost.z * F30);
  object.moveFrames -= F30;
  if (object.moveFrames == 0) object.moveStep = {};
}

void stepAcceleration(AO& object) {
  // stepStraight has already counted this frame, so the first change comes after a full period and
  // not on the first frame.
  const int elapsed = object.acceleratedFrames - object.moveFrames;
  if (object.speedPeriod > 0 && elapsed % object.speedPeriod == 0) {
    WorldPos& boost = object.speedMultiplier;
    for (float* axis : {&boost.x, &boost.y, &boost.z}) {
      *axis = changed(*axis, object.speedMode, object.speedFactor);
    }
  }
  if (object.verticalPeriod > 0 && elapsed % object.verticalPeriod == 0) {
    object.verticalMultiplier =
        changed(object.verticalMultiplier, object.verticalMode, object.verticalFactor);
  }
  if (object.moveFrames != 0) return;

  // A jump with its own vertical profile ends together with the move. The plain parabola keeps its
  // gravity and speed here.
  if (object.verticalMode != kSpeedSteady) object.gravity = object.velocity.y = 0;
  object.speedMode = kSpeedSteady;
  object.speedMultiplier = {};
  object.acceleratedFrames = 0;
  object.verticalMultiplier = 0;
}

void passApex(AO& object) {
  if (object.verticalMode == kSpeedSteady) {
    const int frames = object.jumpHalfLength;
    object.velocity.y = 0;
    // Spreads the drop over the remaining frames. For a drop of 30 in 5 frames gravity is 60 / 30
    // = 2, and the speeds 2, 4, 6, 8 and 10 add up to 30. The countdown started above zero, so the
    // length is at least 1.
    object.gravity = 2 * object.jumpDrop / (frames * (frames + 1));
    return;
  }
  // The fall mirrors the rise.
  object.gravity = object.apexSpeed != 0 ? object.apexSpeed : -object.gravity;
  // A rise that slowed down becomes a fall that speeds up, and the other way round.
  object.verticalMode = object.verticalMode == kSpeedGrowing ? kSpeedShrinking : kSpeedGrowing;
  object.verticalMultiplier =
      changed(object.verticalMultiplier, object.verticalMode, object.verticalFactor);
}

// Blends the radii by the frames left. From 0 to 10 over 10 frames, with 4 left, the radius is (4
// * 0 + 6 * 10) / 10 = 6. A length of zero takes the end radius instead of dividing by it.
float circleRadius(const AO& object) {
  if (object.curveLength <= 0) return object.endRadius;
  const int elapsed = object.curveLength - object.curveFrames;
  return (object.curveFrames * object.startRadius + elapsed * object.endRadius) /
         object.curveLength;
}

void stepCircle(AO& object) {
  object.circleAngle += object.circleAngleStep;
  turnOffset(0, circleRadius(object), std::fmod(object.circleAngle, 360.0f));
  // turnOffset leaves its result in the globals STX and STY, which must be read before anything
  // else overwrites them. STY is the offset along z; the height is not touched.
  object.pos.x = object.circleCentre.x + STX;
  object.pos.z = object.circleCentre.z + STY;
  if (object.circleFollow) {
    object.pos.x += object.circleFollow->x;
    object.pos.z += object.circleFollow->z;
  }
  if (--object.curveFrames > 0) return;
  object.curveKind = kCurveNone;
  object.curveFrames = 0;
}

void stepPath(AO& object) {
  GetInfo_BSpline(object.curveSlot, &object.pos.x, &object.pos.y, &object.pos.z);
  if (--object.curveFrames > 0) return;
  // The slot is given up on the last frame and the number cleared, so a finished path is neither
  // read nor deleted again.
  Delete_BSpline(object.curveSlot);
  object.curveKind = kCurveNone;
  object.curveSlot = kNoCurveSlot;
}

}  // namespace

void AO::moveto(float x, float y, float z, float frames) {
  // Drops the multipliers of an earlier accelerated move, which would otherwise scale this one.
  clearAcceleration(*this);
  moveTarget = {x, y, z};
  moveFrames = static_cast<int>(frames);
  if (frames != 0) {
    const WorldPos way = wayToTarget(*this);
    const float share = 1 / frames;
    moveStep = {way.x * share, way.y * share, way.z * share};
    return;
  }
  // With no frames, cmove has nothing to step, so the object and its player are placed at once.
  pos = moveTarget;
  moveStep = {};
  if (player) player->SetPos(x, y, z, 0);
}

void AO::moveto2(float x, float y, float z, float frames, float factor, int period) {
  moveto(x, y, z, frames);
  // Discards the even step that moveto has just worked out. With period 0 it stays zero, and the
  // object holds its place while the frames run down.
  moveStep = {};
  if (frames == 0 || period == 0) return;

  const SpeedProfile profile = speedProfile(factor, period, frames);
  acceleratedFrames = static_cast<int>(frames);
  speedMode = profile.mode;
  speedFactor = profile.factor;
  speedPeriod = period;
  speedMultiplier = {profile.firstMultiplier, profile.firstMultiplier, profile.firstMultiplier};
  const WorldPos way = wayToTarget(*this);
  moveStep = {way.x / profile.sum, way.y / profile.sum, way.z / profile.sum};
}

void AO::Jmove(float x, float y, float z, float arc, float frames) {
  if (frames <= 1) return moveto(x, y, z, 0);
  // The target height is the present one, so the straight move leaves y alone and the vertical
  // speed carries the jump. The landing height goes to takeOff instead.
  moveto(x, pos.y, z, frames);
  takeOff(*this, y, arc, frames);
}

void AO::Jmove2(float x, float y, float z, float arc, float frames, float factor, int period) {
  if (frames <= 1) return moveto(x, y, z, 0);
  moveto2(x, pos.y, z, frames, factor, period);
  takeOff(*this, y, arc, frames);
}

void AO::Jmove3(float x, float y, float endY, float z, float arc, float frames, float factor,
                int period, float riseFactor, int risePeriod) {
  if (frames <= 1) return moveto(x, y, z, 0);
  // Comes before the vertical settings, because it clears verticalMode through moveto.
  moveto2(x, pos.y, z, frames, factor, period);
  apexCountdown = 0;

  const float half = frames * 0.5f;
  const SpeedProfile rise = speedProfile(riseFactor, risePeriod, half);
  verticalMode = rise.mode;
  verticalFactor = rise.factor;
  verticalPeriod = risePeriod;
  if (arc <= kLowestArc) return;
  verticalMultiplier = rise.firstMultiplier;
  // Here gravity holds the basic upward step, hence the minus sign, and verticalMultiplier goes
  // with it. An apexSpeed of 0 tells passApex to reuse this step with its sign turned.
  gravity = -(arc / rise.sum);
  planLanding(*this, y, arc, half);
  apexSpeed = endY != y ? (endY + jumpDrop) / rise.sum : 0;
}

// Keeping the vertical speed lets a jump or a fall go on while the way across the ground ends.
void AO::movestop(int keepVertical) {
  moveTarget = pos;
  moveFrames = 0;
  moveStep = {};
  velocity = {0, keepVertical ? velocity.y : 0, 0};
}

void AO::home() {
  moveTarget = homePos = pos;
  groundY = pos.y;
}

void AO::center() {
  pos.x = middleOfCell(cellAt(pos.x));
  pos.z = middleOfCell(cellAt(pos.z));
  moveFrames = 0;
  velocity.x = velocity.z = 0;
}

// The order matters: stepAcceleration and the apex test follow the step they belong to. Curves
// come last, so where a curve sets a coordinate it overrides the straight move.
void AO::cmove() {
  if (moveFrames != 0) {
    stepStraight(*this);
    if (acceleratedFrames > 0) stepAcceleration(*this);
    if (apexCountdown > 0 && --apexCountdown == 0) passApex(*this);
  }
  if (curveKind == kCurveCircle) stepCircle(*this);
  if (curveKind == kCurvePath) stepPath(*this);
}

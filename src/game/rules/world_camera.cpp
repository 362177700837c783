/*
 * Moves a camera around or along a focus point and turns its state into the view, projection and
 * world-to-screen matrices. move, rot, zoom and lensset set a target, a step and a number of
 * frames; job then advances them together, places the eye by the follow mode, rebuilds the
 * matrices and adds the shake. Most requests of zero frames take effect at once by running job
 * themselves. Each WORLD_ADM has its own motion, but the matrices are globals shared between them,
 * so they belong to the one that was processed last.
 */
#include "game/rules/world_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/draw_list.h"
#include "engine/graphics/gl_state.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "library/legacy_pad.h"
#include "library/model/math.h"
#include "records/ids/flags.h"

WORLD_ADM BWadm;
WORLD_ADM MCWadm;
CMtx44 gaPerspectiveMtx44;
CMtx44 gaViewMtx44;
CMtx44 gaWorldScreenMtx44;
CMtx44 Rsp_screen;
CMtx44 world_view;

namespace {

constexpr float kHalfTurn = 3.141593f;
constexpr float kTurnsPerRadian = 0.159155f;
constexpr float kDegreesPerRadian = 57.29674f;

constexpr float kStandardLens = 5120;
constexpr float kStandardDistance = 750;
// The window on the near plane keeps its size while the lens moves the plane, so a larger lens
// narrows the view. The standard lens puts it at 5120 * 0.0625 = 320.
constexpr float kNearPlanePerLens = 0.0625f;
constexpr float kFrustumScale = 0.1f;
constexpr float kFarPlane = 11600;
/// The element of the projection that shifts the picture vertically.
constexpr int kVerticalOffset = 13;

constexpr float kEaseOutFrames = 6;
constexpr float kFollowTurnFrames = 10;

enum AccelMode : std::int16_t { kAccelNone, kAccelMultiply, kAccelDivide };

void assign(float (&to)[kAxes], float x, float y, float z) {
  to[kAxisX] = x;
  to[kAxisY] = y;
  to[kAxisZ] = z;
}

VEC3 xyzOf(const VEC4& v) { return {v.x, v.y, v.z}; }

// Leaves w alone, because the source has three axes and the target's w may matter to the matrix
// code.
void copyXyz(VEC4& to, const float (&from)[kAxes]) {
  to = {from[kAxisX], from[kAxisY], from[kAxisZ], to.w};
}

// Corrects by one turn at most, so the input must lie within one and a half turns of zero. An
// angle of 4 becomes about -2.283.
float withinHalfTurn(float angle) {
  if (angle < -kHalfTurn) return angle + kFullTurn;
  if (angle > kHalfTurn) return angle - kFullTurn;
  return angle;
}

float asPositiveAngle(float radians) {
  float degrees = radians * kDegreesPerRadian;
  if (degrees < 0) {
    degrees += 360;
  } else if (degrees >= 360) {
    degrees -= 360;
  }
  return degrees * kRadiansPerDegree;
}

/// One step that does not overshoot.
void approach(float& value, float target, float step) {
  if (target > value) {
    value = std::min(value + step, target);
  } else if (target < value) {
    value = std::max(value + step, target);
  }
}

// Has to run whenever the lens changes. The global perspective matrix is filled first, since the
// product and the camera's copy are both taken from it.
void rebuildProjection(WORLD_ADM& world) {
  gSetPerspectiveMtx44(kFrustumScale, world.lens, kFarPlane);
  MtxMul(&world.projScreen, &gaPerspectiveMtx44, &gaScreenMtx44);

  clsVelCameraBase& camera = world.camera;
  camera.projectionMatrix = gaPerspectiveMtx44;
  camera.nearDistance = world.lens * kNearPlanePerLens;
  camera.params[clsVelCameraBase::kLens].value = camera.nearDistance;
  camera.params[clsVelCameraBase::kLens].framesLeft = 0;
  camera.frustumScale = kFrustumScale;
  camera.farDistance = kFarPlane;
}

// Clears what an earlier accelerated move left behind, which would otherwise scale the steps of
// this one.
void beginPlainMove(WORLD_ADM& world, float x, float y, float z, float frames) {
  assign(world.accelMul, 1, 1, 1);
  world.accelFactor = 1;
  world.accelLength = 0;
  world.accelPeriod = 0;
  world.accelMode = kAccelNone;
  world.moveFrames = frames;
  assign(world.focusTarget, x, y, z);
}

/// Returns the sum of the multipliers over the move's frames.
float beginAcceleration(WORLD_ADM& world, float accel, int period) {
  world.accelLength = truncateToInt(world.moveFrames);
  world.accelPeriod = static_cast<std::int16_t>(period);
  world.accelMode = accel >= 0 ? kAccelMultiply : kAccelDivide;
  world.accelFactor = 1 + std::abs(accel);

  float multiplier = 1;
  float sum = world.moveFrames > 0 ? 1.0f : 0.0f;
  for (int frame = 1; world.moveFrames > static_cast<float>(frame); ++frame) {
    if (frame % period == 0) multiplier *= world.accelFactor;
    sum += multiplier;
  }
  const float start = world.accelMode == kAccelMultiply ? world.accelFactor : multiplier;
  assign(world.accelMul, start, start, start);
  return sum;
}

void stepFocus(WORLD_ADM& world) {
  for (int axis = 0; axis < kAxes; ++axis) {
    float step = world.focusStep[axis] * F30;
    if (world.accelLength > 0) step *= world.accelMul[axis];
    approach(world.focus[axis], world.focusTarget[axis], step);
  }
  if (world.moveFrames <= 0) return;
  world.moveFrames -= F30;
  // Restarts the move over six frames on each pass, so the focus covers about a sixth of what is
  // left each time: of 60 units it goes 10, then 8.3. The countdown does not run out while easeOut
  // is 1. Calling move here cannot recurse, because job is run only for zero frames.
  if (world.moveFrames < kEaseOutFrames && world.easeOut == 1) {
    const auto [x, y, z] = world.focusTarget;
    world.move(x, y, z, kEaseOutFrames);
  }
}

void stepAcceleration(WORLD_ADM& world) {
  if (world.accelLength <= 0) return;
  // Relies on stepFocus having counted this frame already, so the first call sees a frame as
  // elapsed and not zero.
  const int elapsed = truncateToInt(static_cast<float>(world.accelLength) - world.moveFrames);
  if (world.accelPeriod != 0 && elapsed % world.accelPeriod == 0) {
    for (float& multiplier : world.accelMul) {
      if (world.accelMode == kAccelMultiply) multiplier *= world.accelFactor;
      if (world.accelMode == kAccelDivide) multiplier /= world.accelFactor;
    }
  }
  if (world.moveFrames <= 0) {
    world.accelLength = 0;
    world.accelMode = kAccelNone;
  }
}

void stepTurn(WORLD_ADM& world) {
  if (world.angFrames <= 0) return;
  // Counts calls, not F30 as the other steps do.
  world.angFrames -= 1;
  for (int axis = 0; axis < kAxes; ++axis) {
    const float angle = world.ang[axis] + world.angStep[axis];
    // Whole turns are removed first, so what reaches withinHalfTurn is less than one turn: 7
    // radians become about 0.717.
    world.ang[axis] = withinHalfTurn(angle - std::trunc(angle * kTurnsPerRadian) * kFullTurn);
  }
}

void stepLens(WORLD_ADM& world) {
  if (world.lensFrames <= 0) return;
  world.lensFrames -= F30;
  world.lens += world.lensStep;
  if (world.lensFrames <= 0) {
    // Lands on the exact target, whatever rounding the added steps have built up.
    world.lens = world.lensTarget;
    world.lensStep = 0;
  }
  rebuildProjection(world);
}

void stepZoom(WORLD_ADM& world) {
  // Runs even when distFrames is spent, so a remainder left by rounding is still closed.
  approach(world.dist, world.distTarget, world.distStep * F30);
  if (world.distFrames <= 0) return;
  world.distFrames -= F30;
  if (world.distFrames < kEaseOutFrames && world.easeOut == 1) {
    // The same easing as in stepFocus: the frames are held at six and the step is a sixth of the
    // remaining distance.
    world.distFrames = kEaseOutFrames;
    world.distStep = (world.distTarget - world.dist) * 0.1666667f;
  }
}

// A yaw of 0 looks along positive z, which matches set_mode0. The axis that the mode does not
// follow keeps its present angle, as does the roll.
void turnToFollowPoint(WORLD_ADM& world, float frames) {
  const float dx = world.followPoint[kAxisX] - world.eye.x;
  const float dz = world.followPoint[kAxisZ] - world.eye.z;
  float pitch = world.ang[kPitch];
  float yaw = world.ang[kYaw];
  if (world.followMode != kFollowPitch) yaw = std::atan2(dx, dz);
  if (world.followMode != kFollowYaw) {
    pitch = std::atan2(world.eye.y - world.followPoint[kAxisY], std::sqrt(dz * dz + dx * dx));
  }
  world.rot(pitch, yaw, world.ang[kRoll], frames);
}

// Follow modes beyond kFollowYawAndPitch leave the eye where it was put. The turning modes wait
// until the focus has arrived and orbit it until then. Under job the turn is restarted over ten
// frames on each pass, so it closes about a tenth of the remaining angle at a time.
void placeEye(WORLD_ADM& world, float turnFrames) {
  if (world.followMode > kFollowYawAndPitch) return;
  if (world.followMode == kFollowFromFocus) {
    copyXyz(world.eye, world.focus);
  } else if (world.followMode != kFollowOrbit &&
             std::ranges::equal(world.focus, world.focusTarget)) {
    turnToFollowPoint(world, turnFrames);
  } else {
    world.set_mode0();
  }
}

void rebuildRotations(WORLD_ADM& world) {
  copyXyz(world.angCopy, world.ang);
  sceVu0RotCameraMatrix(&world_view, &world.eye, &world.refDir, &world.refUp, &world.angCopy);

  // Roll, pitch and yaw are applied in this order, unlike the x, y, z of sceVu0RotCameraMatrix;
  // rotations do not commute, so the two are not interchangeable.
  MtxRotZ(&world.rotMtx, &CMtx44::s_IndentityMtx, world.ang[kRoll]);
  MtxRotX(&world.rotMtx, &world.rotMtx, world.ang[kPitch]);
  MtxRotY(&world.rotMtx, &world.rotMtx, world.ang[kYaw]);
  MtxRotY(&world.yawMtx, &CMtx44::s_IndentityMtx, world.ang[kYaw]);
  world.camera.rotationMatrix = world.rotMtx;
  world.camera.yawMatrix = world.yawMtx;
}

void rebuildView(WORLD_ADM& world) {
  const auto [x, y, z] = world.focus;
  assign(world.lookAt, x, y, z);
  gaViewMtx44 = MtxViewLookAt(xyzOf(world.eye), {x, y, z}, {0, -1, 0});
  world.camera.viewMatrix = gaViewMtx44;
  // The view matrix is kept for the camera even when there is no drawing manager to pass it to.
  if (!g_pGraZObjMgr) return;
  g_pGraZObjMgr->worldView = gaViewMtx44;
  grMatrixMode(GRA_MATRIX_MODELVIEW);
  grLoadIdentity();
}

// Shifts the finished picture through the projection and leaves eye and focus alone. It must run
// after stepLens, which may rebuild that matrix, and before job multiplies it into the
// world-to-screen matrix.
void stepShake(WORLD_ADM& world) {
  float& offset = gaPerspectiveMtx44.m[kVerticalOffset];
  if (world.shakeTime <= 0) {
    offset = world.projOrig;
    world.projSaved = 0;
    world.projOrig = world.projBase = 0;
    return;
  }

  world.shakeTime -= F30;
  world.shakeFlip ^= 1;
  // Bit 1 of the remaining time picks the side, so the swing changes every two counts. A power of
  // 10 gives 3 one way and 1 the other, before the scale below.
  const int swing = (world.shakeTime & 2) ? 3 : -1;
  world.shake[kAxisY] = static_cast<float>(swing * world.shakePower) * 0.1f;
  if (world.shakeTime <= 0) {
    assign(world.shake, 0, 0, 0);
    world.shakePower = 0;
  }

  // Saves the offset once per shake; later passes would read one that is already shifted.
  if (world.projOrig == 0 && !world.projSaved) {
    world.projSaved = 1;
    world.projOrig = offset;
  }
  // A shake that starts from no offset takes its first swing as the base of the others.
  if (world.projBase == 0) world.projBase = offset;
  offset = world.projBase + world.shake[kAxisY] * (f_get(flag::kGentleShake) ? 4.0f : 30.0f);
}

}  // namespace

void WORLD_ADM::set() {
  lens = kStandardLens;
  dist = distTarget = kStandardDistance;
  distStep = 0;
  assign(ang, kStandardPitch, 0, 0);
  assign(angTarget, kStandardPitch, 0, 0);
  copyXyz(angCopy, ang);
  assign(angStep, 0, 0, 0);
  angFrames = 0;
  eye = {0, 0, -100, 0};
  refDir = {0, 0, 1, 1};
  refUp = {0, 1, 0, 1};
  followMode = kFollowOrbit;
  easeOut = 0;
  shakePower = shakeTime = 0;
  projSaved = 0;
  projBase = projOrig = 0;
  // Comes before rebuildProjection, which writes the lens, near and far distances into the camera.
  camera.Initialize();
  rebuildProjection(*this);
}

void WORLD_ADM::move(float x, float y, float z, float frames) {
  beginPlainMove(*this, x, y, z, frames);
  if (frames == 0) {
    assign(focus, x, y, z);
    // Also advances a turn, zoom or lens change in progress by one step. While g_pause is set job
    // returns at once, so the matrices follow only after the pause.
    job();
    return;
  }
  for (int axis = 0; axis < kAxes; ++axis) {
    focusStep[axis] = (focusTarget[axis] - focus[axis]) * (1 / frames);
  }
}

void WORLD_ADM::move2(float x, float y, float z, float frames, float accel, int period) {
  if (frames == 0) {
    move(x, y, z, 0);
    return;
  }
  beginPlainMove(*this, x, y, z, frames);
  // Dividing by the sum of the multipliers, not by the frames, makes the weighted steps add up to
  // the distance.
  const float steps = period == 0 ? frames : beginAcceleration(*this, accel, period);
  for (int axis = 0; axis < kAxes; ++axis) {
    focusStep[axis] = (focusTarget[axis] - focus[axis]) / steps;
  }
}

void WORLD_ADM::rot(float ax, float ay, float az, float frames) {
  angFrames = frames;
  assign(angTarget, ax, ay, az);
  if (frames == 0) {
    assign(ang, ax, ay, az);
    copyXyz(angCopy, ang);
    job();
    return;
  }
  for (int axis = 0; axis < kAxes; ++axis) {
    // Takes the short way round: from 3 to -3 the difference of -6 becomes about 0.283.
    angStep[axis] = withinHalfTurn(angTarget[axis] - ang[axis]) * (1 / frames);
    angTarget[axis] = withinHalfTurn(angTarget[axis]);
  }
}

// Turns by an amount rather than to an angle, so it may go further than half a turn. Zero frames
// count as one, and the turn then happens in the next job.
void WORLD_ADM::rot2(float dx, float dy, float dz, float frames) {
  angFrames = frames == 0 ? 1 : frames;
  assign(angStep, dx / angFrames, dy / angFrames, dz / angFrames);
}

void WORLD_ADM::zoom(float distance, float frames) {
  distTarget = distance;
  distFrames = frames;
  if (frames == 0) {
    dist = distance;
    job();
    return;
  }
  distStep = (distance - dist) * (1 / frames);
}

// With zero frames only the projection is rebuilt; job is not run, so gaWorldScreenMtx44 takes up
// the new lens at the next job.
void WORLD_ADM::lensset(float value, float frames) {
  lensTarget = value;
  lensFrames = frames;
  if (frames == 0) {
    lens = value;
    lensStep = 0;
    rebuildProjection(*this);
    return;
  }
  lensStep = (value - lens) / frames;
}

void WORLD_ADM::normal(int frames) {
  const auto length = static_cast<float>(frames);
  // Set first, because with zero frames each call below runs job, which places the eye by this
  // mode.
  followMode = kFollowOrbit;
  zoom(normalDist + 150, length);
  move(0, -15, 0, length);
  rot(-0.1963495f, 0, 0, length);
}

void WORLD_ADM::setvib(int power, int time) {
  shakePower = static_cast<std::int16_t>(power);
  shakeTime = static_cast<std::int16_t>(time);
}

int WORLD_ADM::get_viby() const { return truncateToInt(shake[kAxisY]); }

// The order matters: focus, angles and distance are final before the eye is placed from them, and
// the eye before the view is built.
void WORLD_ADM::job() {
  if (g_pause) return;
  stepFocus(*this);
  stepAcceleration(*this);
  stepTurn(*this);
  stepLens(*this);
  stepZoom(*this);
  placeEye(*this, kFollowTurnFrames);
  rebuildRotations(*this);
  rebuildView(*this);
  stepShake(*this);
  MtxMul(&gaWorldScreenMtx44, &gaPerspectiveMtx44, &gaViewMtx44);
  MtxMul(&gaWorldScreenMtx44, &gaScreenMtx44, &gaWorldScreenMtx44);
  yawDeg = ang[kYaw] * kDegreesPerRadian;
}

// Puts the eye on a sphere of radius dist around the focus. At distance 750 with no yaw, a pitch
// of 30 degrees moves it 375 along y and about 650 back along z.
void WORLD_ADM::set_mode0() {
  const float pitch = asPositiveAngle(ang[kPitch]);
  const float yaw = asPositiveAngle(ang[kYaw]);
  const float radius = std::abs(dist * std::cos(pitch));
  eye.x = focus[kAxisX] - radius * std::sin(yaw);
  eye.y = focus[kAxisY] + dist * std::sin(pitch);
  eye.z = focus[kAxisZ] - radius * std::cos(yaw);
}

// Zero frames make a following turn land at once through rot, which runs job. That inner job asks
// for ten frames, so it does not come back here again.
void WORLD_ADM::set_xyz() { placeEye(*this, 0); }

void gSetPerspectiveMtx44(float scale, float lens, float far) {
  gaPerspectiveMtx44.setParse(-240 * scale, 240 * scale, 136 * scale, -136 * scale,
                              lens * kNearPlanePerLens, far);
}

void sceVu0RotCameraMatrix(CMtx44* out, const VEC4* eye, const VEC4* dir, const VEC4* up,
                           const VEC4* angles) {
  CMtx44 rotation;
  MtxRotX(&rotation, &CMtx44::s_IndentityMtx, angles->x);
  MtxRotY(&rotation, &rotation, angles->y);
  MtxRotZ(&rotation, &rotation, angles->z);

  VEC4 turned;
  // Each result is copied out before the next call, because both transforms write to the same
  // buffer.
  const VEC3 from = xyzOf(*eye);
  const VEC3 target = xyzOf(*giVelMatrix4Transform2(&turned, dir, &rotation));
  const VEC3 top = xyzOf(*giVelMatrix4Transform2(&turned, up, &rotation));
  out->lookAt(&from, &target, &top);
}

// Call it after this world's own job; the global may otherwise hold the matrix of another
// WORLD_ADM.
void rotsprite_set(WORLD_ADM* world) {
  Rsp_screen = gaWorldScreenMtx44;
  world->camera.worldScreenMatrix = gaWorldScreenMtx44;
}

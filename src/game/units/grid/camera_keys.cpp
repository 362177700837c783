// Turning and zooming the map's camera.
#include <cstdlib>

#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/world_camera.h"
#include "game/units/grid/map_cursor.h"
#include "game/units/scene_objects.h"
#include "library/legacy_pad.h"
#include "library/model/math.h"
#include "records/ids/flags.h"
#include "records/ids/pad.h"
#include "shell/input/pad.h"
#include "shell/user_buttons.h"

namespace {

constexpr int kZoomFrames = 7;
constexpr int kTurnFrames = 12;
/// A quarter turn in kTurnFrames.
constexpr float kTurnStep = 0.13089749f;
constexpr float kHalfTurn = 3.1415927f;
constexpr pad::Bits kCameraModifier = pad::kSquare;

void tilt(WORLD_ADM& camera, float pitch) {
  camera.rot(pitch, camera.ang[kYaw], camera.ang[kRoll], kZoomFrames);
}

// Expects comd.cameraDistance to hold the new distance already. MAPzoomT then keeps the zoom
// button from cycling on until rotjobI has counted it down.
void startZoom(WORLD_ADM& camera) {
  camera.zoom(comd.cameraDistance, kZoomFrames);
  sceneObjects.MAPzoomT = kZoomFrames;
  cameraChange.TowerT = cameraChange.CorrectType = 0;
}

// These two choose the next distance, and say whether there is one.

bool stepOut(WORLD_ADM& camera, bool tilted) {
  if (comd.cameraDistance == kZoomNear) {
    comd.cameraDistance = kZoomMiddle;
    return true;
  }
  if (!tilted || comd.cameraDistance != kZoomMiddle) return false;
  comd.cameraDistance = kZoomFar;
  tilt(camera, kFarPitch);
  return true;
}

bool stepIn(WORLD_ADM& camera, bool tilted) {
  if (comd.cameraDistance == kZoomMiddle) {
    comd.cameraDistance = kZoomNear;
    return true;
  }
  if (!tilted || comd.cameraDistance != kZoomFar) return false;
  comd.cameraDistance = kZoomMiddle;
  tilt(camera, kStandardPitch);
  return true;
}

// With `tilted` the cycle runs near, middle, far, near; without it the far distance is left out.
void cycleZoom(WORLD_ADM& camera, bool tilted) {
  if (!stepOut(camera, tilted)) {
    comd.cameraDistance = kZoomNear;
    if (tilted) tilt(camera, kStandardPitch);
  }
  startZoom(camera);
}

void startTurn(float step) {
  // A turn under way is not replaced, so its twelve steps add up to a full quarter.
  if (sceneObjects.MAProtT != 0) return;
  sceneObjects.MAProtd = step;
  sceneObjects.MAProtT = kTurnFrames;
  keyreset();
}

}  // namespace

void saveTownCamera() {
  // Rounds the yaw to a multiple of 45 by whole steps of 15: 119 gives 7 steps and 90 degrees, 120
  // gives 8 steps and 135. Negative angles mirror this, so -120 gives -135.
  const int fifteens = static_cast<int>(BWadm.yawDeg / 15);
  int eighths = fifteens / 3;
  if (std::abs(fifteens) % 3 == 2) eighths += fifteens < 0 ? -1 : 1;

  TownCamera& saved = comd.townCameras[f_get(flag::kItemWorldTown)];
  saved.yaw = eighths * 45;
  saved.zoom = comd.cameraDistance;
  saved.leaderX = static_cast<int>(sceneObjects.Bcp.pos.x);
  saved.leaderZ = static_cast<int>(sceneObjects.Bcp.pos.z);
  saved.leaderFacing = sceneObjects.Bcp.facing;
}

void rotjob(WORLD_ADM* camera, int tilted) {
  if (PAD::isPadPress(kCameraModifier, false) && pressed(pad::kL) && sceneObjects.MAPzoomT == 0) {
    cycleZoom(*camera, tilted);
    keyreset();
  }
  bool changed = false;
  if (pressed(pad::kWheelUp) || PAD::isCameraZoom_U()) {
    changed = stepIn(*camera, tilted);
    keyreset();
  }
  if (pressed(pad::kWheelDown) || PAD::isCameraZoom_D()) {
    // Both directions may come in one call; `|=` keeps the result of stepIn, and the single
    // startZoom below uses the final distance.
    changed |= stepOut(*camera, tilted);
    keyreset();
  }
  if (changed) startZoom(*camera);
  rotjob2();
}

void rotjob2() {
  // While the modifier is held, L belongs to the zoom in rotjob and must not turn the camera as
  // well.
  if (PAD::isPadPress(kCameraModifier, false)) return;
  if (pressed(pad::kL) || PAD::isCameraRot_L()) startTurn(kTurnStep);
  // If both turns are asked for at once, the left one wins, because startTurn then finds MAProtT
  // set.
  if (pressed(pad::kR) || PAD::isCameraRot_R()) startTurn(-kTurnStep);
}

void rotjobI(WORLD_ADM* camera) {
  if (g_pause) return;
  if (sceneObjects.MAProtT > 0) {
    // Moves one step per call and keeps the yaw within half a turn either way: 3.1 + 0.131 passes
    // 3.1416 and becomes about -3.052. The target and the copy are set too, so that all three
    // agree.
    float yaw = camera->ang[kYaw] + sceneObjects.MAProtd;
    if (yaw > kHalfTurn) yaw -= kFullTurn;
    if (yaw < -kHalfTurn) yaw += kFullTurn;
    camera->ang[kYaw] = camera->angTarget[kYaw] = camera->angCopy.y = yaw;
    --sceneObjects.MAProtT;
  }
  if (sceneObjects.MAPzoomT > 0) --sceneObjects.MAPzoomT;
}

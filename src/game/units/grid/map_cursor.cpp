/*
 * Moves the map cursor or another object by direction buttons, stick or mouse, relative to the way
 * the camera faces. MovePoint2 turns held buttons into a map direction, which has precedence; the
 * stick is read when no direction is held. Buttons start a timed move to the middle of the next
 * cell, while the stick sets a velocity. Until a timed move has run out, both entry points clear
 * the velocity and return 0.
 */
#include "game/units/grid/map_cursor.h"

#include <cmath>

#include "game/rules/campaign/campaign.h"
#include "game/rules/world_camera.h"
#include "game/script/script.h"
#include "game/units/grid/geometry.h"
#include "game/units/objects/anim_object.h"
#include "records/formats/map.h"
#include "records/ids/pad.h"
#include "shell/input/pad.h"
#include "shell/mouse/touch_manager.h"

namespace {

constexpr int kStepFrames = 10;
constexpr int kFastStepFrames = 5;
constexpr float kStickDeadZone = 70;
constexpr int kLastCell = kMapCells - 1;
constexpr CellRect kWholeGrid{0, 0, kLastCell, kLastCell};

struct Step {
  int dx;
  int dz;
  int facing;
};
/// By MapDirection.
constexpr Step kSteps[] = {{0, -1, 0}, {-1, 0, 90}, {0, 1, 180}, {1, 0, -90}};

float headingOf(const WORLD_ADM& camera) { return kRadiansToDegrees * camera.ang[kYaw]; }

void markMouseDriven(bool byMouse) {
  std::uint64_t& gestures = touchManager().gestures;
  gestures = byMouse ? gestures | gesture::kSteering : gestures & ~gesture::kSteering;
}

void halt(AO& object) { object.velocity.x = object.velocity.z = 0; }

/// Starts the step unless it would cross the bounds, of which there may be none.
bool tryStep(AO& object, const Step& step, const CellRect* bounds, float frames) {
  const int x = cellAt(object.pos.x);
  const int z = cellAt(object.pos.z);
  // Just the side that the step heads for is tested, so an object outside the bounds can still
  // step back in.
  if (bounds && ((step.dx < 0 && x <= bounds->minX) || (step.dx > 0 && x >= bounds->maxX) ||
                 (step.dz < 0 && z <= bounds->minZ) || (step.dz > 0 && z >= bounds->maxZ))) {
    return false;
  }
  object.moveto(middleOfCell(x + step.dx), 0, middleOfCell(z + step.dz), frames);
  object.facing = step.facing;
  markMouseDriven(false);
  return true;
}

/// Sets the velocity from the stick, which `gain` scales before the dead zone and `factor` after
/// it. False while the stick is at rest.
bool followStick(const WORLD_ADM& camera, AO& object, float gain, float factor) {
  short stickX = 0;
  short stickY = 0;
  PAD::getPadAnlg(&stickX, &stickY);
  // Halting first makes a released stick, or one inside the dead zone, stop the object.
  halt(object);
  if (stickX == 0 && stickY == 0) return false;

  const float x = stickX * gain;
  const float y = stickY * gain;
  // With kCancel held MovePoint passes a gain of 10 / 5 = 2, so a deflection of 35 already reaches
  // the limit of 70.
  if (std::hypot(x, y) >= kStickDeadZone) {
    turnOffset(x / 100 * factor, y / 100 * factor, headingOf(camera));
    object.velocity.x = STX;
    object.velocity.z = -STY;
  }
  markMouseDriven(false);
  return true;
}

// Clears one axis at a time, so the cursor can still slide along the edge.
void stopAtEdge(float position, float& velocity) {
  const float next = position + velocity;
  if (next < 0 || next > kMapCells * kCellSize) velocity = 0;
}

void followMouse(WORLD_ADM* camera, AO* cursor, int frames) {
  if (PAD::MouseDragCamera_Battle(camera) ||
      PAD::MouseMoveChara_Battle(cursor, 0, kLastCell, 0, kLastCell, frames)) {
    markMouseDriven(true);
  }
  if (PAD::MouseMoveCamera_Battle()) markMouseDriven(false);
}

}  // namespace

int MovePoint2(WORLD_ADM* camera, bool alternative) {
  constexpr pad::Bits kButtons[] = {pad::kDown, pad::kLeft, pad::kUp, pad::kRight};
  int held = kNoDirection;
  for (int i = 0; i < 4; ++i) {
    // Later entries override earlier ones: right beats up, up beats left, left beats down. Without
    // `alternative`, the mask leaves just the d-pad's bits.
    if (PAD::isPadPress(alternative ? kButtons[i] : kButtons[i] & pad::kDpad, false)) held = i;
  }
  if (held == kNoDirection) return kNoDirection;
  if (comd.cursorScheme && KEYstop != 1) ++held;

  int heading = static_cast<int>(headingOf(*camera));
  if (heading < 0) heading += 360;
  // Adds the camera's quarter turns, which change at 60, 150, 240 and 330 degrees. Right (3) at
  // heading 100 gives 3 + 130 / 90 = 4, and the mask wraps that to 0.
  return (held + (heading + 30) / 90) & 3;
}

int MovePoint(WORLD_ADM* camera, AO* cursor, int free) {
  if (cursor->moveFrames != 0) {
    halt(*cursor);
    return 0;
  }
  const int frames = PAD::isPadPress(pad::kCancel, false) ? kFastStepFrames : kStepFrames;
  const int direction = MovePoint2(camera, false);
  if (direction != kNoDirection) {
    // A step that the edge blocks falls through to the mouse.
    if (tryStep(*cursor, kSteps[direction], free ? nullptr : &kWholeGrid, frames)) return frames;
  } else if (followStick(*camera, *cursor, static_cast<float>(kStepFrames) / frames, 1)) {
    if (!free) {
      stopAtEdge(cursor->pos.x, cursor->velocity.x);
      stopAtEdge(cursor->pos.z, cursor->velocity.z);
    }
    return frames;
  }
  followMouse(camera, cursor, frames);
  return frames;
}

int MoveCharPos(WORLD_ADM* camera, AO* object, int frames, float factor) {
  if (object->moveFrames != 0) {
    halt(*object);
    return 0;
  }
  // Zero stands for the normal factor.
  if (factor == 0) factor = 1;
  const int direction = MovePoint2(camera, false);
  if (direction != kNoDirection) {
    // The result is not needed: a blocked step returns the same number of frames as one that was
    // made.
    tryStep(*object, kSteps[direction], &g_RectCs, frames * factor);
  } else {
    followStick(*camera, *object, 1, factor);
  }
  return static_cast<int>(frames * factor);
}

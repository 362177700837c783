// The mouse on a map: the cursor, the camera, walking and facing.
#include <algorithm>
#include <cmath>

#include "engine/graphics/device.h"
#include "game/map/map_area.h"
#include "game/rules/world_camera.h"
#include "game/script/script.h"
#include "game/units/grid/geometry.h"
#include "game/units/grid/map_cursor.h"
#include "game/units/map_unit.h"
#include "platform/input/pad_manager.h"
#include "records/ids/animations.h"
#include "records/status.h"
#include "shell/input/pad.h"
#include "shell/mouse/touch_manager.h"
#include "shell/script_operands.h"

namespace PAD {
namespace {

using mouse_area::kLeftButton;
using mouse_area::kRightButton;

constexpr float kCameraDragFrames = 3;
/// How far the pointer must go in one frame to make a gesture, and how far a zoom may stray.
constexpr float kGestureDistance = 5;
// The length of the trial move that gives the walking step; fewer frames would give a larger step.
constexpr float kWalkFrames = 10;
// The limit for each axis by itself, not for the combined speed.
constexpr float kFastestWalk = 2;
constexpr int kFacingStep = 15;

// These are kept apart because getMouseCharaThrow calls getMouseCharaMuki, which updates the
// facing position before the throw position is compared.
CPad::Point lastFacingMouse;
CPad::Point lastThrowMouse;

CPad::Point mouse() { return CPadMgr::s_singleton->pad.mouse; }

VEC3 pointedGround(const AO& object) {
  return clsTouchManager::getScreenToWorld(mouse().x, mouse().y, object.pos.y, true);
}

// Deciding and throwing draw the borders between cells at slightly different places.
int decisionCell(float coordinate) { return static_cast<int>(coordinate / kCellSize - 0.2f); }
// Here 0.2 is taken off the coordinate itself; decisionCell takes it off the quotient, which moves
// the border by a fifth of a cell.
int throwCell(float coordinate) { return cellAt(coordinate - 0.2f); }

// Height is left out, so two points above one another count as the same cell.
bool isSameCell(const auto& a, const WorldPos& b, int (*cellOf)(float)) {
  return cellOf(a.x) == cellOf(b.x) && cellOf(a.z) == cellOf(b.z);
}

/// A decision by mouse ends its steering.
bool decideByMouse(bool decided) {
  // A refused decision leaves the steering as it was.
  if (decided) touchManager().gestures &= ~gesture::kSteering;
  return decided;
}

// The latch bit carries a gesture from frame to frame: a long enough drag with the right button
// sets it, and the first call after the release reports it once. That call also sets hold, so
// another latch armed by the same drag is cleared without being reported. When two are armed, the
// one asked about first wins.
bool completesGesture(std::uint64_t latch, bool (*arms)(VEC2 drag)) {
  clsTouchManager& touch = touchManager();
  if (isMousePress(kRightButton)) {
    if (arms(getDragPos(kRightButton))) touch.gestures |= latch;
    return false;
  }
  const bool completed = (touch.gestures & latch) && !touch.hold;
  touch.gestures &= ~latch;
  if (completed) touch.hold = true;
  return completed;
}

// This limits the sideways stray only; the zooms test the vertical distance themselves. A drag of
// {2, 8} arms zooming in, while {6, 8} arms the right turn instead.
bool isVertical(VEC2 drag) { return std::abs(drag.x) < kGestureDistance; }

int nearestFacing(float degrees) {
  const int whole = static_cast<int>(degrees);
  // Division cuts toward zero, so the half step has to point away from it: 52 becomes 59 / 15 = 3
  // steps, or 45, and 53 becomes 60 / 15 = 4 steps, or 60.
  const int half = whole < 0 ? -kFacingStep / 2 : kFacingStep / 2;
  return wrapDegrees((whole + half) / kFacingStep * kFacingStep);
}

bool holdsGround(int x, int z) {
  const M_AR& field = g_aMapAr[kExtraFieldArea];
  return g_aMapAr[kMainArea].cubeAt(x, z) || (field.made && field.cubeAt(x, z));
}

// Limiting the cell rather than the coordinate keeps the result in the middle of a cell.
float middleWithin(int cell, int first, int last) {
  return middleOfCell(std::min(std::max(cell, first), last));
}

}  // namespace

bool MouseMoveChara_Battle(AO* cursor, int minX, int maxX, int minZ, int maxZ, int frames) {
  // Without the test for movement, a resting pointer would pull back a cursor that was moved by
  // other means.
  if (KEYstop == 1 || !CPadMgr::s_singleton->pad.mouseMoved || isCommonMouseLock()) return false;
  const auto [x, y] = mouse();
  if (x <= 0 || x >= kScreenWidth || y <= 0 || y >= kScreenHeight) return false;

  const VEC3 point = pointedGround(*cursor);
  // Pointing within the cursor's own cell starts no new move.
  if (isSameCell(point, cursor->pos, cellAt)) return false;
  // Past the map's edge the line of sight finds no ground, only the sky or the grid's empty
  // cells: pointing there must not lose the cursor in the void.
  if (!holdsGround(cellAt(point.x), cellAt(point.z))) return false;
  // The limits apply after the test for ground, so pointing at ground outside them takes the
  // cursor to the nearest cell within.
  cursor->moveto(middleWithin(cellAt(point.x), minX, maxX), point.y,
                 middleWithin(cellAt(point.z), minZ, maxZ), static_cast<float>(frames));
  return true;
}

bool isMovePointDecision(AO* cursor) {
  // The confirm button decides wherever the pointer is, and does not end the steering as a mouse
  // decision does.
  if (pressed(pad::kConfirm)) return true;
  return decideByMouse(isMouseDown(kLeftButton) &&
                       isSameCell(pointedGround(*cursor), cursor->pos, decisionCell));
}

// A press on the cursor's own cell decides. On another cell with ground it sends the cursor there
// and returns false, so deciding takes a further press; elsewhere it does nothing.
bool isAimDecision(AO* cursor, int frames) {
  if (pressed(pad::kConfirm)) return true;
  if (!isOK()) return false;
  // The cursor may still be gliding toward the pointer, or have stopped short of it when the
  // pointer went on while it glided.
  const VEC3 point = pointedGround(*cursor);
  if (isSameCell(point, cursor->pos, cellAt)) return decideByMouse(true);
  const int x = cellAt(point.x);
  const int z = cellAt(point.z);
  if (isOnGrid(x, z) && holdsGround(x, z)) {
    cursor->moveto(middleOfCell(x), point.y, middleOfCell(z), static_cast<float>(frames));
  }
  return false;
}

bool isCharaTtalk(AO* player, int unit) {
  if (pressed(pad::kConfirm)) return true;
  // A negative unit means nobody to talk to, and must be turned away before it indexes Bchr.
  if (!clicked(kLeftButton) || unit < 0) return false;
  const VEC3 point = pointedGround(*player);
  const WorldPos& target = Bchr[unit].pos;
  // The box is off-centre: a target at x 100, z 100 is hit from 76 to 108 in x and from 92 to 124
  // in z, borders excluded.
  return std::abs(point.x - target.x + 8) < 16 && std::abs(point.z - target.z - 8) < 16;
}

bool isCharaMenu(AO* cursor, AO* unit) {
  if (pressed(pad::kConfirm)) return true;
  // It is the cursor, not the pointer, that has to be on the unit's cell.
  return decideByMouse(clicked(kLeftButton) && unit &&
                       isSameCell(cursor->pos, unit->pos, decisionCell));
}

bool isBaseMenu() {
  if (pressed(pad::kConfirm)) return true;
  // MouseDragCamera_Battle clears this bit when it finds the button up, so a call made after that
  // no longer sees the drag.
  if (touchManager().gestures & gesture::kDraggingCamera) return false;
  return decideByMouse(clicked(kLeftButton));
}

bool MouseMoveCamera_Battle() { return clicked(kLeftButton); }

bool MouseDragCamera_Battle(WORLD_ADM* camera) {
  clsTouchManager& touch = touchManager();
  if (touch.gestures & gesture::kNoCameraDrag) return false;
  if (!isMousePress(kLeftButton)) {
    // Letting go after a drag sets hold, which also keeps an armed turn or zoom from being
    // reported.
    if (touch.gestures & gesture::kDraggingCamera) touch.hold = true;
    touch.gestures &= ~gesture::kDraggingCamera;
    return false;
  }

  const VEC2 drag = getDragPos(kLeftButton);
  // A held but still button returns true without marking a drag, so isBaseMenu can still take the
  // press as a click.
  if (std::abs(drag.x) < 1 && std::abs(drag.y) < 1) return true;
  // The drag is measured on the screen, so it is turned by the camera's yaw before it is added to
  // the focus on the ground.
  turnOffset(drag.x, drag.y, kRadiansToDegrees * camera->ang[kYaw]);
  camera->move(camera->focus[kAxisX] + STX, camera->focus[kAxisY], camera->focus[kAxisZ] - STY,
               kCameraDragFrames);
  touch.gestures |= gesture::kDraggingCamera;
  return true;
}

bool isCameraRot_L() {
  return completesGesture(gesture::kTurnLeft, [](VEC2 drag) { return drag.x < -kGestureDistance; });
}

bool isCameraRot_R() {
  return completesGesture(gesture::kTurnRight, [](VEC2 drag) { return drag.x > kGestureDistance; });
}

bool isCameraZoom_U() {
  return completesGesture(gesture::kZoomIn,
                          [](VEC2 drag) { return drag.y > kGestureDistance && isVertical(drag); });
}

bool isCameraZoom_D() {
  return completesGesture(gesture::kZoomOut,
                          [](VEC2 drag) { return drag.y < -kGestureDistance && isVertical(drag); });
}

bool MouseMoveChara_Town(AO* walker) {
  if (!isMousePress(kLeftButton)) return false;
  const VEC3 point = pointedGround(*walker);
  // A point of all zeros is taken to mean that no ground was found.
  if (point.x == 0 && point.y == 0 && point.z == 0) return false;

  // The move is started only for its step: the walker goes by its velocity, which walls can stop.
  walker->moveto(point.x, point.y, point.z, kWalkFrames);
  // A step of {5, 1} becomes {2, 1}, and the facing below follows this limited direction.
  const float speedX = std::clamp(walker->moveStep.x, -kFastestWalk, kFastestWalk);
  const float speedZ = std::clamp(walker->moveStep.z, -kFastestWalk, kFastestWalk);
  walker->velocity.x = speedX;
  walker->velocity.z = speedZ;
  // A move of 0 frames to where the walker stands ends the trial move, leaving just the velocity
  // to carry it.
  walker->moveto(walker->pos.x, walker->pos.y, walker->pos.z, 0);

  // In a jump the velocity still steers, but facing and pose stay and the result is false.
  if (walker->poseNo == action::kTownJump) return false;
  walker->facing = static_cast<std::int16_t>(nearestFacing(getR(speedX, speedZ)));
  walker->poseNo = action::kWalk;
  return true;
}

int getMouseCharaMuki(CHARACTER* unit, WORLD_ADM* /*camera*/) {
  if (KEYstop == 1 || unit->status->side != 0) return kNoDirection;
  // A resting pointer gives no direction, so one position is not reported frame after frame.
  if (!isMouseDrag(mouse_area::kHover) || mouse() == lastFacingMouse) return kNoDirection;
  lastFacingMouse = mouse();

  const VEC3 point = pointedGround(*unit);
  const float backX = unit->pos.x - point.x;
  const float backZ = unit->pos.z - point.z;
  const int cellsX = std::abs(static_cast<int>(backX)) / kCellSize;
  const int cellsZ = std::abs(static_cast<int>(backZ)) / kCellSize;
  // The farther axis sets the distance, up to the unit's range: 3 cells in x and 2 in z with a
  // range of 2 store 2. This happens whenever a direction is returned.
  unit->throwDistance =
      static_cast<std::int8_t>(std::min<int>(std::max(cellsX, cellsZ), unit->throwRange));
  // A tie goes to z. A positive difference means that the pointer lies at the lower coordinate.
  if (cellsZ >= cellsX) return backZ > 0 ? kTowardLowZ : kTowardHighZ;
  return backX > 0 ? kTowardLowX : kTowardHighX;
}

int getMouseCharaThrow(AO* target, CHARACTER* thrower, WORLD_ADM* camera) {
  // Saved first, because getMouseCharaMuki overwrites it.
  const std::int8_t distance = thrower->throwDistance;
  int direction = getMouseCharaMuki(thrower, camera);
  if (KEYstop == 1) return kNoDirection;
  if (isCommonMouseLock()) return direction;

  // A pointer that moves within the target's cell must not change the throw, so the old distance
  // comes back and the direction is dropped.
  if (mouse() != lastThrowMouse && direction != kNoDirection &&
      isSameCell(pointedGround(*target), target->pos, throwCell)) {
    thrower->throwDistance = distance;
    direction = kNoDirection;
  }
  lastThrowMouse = mouse();
  return direction;
}

}  // namespace PAD

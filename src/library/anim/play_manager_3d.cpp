/*
 * Places an animation object and its child objects, then draws the object. The setters change
 * position, rotation and scale at once, or cancel the running change and queue one timed event per
 * axis. mCalculate turns those values into a matrix, a view position and a screen position,
 * parents before children, and Draw relies on the results, so it has to run after mCalculate. An
 * object on the screen skips the matrix and uses its position directly.
 */
#include "library/anim/play_manager_3d.h"

#include <array>

#include "engine/graphics/device.h"
#include "library/anim/layers/arithmetic.h"
#include "library/anim/tree/pools.h"
#include "library/model/camera.h"

namespace Anm {
namespace {

constexpr float kWorldUnitsPerTexel = 0.3f;

// These values index the arrays below and are added to event types, so they have to stay 0, 1 and
// 2.
enum Axis { kX, kY, kZ };
constexpr int kLastRotationOrder = 12;
constexpr std::array<std::array<Axis, kAxes>, 6> kRotationOrders{
    {{kY, kX, kZ}, {kY, kZ, kX}, {kX, kY, kZ}, {kX, kZ, kY}, {kZ, kX, kY}, {kZ, kY, kX}}};
constexpr std::array kRotateAbout{MtxRotX, MtxRotY, MtxRotZ};

// Brings the angle into -180 to 180 first: 270 becomes -90, -270 becomes 90 and 540 becomes 180.
float halfTurnRadians(int degrees) {
  const int rest = degrees % 360;
  return toRadians(rest < -180 ? rest + 360 : rest > 180 ? rest - 360 : rest);
}

// Relies on the event types of x, y and z following each other in that order.
EventType axisEvent(EventType firstAxis, int axis) {
  return static_cast<EventType>(static_cast<int>(firstAxis) + axis);
}

}  // namespace

void clsPlayManager3D::Reset() {
  clsPlayManager::Reset();
  worldMatrix.IndentityMtx();
  position = {0, 0, 0, 1};
  worldPos = viewPos = gsZeroVector4;
  rotZ = rotY = rotX = 0;
  scaleZ = scaleY = scaleX = kUnitScale;
  shadowWidth = shadowDepth = shadowHeight = 0;
  shadowDepthOffset = 0;
  screenX = screenY = screenZ = 0;
  rotationOrder = 0;
  mode2d = kInWorld;
  depthWrite2d = 1;
  depthWrite3d = 0;
}

clsPlayManager3D::Triple clsPlayManager3D::truncated(const VEC3& xyz, float factor) {
  return {truncateToInt(xyz.x * factor), truncateToInt(xyz.y * factor),
          truncateToInt(xyz.z * factor)};
}

void clsPlayManager3D::cancelAxes(EventType firstAxis) {
  for (int axis = 0; axis < kAxes; ++axis) _DelTimeEvent(axisEvent(firstAxis, axis));
}

void clsPlayManager3D::tweenAxes(EventType firstAxis, int frames, Triple from, Triple to) {
  // All three axes are queued or none, so an object never moves along only some of them. The
  // callers have already cancelled the old events, so a dropped change leaves the value where it
  // stood.
  if (gEventManager.freeCount() < kAxes) return;
  queueEvent(axisEvent(firstAxis, kX), frames, from.x, to.x);
  queueEvent(axisEvent(firstAxis, kY), frames, from.y, to.y);
  queueEvent(axisEvent(firstAxis, kZ), frames, from.z, to.z);
}

// An immediate move keeps fractions, but a timed one drops them at both ends: from 10.7 to 20.9 it
// runs from 10 to 20.
void clsPlayManager3D::SetPos(const VEC3& xyz, int frames) {
  cancelAxes(EventType::kPositionX);
  if (frames < kShortestTween || mode2d != kInWorld) {
    position = {xyz.x, xyz.y, xyz.z, 1};
  } else {
    tweenAxes(EventType::kPositionX, frames, truncated({position.x, position.y, position.z}),
              truncated(xyz));
  }
}

// Counts from where the object is now. The target of a move still under way is given up, because
// SetPos cancels it.
void clsPlayManager3D::AddPos(const VEC3& delta, int frames) {
  SetPos(position.x + delta.x, position.y + delta.y, position.z + delta.z, frames);
}

void clsPlayManager3D::SetRotate(const VEC3& xyz, int frames) {
  cancelAxes(EventType::kRotationX);
  const Triple to = truncated(xyz);
  if (frames >= kShortestTween) {
    return tweenAxes(EventType::kRotationX, frames, {rotX, rotY, rotZ}, to);
  }
  rotX = to.x;
  rotY = to.y;
  rotZ = to.z;
}

// The sum is cut to whole degrees, so adding 0.5 to 10 leaves 10.
void clsPlayManager3D::AddRotate(const VEC3& delta, int frames) {
  SetRotate({rotX + delta.x, rotY + delta.y, rotZ + delta.z}, frames);
}

void clsPlayManager3D::SetScale(const VEC3& xyz, int frames) {
  cancelAxes(EventType::kScaleX);
  const Triple to = truncated(xyz, kUnitScale);
  if (frames >= kShortestTween) {
    return tweenAxes(EventType::kScaleX, frames, {scaleX, scaleY, scaleZ}, to);
  }
  scaleX = to.x;
  scaleY = to.y;
  scaleZ = to.z;
}

// Adds to the factor and does not multiply it: 1.5 plus 0.5 gives 2.
void clsPlayManager3D::AddScale(const VEC3& delta, int frames) {
  SetScale({toFactor(scaleX) + delta.x, toFactor(scaleY) + delta.y, toFactor(scaleZ) + delta.z},
           frames);
}

void clsPlayManager3D::GetWorldPos(float out[3]) const {
  std::copy_n(worldMatrix.m + 12, kAxes, out);
}

void clsPlayManager3D::GetScreenPos(int out[3]) const {
  out[kX] = screenX;
  out[kY] = screenY;
  out[kZ] = screenZ;
}

void clsPlayManager3D::ChangeClass(clsPlayManager3D* newParent) {
  // A loop in the tree would make the recursion in mCalculate endless.
  for (const clsPlayManager3D* ancestor = newParent; ancestor; ancestor = ancestor->parent) {
    if (ancestor == this) return;
  }
  if (newParent) {
    // An object already under this parent moves to the front of its children.
    unlink(*this);
    linkAsFirstChild(*this, *newParent);
  } else if (clsPlayManager3D& last = lastSibling(firstRoot(*this)); &last != this) {
    unlink(*this);
    linkAfter(*this, last);
  }
  gAnimePlayControl.mNoticeChangeClassAnmObj(this);
}

void clsPlayManager3D::buildWorldMatrix() {
  worldMatrix.IndentityMtx();
  worldMatrix.m[0] = toFactor(scaleX);
  worldMatrix.m[5] = toFactor(scaleY);
  worldMatrix.m[10] = toFactor(scaleZ);
  if (rotationOrder >= 1 && rotationOrder <= kLastRotationOrder) {
    const int degrees[kAxes] = {rotX, rotY, rotZ};
    for (const Axis axis : kRotationOrders[(rotationOrder - 1) % kRotationOrders.size()]) {
      kRotateAbout[axis](&worldMatrix, &worldMatrix, halfTurnRadians(degrees[axis]));
    }
  }
  // Added after scale and rotation, so these do not move the object itself. The parent's matrix
  // comes last and does scale and turn the offset, so the parent has to be placed first.
  worldMatrix.m[12] += position.x;
  worldMatrix.m[13] += position.y;
  worldMatrix.m[14] += position.z;
  if (parent) MtxMul(&worldMatrix, &parent->worldMatrix, &worldMatrix);
}

bool clsPlayManager3D::project() {
  const stcFVector4 point{worldPos.x, worldPos.y, worldPos.z, worldPos.w};
  _ScePspIVector4 screen;
  camera->WorldToScreen(&screen, &point, 1);
  screenX = screen.x;
  screenY = screen.y;
  screenZ = screen.z;
  return isNearScreen(kScreenWidth, kScreenHeight);
}

bool clsPlayManager3D::isNearScreen(int marginX, int marginY) const {
  return screenX >= -marginX && screenX <= kScreenWidth + marginX && screenY >= -marginY &&
         screenY <= kScreenHeight + marginY;
}

void clsPlayManager3D::mCalculate() {
  if (mode2d != kInWorld) {
    culled = 0;
    screenX = truncateToInt(position.x);
    screenY = truncateToInt(position.y);
    screenZ = truncateToInt(position.z);
    return;
  }
  if (!camera) return;

  buildWorldMatrix();
  worldPos = {worldMatrix.m[12], worldMatrix.m[13], worldMatrix.m[14], worldMatrix.m[15]};
  giVelMatrix4Transform2(&viewPos, &worldPos, &camera->viewMatrix);
  // The camera looks along negative z. A point that fails this test is not projected: it keeps its
  // earlier screen position and is not culled.
  const bool beyondNearPlane = -camera->nearDistance > viewPos.z;
  culled = beyondNearPlane && !project();
  // Children of a culled object keep the values of their own last placement.
  if (culled) return;
  for (clsPlayManager3D* object = child; object; object = object->next) object->mCalculate();
}

void clsPlayManager3D::Draw() {
  if (culled) return;
  stcDrawInfo drawInfo{.viewPos = &viewPos,
                       .camera = camera,
                       .depthWrite2d = depthWrite2d != 0,
                       .depthWrite3d = depthWrite3d != 0};
  if (task && task->view) DrawShadow();
  if (mode2d != kInWorld) {
    drawInfo.texelInset = mode2d == kOnScreenInset;
    mRender2d(drawInfo);
  } else {
    drawInfo.scaleX = kWorldUnitsPerTexel;
    // A length of 10 texels becomes 3 world units across and -3 in height.
    drawInfo.scaleY = -kWorldUnitsPerTexel;
    mRender3d(drawInfo);
  }
}

void clsPlayManager3D::CreateArea() {
  if (mode2d != kInWorld) return;
  stcDrawInfo drawInfo;
  mCreateArea(drawInfo);
}

}  // namespace Anm

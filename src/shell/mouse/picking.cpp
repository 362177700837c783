// From a point of the screen to a point of the map.
#include <cmath>

#include "shell/host.h"
#include "shell/mouse/touch_manager.h"

namespace {

constexpr int kGroundSteps = 100;
constexpr float kStepLength = 2;
constexpr float kGroundTolerance = 0.6f;
/// Far outside any map, yet small enough to be turned into a cell number.
constexpr float kFarthestPick = 1e6f;

VEC3 unproject(const CMtx44& screenToWorld, int x, int y, float depth) {
  const auto component = [&](int i) {
    const float* m = screenToWorld.m;
    return static_cast<float>(x) * m[i] + static_cast<float>(y) * m[4 + i] + depth * m[8 + i] +
           m[12 + i];
  };
  const float w = component(3);
  return {component(0) / w, component(1) / w, component(2) / w};
}

VEC3 directionTo(VEC3 to, VEC3 from) {
  const VEC3 d = {to.x - from.x, to.y - from.y, to.z - from.z};
  const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  return {d.x / length, d.y / length, d.z / length};
}

/// Where the line of sight through a point of the screen meets the plane y = 0.
VEC3 pointAtHeightZero(int x, int y) {
  CMtx44 screenToWorld;
  screenToWorld.inverse(host::worldToScreen());
  const VEC3 near = unproject(screenToWorld, x, y, 0);
  const VEC3 d = directionTo(near, unproject(screenToWorld, x, y, 1));
  const float t = -near.y / d.y;
  return {near.x + t * d.x, near.y + t * d.y, near.z + t * d.z};
}

/// False for what a level line of sight, or a camera that is not set up yet, gives.
bool isWithinReach(VEC3 point) {
  return std::abs(point.x) < kFarthestPick && std::abs(point.z) < kFarthestPick;
}

}  // namespace

VEC3 clsTouchManager::getScreenToWorld(int x, int y, float height, bool ground) {
  const VEC3 base = pointAtHeightZero(x, y);
  if (!isWithinReach(base)) return {};
  const VEC3 sight = directionTo(base, host::cameraEye());

  // From the eye's side, so that what stands in front is found first.
  for (int step = ground ? kGroundSteps : 0; step > 0; --step) {
    const float back = kStepLength * static_cast<float>(step);
    const VEC3 point = {base.x - back * sight.x, -back * sight.y, base.z - back * sight.z};
    const float groundY = host::groundHeight(point.x, point.z);
    if (point.y - kGroundTolerance <= groundY && groundY <= point.y + kGroundTolerance) {
      return {point.x, -point.y, point.z};
    }
  }

  const float back = std::trunc(-height / sight.y);
  const VEC3 point = {base.x - back * sight.x, height, base.z - back * sight.z};
  return isWithinReach(point) ? point : VEC3{};
}

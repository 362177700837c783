// The patch of shade under an animation object.
#include <algorithm>

#include "engine/graphics/device.h"
#include "library/anim/anim.h"
#include "library/anim/layers/arithmetic.h"
#include "library/anim/layers/quads.h"
#include "library/anim/play_manager_3d.h"
#include "library/draw/packet_builders.h"
#include "library/model/camera.h"

namespace Anm {
namespace {

constexpr int kShadowLevel = 4;
constexpr Box<std::uint16_t> kShadowTexels{0, 0, 32, 32};
/// A shadow comes forward much less than its object, so that it stays on the ground.
constexpr int kDepthOffsetDivisor = 15;

void queueShadow(Vel2d::SpriteStructBase& sprite) {
  // The patch leaves the depth buffer alone, so it cannot hide sprites drawn later.
  maskDepthWrites(gEntrySprite(&gcAnmShadowTexture, &sprite, kShadowLevel));
}

}  // namespace

void clsPlayManager3D::DrawShadow() const {
  const int alpha = static_cast<int>(colour >> 24);
  if (shadowWidth <= 0 || shadowDepth <= 0 || alpha == 0) return;
  // The shade is twice as opaque as the object, up to the limit: 100 gives 200, and 128 or more
  // gives 255. A fading object's shadow therefore starts to fade only in the lower half.
  const std::uint32_t shade = packColour(255, 255, 255, std::min(2 * alpha, 255));
  if (mode2d != kInWorld) {
    drawScreenShadow(shade);
  } else if (camera) {
    drawGroundShadow(shade);
  }
}

void clsPlayManager3D::drawScreenShadow(std::uint32_t shade) const {
  // This margin is half a screen, tighter than the full screen that project allows.
  if (!isNearScreen(kScreenWidth / 2, kScreenHeight / 2)) return;
  // Widened to 64 bits so that the sums for the box cannot overflow with a large half size.
  const std::int64_t width = truncateToInt(shadowWidth);
  const std::int64_t depth = truncateToInt(shadowDepth);
  const Box<std::int64_t> box{screenX - width, screenY - depth, screenX + width, screenY + depth};

  Vel2d::clsSprite2dPoint4 sprite;
  sprite.depthKey = wrappingAdd(screenZ, shadowDepthOffset);
  for (int i = 0; i < kQuadCorners; ++i) {
    const auto [u, v] = kShadowTexels.corner(i);
    const auto [x, y] = box.corner(i);
    sprite.vertices[i] = {
        u, v, shade, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), sprite.depthKey};
  }
  queueShadow(sprite);
}

void clsPlayManager3D::drawGroundShadow(std::uint32_t shade) const {
  // Each axis multiplies two scales that count in kUnitScale, so dividing by its square leaves the
  // plain half size when both are 1.
  constexpr float kBothScales = kUnitScale * kUnitScale;
  const float halfWidth = screenScaleX * shadowWidth * screenScale2X / kBothScales;
  const float halfDepth = screenScaleY * shadowDepth * screenScale2Y / kBothScales;
  // Only the object's place is taken from the matrix, so its rotation does not turn the patch. The
  // height comes from shadowHeight, which keeps the shade on the ground when the object rises.
  const float centreX = worldMatrix.m[12];
  const float centreZ = worldMatrix.m[14];
  const Box<float> box{centreX - halfWidth, centreZ + halfDepth, centreX + halfWidth,
                       centreZ - halfDepth};

  Vel2d::clsSprite3dPoint4 sprite;
  sprite.depthKey = wrappingAdd(screenZ, depthOffset);
  sprite.depthOffset = depthOffset / kDepthOffsetDivisor;
  // The corners are stored relative to the camera, and this matrix takes them back to the world.
  sprite.matrix = cameraToWorld(camera);
  for (int i = 0; i < kQuadCorners; ++i) {
    const auto [u, v] = kShadowTexels.corner(i);
    const auto [x, z] = box.corner(i);
    const VEC4 seen = getCalcVec2(camera->viewMatrix, {x, shadowHeight, z, 1});
    sprite.vertices[i] = {
        static_cast<float>(u), static_cast<float>(v), shade, seen.x, seen.y, seen.z};
  }
  queueShadow(sprite);
}

}  // namespace Anm

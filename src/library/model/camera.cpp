/*
 * Steps a camera's eased parameters and shake, and projects world points with the matrix its owner
 * supplies. Update() moves the parameters first, so that an UpdateMatrix() override works from
 * this frame's eye and target. Both are rebuilt from `params` on each update, so a lasting move
 * has to be made there.
 */
#include "library/model/camera.h"

#include <algorithm>

#include "library/model/math.h"

namespace {

constexpr float kHalfDepthRange = 32767.5f;
constexpr int kFramesPerSwing = 3;

/// Scales x and y, turns the depth round so that nearer is greater, and moves the origin.
constexpr CMtx44 viewportMatrix(float halfWidth, float halfHeight) {
  // With halves of 240 and 136, the device point (-1, 1, -1) lands on (0, 0) with depth 65535, and
  // (1, -1, 1) on (480, 272) with depth 0.
  CMtx44 matrix{};
  matrix.m[0] = matrix.m[12] = halfWidth;
  matrix.m[5] = -halfHeight;
  matrix.m[13] = halfHeight;
  matrix.m[10] = -kHalfDepthRange;
  matrix.m[14] = kHalfDepthRange;
  matrix.m[15] = 1;
  return matrix;
}

constexpr CMtx44 kTextureProjection{
    {{1, 0, 0, 0, 0, 1, 0, 0, -0.46875f, -0.265625f, -1, 0, 0.5f, 0.5f, 0, 1}}};

/// This frame's offset of a shake, which counts down.
float swing(float amplitude, std::int32_t& framesLeft) {
  if (framesLeft == 0) return 0;
  // The sign flips every three frames: from 6 frames left it runs +, -, -, -, +, +. An amplitude
  // of 10 moves the eye by 1.
  const float direction = framesLeft / kFramesPerSwing % 2 != 0 ? -1 : 1;
  --framesLeft;
  return direction * amplitude * 0.1f;
}

}  // namespace

CMtx44 gaScreenMtx44 = viewportMatrix(240, 136);
CMtx44 gaTextureMtx44 = viewportMatrix(0.5f, 0.5f);

void clsVelCameraBase::Initialize() {
  viewMatrix = projectionMatrix = yawMatrix = rotationMatrix = worldScreenMatrix =
      CMtx44::s_IndentityMtx;
  textureProjectionMatrix = kTextureProjection;
  eye = angles = target = {0, 0, 0, 1};
  up = {0, 1, 0, 1};
  forward = {0, 0, 1, 1};
  std::ranges::fill(params, EasedParam{});
  params[kDistance].value = 960.00006103515625f;
  params[kLens].value = 320;
  shakeAmplitudeX = shakeAmplitudeY = 0;
  shakeFramesX = shakeFramesY = 0;
  nearDistance = 320;
  farDistance = 11600;
  frustumScale = 0.1f;
}

void clsVelCameraBase::Update() {
  UpdateParam();
  UpdateMatrix();
  Apply();
}

void clsVelCameraBase::UpdateParam() {
  for (EasedParam& param : params) {
    if (param.framesLeft == 0) continue;
    // A value of 100 with step 5 and 4 frames left ends at 120 and then stays there.
    param.value += param.step;
    --param.framesLeft;
  }
  eye.x = params[kEyeX].value + swing(shakeAmplitudeX, shakeFramesX);
  eye.y = params[kEyeY].value + swing(shakeAmplitudeY, shakeFramesY);
  eye.z = params[kEyeZ].value;
  target = {params[kTargetX].value, params[kTargetY].value, params[kTargetZ].value, target.w};
}

void clsVelCameraBase::WorldToScreen(_ScePspIVector4* out, const stcFVector4* in, int count) const {
  for (int i = 0; i < count; ++i) {
    const VEC4 v = getCalcVec2(worldScreenMatrix, {in[i].x, in[i].y, in[i].z, in[i].w});
    const float scale = 1 / v.w;
    out[i] = {truncateToInt(v.x * scale), truncateToInt(v.y * scale), truncateToInt(v.z * scale),
              1};
  }
}

// The camera that the game's world cameras embed. Its owner writes the matrices; the animation
// player reads them to place its objects. Main thread only.
#pragma once

#include <cstdint>

#include "engine/math/matrix.h"

class clsVelCameraBase {
 public:
  /// A value that moves by `step` in each of the next `framesLeft` updates.
  struct EasedParam {
    float value = 0;
    std::int32_t framesLeft = 0;
    float step = 0;
  };

  enum Param { kDistance, kLens, kEyeX, kEyeY, kEyeZ, kTargetX, kTargetY, kTargetZ, kParamCount };

  virtual void Initialize();
  /// UpdateParam, UpdateMatrix, Apply.
  virtual void Update();
  /// One frame of easing and shake.
  virtual void UpdateParam();
  virtual void UpdateMatrix() {}
  virtual void Apply() {}

  /// Does nothing on this platform.
  void WorldToView(VEC4* /*out*/, const stcFVector4* /*in*/, int /*count*/) const {}
  /// Projects points to logical screen units and a depth (0-65535, greater is nearer).
  void WorldToScreen(_ScePspIVector4* out, const stcFVector4* in, int count) const;

  CMtx44 viewMatrix{};
  CMtx44 projectionMatrix{};
  CMtx44 textureProjectionMatrix{};
  CMtx44 yawMatrix{};
  CMtx44 rotationMatrix{};
  CMtx44 spareMatrix{};
  CMtx44 worldScreenMatrix{};
  VEC4 eye{};
  VEC4 up{};
  VEC4 forward{};
  VEC4 angles{};
  VEC4 target{};
  EasedParam params[kParamCount];
  float shakeAmplitudeX = 0;
  float shakeAmplitudeY = 0;
  std::int32_t shakeFramesX = 0;
  std::int32_t shakeFramesY = 0;
  float nearDistance = 0;  ///< The lens value / 16. Nearer objects are not projected.
  float farDistance = 0;
  float frustumScale = 0;
};

/// From normalised device coordinates to the 480 x 272 screen and its depth range.
extern CMtx44 gaScreenMtx44;
/// From normalised device coordinates to texture coordinates.
extern CMtx44 gaTextureMtx44;

// The animation object that the game holds: an animation placed in the world and drawn facing the
// camera, or placed on the screen, with a ground shadow and child objects. Main thread only.
#pragma once

#include <cstdint>

#include "engine/math/matrix.h"
#include "library/anim/play_manager.h"

class clsVelCameraBase;

namespace Anm {

/// The values of clsPlayManager3D::mode2d.
enum PlacementMode : std::uint8_t {
  kInWorld = 0,
  kOnScreen = 1,
  kOnScreenInset = 2,  ///< Leaves out each cell's top row and left column of texels.
};

class clsPlayManager3D : public clsPlayManager {
 public:
  /// Keeps `camera` and `culled`.
  void Reset();

  // A change over frames runs in whole numbers, and is dropped when the event pool is short.
  /// An object on the screen always moves at once.
  void SetPos(const VEC3& xyz, int frames);
  void SetPos(float x, float y, float z, int frames) { SetPos(VEC3{x, y, z}, frames); }
  void AddPos(const VEC3& delta, int frames);
  /// In degrees. Rotation and scale carry the child objects; the sprites still face the camera.
  void SetRotate(const VEC3& xyz, int frames);
  void AddRotate(const VEC3& delta, int frames);
  void SetScale(const VEC3& xyz, int frames);
  void AddScale(const VEC3& delta, int frames);

  /// As of the last placement.
  void GetWorldPos(float out[3]) const;
  void GetScreenPos(int out[3]) const;

  /// Makes the object the first child of `newParent`, or the last top-level object for null. A
  /// parent that is the object or one of its descendants is ignored.
  void ChangeClass(clsPlayManager3D* newParent);

  /// Places the object and its children.
  void mCalculate();
  void Draw();
  void DrawShadow() const;
  void CreateArea();

  CMtx44 worldMatrix{};
  VEC4 position{};  ///< On the screen: x, y and depth.
  VEC4 worldPos{};
  VEC4 viewPos{};
  std::int16_t rotX = 0;
  std::int16_t rotY = 0;
  std::int32_t rotZ = 0;
  std::int16_t scaleX = kUnitScale;
  std::int16_t scaleY = kUnitScale;
  std::int32_t scaleZ = kUnitScale;
  float shadowWidth = 0;  ///< Half sizes; no shadow unless both are above 0.
  float shadowDepth = 0;
  std::int32_t shadowDepthOffset = 0;  ///< On the screen only.
  float shadowHeight = 0;              ///< In the world only: the y of the ground.
  clsVelCameraBase* camera = nullptr;  ///< Without one, an object in the world is not placed.
  /// 0: no rotation. 1-6, and again 7-12: YXZ, YZX, XYZ, XZY, ZXY, ZYX.
  std::uint16_t rotationOrder = 0;
  std::uint8_t mode2d = kInWorld;
  std::uint8_t culled = 0;        ///< The last placement was far off the screen.
  std::uint8_t depthWrite2d = 1;  ///< A mask: when set, the sprites do not write depth.
  std::uint8_t depthWrite3d = 0;  ///< Likewise, in the world.

 private:
  struct Triple {
    std::int32_t x, y, z;
  };

  static Triple truncated(const VEC3& xyz, float factor = 1);
  /// Removes the events of the three axes, whose types start at `firstAxis`.
  void cancelAxes(EventType firstAxis);
  void tweenAxes(EventType firstAxis, int frames, Triple from, Triple to);
  void buildWorldMatrix();
  /// False when the point is far off the screen.
  bool project();
  /// Whether the screen point lies at most this far outside the screen.
  bool isNearScreen(int marginX, int marginY) const;
  void drawScreenShadow(std::uint32_t shade) const;
  void drawGroundShadow(std::uint32_t shade) const;
};

}  // namespace Anm

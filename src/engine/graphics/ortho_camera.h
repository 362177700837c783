// The 2D cameras over the logical screen: y grows downward, and a larger z (0-65535) is nearer.
// Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/graphics/device.h"
#include "engine/math/matrix.h"

class COrthoCamera {
 public:
  COrthoCamera() { set(); }

  /// Rebuilds the projection and the clip rectangle; call it after writing a field.
  void set();

  /// Also resets the zoom.
  void setParams(float newLeft, float newRight, float newTop, float newBottom, float newNear,
                 float newFar);
  void setNearFar(float newNear, float newFar);

  /// A zoom of 0 is ignored.
  void setZoom(float newZoom);

  /// Loads the projection into OpenGL when it has changed, or when forced.
  void transform(bool force);

  /// Replaces a point by its screen position, measured from the centre.
  void transform(float& x, float& y, float& z) const;

  /// Whether a point, or the box between two points, grown by `radius`, may be visible.
  bool clipTest(int x, int y, int radius) const;
  bool clipTest2(int x0, int y0, int x1, int y1, int radius) const;

  float left = 0;
  float right = kScreenWidth;
  float top = 0;
  float bottom = kScreenHeight;
  float near = 65535;
  float far = 0;
  float zoom = 1;  ///< About the screen's centre.
  float scrollX = 0;
  float scrollY = 0;
  std::int32_t clipLeft = 0;
  std::int32_t clipRight = 0;
  std::int32_t clipTop = 0;
  std::int32_t clipBottom = 0;
  bool changed = false;
  CMtx44 projection{};
};

class COrthoCameraMgr {
 public:
  static void create(int count);
  static void release();

  void setParams(int index, float left, float right, float top, float bottom, float near,
                 float far) {
    cameras[index].setParams(left, right, top, bottom, near, far);
  }
  void setNearFar(int index, float near, float far) { cameras[index].setNearFar(near, far); }
  void setZoom(int index, float zoom) { cameras[index].setZoom(zoom); }

  /// While the draw list is drawing: makes the camera current and loads it if need be.
  void transform(int index);

  /// Chooses the camera of the objects added from now on.
  void setCamera(int index);

  std::vector<COrthoCamera> cameras;
  COrthoCamera* currentCamera = nullptr;
  std::int32_t currentIndex = 0;
  bool drawing = false;
  bool forceReload = false;
};

extern COrthoCameraMgr* g_pOrthoCameraMgr;

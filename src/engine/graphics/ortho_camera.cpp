/*
 * Turns a camera's edges, zoom and scroll into a projection matrix and a clip rectangle. set()
 * computes both and raises `changed`; transform(bool) loads the matrix and clears the flag. The
 * manager owns the cameras and remembers the current one, so that a load is skipped while neither
 * the camera nor its matrix has changed.
 */
#include "engine/graphics/ortho_camera.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/graphics/gl_state.h"

COrthoCameraMgr* g_pOrthoCameraMgr = nullptr;

namespace {

constexpr float kClipMargin = 16;

/// Written out, because the sine of a rounded pi tilts z = 0 just enough for it to be clipped.
constexpr CMtx44 kHalfTurnY = {{{-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1}}};

}  // namespace

void COrthoCamera::set() {
  // Built mirrored and then turned half round, which puts x right again and reverses depth.
  projection = MtxOrtho(right, left, bottom, top, -far, -near);
  grMatrixMode(GRA_MATRIX_PROJECTION);
  grLoadMatrix(&projection);
  MtxMul(&projection, &kHalfTurnY, &projection);
  projection.m[14] += far;

  CMtx44 scale = CMtx44::s_IndentityMtx;
  scale.m[0] = scale.m[5] = zoom;
  MtxMul(&projection, &scale, &projection);
  // Clip space is 2 units high, hence the half: with a view 480 high and zoom 1, a scrollY of 24
  // moves the picture up by 24 / 240 = 0.1. Scrolling right moves it left, hence the minus below.
  projection.m[13] += scrollY / (std::abs(bottom - top) / 2) * zoom;
  projection.m[12] += -scrollX / (std::abs(right - left) / 2) * zoom;
  changed = true;

  // At zoom 1 with edges 0 and 640, a scrollX of 100 gives 84 to 756.
  clipLeft = static_cast<int>(left / zoom + scrollX - kClipMargin);
  clipRight = static_cast<int>(right / zoom + scrollX + kClipMargin);
  clipTop = static_cast<int>(top / zoom + scrollY - kClipMargin);
  clipBottom = static_cast<int>(bottom / zoom + scrollY + kClipMargin);
}

void COrthoCamera::setParams(float newLeft, float newRight, float newTop, float newBottom,
                             float newNear, float newFar) {
  left = newLeft;
  right = newRight;
  top = newTop;
  bottom = newBottom;
  zoom = 1;
  setNearFar(newNear, newFar);
}

void COrthoCamera::setNearFar(float newNear, float newFar) {
  near = newNear;
  far = newFar;
  set();
}

void COrthoCamera::setZoom(float newZoom) {
  // set() divides by the zoom.
  if (newZoom == 0) return;
  zoom = newZoom;
  set();
}

void COrthoCamera::transform(bool force) {
  if (force || changed) {
    grMatrixMode(GRA_MATRIX_PROJECTION);
    grLoadMatrix(&projection);
  }
  changed = false;
}

void COrthoCamera::transform(float& x, float& y, float& z) const {
  const float* m = projection.m;
  // The matrix is stored by columns. x, y and z are captured by reference, so all four rows are
  // taken before any of them is overwritten.
  const auto row = [&](int r) { return m[r] * x + m[4 + r] * y + m[8 + r] * z + m[12 + r]; };
  const VEC4 clip = {row(0), row(1), row(2), row(3)};
  x = kScreenWidth * (clip.x / clip.w - left / kScreenWidth);
  y = kScreenHeight * (-clip.y / clip.w - top / kScreenHeight);
  z = (near - far) * clip.z / clip.w;
}

bool COrthoCamera::clipTest(int x, int y, int radius) const {
  return clipTest2(x, y, x, y, radius);
}

bool COrthoCamera::clipTest2(int x0, int y0, int x1, int y1, int radius) const {
  return std::max(x0, x1) + radius >= clipLeft && std::min(x0, x1) - radius <= clipRight &&
         std::max(y0, y1) + radius >= clipTop && std::min(y0, y1) - radius <= clipBottom;
}

void COrthoCameraMgr::create(int count) {
  g_pOrthoCameraMgr = new COrthoCameraMgr;
  // Each constructor runs set(), which calls OpenGL. currentCamera points into this vector, so a
  // later resize could leave it dangling.
  g_pOrthoCameraMgr->cameras.resize(count);
}

void COrthoCameraMgr::release() { delete std::exchange(g_pOrthoCameraMgr, nullptr); }

void COrthoCameraMgr::transform(int index) {
  if (!drawing) return;
  // The exchange stands first so that the flag is used up even when the camera differs too. The
  // comparison must precede setCamera(), which overwrites currentCamera.
  const bool force = std::exchange(forceReload, false) || currentCamera != &cameras[index];
  setCamera(index);
  currentCamera->transform(force);
}

void COrthoCameraMgr::setCamera(int index) {
  currentCamera = &cameras[index];
  currentIndex = index;
}

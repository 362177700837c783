// What the layers' sprites and the shadows have in common.
#pragma once

#include "engine/math/matrix.h"

class clsVelCameraBase;

namespace Vel2d {
struct DrawPacket;
}

namespace Anm {

/// A rectangle. Its left may lie right of its right, which mirrors what is drawn in it.
template <typename Number>
struct Box {
  struct Corner {
    Number x, y;
  };

  /// Corners 0-3 are top-left, top-right, bottom-left and bottom-right.
  Corner corner(int index) const { return {index & 1 ? right : left, index & 2 ? bottom : top}; }

  Number left, top, right, bottom;
};

constexpr int kQuadCorners = 4;

/// The model matrix of a quad that is built in camera space; the identity without a camera.
const Mtx44& cameraToWorld(const clsVelCameraBase* camera);

/// Keeps a queued sprite from writing depth. Null is ignored.
void maskDepthWrites(Vel2d::DrawPacket* packet);

}  // namespace Anm

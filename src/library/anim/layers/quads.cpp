/*
 * Supplies the matrix that takes quads from camera space to the world, and masks depth writes on
 * queued packets.
 */
#include "library/anim/layers/quads.h"

#include <cstring>

#include "library/draw/packets.h"
#include "library/model/camera.h"

namespace Anm {

const Mtx44& cameraToWorld(const clsVelCameraBase* camera) {
  if (!camera) return CMtx44::s_IndentityMtx;

  // Every sprite of a frame asks for the same inverse.
  static CMtx44 lastView{};
  static CMtx44 lastInverse{};
  if (std::memcmp(lastView.m, camera->viewMatrix.m, sizeof lastView.m) != 0) {
    lastView = camera->viewMatrix;
    lastInverse.inverse(lastView);
  }
  // The reference is to one shared cache: a later call with a different view matrix changes what
  // it refers to.
  return lastInverse;
}

void maskDepthWrites(Vel2d::DrawPacket* packet) {
  if (!packet) return;
  packet->ChangeDepthWrite(1);
  packet->ResetDepthWrite(0);
}

}  // namespace Anm

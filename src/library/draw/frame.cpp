/*
 * Forwards the steps of a frame to the 2D packet renderer and the animation player, and sets up
 * the fog and stencil settings at start.
 */
#include "library/draw/frame.h"

#include "engine/compat/system.h"
#include "engine/graphics/draw_list.h"
#include "engine/graphics/gl_state.h"
#include "library/anim/anim.h"
#include "library/draw/packets.h"
#include "library/draw/scene_state.h"

void VelGraphicsInitialize() {
  VelFogInitialize();
  VelStencilInitialize();
  Vel2dInit(Vel2d::kDrawLevels);
  VelAnmInit();
}

void VelGraphicsReset() {
  Vel2dReset(Vel2d::kAllLevels);
  stcVelFrameBuffer* const capture = VelFrameBufferTexture();
  // An even frame count picks buffer 1 and an odd one buffer 0, so count 6 gives buffer 1.
  capture->texture.pixels = capture->buffers[gu32GameCnt % 2 == 0 ? 1 : 0];
}

void VelGraphicsPacketEntry() { VelAnmPacketEntry(); }
void VelGraphicsPacketDraw() { Vel2dDrawLevel(Vel2d::kAllLevels); }
void VelGraphicsNextFrame() { VelAnmNextFrame(); }

int VelGraphicsSetEnable(int state, int value) {
  if (state == GRA_DEPTH_TEST) CGraZObjMgr::s_enableDepthTest_ = value == 1;
  return 0;
}

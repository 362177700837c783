// Fog, stencil and frame-buffer settings. They are kept, but this platform never applies them.
#pragma once

#include <array>
#include <cstdint>

#include "library/draw/packets.h"
#include "library/draw/txp.h"

struct stcFogState {
  float nearDistance = 320.0f;
  float farDistance = 1920.0f;
  std::uint32_t colour = 0xFFFFFFFF;
  bool enabled = false;
  bool changed = false;  ///< Set by every setter.
};

void VelFogInitialize();
void VelFogEnable();
void VelFogDisable();
void VelFogSetState(float nearDistance, float farDistance, unsigned colour);
void VelFogGetState(stcFogState* state);
inline void VelFogApply(int /*level*/) {}

struct StencilState {
  std::int32_t function = 1;
  std::int32_t reference = 0;
  std::int32_t mask = 255;
  std::int32_t onFail = 0;
  std::int32_t onDepthFail = 0;
  std::int32_t onPass = 0;
  std::int32_t enabled = 0;
};
/// One for each draw level; `level` below must be one of them.
extern std::array<StencilState, Vel2d::kDrawLevels> ssStencilInfo;

void VelStencilInitialize();
void VelStencilEnable(int level);
void VelStencilDisable(int level);
void VelStencilFunc(int level, int function, int reference, int mask);
void VelStencilOperation(int level, int onFail, int onDepthFail, int onPass);
inline void VelStencilApply(int /*level*/) {}

struct stcVelFrameBuffer {
  clsTxp texture;  ///< Its pixels alternate between the buffers with the frame counter.
  std::int32_t enabled = 0;
  std::uint8_t* buffers[2] = {};  ///< The halves of one block.
};

void VelFrameBufferAlloc();
void VelFrameBufferFree();
void VelFrameBufferEnable();
void VelFrameBufferDisable();
stcVelFrameBuffer* VelFrameBufferTexture();

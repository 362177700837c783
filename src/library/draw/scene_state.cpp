/*
 * Holds one set of fog settings, one frame-buffer record and a stencil record for each draw level,
 * and changes them through plain setters. A fog setter also raises the changed flag, while
 * VelFogInitialize puts back the defaults with it cleared. The stencil setters index with the
 * level without checking it.
 */
#include "library/draw/scene_state.h"

#include "engine/compat/file_io.h"

std::array<StencilState, Vel2d::kDrawLevels> ssStencilInfo;

namespace {

stcFogState ssFogState;
stcVelFrameBuffer ssFrameBufferInfo;

void switchFog(bool enabled) {
  ssFogState.enabled = enabled;
  ssFogState.changed = true;
}

}  // namespace

void VelFogInitialize() { ssFogState = {}; }
void VelFogEnable() { switchFog(true); }
void VelFogDisable() { switchFog(false); }

void VelFogSetState(float nearDistance, float farDistance, unsigned colour) {
  // Keeps the current on or off state and marks the settings changed.
  ssFogState = {nearDistance, farDistance, colour, ssFogState.enabled, true};
}

void VelFogGetState(stcFogState* state) { *state = ssFogState; }

void VelStencilInitialize() { ssStencilInfo.fill({}); }
void VelStencilEnable(int level) { ssStencilInfo[level].enabled = 1; }
void VelStencilDisable(int level) { ssStencilInfo[level].enabled = 0; }

void VelStencilFunc(int level, int function, int reference, int mask) {
  StencilState& stencil = ssStencilInfo[level];
  stencil.function = function;
  stencil.reference = reference;
  stencil.mask = mask;
}

void VelStencilOperation(int level, int onFail, int onDepthFail, int onPass) {
  StencilState& stencil = ssStencilInfo[level];
  stencil.onFail = onFail;
  stencil.onDepthFail = onDepthFail;
  stencil.onPass = onPass;
}

void VelFrameBufferAlloc() {
  constexpr unsigned kColumnBytes = 272 * 4;
  // The texture's width must be set first: 480 columns of 1088 bytes give halves of 522240 bytes.
  const unsigned half = ssFrameBufferInfo.texture.width * kColumnBytes;
  auto* const block = static_cast<std::uint8_t*>(glMallocHiAlign16(2 * half));
  ssFrameBufferInfo.buffers[0] = block;
  // The second half lies inside the same block, so freeing the first pointer releases both; a
  // failed allocation leaves both null.
  ssFrameBufferInfo.buffers[1] = block ? block + half : nullptr;
}

void VelFrameBufferFree() {
  _glFreeHi(ssFrameBufferInfo.buffers[0]);
  ssFrameBufferInfo.buffers[0] = nullptr;
  VelFrameBufferDisable();
}

void VelFrameBufferEnable() { ssFrameBufferInfo.enabled = 1; }
void VelFrameBufferDisable() { ssFrameBufferInfo.enabled = 0; }
stcVelFrameBuffer* VelFrameBufferTexture() { return &ssFrameBufferInfo; }

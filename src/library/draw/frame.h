// The render library's frame protocol. A frame goes: BeginScene, Reset, the game queues sprites,
// PacketEntry, the levels are drawn, NextFrame, EndScene. Main thread only.
#pragma once

/// The one state of VelGraphicsSetEnable that _EGraState has no fitting name for.
inline constexpr int kColourDoublingState = 21;

/// Starts the draw levels and the animation player, once the heaps and graphics managers exist.
void VelGraphicsInitialize();

inline void VelGraphicsBeginScene() {}
inline void VelGraphicsEndScene(bool /*frameComplete*/) {}

/// Empties every draw level.
void VelGraphicsReset();

/// Has every playing animation queue its sprites.
void VelGraphicsPacketEntry();

/// Draws every level in order.
void VelGraphicsPacketDraw();

/// Advances every playing animation.
void VelGraphicsNextFrame();

/// Only the depth test has an effect: 1 is on, anything else off. Returns 0.
int VelGraphicsSetEnable(int state, int value);

inline void Vram_Boot_Init() {}

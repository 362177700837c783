// The seam between the frame driver and the game: the game's singletons on the outside, the render
// library and the main loop within. Main thread only.
#pragma once

#include <cstdint>

#include "shell/frame_count.h"

inline std::uint8_t gu8DrawCnt;

/// Needs the settings, the window, the graphics managers and the load queue.
void GameMain_Initialize();
/// One game frame.
void GameMain_Update();
/// Also releases the settings, which writes their file.
void GameMain_Finalize();

// The inner halves of those three.
void GameMain_Initialize_QR482C();
void GameMain_Update_QR482C();
void GameMain_Finalize_QR482C();

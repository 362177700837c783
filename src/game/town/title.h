// The title screen: the opening, the menu, and setting up a new or a loaded campaign. It ends by
// leaving the game to a talk, in game_mode::kIdle. Main thread only.
#pragma once

#include <cstdint>

namespace title_row {
enum Row : int { kNewGame, kContinue, kOptions, kCredits, kExit, kCount };
}

/// Whether a save of the first Morvale counts as present. It always does.
inline std::uint8_t isMor1SaveExist = 1;

/// Once, at boot.
void Title_Set();
/// The first entry plays the opening; every later one opens the menu.
void Title_Init();
/// Title_Init with a quicker fade.
void Title_MC();
/// One frame.
void Title_Main();

// The steps of Title_Main.

/// The menu's input and drawing.
void Title_job0();
/// Draws what the opening event shows.
void Title_demo();
/// Makes a new campaign, or opens the save-slot menu.
void Title_SetData();
void Title_SceneJump();

/// The row under the cursor while the menu takes input; otherwise -1.
int titleMenuRow();

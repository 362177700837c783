// Hands the members of the boot data to their owners. Both functions stop at the first member that
// is missing or damaged, log its name and return false.
#pragma once

/// What the loading screen and the title need.
bool MainLoop_SetInitData();
/// What a game needs: the resident animations and effects, the textures and the game tables.
bool MainLoop_SetInitDataVM();

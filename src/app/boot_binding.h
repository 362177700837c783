// Hands the members of the boot data to their owners. Both functions stop at the first member that
// is missing or damaged, log its name and return false.
#pragma once

/// What the loading screen and the title need.
bool MainLoop_SetInitData();
/// What a game needs: the resident animations and effects, the textures and the game tables.
bool MainLoop_SetInitDataVM();

/// Whether the member is bound as an animation bank. A bank keeps only its tables, and reads its
/// pixels and palettes again from the compressed boot file when it makes a texture.
bool isAnimationBank(const char* member);

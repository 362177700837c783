// The game's frame: the scene that Mmode names, then the jobs and scripts, then all drawing, always
// in the same order. Main thread only.
#pragma once

/// The one-time initialisation. It leaves the game at the loading screen, or aborts it when the
/// boot data is unusable.
void MainLoop_Init();

void MainLoop();

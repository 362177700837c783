// Which scene runs for each value of Mmode, and which value follows an entry, as the table of
// screens (shell/screens.h) gives them.
#pragma once

/// One frame of the current scene. A value without a scene does nothing.
void runGameMode();

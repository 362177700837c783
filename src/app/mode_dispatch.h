// Which scene runs for each value of Mmode, and which value follows an entry, as the table of
// screens (shell/screens.h) gives them.
#pragma once

struct Entrance;
struct Screen;

/// One frame of the current scene. A value without a scene does nothing.
void runGameMode();

/// The frame of an entry mode: its steps and the write of its next mode, in its entering order.
void enterScreen(const Screen& screen, const Entrance& entrance);

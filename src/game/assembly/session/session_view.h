// Drawing the chamber and what lies over it. Each call draws for one frame. Main thread only.
#pragma once

/// Steps and draws the background, the cursor, the units and the scripts' actors.
void updateChamber();

/// A line in a window at the top of the screen.
void drawSessionTitle(const char* title);
/// The tally so far, at the bottom.
void drawVoteBoard();
/// Reddens the whole scene.
void drawDefeatShade();

// Losing the display, as when the X server ends under the game. Xlib's own answer is to end the
// process on the spot, while the sound threads still run; the game ends in order instead.
// Main thread only.
#pragma once

/// Watches the connection of the window that GLFW opened.
void watchForLostDisplay();

/// Whether the display has gone away. Every later call on the connection does nothing.
bool displayWasLost();

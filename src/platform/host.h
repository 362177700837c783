// What the platform layer needs of the layers above it. Defined in app/host/platform_host.cpp.
#pragma once

struct GLFWwindow;

namespace host {

/// The game's window; null until it exists.
GLFWwindow* gameWindow();

/// False while the window is iconified.
bool isWindowActive();

/// The window's client area as it is now, in the cursor's coordinates; at least 1.
int clientAreaWidth();
int clientAreaHeight();

/// Whether the player reads the game in Japanese: the file manager then serves the Japanese twin
/// of a data file where there is one.
bool readsJapanese();

}  // namespace host

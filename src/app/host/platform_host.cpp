// Connects the input devices and the graphics device to the game's window.
#include "engine/graphics/device.h"
#include "platform/host.h"
#include "shell/game_window.h"

namespace host {

GLFWwindow* gameWindow() { return g_gameWindow.window; }

bool isWindowActive() { return !g_pGraMgr || g_pGraMgr->isActive(); }

// The table is empty until start-up has filled it.
int clientAreaWidth() {
  const int width = ClientArea::getWidth();
  return width > 0 ? width : kFixedWindowSize.width;
}

int clientAreaHeight() {
  const int height = ClientArea::getHeight();
  return height > 0 ? height : kFixedWindowSize.height;
}

}  // namespace host

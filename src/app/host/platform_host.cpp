// Connects the input devices and the graphics device to the game's window.
#include "engine/graphics/device.h"
#include "platform/host.h"
#include "shell/game_config.h"
#include "shell/game_window.h"

namespace host {

GLFWwindow* gameWindow() { return g_gameWindow.window; }

bool isWindowActive() { return !g_pGraMgr || g_pGraMgr->isActive(); }

// Before the device exists, the size that the display mode asks for; that table is empty until
// start-up has filled it.
int clientAreaWidth() {
  if (g_pGraMgr) return g_pGraMgr->clientWidth();
  const int width = ClientArea::getWidth();
  return width > 0 ? width : kFixedWindowSize.width;
}

int clientAreaHeight() {
  if (g_pGraMgr) return g_pGraMgr->clientHeight();
  const int height = ClientArea::getHeight();
  return height > 0 ? height : kFixedWindowSize.height;
}

bool readsJapanese() { return isJapanese(); }

}  // namespace host

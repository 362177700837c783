/*
 * Reports a null window, always active, 960 by 544.
 */
#include "platform/host.h"

namespace host {

GLFWwindow* gameWindow() { return nullptr; }
bool isWindowActive() { return true; }
int clientAreaWidth() { return 960; }
int clientAreaHeight() { return 544; }

}  // namespace host

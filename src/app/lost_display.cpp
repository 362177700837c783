#include "app/lost_display.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#define GLFW_EXPOSE_NATIVE_X11
#include <GLFW/glfw3native.h>

#include "platform/log.h"

namespace {

bool s_lost = false;

/// Xlib's own handler of a lost connection would end the process.
int onConnectionError(Display*) {
  if (!s_lost) err_printf("The display has gone away, so the game ends.\n");
  s_lost = true;
  return 0;
}

/// Called in place of ending the process; the call that met the loss then returns.
void onLostConnection(Display*, void*) { s_lost = true; }

}  // namespace

void watchForLostDisplay() {
  s_lost = false;
  if (Display* const display = glfwGetX11Display()) {
    XSetIOErrorHandler(onConnectionError);
    XSetIOErrorExitHandler(display, onLostConnection, nullptr);
  }
}

bool displayWasLost() { return s_lost; }

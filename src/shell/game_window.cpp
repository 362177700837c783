/*
 * Switches the one window between framed and full-screen modes in two steps. setWindowMode changes
 * the window at once, keeps the size reached in drawSize and raises switching and
 * relayoutRequested. A later changeWindowSizeFreeScale centres the window, takes the frame off
 * drawSize, stores the result under kDisplayCurrent and lowers both flags. Sizes per mode are held
 * twice, in CGameWindow and in ClientArea, so they are written through setModeSize, which keeps
 * the two in step.
 */
#include "shell/game_window.h"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/graphics/device.h"
#include "platform/log.h"

CGameWindow g_gameWindow;
ClientArea* ClientArea::s_pInstance_ = nullptr;
bool gameAborted = false;

namespace {

// These are 544 / 960 and 960 / 544. Results are cut to whole numbers: a width of 1280 gives a
// height of 725, and a height of 720 gives a width of 1270.
constexpr float kHeightPerWidth = 0.56666667f;
constexpr float kWidthPerHeight = 1.76470588f;

struct Frame {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// Null without a primary monitor. The mode belongs to GLFW and must not be freed.
const GLFWvidmode* videoMode() {
  GLFWmonitor* monitor = glfwGetPrimaryMonitor();
  return monitor ? glfwGetVideoMode(monitor) : nullptr;
}

int refreshRate() {
  const GLFWvidmode* video = videoMode();
  return video ? video->refreshRate : GLFW_DONT_CARE;
}

Frame frameOf(GLFWwindow* window) {
  Frame frame;
  glfwGetWindowFrameSize(window, &frame.left, &frame.top, &frame.right, &frame.bottom);
  return frame;
}

// The client area alone; the frame's sides have to be added to get an outer size.
WindowSize sizeOf(GLFWwindow* window) {
  WindowSize size;
  glfwGetWindowSize(window, &size.width, &size.height);
  return size;
}

WindowSize clientSize(_EDispMode mode) {
  return {ClientArea::getWidth(mode), ClientArea::getHeight(mode)};
}

// Called before the window is hidden, moved or resized. Does nothing until the graphics manager
// exists.
void waitForSwap() {
  if (g_pGraMgr) g_pGraMgr->swapBufferWait();
}

void printDrawSize(WindowSize size) {
  std::printf("**********drawW: %d     drawH: %d\n", size.width, size.height);
}

void SETWindowSize(GLFWwindow* window, WindowSize size) {
  // The windowing library refuses a size below 1.
  const WindowSize desktop = desktopSize();
  // On a 1920 x 1080 desktop a request for 2000 x 0 becomes 1920 x 1. The window may therefore end
  // up smaller than the caller asked.
  const int width = std::clamp(size.width, 1, desktop.width);
  const int height = std::clamp(size.height, 1, desktop.height);
  glfwSetWindowSize(window, width, height);
  err_printf("glfwSetWindowSize, x:%d, y:%d\n", width, height);
}

void SETModeSize(_EDispMode mode, WindowSize size) {
  g_gameWindow.setModeSize(mode, size);
  err_printf("SetModeSize, mode:%d, x:%d, y:%d\n", mode, size.width, size.height);
}

void leaveFullScreen(GLFWwindow* window, _EDispMode mode, WindowSize outer) {
  waitForSwap();
  glfwHideWindow(window);
  std::printf("h = %d\n", outer.height);
  const WindowSize desktop = desktopSize();
  const WindowSize size = mode == kDisplayMaximised ? desktop : outer;
  // A null monitor makes the window a framed one again. An outer size of 976 x 583 on a 1920 x
  // 1080 desktop is put at 472, 248; a maximised one fills the desktop from 0, 0.
  glfwSetWindowMonitor(window, nullptr, (desktop.width - size.width) / 2,
                       (desktop.height - size.height) / 2, size.width, size.height, refreshRate());
  glfwShowWindow(window);
  if (mode == kDisplayMaximised) glfwWindowHint(GLFW_MAXIMIZED, GLFW_TRUE);
}

/// Keeps the window's horizontal centre where it is. Returns the outer size reached.
WindowSize changeFramedMode(GLFWwindow* window, _EDispMode from, _EDispMode to, WindowSize outer) {
  waitForSwap();
  const WindowSize desktop = desktopSize();
  const Frame frame = frameOf(window);
  // Takes the right border to be as wide as the left.
  const int innerWidth = outer.width - 2 * frame.left;
  int x = 0;
  int y = 0;
  glfwGetWindowPos(window, &x, &y);
  // Half the difference in client width moves the left edge so that the centre stays: going from
  // 1280 to 960 shifts x right by 160.
  x += (ClientArea::getWidth(from) - innerWidth) / 2;
  // Keeps the window from hanging over a side of the desktop. With x at 1200 and a width of 960 on
  // a desktop 1920 wide, the result is 960.
  const auto xToFit = [&](int width) { return x < 0 ? 0 : std::min(x, desktop.width - width); };

  if (from == kDisplayMaximised) {
    glfwDefaultWindowHints();
    glfwSetWindowPos(window, xToFit(outer.width), std::max(y, 0));
    SETWindowSize(window, outer);
    return outer;
  }
  // The size returned is still the mode's own, not the desktop's. applyDrawSize measures the
  // maximised window again during the re-layout.
  if (to == kDisplayMaximised) {
    glfwWindowHint(GLFW_MAXIMIZED, GLFW_TRUE);
    glfwSetWindowPos(window, xToFit(outer.width), y);
    SETWindowSize(window, desktop);
    return outer;
  }
  glfwSetWindowPos(window, xToFit(innerWidth), y);
  SETWindowSize(window, outer);
  // Read back because SETWindowSize limits the request to the desktop, so outer may not have been
  // reached.
  const WindowSize reached = sizeOf(window);
  return {reached.width, reached.height + frame.top};
}

WindowSize switchToFramed(GLFWwindow* window, _EDispMode from, _EDispMode to) {
  const Frame frame = frameOf(window);
  const WindowSize client = clientSize(to);
  // With borders of 8 at the sides and bottom and 31 on top, a client of 960 x 544 needs 976 x
  // 583.
  const WindowSize outer = {client.width + frame.left + frame.right,
                            client.height + frame.top + frame.bottom};
  if (CGameWindow::isFrameMode(from)) return changeFramedMode(window, from, to, outer);
  if (CGameWindow::isFullScreenMode(from)) leaveFullScreen(window, to, outer);
  return outer;
}

/// The side that the player changed more decides the other.
WindowSize fittedSize(WindowSize before, WindowSize now) {
  // Going from 960 x 544 to 1000 x 700 changes the height by 156 and the width by 40, so the
  // height decides and the result is 1235 x 700. On a tie the width decides.
  const bool byHeight = std::abs(before.height - now.height) > std::abs(before.width - now.width);
  const WindowSize fitted =
      byHeight ? WindowSize{static_cast<int>(now.height * kWidthPerHeight), now.height}
               : WindowSize{now.width, static_cast<int>(now.width * kHeightPerWidth)};
  // One side at or below its minimum is enough to replace both, which keeps the shape.
  const bool tooSmall = fitted.width <= kScreenWidth || fitted.height <= kScreenHeight;
  return tooSmall ? WindowSize{kScreenWidth, kScreenHeight} : fitted;
}

void recordFreeScaleSize(WindowSize size) {
  CGameConfig& config = gameConfig();
  // Stored as 1, since the record counts from kDisplayFixed.
  config.setScreenSize(kDisplayFreeScale - kDisplayFixed);
  config.setDisplayType(kDisplayFreeScale);
  config.setScreenResolition(0);
  // Must follow setDisplayType: it marks the new type as already dealt with, so
  // isChangeDisplayType does not report the player's resize as a change of mode.
  config.changeDisplayType();
  SETModeSize(kDisplayFreeScale, size);
}

}  // namespace

WindowSize desktopSize() {
  const GLFWvidmode* video = videoMode();
  return video ? WindowSize{video->width, video->height} : kFixedWindowSize;
}

ClientArea& ClientArea::instance() {
  static ClientArea table;
  // A table that was installed earlier through the public pointer is kept.
  if (!s_pInstance_) s_pInstance_ = &table;
  return *s_pInstance_;
}

int ClientArea::getWidth(_EDispMode mode) {
  const WindowSize* sizes = instance().sizes;
  // The sizes start at 0, so kDisplayFixed must have been stored before this fallback gives
  // anything useful. The mode indexes the table unchecked.
  return sizes[sizes[mode].width > 0 ? mode : kDisplayFixed].width;
}

int ClientArea::getHeight(_EDispMode mode) {
  const WindowSize* sizes = instance().sizes;
  return sizes[sizes[mode].height > 0 ? mode : kDisplayFixed].height;
}

void ClientArea::setModeSize(_EDispMode mode, int width, int height) {
  // The height passed in is ignored here, so this table can differ from CGameWindow's copy, which
  // keeps it.
  if (mode == kDisplayFreeScale) height = static_cast<int>(width * kHeightPerWidth);
  instance().sizes[mode] = {width, height};
}

void CGameWindow::setModeSize(_EDispMode mode, WindowSize size) {
  sizes[mode] = size;
  ClientArea::setModeSize(mode, size.width, size.height);
}

int CGameWindow::setWindowMode(_EDispMode mode) {
  if (!window) return 0;
  const ClientArea& area = ClientArea::instance();
  // Already in this mode: success, with no re-layout requested.
  if (mode == area.mode) return 1;

  ClientArea::setDisplayMode(mode);
  // The old mode comes from origin, because after a re-layout the current mode is kDisplayCurrent
  // and no longer tells what was chosen. setDisplayMode leaves origin alone.
  drawSize = isFrameMode(mode) ? switchToFramed(window, area.origin, mode) : clientSize(mode);
  if (isFullScreenMode(mode)) {
    const WindowSize desktop = desktopSize();
    glfwSetWindowMonitor(window, glfwGetPrimaryMonitor(), 0, 0, desktop.width, desktop.height,
                         refreshRate());
  }
  switching = relayoutRequested = true;
  return 1;
}

int CGameWindow::changeWindowSizeFreeScale() {
  if (!window) return 0;
  const _EDispMode mode = ClientArea::instance().mode;
  if (mode == kDisplayDesktop) printDrawSize(drawSize);
  // A free-scale window that setWindowMode has just sized is left out, as its size is not the
  // player's doing.
  if (mode == kDisplayCurrent || mode == kDisplayFixed ||
      (mode == kDisplayFreeScale && !switching)) {
    fitToScreenShape(mode);
  }

  waitForSwap();
  const WindowSize desktop = desktopSize();
  glfwSetWindowPos(window, (desktop.width - drawSize.width) / 2,
                   (desktop.height - drawSize.height) / 2);
  applyDrawSize(mode);
  // Lowered last, since fitToScreenShape reads switching to tell a mode switch from a resize.
  switching = relayoutRequested = false;
  return 1;
}

void CGameWindow::fitToScreenShape(_EDispMode mode) {
  drawSize = fittedSize(clientSize(mode), sizeOf(window));
  if (!borderless) {
    const Frame frame = frameOf(window);
    // applyDrawSize subtracts exactly these amounts, so the two must change together. With borders
    // of 8 and a top of 31, 960 x 544 becomes 976 x 591 here and 960 x 544 again there.
    drawSize.width += 2 * frame.left;
    drawSize.height += frame.top + 2 * frame.bottom;
  }
  // Only a re-layout that setWindowMode did not start turns the settings to free scale; otherwise
  // the mode just chosen would be overwritten.
  if (!switching) recordFreeScaleSize(drawSize);
}

void CGameWindow::applyDrawSize(_EDispMode mode) {
  WindowSize client = drawSize;
  if (!borderless && !isFullScreenMode(mode)) {
    const Frame frame = frameOf(window);
    client = {std::abs(drawSize.width) - 2 * frame.left,
              std::abs(drawSize.height) - frame.top - 2 * frame.bottom};
    if (mode == kDisplayMaximised) {
      // The size of a maximised window is taken from the window itself after the request, not
      // worked out from drawSize.
      SETWindowSize(window, desktopSize());
      client = sizeOf(window);
    }
  }
  SETModeSize(kDisplayCurrent, client);
  if (mode == kDisplayDesktop) printDrawSize(drawSize);
  SETWindowSize(window, client);
}

void gGameExit() {
  // Only raises the window's close flag and returns, so the caller goes on running.
  if (g_gameWindow.window) glfwSetWindowShouldClose(g_gameWindow.window, GLFW_TRUE);
}

void abortGame() {
  gameAborted = true;
  gGameExit();
}

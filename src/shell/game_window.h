// The one window: its display mode, the client size of each mode, and switching between them. After
// a switch the frame driver runs one re-layout, which leaves kDisplayCurrent current. Main thread
// only.
#pragma once

#include <atomic>
#include <cstdint>

#include "shell/game_config.h"

struct GLFWwindow;

/// Sizes are kept for the seven modes and one spare.
inline constexpr int kDisplayModeSlots = 8;

struct WindowSize {
  std::int32_t width = 0;
  std::int32_t height = 0;

  bool operator==(const WindowSize&) const = default;
};

inline constexpr WindowSize kFixedWindowSize = {960, 544};

/// The primary monitor's video mode; the fixed window's size when there is no monitor.
WindowSize desktopSize();

class ClientArea {
 public:
  static ClientArea* s_pInstance_;
  static ClientArea& instance();

  // A size of 0 or less gives that of kDisplayFixed.
  static int getWidth() { return getWidth(instance().mode); }
  static int getHeight() { return getHeight(instance().mode); }
  static int getWidth(_EDispMode mode);
  static int getHeight(_EDispMode mode);

  /// For kDisplayFreeScale the height follows from the width.
  static void setModeSize(_EDispMode mode, int width, int height);
  static void setDisplayMode(_EDispMode mode) { instance().mode = mode; }
  static void setDisplayModeOrigin(_EDispMode mode) { instance().origin = mode; }

  _EDispMode mode = kDisplayFixed;
  _EDispMode origin = kDisplayFixed;  ///< The mode that was chosen before the last re-layout.
  WindowSize sizes[kDisplayModeSlots];
};

class CGameWindow {
 public:
  // Both return 0 when there is no window, else 1.
  int setWindowMode(_EDispMode mode);
  /// The re-layout: fits a resized window to the screen's shape, and centres it.
  int changeWindowSizeFreeScale();

  /// Only asks for a re-layout.
  void setBorderless(bool) { relayoutRequested = true; }
  void checkSize() {}
  /// Stores a mode's size here and in ClientArea.
  void setModeSize(_EDispMode mode, WindowSize size);

  static bool isFrameMode(_EDispMode m) { return m <= kDisplayMaximised; }
  static bool isFullScreenMode(_EDispMode m) {
    return m == kDisplayFullScreen || m == kDisplayDesktop;
  }
  static bool isForeground(_EDispMode m) { return isFullScreenMode(m); }
  static bool isSize_16_9(_EDispMode m) {
    return m == kDisplayCurrent || m == kDisplayFixed || m == kDisplayFreeScale;
  }
  static bool isChange_Full_to_Default(_EDispMode to, _EDispMode from) {
    return isFrameMode(to) && isFullScreenMode(from);
  }
  static bool isChange_Default_to_Default(_EDispMode to, _EDispMode from) {
    return isFrameMode(to) && isFrameMode(from);
  }

  GLFWwindow* window = nullptr;
  WindowSize sizes[kDisplayModeSlots] = {{}, {}, {}, kFixedWindowSize};
  WindowSize drawSize;  ///< Reached by the last switch or re-layout, frame included.
  bool relayoutRequested = false;
  bool switching = false;  ///< From a switch to its re-layout.
  bool borderless = false;
  /// While set, the movie's audio thread feeds nothing. The frame driver clears it.
  std::atomic<bool> audioHold = false;

 private:
  void fitToScreenShape(_EDispMode mode);
  void applyDrawSize(_EDispMode mode);
};

extern CGameWindow g_gameWindow;

/// Ends the game in order, once the frame in progress is over.
void gGameExit();

/// The same for data without which the game cannot go on; the program's result is then -1. The
/// caller has logged the reason.
void abortGame();
extern bool gameAborted;

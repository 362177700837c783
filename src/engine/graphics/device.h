// The graphics device: binds the window to its GL context, opens and closes each frame, fits the
// logical screen into the window and paces the swap to 60 frames a second. Main thread only.
#pragma once

#include <cstdint>

#include "platform/letterbox.h"

struct GLFWwindow;

class CGraMgr {
 public:
  /// Makes g_pGraMgr. The window's context must be current and GLEW started.
  static void create(GLFWwindow* window);
  static void release();

  void initDevice(GLFWwindow* window);

  /// Deletes the shader programs and detaches the context; later GL calls do nothing.
  void uninitDevice();

  /// False while the window is iconified.
  bool isActive() const { return !iconified_; }

  /// Clears the picture and sets the frame's fixed states and viewport.
  void drawStart();
  void drawEnd();

  /// Sets the viewport and the scissor box to the letterbox of a picture of that many pixels.
  static void fitViewport(int pictureWidth, int pictureHeight);

  /// The window as it is now, however the player or the desktop sized it: its client area in
  /// the cursor's coordinates, and the picture drawn into it in pixels. Both at least 1.
  int clientWidth() const { return client_.width; }
  int clientHeight() const { return client_.height; }

  /// Waits until 1/60 s after the previous swap, swaps, and polls the window's events.
  void swapBufferRq();

  void setSwapInterval(unsigned interval);
  unsigned getRefreshRate() const;

  // The driver does its own waiting on this platform.
  void swapBufferWait() {}
  void swapBuffer() {}
  void waitGu(bool) {}

  void (*swapIntervalExt_)(unsigned) = nullptr;
  GLFWwindow* window_ = nullptr;
  GLFWwindow* pendingWindow_ = nullptr;
  bool switchRequest_ = false;    ///< Move to pendingWindow_ at the next frame start.
  bool ready_ = false;            ///< A frame has been started.
  std::int32_t lateFrames_ = 0;   ///< Extra game updates that the frame driver owes.
  std::int32_t lateRequest_ = 0;  ///< A pending raise of lateFrames_.
  bool holdFrame_ = false;
  bool skipRequest_ = false;
  bool skipFrame_ = false;
  bool swapHold_ = false;
  std::uint32_t clearColor_ = 0;  ///< 0xRRGGBBAA.

  /// Frames run as ever (objects are added, textures uploaded, the clock waited for, events
  /// polled), but nothing is cleared, drawn or swapped. The game cannot tell the difference.
  bool outputOff_ = false;

 private:
  void switchContext();
  void clearPicture() const;

  struct Size {
    int width = 1, height = 1;
  };
  void watchWindow(GLFWwindow* window);

  std::int64_t nextSwap_ = 0;  ///< Nanoseconds; 0 lets the first swap go at once.
  bool iconified_ = false;
  // Kept up to date by the window's callbacks: asking the window costs a trip to the display
  // server, and the mouse reader wants to know every frame.
  Size client_;
  Size picture_;
};

extern CGraMgr* g_pGraMgr;

/// Every drawing entry point does nothing while this is false.
inline bool isDrawAccepted() {
  return g_pGraMgr && g_pGraMgr->ready_ && !g_pGraMgr->skipFrame_ && !g_pGraMgr->swapHold_;
}

/// Logs the driver, picks its depth-offset rate and loads the buffer-object entry points.
void grGlWrapInit();

/// Polygon-offset units for each unit of a draw object's depth offset.
extern float sDepthOffsetRate;

bool isIntelGpu();
bool isNvidiaGpu();
bool isAmdGpu();
bool isAmdPinnedMemory();
bool isSupportSubtractExt();
bool isSupportCompressedTexture();
bool isSupportActiveTexture();
bool isSupportOpenGL_2_0_APIs();

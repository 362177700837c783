// The frame loop. A pass pumps the engine's services, runs one game frame, draws it and waits for
// the swap. After a late frame the next pass first runs one more game frame without drawing it, so
// that game time keeps up. Main thread only.
//
// With `g_pGraMgr->outputOff_` set, a pass leaves out OpenGL's drawing and the swap and nothing
// else.
#pragma once

#include <cstdint>

#include "platform/clock.h"

/// Sums up how far the frames have fallen behind the clock.
class Lateness {
 public:
  explicit Lateness(std::int64_t now) : lastAccounting_(now) {}

  /// Accounts for a frame that ended at `now`, and returns whether a frame must be made up. A long
  /// stall is forgiven after one.
  bool endFrame(std::int64_t now);

 private:
  std::int64_t sum_ = 0;
  std::int64_t lastAccounting_;
};

/// Make it after start-up, just before the first pass.
class FrameLoop {
 public:
  void runPass();

 private:
  Lateness lateness_{CPerformCnt::get()};
  std::int64_t previousStart_ = CPerformCnt::get();
};

// The nanosecond clock that paces and measures frames. Any thread may read it.
#pragma once

#include <atomic>
#include <cstdint>

/// Where the time comes from. Tests put their own in place, so that frames run unpaced.
class ClockSource {
 public:
  virtual ~ClockSource() = default;
  virtual std::int64_t now() = 0;
  virtual void waitUntil(std::int64_t deadline) = 0;
};

/// Null brings back the system's monotonic clock. The source must outlive its use.
void setClockSource(ClockSource* source);

class CPerformCnt {
 public:
  static constexpr std::int64_t tickPerSec_ = 1'000'000'000;
  /// The latest reading, by whichever thread.
  static inline std::atomic<std::int64_t> tick_ = 0;

  /// Nanoseconds since an arbitrary start; 0 when the clock cannot be read.
  static std::int64_t get();
  /// Returns once `get` has reached the deadline. All frame pacing goes through here.
  static void waitUntil(std::int64_t deadline);
};

/// The game runs this many frames a second, each kFrameLength nanoseconds.
inline constexpr int kFramesPerSecond = 60;
inline constexpr std::int64_t kFrameLength = CPerformCnt::tickPerSec_ / kFramesPerSecond;

/// Sleeps in real time, whatever the clock source. 0 returns at once.
void Sleep(std::uint32_t milliseconds);

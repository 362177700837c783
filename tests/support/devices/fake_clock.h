// A clock that only moves when somebody waits on it, so that frames run unpaced and never late.
#pragma once

#include <functional>

#include "platform/clock.h"

namespace test {

/// The program's clock for as long as it lives.
class FakeClock final : public ClockSource {
 public:
  FakeClock() { setClockSource(this); }
  ~FakeClock() override { setClockSource(nullptr); }

  std::int64_t now() override { return now_; }
  void waitUntil(std::int64_t deadline) override {
    if (onWait) onWait();
    if (deadline > now_) now_ = deadline;
  }

  /// Lets time pass, as a slow frame would.
  void advance(std::int64_t nanoseconds) { now_ += nanoseconds; }

  /// Runs when the program waits, which a frame does between its drawing and its swap.
  std::function<void()> onWait;

 private:
  std::atomic<std::int64_t> now_ = CPerformCnt::tickPerSec_;
};

}  // namespace test

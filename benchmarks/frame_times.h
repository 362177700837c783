// Timing the frames of a scenario.
#pragma once

#include <chrono>
#include <functional>
#include <vector>

#include "support/play/play.h"

namespace bench {

/// While it lives, it notes how long each frame takes, with whatever the scenario does in between.
class FrameTimes {
 public:
  /// `counts` is asked after every frame whether to note it.
  explicit FrameTimes(
      test::Play& play, std::function<bool()> counts = [] { return true; })
      : play_(play) {
    play.afterFrame = [this, counts] {
      const std::chrono::duration<double, std::milli> took = Clock::now() - start_;
      if (counts()) milliseconds.push_back(took.count());
      start_ = Clock::now();
    };
  }
  ~FrameTimes() { play_.afterFrame = nullptr; }
  FrameTimes(const FrameTimes&) = delete;
  FrameTimes& operator=(const FrameTimes&) = delete;

  std::vector<double> milliseconds;

 private:
  using Clock = std::chrono::steady_clock;

  test::Play& play_;
  Clock::time_point start_ = Clock::now();
};

}  // namespace bench

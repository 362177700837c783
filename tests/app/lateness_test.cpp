#include <gtest/gtest.h>

#include <string>

#include "app/frame_driver.h"

namespace {

constexpr std::int64_t kMillisecond = 1'000'000;

/// An L for each frame after which one is made up.
std::string lateFrames(std::initializer_list<std::int64_t> durations) {
  std::int64_t now = 0;
  Lateness lateness(now);
  std::string marks;
  for (const std::int64_t duration : durations)
    marks += lateness.endFrame(now += duration) ? 'L' : '-';
  return marks;
}

TEST(Lateness, MakesUpForLateFramesButForgivesAStall) {
  constexpr std::int64_t kOnTime = 16'666'666;
  EXPECT_EQ(lateFrames({kOnTime, kOnTime, kOnTime}), "---");
  // The 6.7 ms that are left over add up with the next delay.
  EXPECT_EQ(lateFrames({40 * kMillisecond, kOnTime, 27 * kMillisecond, kOnTime}), "L-L-");
  EXPECT_EQ(lateFrames({60 * kMillisecond, kOnTime, kOnTime}), "LL-");
  EXPECT_EQ(lateFrames({1000 * kMillisecond, kOnTime, kOnTime}), "L--");
}

}  // namespace

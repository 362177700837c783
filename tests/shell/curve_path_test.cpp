/*
 * Moves curves on frame by frame and compares the points with values worked out by hand. The paths
 * live in global state, so a test resets them before it sets its own.
 */
#include "shell/curve_path.h"

#include <gtest/gtest.h>

namespace {

struct Sample {
  float t, x, y, z;
};

// Moves the paths on first and reads afterwards, so the first sample is one step in, not the
// start.
Sample afterOneFrame(int path) {
  Job_BSpline();
  Sample at{};
  at.t = GetInfo_BSpline(path, &at.x, &at.y, &at.z);
  return at;
}

TEST(CurvePath, ArcsToItsEndAndRunsOnStraight) {
  Reset_BSpline();
  const int path = Set_BSpline2(1, {}, {0.5f, 0, 40, 0}, {100, 0, 0, 0}, 4, 0);
  // With the middle point at 40, the height is 2t(1 - t) times 40: 15 at a quarter, 20 at the
  // half. Past the end the last step is repeated, from 0 to -15.
  for (const auto& [x, y] : {std::pair{25, 15}, {50, 20}, {75, 15}, {100, 0}, {125, -15}}) {
    const Sample at = afterOneFrame(path);
    EXPECT_FLOAT_EQ(at.x, x);
    EXPECT_FLOAT_EQ(at.y, y);
  }
  Delete_BSpline(path);
  EXPECT_EQ(afterOneFrame(path).t, -1);
}

TEST(CurvePath, ProfilesChangeTheSpeed) {
  struct Case {
    int profile;
    float first, second;
  };
  // An even pace would give 0.2 and 0.4.
  for (const auto& [profile, first, second] :
       {Case{50, 0.1f, 0.25f}, Case{-50, 0.3f, 0.55f}, Case{100, 0.4f, 0.7f}}) {
    Reset_BSpline();
    const int path = Set_BSpline2(1, {}, {}, {1, 0, 0, 0}, 5, profile);
    EXPECT_FLOAT_EQ(afterOneFrame(path).t, first) << profile;
    EXPECT_FLOAT_EQ(afterOneFrame(path).t, second) << profile;
  }
}

TEST(CurvePath, StaysFiniteWhenShortOrWithoutLength) {
  Reset_BSpline();
  const int path = Set_BSpline2(1, {5, 5, 5, 0}, {0.5f, 1, 40, 0}, {5, 5, 5, 0}, 2, 50);
  afterOneFrame(path);
  const Sample at = afterOneFrame(path);
  EXPECT_FLOAT_EQ(at.t, 0.5f);
  EXPECT_FLOAT_EQ(at.y, 5);
}

}  // namespace

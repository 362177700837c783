/*
 * Checks the hit tests for rectangles, in both orders of the arguments, and for circles.
 */
#include "library/anim/hit_check.h"

#include <gtest/gtest.h>

namespace {

Anm::clsRectArea box(float left, float top, float right, float bottom) {
  return {{}, {left, top}, {right, top}, {left, bottom}, {right, bottom}};
}

TEST(HitCheck, Rectangles) {
  // Lying inside is not enough: the box from (4, 1) to (6, 2) touches neither diagonal of the
  // large one. The diamond's near edge runs along x + y = 23 and misses the corner, where the sum
  // is 20.
  const struct {
    const char* name;
    Anm::clsRectArea other;
    bool hits;
  } kCases[] = {
      {"overlapping", box(5, 5, 15, 15), true},
      {"sharing a corner", box(10, 10, 20, 20), true},
      {"apart on one line", box(11, 0, 20, 10), false},
      {"inside, across a diagonal", box(4, 4, 6, 6), true},
      {"inside, between the diagonals", box(4, 1, 6, 2), false},
      {"a diamond off the corner", {{}, {9, 14}, {14, 9}, {14, 19}, {19, 14}}, false},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(Anm::gHitCheckRectToRect(box(0, 0, 10, 10), c.other), c.hits) << c.name;
    EXPECT_EQ(Anm::gHitCheckRectToRect(c.other, box(0, 0, 10, 10)), c.hits) << c.name;
  }
}

TEST(HitCheck, Circles) {
  // The radii add up to 10. The expected hits fit offsets cut to whole numbers: 6.9 and 8.9 count
  // as 6 and 8, which is exactly 10 apart.
  const struct {
    float x, y;
    bool hits;
  } kCases[] = {{10, 0, true}, {6.9f, 8.9f, true}, {7, 8, false}, {10.5f, 0, true}, {11, 0, false}};
  for (const auto& c : kCases) {
    EXPECT_EQ(Anm::gHitCheckCircleToCircle({{}, 0, 0, 5}, {{}, c.x, c.y, 5}), c.hits) << c.x;
  }
}

}  // namespace

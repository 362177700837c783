/*
 * Drives one WORLD_ADM through moves, turns and shakes, stepping it with job() once a frame and
 * checking its fields and the global matrices it writes.
 */
#include "game/rules/world_camera.h"

#include <gtest/gtest.h>

#include "library/model/math.h"

namespace {

class WorldCamera : public testing::Test {
 protected:
  void SetUp() override { world.set(); }

  WORLD_ADM world{};
};

TEST_F(WorldCamera, LooksDownOnItsFocusInTheMiddleOfThePicture) {
  world.move(60, 0, 24, 0);
  // The eye is 750 away, raised by 30 degrees: 750 * 0.5 = 375 and 750 * 0.866 = 649.5.
  EXPECT_NEAR(world.eye.y, -375, 0.2);
  EXPECT_NEAR(world.eye.z, 24 - 649.5, 0.2);
  const VEC4 seen = getCalcVec2(gaViewMtx44, {60, 0, 24, 1});
  EXPECT_NEAR(seen.x, 0, 0.01);
  EXPECT_NEAR(seen.y, 0, 0.01);
  EXPECT_NEAR(seen.z, -750, 0.01);
}

TEST_F(WorldCamera, AnAcceleratedMoveStopsAtItsTarget) {
  world.move2(60, 0, 0, 4, 1, 2);
  for (const float x : {20.0f, 40.0f, 60.0f, 60.0f}) {
    world.job();
    EXPECT_FLOAT_EQ(world.focus[kAxisX], x);
  }
}

TEST_F(WorldCamera, TurnsTheShorterWay) {
  world.rot(-2.5f, 0, 0, 0);
  // The short way is 5.5 - 2π = -0.7832, so half of it leads to -2.8916.
  world.rot(3, 0, 0, 2);
  world.job();
  EXPECT_NEAR(world.ang[kPitch], -2.8916, 1e-3);
  world.job();
  EXPECT_NEAR(world.ang[kPitch], 3, 1e-3);
}

TEST_F(WorldCamera, AShakeSwingsEveryTwoFramesAndLeavesNoOffset) {
  world.setvib(10, 8);
  for (const int swing : {3, 3, -1, -1, 3, 3, -1, 0}) {
    world.job();
    EXPECT_EQ(world.get_viby(), swing);
  }
  world.job();
  EXPECT_EQ(gaPerspectiveMtx44.m[13], 0);
}

}  // namespace

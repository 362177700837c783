/*
 * Runs one animated object frame by frame and compares the path it takes with exact values. A test
 * sets a move, jump, turn or circle on the object, then trace runs its job once a frame and
 * records one field. Height grows downwards, so a jump passes through negative y. The shot at the
 * end is a type of its own that moves as it is rendered.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/rules/world_camera.h"
#include "game/units/objects/anim_object.h"
#include "game/units/objects/simple_object.h"

namespace {

class Motion : public testing::Test {
 protected:
  Motion() { object.set_noanmfile(0, 0, 0); }

  /// What `read` gives after each of the next frames.
  template <typename T>
  std::vector<T> trace(int frames, const T& read) {
    // The field comes in by reference, so each entry is its value after that frame and not the
    // value at the call.
    std::vector<T> values;
    while (frames-- > 0) {
      object.job_(&camera, 0);
      values.push_back(read);
    }
    return values;
  }

  WORLD_ADM camera{};
  AO object{};
};

using Floats = std::vector<float>;

TEST_F(Motion, StraightMovesFollowTheirSpeedProfile) {
  struct Case {
    float factor;
    int period;
    Floats xs;
  };
  // With factor -1 the step halves every two frames: 4, 4, 2, 2, 1, 1 add up to 14. With factor 1
  // it doubles: 2, 2, 4, 4 reach 12, and the next step is cut off at 14. A period of 0 gives no
  // movement.
  for (const Case& c : {Case{-1, 2, {4, 8, 10, 12, 13, 14, 14}},
                        Case{1, 2, {2, 4, 8, 12, 14, 14, 14}}, Case{1, 0, {0, 0, 0, 0, 0, 0, 0}}}) {
    object.moveto(0, 0, 0, 0);
    object.moveto2(14, 0, 0, 6, c.factor, c.period);
    EXPECT_EQ(trace(7, object.pos.x), c.xs) << c.factor << ' ' << c.period;
    EXPECT_EQ(object.moveFrames, 0);
  }
  // Starts from 0, because the last case above did not move the object.
  object.moveto(-8, 0, 0, 4);
  EXPECT_EQ(trace(5, object.pos.x), (Floats{-2, -4, -6, -8, -8}));
}

TEST_F(Motion, AJumpRisesAndFallsOntoItsLanding) {
  object.groundY = 4;
  object.Jmove(12, 4, 0, 8, 6);
  // Gravity is 2 on the way up, and 2 again for a drop of 12 in three frames.
  EXPECT_EQ(trace(6, object.pos.y), (Floats{-4, -6, -6, -4, 0, 4}));
  EXPECT_EQ(object.pos.x, 12);
}

TEST_F(Motion, DegenerateJumpsKeepTheHeightANumber) {
  object.Jmove(12, 0, 0, 8, 2);
  // A height that is not a number equals nothing, so these comparisons would catch it too.
  EXPECT_EQ(trace(3, object.pos.y), (Floats{0, 0, 0}));
  EXPECT_EQ(object.pos.x, 12);

  object.Jmove3(0, 0, 0, 0, 8, 4, 0, 1, 0, /*risePeriod=*/0);
  EXPECT_EQ(trace(5, object.pos.y), (Floats{-4, -8, -4, 0, 0}));
}

TEST_F(Motion, TurnsTheShorterWayAndPicksTheView) {
  object.shownFacing = 150;
  object.facing = -150;
  // The shorter way is 60 degrees across 180, not 300 back through 0, so the angle changes sign on
  // the way.
  EXPECT_EQ(trace(3, object.shownFacing), (std::vector<std::int16_t>{165, 180, -150}));

  struct Case {
    FacingMode mode;
    int facing;
    int sequence;
  };
  for (const auto [mode, facing, sequence] :
       {Case{kFacingFourWay, 0, -1007}, Case{kFacingFourWay, 90, -1001},
        Case{kFacingFourWay, 180, 1001}, Case{kFacingOwnBack, 90, 1003},
        Case{kFacingEightWay, 0, 1008}, Case{kFacingEightWay, -90, 1004}}) {
    object.set_noanmfile(0, 0, 0);
    object.poseNo = kPoseIdle;
    object.facingMode = mode;
    object.facing = object.shownFacing = facing;
    EXPECT_EQ(trace(1, object.wantedSequence)[0], sequence) << mode << ' ' << facing;
  }
}

TEST_F(Motion, ACircleWidensAroundItsCentre) {
  object.curveKind = kCurveCircle;
  object.curveFrames = object.curveLength = 2;
  object.circleCentre = {100, 0, 50};
  object.circleAngleStep = 90;
  object.startRadius = 10;
  object.endRadius = 30;
  // The first frame stands at the start radius, 100 - 10 = 90. The second is a quarter turn on
  // with the radius halfway to its end, 20, which gives z = 50 - 20 = 30.
  EXPECT_NEAR(trace(1, object.pos.x)[0], 90, 0.01);
  EXPECT_NEAR(trace(1, object.pos.z)[0], 30, 0.01);
  EXPECT_EQ(object.curveKind, kCurveNone);
}

TEST(Shot, FliesAtALimitedSpeedUnlessItIsAnExplosion) {
  SO shot{.velocity = {7, 0, 0}, .acceleration = {3, 0, 0}, .active = 1};
  // The shot moves before it speeds up: 7 first, then 7 + 3 is held to 8, giving 15 and 23.
  for (const float x : {7, 15, 23}) {
    shot.render(nullptr, 0);
    EXPECT_EQ(shot.pos.x, x);
  }
  shot.kind = kShotExplosion;
  shot.render(nullptr, 0);
  EXPECT_EQ(shot.pos.x, 23);
}

}  // namespace

/*
 * Draws the background with the fade over it through real frames and reads single pixels back,
 * then steps the colour fader on its own. A drawn frame also moves the running changes on by one
 * step, so the number of draw() calls decides which colour is seen.
 */
#include "shell/draw/background.h"

#include <algorithm>

#include "library/draw/frame.h"
#include "library/draw/packets.h"
#include "shell/draw/fade.h"
#include "support/devices/gl_fixture.h"

namespace {

class Backgrounds : public test::GlFixture {
 protected:
  void SetUp() override {
    GlFixture::SetUp();
    Vel2dInit(Vel2d::kDrawLevels);
    set_fade(kFadeClear, 0);
  }

  test::Screenshot draw() {
    return drawFrame([] {
      VelGraphicsReset();
      BGrender();
      fade_job();
      Vel2dDrawLevel(Vel2d::kAllLevels);
    });
  }

  // Channels come in threes, so every third one is full and the others are empty.
  static void changeEveryCornerToBlue(int frames) {
    for (int i = 0; i < kGradientChannels; ++i) BGcolm[i] = i % 3 == 2 ? 255 : 0;
    BGcol_f = BGcol_fmax = frames;
  }
};

TEST_F(Backgrounds, AGradientChangeEndsOnItsTarget) {
  const int red[] = {255, 0, 0};
  BGrender_col(red);
  const test::Screenshot gradient = draw();
  EXPECT_LT(gradient.at(240, 1), 0x080000U);
  EXPECT_GT(gradient.at(240, 271), 0xF00000U);

  changeEveryCornerToBlue(2);
  // Halfway after the first of two frames, exactly blue after the second.
  EXPECT_NE(draw().at(240, 271), 0x0000FFU);
  EXPECT_EQ(draw().at(240, 271), 0x0000FFU);
}

TEST_F(Backgrounds, TheFadeCoversThemInItsColourAndLiftsOnTime) {
  changeEveryCornerToBlue(1);
  std::ranges::copy(std::initializer_list<int>{255, 0, 0}, Fade_col);
  set_fade(kFadeColour, 0);
  EXPECT_GE(draw().at(10, 10), 0xFD0000U);
  set_fade(kFadeBlack, 0);
  EXPECT_LE(draw().at(10, 10), 0x000002U);

  set_fade(kFadeClear, 2);
  // Half of the black is left after one of two frames, so blue shows at about 127.
  EXPECT_NEAR(draw().at(10, 10), 127, 2);
  EXPECT_FALSE(isfadeEnd());
  EXPECT_EQ(draw().at(10, 10), 0x0000FFU);
  EXPECT_TRUE(isfadeEnd());
}

TEST(ColourFader, StepsEvenlyToItsTarget) {
  FADECOL fader{};
  fader.fade(100, 100, 100, 100, 0);
  fader.fade(0, 0, 0, 0, 4);
  // A quarter less in each of four steps; the fifth must stay at zero.
  for (const float expected : {0.75f, 0.5f, 0.25f, 0.0f, 0.0f}) {
    fader.job();
    EXPECT_EQ(fader.current[3], expected);
  }
}

}  // namespace

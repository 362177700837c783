/*
 * Boots the program, pictures the loading screen on the way to the title, and expects an orderly
 * exit.
 */
#include "app/startup.h"
#include "shell/game_mode.h"
#include "support/play/play.h"

namespace {

using PlayBoot = test::Play;

TEST_F(PlayBoot, ReachesTheTitleThroughTheLoadingScreen) {
  start();
  waitForMode(game_mode::kBootLoading);
  wait(2);
  screenshot("loading");
  waitForMode(game_mode::kTitle);
  EXPECT_EQ(quit(), kExitOrderly);
}

}  // namespace

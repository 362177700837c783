// Battles of the starter campaign, played by input alone.
#include "game/battle/scene/battle_mode.h"
#include "game/rules/campaign/campaign.h"
#include "game/town/camp/camp_state.h"
#include "game/town/town.h"
#include "shell/game_mode.h"
#include "support/play_steps.h"
#include "support/test_player.h"

namespace {

constexpr int kLanternLane = 101;

class PlayBattle : public test::Play {
 protected:
  test::TestPlayer player{*this};
};

TEST_F(PlayBattle, LeadsFromANewGameThroughTheFirstStageToASave) {
  test::startNewGame(*this);
  test::enterStage(*this, kLanternLane);
  player.awaitControl();
  screenshotBothSkins("start");
  // Plays the whole battle and tells whether it was won. The assertion matters because everything
  // after it, from the spoils to the walk into town, exists only after a victory.
  ASSERT_TRUE(player.fight());
  wait(200);
  screenshotBothSkins("victory");
  player.collectSpoils();
  ASSERT_EQ(Amode, amode::kSkipSceneQuestion);
  screenshotBothSkins("question");
  // Answers the question about the scene, so that reachTown() can carry on from there.
  press(pad::kConfirm);
  test::reachTown(*this);
  screenshot("town");
}

}  // namespace

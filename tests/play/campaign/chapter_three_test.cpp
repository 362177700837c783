// Chapter three read page by page, in each skin and language, by a party strong enough to win each
// stage at once, up to the save with which the fen begins: every scene is photographed and, in
// Japanese, every line must fit its window. The chapter's balance is PlayCampaign's; this one looks
// at the words, the stages and the boss.
#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <tuple>

#include "game/battle/scene/battle_mode.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/campaign/roster.h"
#include "game/rules/unit/stats.h"
#include "game/script/script.h"
#include "game/units/effects/popups.h"
#include "game/units/map_unit.h"
#include "records/ids/classes.h"
#include "records/ids/flags.h"
#include "shell/game_config.h"
#include "shell/game_mode.h"
#include "support/data/story_stages.h"
#include "support/play/board.h"
#include "support/play/play_steps.h"
#include "support/play/skin_and_language.h"
#include "support/play/test_player.h"

namespace {

using namespace test::stages;
constexpr int kStairOpen = 3009;
constexpr int kJarhouseOpen = 3161;
constexpr int kEmberRoadOpen = 3010;
constexpr int kTollBridgeOpen = 3011;
constexpr int kStairWon = 341;
constexpr int kCellarWon = 361;
constexpr int kClover = 3020;
constexpr int kJarling = 3720;
constexpr int kBlackCoatCarter = 3730;

/// Where the second chapter leaves the story, with a party of level 60.
void atTheStartOfChapterThree() {
  for (const int chapter : {1, 2}) {
    f_on(flag::chapterStarted(chapter));
    f_on(flag::chapterFinished(chapter));
  }
  f_on(flag::chapterStarted(3));
  f_on(kStairOpen);
  f_on(flag::kHiddenStagesEnabled);
  f_on(flag::kLessonsSkipped);
  for (STATUS& member : activeUnits()) {
    raiseToLevel(&member, 60);
    makestatus(&member, 0, 0);
    member.hp = member.stats[kStatHp];
    member.sp = member.stats[kStatSp];
  }
}

class PlayChapterThree : public test::Play,
                         public testing::WithParamInterface<test::SkinAndLanguage> {
 protected:
  PlayChapterThree() {
    if (japanese()) {
      test::speakJapanese(*this);
      checkTextFit();
    }
  }

  static bool newSkin() { return std::get<0>(GetParam()); }
  static bool japanese() { return std::get<1>(GetParam()); }

  /// The skin names itself in the picture's name, and so does the language here.
  void shoot(const std::string& name) { screenshot(japanese() ? name + "_ja" : name); }

  /// Photographs the page that is about to be turned, once every few pages.
  std::function<void()> pages(const std::string& scene) {
    return [this, scene, page = 0]() mutable {
      wait(12);
      shoot(scene + "_" + std::to_string(++page));
    };
  }

  /// Into the stage through its opening, then a look at the field and at whoever `look` names.
  void begin(int stageId, int look = 0) {
    const std::string name = std::to_string(stageId);
    test::enterStage(*this, stageId, pages(name + "_opening"));
    ASSERT_TRUE(player.awaitControl());
    shoot(name + "_field");
    if (look != 0) {
      const int unit = test::unitOfClass(look);
      ASSERT_NE(unit, kNoUnit) << "class " << look << " stands on stage " << name;
      player.moveCursorTo(test::cellOf(Bchr[unit]));
      wait(30);
      shoot(name + "_boss");
    }
  }

  /// Turns the pages of whatever is said until `reached`.
  void readUntil(const std::string& scene, const std::function<bool()>& reached) {
    const std::function<void()> read = pages(scene);
    for (int frame = 0; !reached(); ++frame) {
      if (frame == 10 * kPatience) giveUp("the scene " + scene + " does not end");
      if (script.talkOpen) read();
      if (script.talkOpen) press(pad::kConfirm);
      wait();
    }
  }

  void winAndRead(int stageId) {
    ASSERT_TRUE(player.fight()) << "stage " << stageId;
    player.collectSpoils();
    if (battleMode.Amode == amode::kSkipSceneQuestion) press(pad::kConfirm);
  }

  test::TestPlayer player{*this};
};

INSTANTIATE_TEST_SUITE_P(, PlayChapterThree, test::everySkinAndLanguage(),
                         test::skinAndLanguageName);

TEST_P(PlayChapterThree, ReadsEverySceneFromTheStairToTheBridgeAndIntoTheFen) {
  test::reachTitleMenu(*this);
  gameConfig().setNewUI(newSkin());
  test::writeCampaign(0, atTheStartOfChapterThree);
  test::continueGame(*this);
  test::reachTown(*this, pages("homecoming"));

  begin(kAshfallStair);
  winAndRead(kAshfallStair);
  test::reachTown(*this, pages("301_ending"));
  EXPECT_TRUE(f_get(kStairWon));
  EXPECT_TRUE(f_get(kJarhouseOpen));
  test::reachTown(*this, pages("cellar_news"));

  // Won again inside six turns, the stair shows the way down to the cellar.
  begin(kAshfallStair);
  ASSERT_TRUE(player.fight(6));
  player.collectSpoils();
  ASSERT_EQ(battleMode.Amode, amode::kHiddenStageQuestion);
  waitUntil("the question", [] { return !MES_HIDE; });
  press(pad::kUp);
  shoot("cellar_question");
  press(pad::kConfirm);
  waitUntil("the stair is left", [] { return Mmode != game_mode::kBattle; });
  readUntil("311_opening", [] { return Mmode == game_mode::kBattle; });
  ASSERT_EQ(comd.currentStage.id, kAshCellar);
  ASSERT_TRUE(player.awaitControl());
  shoot("311_field");
  winAndRead(kAshCellar);
  test::reachTown(*this, pages("311_ending"));
  EXPECT_TRUE(f_get(kCellarWon));

  begin(kTheJarhouse, kJarling);
  EXPECT_TRUE(f_get(flag::kFixedChestLevel)) << "the chests hold the loot of level 10";
  winAndRead(kTheJarhouse);
  test::reachTown(*this, pages("302_ending"));
  EXPECT_FALSE(f_get(flag::kFixedChestLevel));
  EXPECT_TRUE(f_get(kEmberRoadOpen));

  begin(kEmberRoad, kBlackCoatCarter);
  winAndRead(kEmberRoad);
  test::reachTown(*this, pages("303_ending"));
  EXPECT_TRUE(f_get(kTollBridgeOpen));

  begin(kTollkeepersBridge, cls::kTollkeeper);
  winAndRead(kTollkeepersBridge);
  // The closing scene is not offered to be skipped.
  EXPECT_NE(battleMode.Amode, amode::kSkipSceneQuestion);
  // The fen's chapter begins, and offers the save.
  readUntil("304_ending", [] { return Mmode == game_mode::kSaveScreen; });
  EXPECT_NE(findActiveUnit(cls::kVesper), nullptr);
  EXPECT_NE(findActiveUnit(kClover), nullptr);
  EXPECT_TRUE(f_get(flag::chapterFinished(3)));
  EXPECT_TRUE(f_get(flag::chapterStarted(4)));
  wait(40);
  shoot("save_offer");
}

}  // namespace

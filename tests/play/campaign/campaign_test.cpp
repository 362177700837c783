// The starter campaign from New Game to the next cycle, by input alone. The player uses plain
// attacks only and fights each stage once, so this also holds the campaign's balance in place.
#include "game/rules/campaign/campaign.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <sstream>

#include "game/battle/scene/battle_mode.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/campaign/roster.h"
#include "game/script/script.h"
#include "game/town/camp/options.h"
#include "game/town/title.h"
#include "records/ids/classes.h"
#include "records/ids/flags.h"
#include "shell/draw/fade.h"
#include "shell/game_mode.h"
#include "support/data/story_stages.h"
#include "support/play/errands.h"
#include "support/play/play_steps.h"
#include "support/play/test_player.h"

namespace {

using namespace test::stages;
constexpr int kDesertersPass = 1401;
constexpr int kClover = 3020;
constexpr int kWatchman = 2913;

class PlayCampaign : public test::Play {
 protected:
  void chooseQuickOptions() {
    test::chooseTitleRow(*this, title_row::kOptions);
    for (const int row : {option_row::kPlayerActions, option_row::kEnemyActions,
                          option_row::kEffectSpeed, option_row::kMoveSpeed}) {
      pressUntil(pad::kDown, "the option", [row] { return opty == row; });
      press(pad::kLeft);
    }
    press(pad::kDown);
    press(pad::kRight, 2);
    press(pad::kCancel);
  }

  /// Returns when the scene after the victory has begun.
  void win(int stageId) {
    const std::string name = std::to_string(stageId);
    SCOPED_TRACE("stage " + name);
    test::enterStage(*this, stageId);
    player.awaitControl();
    screenshot(name);
    report(stageId, "begins");
    if (!player.fight()) giveUp("stage " + name + " is lost");
    report(stageId, "is won");
    player.collectSpoils();
    if (Amode == amode::kSkipSceneQuestion) press(pad::kConfirm);
  }

  /// The figures to look at when a change to the tables tips the balance.
  void report(int stageId, const char* event) const {
    std::printf("%d %s: turn %d, %5lld coin;", stageId, event, comd.turn,
                static_cast<long long>(comd.money));
    for (const STATUS& unit : activeUnits()) {
      std::printf("  L%d %d/%d", unit.level, unit.hp, unit.stats[kStatHp]);
    }
    std::printf("\n");
  }

  void prepareAndWin(int stageId) {
    test::reachTown(*this);
    test::healParty(*this);
    test::outfitParty(*this);
    test::healParty(*this);
    win(stageId);
  }

  /// Reads on to the save screen, and says yes to it.
  void acceptSaveOffer() {
    pressUntil(pad::kConfirm, "the save screen", [] { return Mmode == game_mode::kSaveScreen; });
    wait(40);
    screenshot("save_offer");
    press(pad::kConfirm);
  }

  /// Continues from the newest save, as continueGame does, and photographs the list of saves.
  void continueWithALook() {
    test::chooseTitleRow(*this, title_row::kContinue);
    waitUntil("the list of saves", [] {
      const NSavedata::CSavedataMenu& menu = NSavedata::saveMenu();
      return menu.data && menu.subState == NSavedata::CSavedataMenu::kList;
    });
    wait(40);
    screenshot("continue");
    test::confirmSaveRow(*this, 0);
    waitUntil("the title hands over", [] { return Mmode != game_mode::kTitle; });
  }

  void watchCreditsAndContinue() {
    waitForMode(game_mode::kCredits);
    wait(300);
    screenshot("credits");
    pressUntil(pad::kMenu, "the credits end", [] { return Mmode != game_mode::kCredits; });
    waitUntil("the title menu", [] { return titleMenuRow() >= 0 && isfadeEnd(); });
    test::continueGame(*this);
    test::reachTown(*this);
  }

  void expectCleanLog() const {
    std::istringstream lines(log());
    for (std::string line; std::getline(lines, line);) {
      for (const char* complaint :
           {"missing", "damaged", "Not found", "has no", "Cannot", "cut off", "cut short",
            "is not played", "could not", "did not start", "is left out", "dropped", "too large",
            "Failed", "Failure", "SEEK MISS", "out of "}) {
        EXPECT_THAT(line, Not(testing::HasSubstr(complaint)));
      }
    }
  }

  test::TestPlayer player{*this};
};

TEST_F(PlayCampaign, LeadsFromANewGameThroughTheEndingIntoTheNextCycle) {
  earlierSitting([this] {
    test::reachTitleMenu(*this);
    chooseQuickOptions();
    test::chooseTitleRow(*this, title_row::kNewGame);
    win(kLanternLane);
    for (int id = kLanternLane + 1; id <= kSnuffersFord; ++id) prepareAndWin(id);
    acceptSaveOffer();
    test::confirmSaveRow(*this, 0);
    prepareAndWin(kPrismMoor);
    test::saveInCamp(*this);
    expectCleanLog();
  });

  test::reachTitleMenu(*this);
  continueWithALook();
  test::reachTown(*this);
  EXPECT_TRUE(f_get(flag::chapterFinished(1)));
  EXPECT_NE(findActiveUnit(cls::kBramble), nullptr);
  for (int id = kPrismMoor + 1; id <= kHollowThrone; ++id) prepareAndWin(id);
  const int heroLevel = findActiveUnit(cls::kWren)->level;

  pressUntil(pad::kConfirm, "the ending movie", [] { return Mmode == game_mode::kMovie; });
  wait(120);
  screenshot("movie");
  acceptSaveOffer();
  wait(10);
  screenshot("scenario");
  press(pad::kDown);
  press(pad::kConfirm);
  test::confirmSaveRow(*this, 0);
  watchCreditsAndContinue();

  screenshot("new_cycle");
  EXPECT_EQ(comd.gameClears, 1);
  EXPECT_EQ(comd.scenario, 0);
  EXPECT_FALSE(f_get(flag::chapterFinished(1)));
  EXPECT_EQ(findActiveUnit(cls::kWren)->level, heroLevel);
  win(kLanternLane);
  test::reachTown(*this);
  expectCleanLog();
}

TEST_F(PlayCampaign, TheSecondScenarioLeadsFromItsHiddenStartToItsEnd) {
  test::reachTitleMenu(*this);
  press(pad::kUp);
  for (const pad::Bits button :
       {pad::kL, pad::kR, pad::kSquare, pad::kL, pad::kR, pad::kTriangle, pad::kCross}) {
    press(button);
  }
  test::reachTown(*this);
  ASSERT_EQ(comd.activeCount, 1);
  EXPECT_EQ(comd.roster[0].classId, cls::kVesper);
  prepareAndWin(kDesertersPass);
  test::reachTown(*this);
  EXPECT_NE(findActiveUnit(kClover), nullptr);

  test::talkTo(*this, kWatchman);
  acceptSaveOffer();
  EXPECT_EQ(comd.gameClears, 1);
  expectCleanLog();
}

}  // namespace

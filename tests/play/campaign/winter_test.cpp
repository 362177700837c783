// Chapter six read page by page, in each skin and language, from a save made as chapter five
// ends: the icebound orchard where Maud joins, the kennel's second change, the orchard's frost
// broken again to open the hive, the Sleet Steps up to Ledgewick and its borrowed step, the
// Snowbell Pass, and the Frost Warden at the Winter Door, then the lamp question and the save that
// opens chapter seven.
// Every scene is photographed and, in Japanese, every line must fit its window.
#include <gmock/gmock.h>

#include <cstdio>
#include <functional>
#include <string>

#include "game/battle/scene/battle_mode.h"
#include "game/map/ground.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/campaign/roster.h"
#include "game/rules/unit/joining.h"
#include "game/script/script.h"
#include "game/units/effects/popups.h"
#include "game/units/map_unit.h"
#include "records/ids/classes.h"
#include "records/ids/flags.h"
#include "records/ids/stages.h"
#include "shell/game_mode.h"
#include "support/data/story_stages.h"
#include "support/play/board.h"
#include "support/play/chapter_reading.h"
#include "support/play/errands.h"
#include "support/play/play_steps.h"
#include "support/play/test_player.h"

namespace {

using namespace test::stages;
constexpr int kOrchardOpen = 3020;
constexpr int kSleetStepsOpen = 3021;
constexpr int kSnowbellOpen = 3022;
constexpr int kWinterDoorOpen = 3023;
constexpr int kFrozenHive = 611;
constexpr int kFrozenHiveFound = 2820;
constexpr int kFrozenHiveWon = 661;
constexpr int kWinterLetCome = 698;
constexpr int kBess = 2930;
constexpr unsigned kFrostWardenDefeated = 1U << 12;
/// Ledgewick's borrowed step, and the cell of the upper ledge whose height it stands at.
constexpr test::Cell kBorrowedStep{24, 34};
constexpr test::Cell kUpperLedge{22, 34};
/// What the scripted player, attacking plainly, needs against foes of levels 17 to 20 and the
/// Frost Warden at 19: about where the chain brings the party out of chapter five.
constexpr int kPartyLevel = 22;

/// Where chapter five leaves the story: Bramble, Pip, Clover and Tobin beside the first five,
/// and Vesper away.
void atTheStartOfChapterSix() {
  test::openChapter(6, kOrchardOpen);
  f_on(flag::kPipJoined);
  f_on(flag::kTobinJoined);
  come_charNo(cls::kBramble);
  come_charNo(cls::kPip);
  come_charNo(cls::kTobin);
  addCharacter(cls::kClover, 3);
  set_nop();
  comd.money = 20'000;
  test::raiseParty(kPartyLevel);
}

class PlayWinter : public test::SkinAndLanguageReading {
 protected:
  /// Until Emberwick: the scene in Ledgewick is played in the town's mode too.
  void winAndComeBack(int stageId, const std::function<void()>& onEachPage) {
    winAndRead(
        stageId,
        [] { return Mmode == game_mode::kTown && comd.currentStage.id == stage::kTownFirst; },
        onEachPage);
  }

  /// Has Bess teach the first monster on her list its second change.
  void teachAMonster() {
    test::talkTo(*this, kBess);
    pressUntil(pad::kConfirm, "the kennel opens", [] { return Mmode == game_mode::kClassChange; });
    wait(40);
    photograph("kennel");
    press(pad::kConfirm);
    wait(20);
    photograph("kennel_question");
    pressUntil(pad::kConfirm, "the lesson is given", [] { return Mmode == game_mode::kTown; });
    waitUntil("the notice is gone", [] { return MES_HIDE == 0; });
  }

  /// Breaks the orchard's frost symbol with the first unit out of the base, on the first turn.
  void breakTheFrost() {
    const int symbol = test::unitOfClass(cls::kGeoSymbol);
    ASSERT_NE(symbol, kNoUnit);
    const test::Cell at = test::cellOf(Bchr[symbol]);
    const int breaker = player.deploy(0);
    player.walkTo({at.x, at.z - 1});
    player.select(breaker);
    player.attack(symbol);
    player.execute();
  }
};

INSTANTIATE_TEST_SUITE_P(, PlayWinter, test::everySkinAndLanguage(), test::skinAndLanguageName);

TEST_P(PlayWinter, LeadsUpTheOrchardsThroughLedgewickToTheWinterDoorAndOnToTheBall) {
  // The save list names the chapter.
  continueFromSave(newSkin(), atTheStartOfChapterSix);

  // Maud joins in the orchard, and sends the party to the kennel for a second change.
  begin(kIceboundOrchard);
  winAndGoHome(kIceboundOrchard);
  EXPECT_NE(findActiveUnit(cls::kMaud), nullptr) << "Maud joins in the orchard";
  EXPECT_TRUE(f_get(kSleetStepsOpen));
  EXPECT_FALSE(f_get(kFrozenHiveFound)) << "the story's victory finds nothing";
  test::reachTown(*this, pages("second_change"));
  EXPECT_FALSE(f_get(flag::kMonsterChangeTaught));
  teachAMonster();
  EXPECT_TRUE(f_get(flag::kMonsterChangeTaught));

  // Broken again, the frost takes every panel off the slope, and the hive takes the party in.
  begin(kIceboundOrchard);
  breakTheFrost();
  EXPECT_TRUE(f_get(kFrozenHiveFound));
  waitUntil("the way into the hive", [] { return comd.currentStage.id == kFrozenHive; });
  waitUntil("the hive's field",
            [] { return battleMode.Amode == amode::kField && !script.talkOpen; });
  ASSERT_TRUE(player.awaitControl());
  photograph("611_field");
  winAndGoHome(kFrozenHive);
  EXPECT_TRUE(f_get(kFrozenHiveWon));

  // The Steps lead to Ledgewick, where Tobin stands on the borrowed step as high as the ledge.
  begin(kSleetSteps);
  bool sawTheStep = false;
  winAndComeBack(kSleetSteps, [&] {
    if (comd.currentStage.id != stage::kTownWithLedge || sawTheStep) return;
    const int tobin = test::unitOfClass(cls::kTobin);
    if (tobin == kNoUnit) return;
    sawTheStep = true;
    // Heights grow downward.
    const auto heightOf = [](int x, int z) {
      return get_hy(x * 12.0F + 6, z * 12.0F + 6, kAnyLayer);
    };
    const float step = heightOf(kBorrowedStep.x, kBorrowedStep.z);
    const float ledge = heightOf(kUpperLedge.x, kUpperLedge.z);
    EXPECT_EQ(test::cellOf(Bchr[tobin]), kBorrowedStep);
    EXPECT_FLOAT_EQ(step, ledge);
    EXPECT_LT(ledge, heightOf(kBorrowedStep.x + 1, kBorrowedStep.z) - 24)
        << "the step stands well above the lower ledge that it belongs to";
    EXPECT_NEAR(Bchr[tobin].pos.y, ledge, 1.0F) << "Tobin stands at the upper ledge's height";
  });
  EXPECT_TRUE(sawTheStep) << "Ledgewick's scene shows the borrowed step";
  EXPECT_TRUE(f_get(kSnowbellOpen));

  begin(kSnowbellPass);
  winAndGoHome(kSnowbellPass);
  EXPECT_TRUE(f_get(kWinterDoorOpen));

  // The Frost Warden keeps the Door; at the ending the winter is let out in its seasons.
  begin(kTheWinterDoor);
  const int warden = test::unitOfClass(cls::kFrostWarden);
  ASSERT_NE(warden, kNoUnit) << "the Frost Warden stands at the Door";
  player.moveCursorTo(test::cellOf(Bchr[warden]));
  wait(30);
  photograph("604_boss");
  // The chapter's last scene leads on into chapter seven, which offers a save first.
  winAndRead(kTheWinterDoor, [] { return Mmode == game_mode::kSaveScreen; });
  EXPECT_LE(knockedOut, 1) << "knocked out at the Door";
  EXPECT_TRUE(comd.extraEnemyKills & kFrostWardenDefeated);
  EXPECT_TRUE(f_get(kWinterLetCome)) << "the first answer lets the winter come";
  EXPECT_TRUE(f_get(flag::chapterFinished(6)));
  EXPECT_TRUE(f_get(flag::chapterStarted(7)));
  wait(40);
  photograph("next_chapter_save");
}

}  // namespace

// Chapter four, from a save made as chapter three ends: the four stages of the fen with their
// scenes, Pip's joining, the Queen's defeat and the way on into chapter five; then the hidden stage
// behind the Reedwalk, found as the town's news says.
#include <gmock/gmock.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "game/battle/scene/battle_mode.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/campaign/roster.h"
#include "game/rules/unit/joining.h"
#include "game/script/script.h"
#include "game/units/effects/popups.h"
#include "game/units/map_unit.h"
#include "records/ids/classes.h"
#include "records/ids/flags.h"
#include "shell/game_mode.h"
#include "support/play/board.h"
#include "support/play/errands.h"
#include "support/play/play_steps.h"
#include "support/play/test_player.h"

namespace {

constexpr int kReedwalk = 401;
constexpr int kMireCourt = 404;
constexpr int kHeronsNest = 411;
constexpr int kHeronsNestFound = 2812;
constexpr int kHeronsNestWon = 461;
constexpr int kMireCourtOpen = 3015;
constexpr int kMireCourtSeen = 434;
constexpr int kMireCourtWon = 444;
constexpr int kWardrobe = 414;
constexpr int kWardrobeFound = 2815;
constexpr int kWardrobeWon = 464;
/// The Powder Vault's, without which the gatekeeper offers no hidden paths.
constexpr int kVaultFound = 2806;
// About where the scripted player stands after chapter three.
constexpr int kPartyLevel = 18;

class PlayFen : public test::Play {
 protected:
  /// A party that has played chapters one to three, in town with chapter four's files loaded.
  void continueIntoTheFen(const std::function<void()>& more = {}) {
    test::continueFrom(*this, [&] {
      for (int chapter = 1; chapter <= 3; ++chapter) {
        f_on(flag::chapterStarted(chapter));
        f_on(flag::chapterFinished(chapter));
      }
      f_on(flag::chapterStarted(4));
      test::openStoryStages();
      f_on(kReedwalkOpen);
      // The first two chapters' eight victories, which bring the town's residents out.
      for (const int won : {121, 122, 123, 124, 221, 222, 223, 224}) f_on(won);
      f_on(flag::kHiddenStagesEnabled);
      f_on(flag::kMonsterWeaponsEnabled);
      f_off(flag::kLiftLocked);
      comd.money = 60'000;
      test::raiseParty(kPartyLevel);
      if (more) more();
    });
    test::reachTown(*this);
  }

  /// What a sensible player does in town before setting out.
  void prepare() {
    test::reachTown(*this);
    test::healParty(*this);
    test::outfitParty(*this);
    test::healParty(*this);
  }

  void win(int stageId) {
    const std::string name = std::to_string(stageId);
    SCOPED_TRACE("stage " + name);
    prepare();
    test::enterStage(*this, stageId);
    player.awaitControl();
    screenshot(name);
    const bool won = player.fight();
    report(stageId);
    ASSERT_TRUE(won) << "stage " << name << " is lost";
    player.collectSpoils();
    if (battleMode.Amode == amode::kSkipSceneQuestion) press(pad::kConfirm);
  }

  void report(int stageId) const {
    std::printf("%d ends: turn %d, mode %d, %5lld coin;", stageId, comd.turn, battleMode.Amode,
                static_cast<long long>(comd.money));
    for (const STATUS& unit : activeUnits()) {
      std::printf("  L%d %d/%d", unit.level, unit.hp, unit.stats[kStatHp]);
    }
    std::printf("\n");
  }

  static constexpr int kReedwalkOpen = 3012;
  test::TestPlayer player{*this};
};

TEST_F(PlayFen, LeadsFromTheReedsThroughPipsJoiningToTheQueensDefeat) {
  continueIntoTheFen();
  EXPECT_TRUE(f_get(flag::chapterStarted(4)));
  win(kReedwalk);
  for (int id = kReedwalk + 1; id <= kMireCourt; ++id) {
    win(id);
    if (HasFatalFailure()) return;
  }
  // The Queen's court leads on into the mill's chapter, which offers a save first.
  pressUntil(pad::kConfirm, "the next chapter's save",
             [] { return Mmode == game_mode::kSaveScreen; });
  wait(40);
  screenshot("save_offer");
  EXPECT_TRUE(f_get(flag::chapterFinished(4)));
  EXPECT_TRUE(f_get(flag::chapterStarted(5)));
  EXPECT_TRUE(f_get(flag::kPipJoined));
  EXPECT_NE(findActiveUnit(cls::kPip), nullptr) << "Pip joins at the chapel";
}

TEST_F(PlayFen, TheHeronsNestOpensToAReedwalkWonAgainInTwelveTurns) {
  continueIntoTheFen();
  win(kReedwalk);
  EXPECT_FALSE(f_get(kHeronsNestFound)) << "the first victory is the story's";
  prepare();
  test::enterStage(*this, kReedwalk);
  player.awaitControl();
  ASSERT_TRUE(player.fight());
  ASSERT_LE(comd.turn, 12);
  player.collectSpoils();
  wait(40);
  EXPECT_TRUE(f_get(kHeronsNestFound));
  ASSERT_EQ(battleMode.Amode, amode::kHiddenStageQuestion);
  waitUntil("the question", [] { return !MES_HIDE; });
  press(pad::kUp);
  press(pad::kConfirm);
  // The nest's opening scene plays once the stage has been entered, and leads into its battle.
  waitUntil("the nest's opening scene",
            [] { return comd.currentStage.id == kHeronsNest && Mmode != game_mode::kBattle; });
  pressUntil(pad::kConfirm, "the nest's battle", [] { return Mmode == game_mode::kBattle; });
  ASSERT_TRUE(player.awaitControl());
  screenshot("nest");
  ASSERT_TRUE(player.fight());
  player.collectSpoils();
  if (battleMode.Amode == amode::kSkipSceneQuestion) press(pad::kConfirm);
  test::reachTown(*this);
  EXPECT_TRUE(f_get(kHeronsNestWon));
}

// The gauge fills after the blow that struck, so the court's last foe can fall before it reaches
// four. The story's first court still ends with its own scene, and only lists the wardrobe.
TEST_F(PlayFen, ABonusOfFourReachedByTheCourtsLastBlowWaitsForTheCourtsEnding) {
  continueIntoTheFen([] {
    f_on(flag::kPipJoined);
    come_charNo(cls::kPip);
    set_nop();
    for (const int done : {kMireCourtOpen, kVaultFound}) f_on(done);
    test::raiseParty(kPartyLevel + 2);
  });
  prepare();
  test::enterStage(*this, kMireCourt);
  bool lastBlowSetUp = false;
  for (int turn = 0; player.awaitControl(); ++turn) {
    if (turn == 40) giveUp("the court does not end");
    const std::vector<int> foes = test::unitsOf(kSideEnemy);
    if (foes.size() == 1) {
      // One blow from the last foe's end, and one point from the gauge's fourth level.
      Bchr[foes.front()].status->hp = 1;
      comd.bonusLevel = 3;
      comd.bonusPoints = 99;
      lastBlowSetUp = true;
    }
    player.playTurn();
  }
  ASSERT_TRUE(lastBlowSetUp);
  ASSERT_TRUE(player.won());
  EXPECT_TRUE(f_get(kWardrobeFound)) << "the gauge's fourth level";
  EXPECT_EQ(comd.currentStage.id, kMireCourt) << "drawn into the wardrobe at the court's last blow";
  if (comd.currentStage.id != kMireCourt) return;
  player.collectSpoils();
  if (battleMode.Amode == amode::kSkipSceneQuestion) press(pad::kConfirm);
  pressUntil(pad::kConfirm, "the next chapter's save",
             [] { return Mmode == game_mode::kSaveScreen; });
  EXPECT_TRUE(f_get(kMireCourtWon));
  EXPECT_TRUE(f_get(flag::chapterFinished(4)));
  EXPECT_FALSE(f_get(kWardrobeWon));
}

TEST_F(PlayFen, TheQueensWardrobeOpensToACourtFoughtToABonusOfFour) {
  continueIntoTheFen([] {
    f_on(flag::chapterFinished(4));
    f_on(flag::kPipJoined);
    come_charNo(cls::kPip);
    set_nop();
    for (const int done : {kMireCourtOpen, kMireCourtSeen, kMireCourtWon, kVaultFound}) f_on(done);
    test::raiseParty(kPartyLevel + 2);
    // The assembly's bill that starts every gauge part-filled has passed.
    f_on(flag::kBonusGaugeBoost);
  });
  prepare();
  test::enterStage(*this, kMireCourt);
  player.awaitControl();
  EXPECT_FALSE(f_get(kWardrobeFound));
  // Broken early, the Queen's symbol takes her yellow ring with it, and the chain fills the gauge.
  const int symbol = test::unitOfClass(cls::kGeoSymbol);
  ASSERT_NE(symbol, kNoUnit);
  const test::Cell at = test::cellOf(Bchr[symbol]);
  const int breaker = player.deploy(0);
  for (int turn = 0; turn < 4 && Bchr[symbol].active; ++turn) {
    if (battleMode.Amode != amode::kUnitMenu) player.select(breaker);
    player.approach(breaker, {at.x, at.z - 1});
    if (test::distance(test::cellOf(Bchr[breaker]), at) == 1) {
      if (battleMode.Amode != amode::kUnitMenu) player.select(breaker);
      player.attack(symbol);
      player.execute();
    }
    if (player.awaitControl()) player.endTurn();
  }
  player.fight();
  EXPECT_TRUE(f_get(kWardrobeFound));
  waitUntil("the way in", [] { return comd.currentStage.id == kWardrobe; });
  waitUntil("the wardrobe's field",
            [] { return battleMode.Amode == amode::kField && !script.talkOpen; });
  ASSERT_TRUE(player.awaitControl());
  screenshot("wardrobe");
  ASSERT_TRUE(player.fight());
  player.collectSpoils();
  if (battleMode.Amode == amode::kSkipSceneQuestion) press(pad::kConfirm);
  test::reachTown(*this);
  EXPECT_TRUE(f_get(kWardrobeWon));

  // Come to from the gate, the wardrobe tells what it is.
  int page = 0;
  test::enterStage(*this, kWardrobe,
                   [&] { screenshot("wardrobe_opening_" + std::to_string(++page)); });
  EXPECT_GT(page, 0) << "the opening is read";
}

}  // namespace

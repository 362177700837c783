// Chapter eleven read page by page, in each skin and language, from a save made as chapter ten
// ends: from Emberwick through the Puffcap country, the Toadstool Downs, the Spore Cellars, the
// Puffcap Parade where Morel looks on, the Cap Throne where the Puffcap King is brought down to
// size, Crownfall Road, the Hall of Cast Robes, and the Regent's Rest, where the crown and robe
// fight with nobody inside, nothing is won or stolen, and the closing scene cannot be skipped.
// Every scene is photographed and, in Japanese, every line must fit.
#include <gmock/gmock.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <tuple>

#include "game/battle/scene/battle_mode.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/campaign/roster.h"
#include "game/rules/unit/joining.h"
#include "game/script/script.h"
#include "game/units/map_unit.h"
#include "records/ids/classes.h"
#include "records/ids/flags.h"
#include "shell/game_config.h"
#include "shell/game_mode.h"
#include "support/data/story_stages.h"
#include "support/play/board.h"
#include "support/play/chapter_reading.h"
#include "support/play/errands.h"
#include "support/play/play_steps.h"
#include "support/play/test_player.h"

namespace {

using namespace test::stages;
constexpr int kEmberwick = 30000;
constexpr int kDownsOpen = 3042;
constexpr int kRegentsRestWon = 1147;
constexpr int kPetitionHeard = 1171;
constexpr int kApologyHeard = 1172;
constexpr int kAldwinHeard = 1173;
constexpr unsigned kRegentFirstDefeated = 1U << 23;
/// What the scripted player, attacking plainly, needs against the Puffcap country's foes of
/// levels 33 to 37, the Puffcap King at 37 and the Hollow Regent at 37.
constexpr int kPartyLevel = 41;

/// Where chapter ten leaves the story: Bramble, Vesper and Clover, Pip, Tobin, Maud, Corvin, Sable
/// and Lark beside the first five, in Emberwick. Garrick, who joins in chapter ten, is left out, so
/// that his thousand levels from the reserve do not fight the chapter for the party.
void atTheStartOfChapterEleven() {
  test::openChapter(11, kDownsOpen);
  f_on(flag::kMainTown);
  f_off(flag::kSideTownA);
  f_on(flag::kPipJoined);
  f_on(flag::kTobinJoined);
  for (const int member : {cls::kBramble, cls::kVesper, cls::kClover, cls::kPip, cls::kTobin,
                           cls::kMaud, cls::kCorvin, cls::kSable, cls::kLark}) {
    come_charNo(member);
  }
  set_nop();
  comd.money = 60'000;
  test::raiseParty(kPartyLevel);
}

class PlayCrown : public test::ChapterReading,
                  public testing::WithParamInterface<std::tuple<bool, bool>> {
 protected:
  PlayCrown() : ChapterReading(japanese()) {}

  static bool newSkin() { return std::get<0>(GetParam()); }
  static bool japanese() { return std::get<1>(GetParam()); }

  void beginFromEmberwick(int stageId) {
    test::reachTown(*this);
    EXPECT_EQ(comd.currentStage.id, kEmberwick) << "the party lodges at home";
    begin(stageId);
  }

  /// Points the cursor at the stage's boss and photographs it.
  void lookAtBoss(int classId, const std::string& name) {
    const int boss = test::unitOfClass(classId);
    ASSERT_NE(boss, kNoUnit) << "the boss stands on " << name;
    player.moveCursorTo(test::cellOf(Bchr[boss]));
    wait(30);
    photograph(name + "_boss");
  }
};

INSTANTIATE_TEST_SUITE_P(, PlayCrown, testing::Combine(testing::Bool(), testing::Bool()),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param) ? "new" : "classic") +
                                  (std::get<1>(info.param) ? "_japanese" : "_english");
                         });

TEST_P(PlayCrown, FollowsTheEmptyCrownThroughThePuffcapCountryAndBeatsIt) {
  continueFromSave(newSkin(), atTheStartOfChapterEleven);
  ASSERT_EQ(comd.currentStage.id, kEmberwick);
  photograph("emberwick");

  const struct {
    int stage;
    int nextGate;
    int news;  // heard at the homecoming after it, or 0
  } kRoad[] = {
      {kToadstoolDowns, 3043, 0},       {kSporeCellars, 3044, 0},
      {kPuffcapParade, 3045, kPetitionHeard}, {kTheCapThrone, 3046, kApologyHeard},
      {kCrownfallRoad, 3047, 0},        {kHallOfCastRobes, 3048, kAldwinHeard},
  };
  for (const auto& step : kRoad) {
    beginFromEmberwick(step.stage);
    if (step.stage == kTheCapThrone) lookAtBoss(cls::kPuffcapKing, "1104");
    winAndGoHome(step.stage);
    EXPECT_TRUE(f_get(step.nextGate)) << "winning " << step.stage << " opens the next stage";
    if (step.news != 0) {
      test::reachTown(*this, pages(std::to_string(step.stage) + "_news"));
      EXPECT_TRUE(f_get(step.news)) << "the news after " << step.stage;
    }
  }

  // On the Regent's Rest nothing is won or stolen: the rule holds through the battle.
  beginFromEmberwick(kTheRegentsRest);
  lookAtBoss(cls::kHollowRegent, "1107");
  EXPECT_TRUE(f_get(flag::kNoSpoilsBattle));
  const bool won = player.fight();
  if (!won) photograph("1107_lost");
  ASSERT_TRUE(won) << "the Regent's Rest is lost on turn " << comd.turn;
  int fallen = 0;
  std::printf("1107 is won: turn %d;", comd.turn);
  for (const STATUS& unit : activeUnits()) {
    std::printf("  L%d %d/%d", unit.level, unit.hp, unit.stats[kStatHp]);
    fallen += unit.hp <= 0;
  }
  std::printf("\n");
  EXPECT_LE(fallen, 1) << "the finale is won with at most one unit knocked out";
  EXPECT_NE(comd.extraEnemyKills & kRegentFirstDefeated, 0U)
      << "the Regent's first battle is recorded";
  // Every foe that falls adds to the battle's purse, and the victory empties it unpaid.
  EXPECT_GT(comd.battleMoney, 0) << "the foes were worth something";
  player.collectSpoils();
  EXPECT_EQ(comd.battleMoney, 0) << "the victory pays nothing";
  EXPECT_NE(Amode, amode::kSkipSceneQuestion) << "the closing scene cannot be skipped";
  readUntil("1107_ending", [] { return Mmode == game_mode::kMovie; });
  EXPECT_TRUE(f_get(kRegentsRestWon));
  EXPECT_TRUE(f_get(flag::chapterFinished(11)));
  EXPECT_FALSE(f_get(flag::kNoSpoilsBattle)) << "the outcome lifts the rule";
  wait(60);
  photograph("ending_movie");
}

}  // namespace

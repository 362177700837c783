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
#include <utility>

#include "game/battle/battle_state.h"
#include "game/battle/scene/battle_mode.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/campaign/roster.h"
#include "game/rules/unit/joining.h"
#include "game/rules/unit/stats.h"
#include "game/script/script.h"
#include "game/units/map_unit.h"
#include "records/ids/classes.h"
#include "records/ids/flags.h"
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
constexpr int kMorelsBurrow = 1111;
constexpr int kSporeVault = 1112;
constexpr int kTheRobesLining = 1117;
constexpr int kBurrowFound = 2842;
constexpr int kSporeVaultFound = 2843;
constexpr int kLiningFound = 2848;
constexpr int kBurrowWon = 1161;
constexpr int kSporeVaultWon = 1162;
constexpr int kLiningWon = 1167;
constexpr int kPowderVaultFound = 2806;
constexpr int kSporeMoth = 3941;
constexpr int kThundercap = cls::kPuffcap + 4;
/// What the scripted player, attacking plainly, needs against the Puffcap country's foes of
/// levels 33 to 37, the Puffcap King at 37 and the Hollow Regent at 37.
constexpr int kPartyLevel = 41;
/// Of the one who waits out eight turns alone on the downs.
constexpr int kLoneLevel = 100;

/// Where chapter ten leaves the story: Bramble, Vesper and Clover, Pip, Tobin, Maud, Corvin, Sable
/// and Lark beside the first five, in Emberwick. Garrick, who joins in chapter ten, is left out, so
/// that his thousand levels from the reserve do not fight the chapter for the party.
void atTheStartOfChapterEleven() {
  test::openChapter(11, kDownsOpen);
  f_on(flag::kMainTown);
  f_off(flag::kSideTownA);
  test::gatherParty({cls::kBramble, cls::kVesper, cls::kClover, cls::kPip, cls::kTobin, cls::kMaud,
                     cls::kCorvin, cls::kSable, cls::kLark},
                    60'000, kPartyLevel);
}

/// As the chapter leaves the story, every stage of it won once and its news heard.
void atTheEndOfChapterEleven() {
  atTheStartOfChapterEleven();
  test::finishChapter(11, kDownsOpen, 7);
  for (const int heard : {1170, 1171, 1172, 1173}) f_on(heard);
}

class PlayCrown : public test::SkinAndLanguageReading {
 protected:
  void beginFromEmberwick(int stageId) { beginFrom(kEmberwick, stageId); }

  /// Points the cursor at the stage's boss and photographs it.
  void lookAtBoss(int classId, const std::string& name) {
    EXPECT_NE(lookAt(classId, name + "_boss"), kNoUnit) << "the boss stands on " << name;
  }
};

INSTANTIATE_TEST_SUITE_P(, PlayCrown, test::everySkinAndLanguage(), test::skinAndLanguageName);

TEST_P(PlayCrown, FollowsTheEmptyCrownThroughThePuffcapCountryAndBeatsIt) {
  continueFromSave(newSkin(), atTheStartOfChapterEleven);
  ASSERT_EQ(comd.currentStage.id, kEmberwick);
  photograph("emberwick");

  const struct {
    int stage;
    int nextGate;
    int news;  // heard at the homecoming after it, or 0
  } kRoad[] = {
      {kToadstoolDowns, 3043, 0},
      {kSporeCellars, 3044, 0},
      {kPuffcapParade, 3045, kPetitionHeard},
      {kTheCapThrone, 3046, kApologyHeard},
      {kCrownfallRoad, 3047, 0},
      {kHallOfCastRobes, 3048, kAldwinHeard},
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
  EXPECT_NE(battleMode.Amode, amode::kSkipSceneQuestion) << "the closing scene cannot be skipped";
  // The chapter's last scene leads on into chapter twelve, which offers a save first.
  readUntil("1107_ending", [] { return Mmode == game_mode::kSaveScreen; });
  EXPECT_TRUE(f_get(kRegentsRestWon));
  EXPECT_FALSE(f_get(flag::kNoSpoilsBattle)) << "the outcome lifts the rule";
  expectNextChapterSave(11);
}

/// A lost finale is only a battle lost: the rule of the Rest is lifted with the defeat, so that the
/// battles after it pay, and it stands again as soon as the Rest is entered once more.
class PlayCrownDefeat : public PlayCrown {};

INSTANTIATE_TEST_SUITE_P(, PlayCrownDefeat, testing::Values(test::SkinAndLanguage{true, false}),
                         test::skinAndLanguageName);

TEST_P(PlayCrownDefeat, ALostRegentsRestLeavesNoRuleBehind) {
  // The five who set out in chapter one, not yet grown: no match for the crown.
  continueFromSave(newSkin(), [] {
    test::openChapter(11, kDownsOpen);
    f_on(flag::kMainTown);
    f_off(flag::kSideTownA);
    for (int gate = kDownsOpen; gate <= kDownsOpen + 6; ++gate) f_on(gate);
    for (const int heard : {1170, 1171, 1172, 1173}) f_on(heard);
    set_nop();
  });
  begin(kTheRegentsRest);
  EXPECT_TRUE(f_get(flag::kNoSpoilsBattle));
  ASSERT_FALSE(player.fight()) << "a party of level 1 beats the Hollow Regent";
  test::reachTown(*this, pages("1107_defeat"));
  EXPECT_FALSE(f_get(flag::kNoSpoilsBattle)) << "the defeat lifts the rule";
  EXPECT_FALSE(f_get(kRegentsRestWon));
  EXPECT_FALSE(f_get(flag::chapterFinished(11)));
  EXPECT_EQ(comd.extraEnemyKills & kRegentFirstDefeated, 0U);

  // The opening has been seen, and the battle's setting puts the rule back by itself.
  test::enterStage(*this, kTheRegentsRest, pages("1107_again"));
  ASSERT_TRUE(player.awaitControl());
  EXPECT_TRUE(f_get(flag::kNoSpoilsBattle)) << "the Rest, still unwon, pays nothing";
}

TEST_P(PlayCrown, HidesMorelsBurrowTheSporeVaultAndTheRobesLining) {
  resumeFromSave(newSkin(), [] {
    atTheEndOfChapterEleven();
    // Maud, who goes out alone, at the hundred levels that Vesper keeps from the reserve.
    for (STATUS& member : activeUnits()) {
      if (member.classId != cls::kMaud) continue;
      raiseToLevel(&member, kLoneLevel);
      makestatus(&member, 0, 0);
      member.hp = member.stats[kStatHp];
    }
    // The gatekeeper shows the hidden paths once the first hidden stage has been found.
    f_on(kPowderVaultFound);
  });
  EXPECT_FALSE(f_get(kBurrowFound)) << "the story's victory on the downs found nothing";
  EXPECT_FALSE(f_get(kLiningFound)) << "nor did the story's victory on the Rest";

  // Waiting on the downs until the eighth turn finds the burrow, and the party is taken in at once.
  // Maud alone goes out, a step off the base, and outlasts them: the guards on the crest wait
  // for her, and she never goes up to them.
  begin(kToadstoolDowns);
  const int maud = player.deploy(test::baseRowOf(cls::kMaud));
  ASSERT_EQ(Bchr[maud].status->classId, cls::kMaud);
  const test::Cell base = test::baseCell();
  player.walkTo({base.x + 1, base.z});
  for (int ends = 0; comd.currentStage.id == kToadstoolDowns; ++ends) {
    if (ends == 12) giveUp("the burrow is not found by the twelfth turn");
    ASSERT_TRUE(player.awaitControl());
    pressUntil(pad::kEndTurn, "the turn ends", [] { return battleMode.Amode != amode::kField; });
    readUntil("1111_arrival", [] {
      return battleMode.Amode == amode::kField &&
             (comd.currentStage.id != kMorelsBurrow || !script.talkOpen);
    });
  }
  EXPECT_TRUE(f_get(kBurrowFound));
  ASSERT_EQ(comd.currentStage.id, kMorelsBurrow);
  ASSERT_TRUE(player.awaitControl());
  photograph("1111_field");
  winAndGoHome(kMorelsBurrow);
  EXPECT_TRUE(f_get(kBurrowWon));

  // Two of the cellars' foes stuck together find the vault, and the party is taken in at once:
  // Maud, a step off the base, lifts a moth set before her and throws it onto a Thundercap.
  begin(kSporeCellars);
  const int thrower = player.deploy(test::baseRowOf(cls::kMaud));
  player.walkTo({base.x + 1, base.z});
  ASSERT_TRUE(player.awaitControl());
  const int moth = test::unitOfClass(kSporeMoth);
  const int cap = test::unitOfClass(kThundercap);
  ASSERT_NE(moth, kNoUnit);
  ASSERT_NE(cap, kNoUnit);
  test::standFacingEast(Bchr[thrower], {base.x + 1, base.z});
  test::standFacingEast(Bchr[moth], {base.x + 2, base.z});
  test::standFacingEast(Bchr[cap], {base.x + 3, base.z});
  player.lift(thrower);
  wait(20);
  player.aimThrow(thrower, {base.x + 3, base.z});
  photograph("1102_throw");
  press(pad::kConfirm);
  readUntil("1112_arrival", [] {
    return battleMode.Amode == amode::kField && comd.currentStage.id == kSporeVault &&
           !script.talkOpen;
  });
  EXPECT_EQ(stageStatistics.StageFusions, 0) << "a new battle counts afresh";
  EXPECT_TRUE(f_get(kSporeVaultFound));
  ASSERT_TRUE(player.awaitControl());
  photograph("1112_field");
  winAndGoHome(kSporeVault);
  EXPECT_TRUE(f_get(kSporeVaultWon));

  // The Rest won a second time has no scene to play, and the lining of the robe is asked for.
  begin(kTheRegentsRest);
  EXPECT_FALSE(f_get(flag::kNoSpoilsBattle)) << "a second visit pays as any battle does";
  ASSERT_TRUE(player.fight());
  ASSERT_NO_FATAL_FAILURE(acceptTheHiddenStage(kTheRobesLining, kLiningFound));
  ASSERT_NO_FATAL_FAILURE(goStraightInto(kTheRobesLining));
  winAndGoHome(kTheRobesLining);
  EXPECT_TRUE(f_get(kLiningWon));

  // Entered straight from their parents, the three keep their openings for a visit from the gate.
  for (const auto& [stage, seen] : {std::pair{kMorelsBurrow, 1151}, std::pair{kSporeVault, 1152},
                                    std::pair{kTheRobesLining, 1157}}) {
    EXPECT_FALSE(f_get(seen)) << "the opening of " << stage;
    beginFromGate(stage);
    EXPECT_TRUE(f_get(seen)) << "the opening of " << stage;
    // Won again, a stage has no ending to read, and the party is back at the gate.
    winAndRead(stage, [] { return Mmode == game_mode::kStageGate; });
  }
}

}  // namespace

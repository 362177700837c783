// Chapter seven read page by page, in each skin and language, from a save made as chapter six
// ends: the carriage drive where the Masked Knight first calls, the mirrors where Isolde in her
// gown keeps to the base panel, Tansy's glasshouse, and the knight unmasked on the belvedere, where
// Corvin joins. Every scene is photographed and, in Japanese, every line must fit its window.
#include <gmock/gmock.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <tuple>

#include "game/assembly/assembly.h"
#include "game/assembly/bill_kinds.h"
#include "game/assembly/session/chamber.h"
#include "game/battle/battle_state.h"
#include "game/battle/scene/battle_mode.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/campaign/roster.h"
#include "game/rules/unit/joining.h"
#include "game/script/script.h"
#include "game/units/map_unit.h"
#include "game/units/scene_objects.h"
#include "records/ids/classes.h"
#include "records/ids/flags.h"
#include "shell/game_mode.h"
#include "support/data/story_stages.h"
#include "support/play/assembly_steps.h"
#include "support/play/board.h"
#include "support/play/chapter_reading.h"
#include "support/play/errands.h"
#include "support/play/play_steps.h"
#include "support/play/test_player.h"

namespace {

using namespace test::stages;
constexpr int kCarriageDriveOpen = 3024;
constexpr int kMirrorsOpen = 3025;
constexpr int kOrangeryOpen = 3026;
constexpr int kBelvedereOpen = 3027;
constexpr int kLarkspurHall = 30011;
constexpr int kEmberwick = 30000;
constexpr int kFootman = 3780;
constexpr int kChaperone = 3782;
constexpr int kBalconyBelow = 714;
constexpr int kBalconyBelowFound = 2827;
constexpr int kBalconyBelowWon = 764;
constexpr int kTansyInTheOrangery = 704;
constexpr int kTansyOutOfTheOrangery = 705;
constexpr int kVesperAtTheBall = 708;
constexpr int kVesperOffTheFloor = 709;
constexpr unsigned kMaskedKnightDefeated = 1U << 5;
/// What the scripted player, attacking plainly, needs against foes of levels 22 to 25 and the
/// Masked Knight at 26, winning the finale with at most one unit knocked out.
constexpr int kPartyLevel = 28;

/// Where chapter six leaves the story: Bramble, Clover, Pip, Tobin and Maud beside the first five,
/// and Vesper away.
void atTheStartOfChapterSeven() {
  test::openChapter(7, kCarriageDriveOpen);
  test::gatherParty({cls::kBramble, cls::kClover, cls::kPip, cls::kTobin, cls::kMaud}, 20'000,
                    kPartyLevel);
  // Enough for the seat that the senate offers Wren at the ball, and a few tries at it.
  comd.roster[0].mana = 500;
}

/// As the chapter leaves the story, once its homecomings have been heard.
void atTheEndOfChapterSeven() {
  atTheStartOfChapterSeven();
  test::finishChapter(7, kCarriageDriveOpen, 4);
  for (const int heard : {770, 771, 772, 773, 780, 781}) f_on(heard);
  test::raiseParty(kPartyLevel + 4);
  come_charNo(cls::kCorvin);
  set_nop();
}

bool isOut(int classId) { return test::unitOfClass(classId) != kNoUnit; }

int playerUnitsOut() { return static_cast<int>(test::unitsOf(kSidePlayer).size()); }

class PlayBall : public test::SkinAndLanguageReading {
 protected:
  /// At the master of ceremonies' word the ballroom comes to blows. One of the party strikes the
  /// guest nearest the base, who takes the other side, and then the fight is played out.
  void brawl() {
    test::startBrawl(*this);
    ASSERT_TRUE(player.awaitControl());
    photograph("30011_field");
    const test::Cell base = test::cellOf(sceneObjects.Base);
    int guest = kNoUnit;
    int nearest = 1000;
    for (const int unit : test::unitsOf(kSideNeutral)) {
      const int classId = Bchr[unit].status->classId;
      if (classId != kFootman && classId != kChaperone) continue;
      const test::Cell at = test::cellOf(Bchr[unit]);
      const int distance = std::abs(at.x - base.x) + std::abs(at.z - base.z);
      if (distance < nearest) std::tie(guest, nearest) = std::tuple(unit, distance);
    }
    ASSERT_NE(guest, kNoUnit) << "no guest stands in the ballroom";
    const int striker = player.deploy();
    player.approach(striker, test::cellOf(Bchr[guest]));
    player.attack(guest);
    player.execute();
    EXPECT_EQ(Bchr[guest].side, kSideEnemy) << "a guest who is struck stays out of it";
    winAndRead(kLarkspurHall,
               [] { return Mmode == game_mode::kTown && comd.currentStage.id == kEmberwick; });
  }

  /// Wren puts her own seat to the senate at Prudence's desk and calls the vote, sitting after
  /// sitting until it passes; a rejection is accepted, not fought.
  void takeTheSeat() {
    constexpr int kSittings = 8;
    for (int sitting = 1; sitting <= kSittings && !f_get(flag::kSenatorSeat); ++sitting) {
      test::visitClerk(*this);
      test::chooseSponsor(*this, 0);
      test::chooseBill(*this, bill::kBecomeSenator);
      // Only the first sitting opens with the clerk's introduction.
      waitUntil(
          "the chamber",
          [] {
            return test::inSession(session_mode::kOpeningTalk) ||
                   test::inSession(session_mode::kWalk);
          },
          4 * kPatience);
      pressUntil(pad::kConfirm, "the walk", [] { return test::inSession(session_mode::kWalk); });
      wait(60);
      if (sitting == 1) photograph("seat_session");
      test::callTheVote(*this, [&] {
        photograph("seat_vote_" + std::to_string(sitting));
        std::printf("the seat, sitting %d: %d yes, %d no\n", sitting, ballot.CMyes, ballot.CMno);
      });
      waitForMode(game_mode::kTown);
      pressUntil(pad::kConfirm, "the talk is over", [] { return !script.talkOpen; });
      wait(60);
    }
  }
};

INSTANTIATE_TEST_SUITE_P(, PlayBall, test::everySkinAndLanguage(), test::skinAndLanguageName);

TEST_P(PlayBall, LeadsFromTheCarriageDriveThroughTheBallToTheKnightUnmaskedAndOnToTheAcademy) {
  continueFromSave(newSkin(), atTheStartOfChapterSeven);
  ASSERT_EQ(activeUnits().size(), 10U);

  begin(kCarriageDrive);
  winAndGoHome(kCarriageDrive);
  EXPECT_TRUE(f_get(kMirrorsOpen));
  test::reachTown(*this, pages("knight_news"));

  // In the gown, Isolde stays on the base panel however the others go out.
  begin(kHallOfMirrors);
  EXPECT_TRUE(f_get(flag::kIsoldeStaysBehind));
  player.playTurn();
  EXPECT_GT(playerUnitsOut(), 1);
  EXPECT_FALSE(isOut(cls::kIsolde)) << "Isolde leaves the base panel in her gown";
  winAndGoHome(kHallOfMirrors);
  EXPECT_FALSE(f_get(flag::kIsoldeStaysBehind));
  EXPECT_TRUE(f_get(kVesperAtTheBall));
  EXPECT_FALSE(f_get(kVesperOffTheFloor));

  // From the mirrors into the ballroom, where the brawl stands between the party and the orangery.
  ASSERT_EQ(comd.currentStage.id, kLarkspurHall);
  EXPECT_FALSE(f_get(kOrangeryOpen));
  test::reachTown(*this, pages("larkspur_arrival"));
  photograph("larkspur");
  brawl();
  EXPECT_TRUE(f_get(kOrangeryOpen));
  test::reachTown(*this, pages("seat_news"));
  // Old Nod's idea: Wren takes a seat in the senate by its own bill.
  EXPECT_FALSE(f_get(flag::kSenatorSeat));
  takeTheSeat();
  EXPECT_TRUE(f_get(flag::kSenatorSeat)) << "the senate never seats Wren";

  // Tansy, met in the glasshouse, will not answer until the chapter is over.
  begin(kTheOrangery);
  EXPECT_TRUE(f_get(kTansyInTheOrangery));
  winAndGoHome(kTheOrangery);
  EXPECT_TRUE(f_get(kBelvedereOpen));
  test::reachTown(*this, pages("tansy_news"));

  begin(kTheBelvedere);
  ASSERT_NE(lookAt(cls::kMaskedKnight, "704_boss"), kNoUnit)
      << "the Masked Knight stands on the belvedere";
  // The chapter's last scene leads on into chapter eight, which offers a save first.
  winTheFinale(kTheBelvedere, 1);
  EXPECT_TRUE(comd.extraEnemyKills & kMaskedKnightDefeated);
  EXPECT_TRUE(f_get(kTansyOutOfTheOrangery));
  EXPECT_TRUE(f_get(kVesperOffTheFloor));
  const STATUS* corvin = findActiveUnit(cls::kCorvin);
  ASSERT_NE(corvin, nullptr) << "Corvin joins on the belvedere";
  EXPECT_EQ(corvin->level, 1) << "the mask did the rest";
  expectNextChapterSave(7);
}

TEST_P(PlayBall, TheBelvedereWonAgainUnhurtOpensTheBalconyBelow) {
  resumeFromSave(newSkin(), atTheEndOfChapterSeven);

  begin(kTheBelvedere);
  // A plain player is always hurt up there. When three foes are left, the test forgives the party
  // its wounds and leaves each foe a single point, as a careful player's last blows would find
  // them, so that none of them strikes back.
  constexpr std::size_t kLastFoes = 3;
  for (int turn = 0; turn < 40 && test::unitsOf(kSideEnemy).size() > kLastFoes; ++turn) {
    player.playTurn();
  }
  ASSERT_FALSE(test::unitsOf(kSideEnemy).empty()) << "the last foes fell in one turn";
  for (const int foe : test::unitsOf(kSideEnemy)) Bchr[foe].status->hp = 1;
  stageStatistics.StatgeDamaged = 0;
  ASSERT_TRUE(player.fight());
  EXPECT_EQ(stageStatistics.StatgeDamaged, 0) << "the last blow drew a counter";
  ASSERT_NO_FATAL_FAILURE(acceptTheHiddenStage(kBalconyBelow, kBalconyBelowFound));
  // Straight onto the balcony: its opening waits for a visit from the gate.
  ASSERT_NO_FATAL_FAILURE(goStraightInto(kBalconyBelow));
  winAndGoHome(kBalconyBelow);
  EXPECT_TRUE(f_get(kBalconyBelowWon));
}

}  // namespace

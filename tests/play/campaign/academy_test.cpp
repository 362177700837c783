// Chapter eight read page by page, in each skin and language, from a save made as chapter seven
// ends: the party lodges in Mossgate, wins the Cloister Gate where Sable joins, the Lecture Pond,
// the Library Stacks where Quill looks in, the Examination Hall where Lark joins, the Refectory,
// and the Chancellor's lily pad, where five go out against the Usurper and his Double and half his
// health takes off his mask. Every scene is photographed and, in Japanese, every line must fit.
#include <gmock/gmock.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "game/battle/battle_state.h"
#include "game/battle/scene/battle_mode.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/campaign/roster.h"
#include "game/script/script.h"
#include "game/town/title.h"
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
constexpr int kMossgate = 30002;
constexpr int kCloisterOpen = 3028;
constexpr int kLecturePondOpen = 3029;
constexpr int kStacksOpen = 3030;
constexpr int kExamHallOpen = 3031;
constexpr int kRefectoryOpen = 3032;
constexpr int kLilyPadOpen = 3033;
constexpr int kLilyPadWon = 846;
constexpr int kRefectoryWon = 845;
constexpr int kPowderVaultFound = 2806;
constexpr int kKitchens = 815;
constexpr int kKitchensFound = 2832;
constexpr int kKitchensSeen = 855;
constexpr int kKitchensWon = 865;
constexpr int kTallowImp = 2162;
/// What the scripted player, attacking plainly, needs against the academy's foes of levels 24 to
/// 27, and on the lily pad, where it sends out only its first five, against frogs of 18, the
/// Usurper at 15 and his Double at 12; a stronger party can strike him down from above half his
/// health, so that he never loses the mask.
constexpr int kPartyLevel = 29;

/// Where chapter seven leaves the story: Bramble, Vesper and Clover, Pip, Tobin, Maud and Corvin
/// beside the first five. Vesper keeps the hundred levels that she joined with; the lily pad's five
/// are the first five, without her.
void atTheStartOfChapterEight() {
  test::openChapter(8, kCloisterOpen);
  f_on(flag::kSideTownA);
  f_off(flag::kMainTown);
  test::gatherParty(
      {cls::kBramble, cls::kVesper, cls::kClover, cls::kPip, cls::kTobin, cls::kMaud, cls::kCorvin},
      30'000, kPartyLevel);
}

std::vector<int> tallowImps() {
  std::vector<int> imps;
  for (const int unit : test::unitsOf(kSideEnemy)) {
    if (Bchr[unit].status->classId == kTallowImp) imps.push_back(unit);
  }
  return imps;
}

int playerUnitsOut() { return static_cast<int>(test::unitsOf(kSidePlayer).size()); }

int fallenMembers() {
  int fallen = 0;
  for (const STATUS& unit : activeUnits()) fallen += unit.hp <= 0;
  return fallen;
}

class PlayAcademy : public test::SkinAndLanguageReading {
 protected:
  /// Into the stage from Mossgate, where the party lodges while the chapter runs.
  void beginFromMossgate(int stageId) { beginFrom(kMossgate, stageId); }
};

INSTANTIATE_TEST_SUITE_P(, PlayAcademy, test::everySkinAndLanguage(), test::skinAndLanguageName);

TEST_P(PlayAcademy, LodgesInMossgateAndWinsTheAcademyBackFromTheUsurper) {
  // The save list names the chapter.
  continueFromSave(newSkin(), atTheStartOfChapterEight);
  ASSERT_EQ(comd.currentStage.id, kMossgate);
  photograph("mossgate");

  beginFromMossgate(kCloisterGate);
  winAndGoHome(kCloisterGate);
  EXPECT_NE(findActiveUnit(cls::kSable), nullptr) << "Sable joins at the gate";
  EXPECT_TRUE(f_get(kLecturePondOpen));

  beginFromMossgate(kTheLecturePond);
  winAndGoHome(kTheLecturePond);
  EXPECT_TRUE(f_get(kStacksOpen));
  test::reachTown(*this, pages("thesis"));

  beginFromMossgate(kLibraryStacks);
  winAndGoHome(kLibraryStacks);
  EXPECT_TRUE(f_get(kExamHallOpen));
  test::reachTown(*this, pages("lark_seen"));

  beginFromMossgate(kExaminationHall);
  winAndGoHome(kExaminationHall);
  EXPECT_NE(findActiveUnit(cls::kLark), nullptr) << "Lark joins after the examination";
  EXPECT_TRUE(f_get(kRefectoryOpen));

  beginFromMossgate(kTheRefectory);
  winAndGoHome(kTheRefectory);
  EXPECT_TRUE(f_get(kLilyPadOpen));
  EXPECT_FALSE(f_get(kKitchensFound)) << "the story's victory finds nothing";
  test::reachTown(*this, pages("five_on_the_pad"));

  // Five go out to the lily pad, where the Usurper sits masked with his Double.
  beginFromMossgate(kChancellorsLilyPad);
  ASSERT_NE(test::unitOfClass(cls::kUsurperDouble), kNoUnit) << "his Double sits on the lily pad";
  EXPECT_FALSE(f_get(flag::kUsurperUnmasked));
  const int usurper = lookAt(cls::kUsurper, "806_boss");
  ASSERT_NE(usurper, kNoUnit) << "and the Usurper beside him";
  bool unmaskSeen = false;
  for (int turn = 0; player.awaitControl(); ++turn) {
    if (turn == 40) giveUp("the lily pad is not won");
    player.playTurn();
    if (turn == 0) {
      EXPECT_LE(playerUnitsOut(), 5) << "the pad takes five";
    }
    if (!unmaskSeen && f_get(flag::kUsurperWounded) && player.awaitControl()) {
      // Brought to half his health, he has lost the mask by the time the party moves again.
      EXPECT_TRUE(f_get(flag::kUsurperUnmasked));
      unmaskSeen = true;
      if (Bchr[usurper].status && Bchr[usurper].status->hp > 0) {
        player.moveCursorTo(test::cellOf(Bchr[usurper]));
        wait(30);
        photograph("806_unmasked");
      }
    }
  }
  if (!player.won()) photograph("806_lost");
  ASSERT_TRUE(player.won()) << "the lily pad is lost on turn " << comd.turn;
  EXPECT_TRUE(unmaskSeen) << "the Usurper was never brought to half his health";
  std::printf("806 is won: turn %d, %d of the five down;", comd.turn, fallenMembers());
  for (const STATUS& unit : activeUnits()) {
    std::printf("  L%d %d/%d", unit.level, unit.hp, unit.stats[kStatHp]);
  }
  std::printf("\n");
  EXPECT_LE(fallenMembers(), 1) << "at most one of the five is knocked out";
  player.collectSpoils();
  if (battleMode.Amode == amode::kSkipSceneQuestion) press(pad::kConfirm);
  // The chapter's last scene leads on into chapter nine, which offers a save first.
  readUntil("806_ending", [] { return Mmode == game_mode::kSaveScreen; });
  EXPECT_TRUE(f_get(kLilyPadWon));
  EXPECT_FALSE(f_get(flag::kSideTownA)) << "Emberwick is the party's town again";
  EXPECT_TRUE(f_get(flag::kMainTown));
  expectNextChapterSave(8);
}

// Two of the refectory's candles thrown into one another twice over open the hatch, and on a visit
// after the story's victory there the party is taken into the kitchens at once: Maud and then Wren,
// each a step off the base, lift an imp set before them and throw it onto the next.
TEST_P(PlayAcademy, FindsTheKitchensWhenTheRefectorysCandlesAreThrownTogether) {
  continueFromSave(newSkin(), [] {
    atTheStartOfChapterEight();
    for (const int open : {kLecturePondOpen, kStacksOpen, kExamHallOpen, kRefectoryOpen}) {
      f_on(open);
    }
    // Before its first victory the refectory has its ending to play, and would only find them.
    f_on(kRefectoryWon);
    f_on(kLilyPadOpen);
    // The gatekeeper shows the hidden paths once the first hidden stage has been found.
    f_on(kPowderVaultFound);
  });
  beginFromMossgate(kTheRefectory);
  const test::Cell base = test::baseCell();
  // The row north of the base is clear of the refectory's barrels.
  const int row = base.z + 1;
  for (const int lifterClass : {cls::kMaud, cls::kWren}) {
    const int thrower = player.deploy(test::baseRowOf(lifterClass));
    player.walkTo({base.x + 1, base.z});
    ASSERT_TRUE(player.awaitControl());
    const std::vector<int> imps = tallowImps();
    ASSERT_GE(imps.size(), 2U);
    test::standFacingEast(Bchr[thrower], {base.x, row});
    test::standFacingEast(Bchr[imps[0]], {base.x + 1, row});
    test::standFacingEast(Bchr[imps[1]], {base.x + 2, row});
    player.lift(thrower);
    wait(20);
    player.aimThrow(thrower, {base.x + 2, row});
    photograph("805_throw");
    press(pad::kConfirm);
    if (lifterClass == cls::kMaud) {
      waitUntil("the first fusion", [] { return stageStatistics.StageFusions == 1; });
      EXPECT_FALSE(f_get(kKitchensFound)) << "one fusion is not enough";
      // Out of the way of the second throw.
      test::standFacingEast(Bchr[thrower], {base.x - 2, row});
    }
  }
  waitUntil("the second fusion", [] { return stageStatistics.StageFusions == 2; });
  readUntil("815_arrival", [] {
    return battleMode.Amode == amode::kField && comd.currentStage.id == kKitchens &&
           !script.talkOpen;
  });
  EXPECT_TRUE(f_get(kKitchensFound));
  ASSERT_TRUE(player.awaitControl());
  photograph("815_field");
  winAndGoHome(kKitchens);
  EXPECT_TRUE(f_get(kKitchensWon));

  // Entered straight from the refectory, the kitchens keep their opening for a visit from the gate.
  EXPECT_FALSE(f_get(kKitchensSeen));
  beginFromGate(kKitchens);
  EXPECT_TRUE(f_get(kKitchensSeen));
  // Won again, they have no ending to read, and the party is back at the gate.
  winAndRead(kKitchens, [] { return Mmode == game_mode::kStageGate; });
}

}  // namespace

// Tansy's story, read page by page in each skin and language: the bill that recognises flowers is
// passed in the assembly and lists Dusk Meadow, each of her four stages won opens the next, the
// closing scene on her bed plays through without a way to skip it, and her own petition then
// brings her into the party.
#include <gmock/gmock.h>

#include <algorithm>
#include <cstdio>
#include <span>
#include <string>
#include <tuple>

#include "game/assembly/assembly.h"
#include "game/assembly/bill_kinds.h"
#include "game/assembly/senate/bill_choice.h"
#include "game/battle/scene/battle_mode.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/campaign/progress.h"
#include "game/rules/campaign/roster.h"
#include "game/rules/tables.h"
#include "game/rules/unit/joining.h"
#include "game/script/script.h"
#include "game/units/map_unit.h"
#include "game/units/scene_objects.h"
#include "records/ids/classes.h"
#include "records/ids/flags.h"
#include "records/ids/stages.h"
#include "shell/game_mode.h"
#include "support/play/assembly_steps.h"
#include "support/play/board.h"
#include "support/play/chapter_reading.h"
#include "support/play/errands.h"
#include "support/play/play_steps.h"
#include "support/play/test_player.h"

namespace {

constexpr int kDuskMeadow = 2401;
constexpr int kThornMaze = 2402;
constexpr int kPetalFalls = 2501;
constexpr int kFullBloom = stage::kSideStoryFinale;
constexpr int kTidelineOpen = 3049;
/// The gate flags of the stages after the meadow, each set when the one before it is won.
constexpr int kThornMazeOpen = 3078;
constexpr int kPetalFallsOpen = 3079;
constexpr int kFullBloomOpen = 3080;
constexpr int kFullBloomWon = 1474;
constexpr int kRoseTansy = 4035;
constexpr int kSkyTansy = 4036;
/// About where the climb of the lighthouse leaves the party in chapter thirteen, the last chapter
/// in which the bill is offered; her foes stand at 41 to 49.
constexpr int kPartyLevel = 56;
/// The slot in which the closing scene stands Tansy.
constexpr int kVisitorSlot = 59;

/// The Senate's petition for Tansy also waits for the Wisps' last petition and the Veteran's
/// barracks to be won, which are other stories; the save has them behind it.
void markBarracksWon() {
  auto row = std::ranges::find(comd.stages, stage::kVeteranBattle, &DUNGEON::id);
  if (row == std::end(comd.stages)) {
    row = std::ranges::find_if(comd.stages, [](const DUNGEON& stage) { return stage.id == 0; });
  }
  ASSERT_NE(row, std::end(comd.stages));
  row->id = stage::kVeteranBattle;
  row->present = 1;
  row->clears = 1;
}

/// Chapter eleven finished, Wren seated in the senate with the mana for the bill, and the party
/// that chapter twelve begins with.
void afterTheEmptyCrown() {
  test::openChapter(12, kTidelineOpen);
  f_on(flag::kPipJoined);
  f_on(flag::kTobinJoined);
  for (const int member :
       {cls::kBramble, cls::kPip, cls::kTobin, cls::kMaud, cls::kCorvin, cls::kGarrick}) {
    come_charNo(member);
  }
  set_nop();
  f_on(flag::kSenatorSeat);
  f_on(flag::kAssemblyIntroSeen);
  f_on(flag::kPetitionChainLast);
  markBarracksWon();
  comd.money = 80'000;
  test::raiseParty(kPartyLevel);
  comd.roster[0].mana = 5000;
}

class PlayTansy : public test::ChapterReading,
                  public testing::WithParamInterface<std::tuple<bool, bool>> {
 protected:
  PlayTansy() : ChapterReading(japanese()) {}

  static bool newSkin() { return std::get<0>(GetParam()); }
  static bool japanese() { return std::get<1>(GetParam()); }

  /// The first list as Wren sees it at Prudence's desk, without choosing anything.
  bool billListed(int kind) {
    test::visitClerk(*this);
    test::chooseSponsor(*this, 0);
    const bool listed =
        std::ranges::any_of(std::span(assemblyState.WSdat, assemblyState.WSdats),
                            [=](int row) { return gameTables().WISHdat[row].kind == kind; });
    pressUntil(pad::kCancel, "the town", [] { return Mmode == game_mode::kTown; });
    wait(40);
    return listed;
  }

  void winStage(int stageId, int nextGate) {
    EXPECT_FALSE(f_get(nextGate)) << "what follows " << stageId << " is listed before it is won";
    begin(stageId);
    winAndGoHome(stageId);
    EXPECT_TRUE(f_get(nextGate)) << stageId << " opens what follows it";
  }
};

INSTANTIATE_TEST_SUITE_P(, PlayTansy, testing::Combine(testing::Bool(), testing::Bool()),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param) ? "new" : "classic") +
                                  (std::get<1>(info.param) ? "_japanese" : "_english");
                         });

TEST_P(PlayTansy, RunsFromTheSenatesLetterToTheTopOfHerBedAndThenPetitionsToJoin) {
  continueFromSave(newSkin(), afterTheEmptyCrown);
  ASSERT_FALSE(f_get(flag::kTansyStoryOpen));

  // Wren puts "Recognise flowers" to the senate, and its passing lists the meadow.
  test::visitClerk(*this);
  test::chooseSponsor(*this, 0);
  test::chooseBill(*this, bill::kTansyStory);
  test::carryTheVote(*this);
  ASSERT_TRUE(f_get(flag::kTansyStoryOpen)) << "the bill passes";
  EXPECT_FALSE(billListed(bill::kTansyStory)) << "a passed bill is offered again";

  EXPECT_FALSE(f_get(flag::kTansyStoryStarted));
  EXPECT_FALSE(f_get(kThornMazeOpen));
  begin(kDuskMeadow);
  EXPECT_TRUE(f_get(flag::kTansyStoryStarted)) << "the meadow's opening starts her story";
  winAndGoHome(kDuskMeadow);
  EXPECT_TRUE(f_get(kThornMazeOpen));
  winStage(kThornMaze, kPetalFallsOpen);
  winStage(kPetalFalls, kFullBloomOpen);

  // Tansy stands at the top of her bed among her doubles, one of each colour at least.
  begin(kFullBloom);
  const int tansy = test::unitOfClass(cls::kTansy);
  ASSERT_NE(tansy, kNoUnit) << "Tansy stands at the top of her bed";
  EXPECT_EQ(Bchr[tansy].side, kSideEnemy);
  std::printf("Tansy stands at level %d\n", Bchr[tansy].status->level);
  for (const int double_ : {kRoseTansy, kSkyTansy}) {
    const int unit = test::unitOfClass(double_);
    ASSERT_NE(unit, kNoUnit) << "no double of class " << double_;
    player.moveCursorTo(test::cellOf(Bchr[unit]));
    wait(30);
    photograph("2502_double_" + std::to_string(double_));
  }
  player.moveCursorTo(test::cellOf(Bchr[tansy]));
  wait(30);
  photograph("2502_boss");

  const bool won = player.fight();
  if (!won) photograph("2502_lost");
  ASSERT_TRUE(won) << "the top of the bed is lost on turn " << comd.turn;
  player.collectSpoils();
  EXPECT_NE(battleMode.Amode, amode::kSkipSceneQuestion)
      << "the closing scene is offered to be skipped";
  int pages = 0;
  const auto framedTansy = keepingInView(kVisitorSlot);
  readUntil(
      "2502_ending", [] { return Mmode == game_mode::kTown; },
      [&] {
        ++pages;
        EXPECT_FALSE(f_get(flag::kTalkSkipAllowed)) << "page " << pages << " may be skipped";
        framedTansy();
        // An attempt to skip is only a press that nothing answers.
        hold(pad::kMenu);
        wait(2);
        release(pad::kMenu);
      });
  EXPECT_GE(pages, 12) << "the closing scene is cut short";
  EXPECT_TRUE(f_get(kFullBloomWon));
  EXPECT_TRUE(f_get(flag::kTansyStoryDone));
  EXPECT_FALSE(f_get(flag::kTansyStoryOpen)) << "the torn-up recognition still stands";
  EXPECT_FALSE(billListed(bill::kTansyStory)) << "her story is offered again once done";

  // Her own petition, heard by Wren as a senator, brings her out of the reserve. Only a senator on
  // her feet may hear one.
  ASSERT_EQ(JudgeGetJob(cls::kTansy), 0) << "Tansy is in the party before the petition";
  test::healParty(*this);
  test::visitClerk(*this);
  test::chooseSponsor(*this, 0);
  // Repainted while she waited in the reserve, she petitions in the colours that she wears now.
  constexpr int kRepainted = 2;
  const auto waiting = std::ranges::find(comd.roster, cls::kTansy, &STATUS::classId);
  ASSERT_NE(waiting, std::end(comd.roster));
  waiting->palette = waiting->facePalette = kRepainted;
  test::choosePetition(*this, petition::kRecruitTansy);
  wait(60);
  photograph("tansy_petition");
  // So does the seed from her bed that sprouts beside her to second it.
  constexpr int kSeedling = 20;
  bool faceShown = false;
  bool inHerColours = false;
  int seedlingPalette = -1;
  int framesUp = 0;
  for (int frame = 0; frame < kPatience && framesUp < 40; ++frame) {
    if (script.facePaletteOverride != -1 && !faceShown) {
      faceShown = true;
      wait(30);
      inHerColours = script.talk.faces[newSkin()].palette == kRepainted;
      photograph("tansy_petition_face");
    }
    if (sceneObjects.Dchr[kSeedling].active) {
      seedlingPalette = sceneObjects.Dchr[kSeedling].palette;
      if (++framesUp == 40) photograph("tansy_seedling");
      wait();
    } else if (script.talkOpen && frame % 6 == 0) {
      press(pad::kConfirm);
    } else {
      wait();
    }
  }
  EXPECT_TRUE(inHerColours) << "Tansy's face shows the colours she wears";
  EXPECT_EQ(framesUp, 40) << "a seed from the bed sprouts beside her";
  EXPECT_EQ(seedlingPalette, kRepainted) << "the seedling is the spit of her";
  test::carryTheVote(*this);
  EXPECT_TRUE(f_get(flag::kTansyRecruited));
  const STATUS* joined = findActiveUnit(cls::kTansy);
  ASSERT_NE(joined, nullptr) << "the petition brings nobody";
  EXPECT_EQ(joined->side, kSidePlayer);
  EXPECT_GT(joined->level, 0);
}

}  // namespace

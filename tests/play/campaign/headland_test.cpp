// Chapter ten read page by page, in each skin and language, from a save made as chapter nine
// ends: the party goes out from Emberwick over the Dune Road, where Garrick joins, crosses at the
// Ferry Stage against the ferryman, puts out the false lamps of Wrecker's Cove, and on the empty
// headland beats the Prototype, which the keepers built first and never told to stop. Every scene
// is photographed and, in Japanese, every line must fit.
#include <gmock/gmock.h>

#include <cstdio>
#include <string>

#include "game/battle/battle_state.h"
#include "game/battle/scene/battle_mode.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/campaign/roster.h"
#include "game/rules/unit/joining.h"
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
constexpr int kDuneRoadOpen = 3038;
constexpr int kFerryOpen = 3039;
constexpr int kWreckersOpen = 3040;
constexpr int kHeadlandOpen = 3041;
constexpr int kHeadlandWon = 1044;
constexpr unsigned kPrototypeDefeated = 1U << 8;
constexpr int kPowderVaultFound = 2806;
constexpr int kSunkenLampFound = 2838;
constexpr int kSunkenLampWon = 1061;
constexpr int kKeepersHutFound = 2841;
constexpr int kKeepersHutWon = 1064;
/// What the scripted player, attacking plainly, needs against the foes of the valley's mouth, of
/// levels 29 to 32, and the Prototype, a plain foe of 30.
constexpr int kPartyLevel = 37;
/// The party that comes back once the chapter is over.
constexpr int kRevisitLevel = 60;

/// Where chapter nine leaves the story: Bramble, Vesper and Clover, Pip, Tobin, Maud, Corvin, Sable
/// and Lark beside the first five. Vesper keeps the hundred levels that she joined with.
void atTheStartOfChapterTen() {
  test::openChapter(10, kDuneRoadOpen);
  test::gatherParty({cls::kBramble, cls::kVesper, cls::kClover, cls::kPip, cls::kTobin, cls::kMaud,
                     cls::kCorvin, cls::kSable, cls::kLark},
                    40'000, kPartyLevel);
}

/// The chapter over, every stage won once and every town talk heard, with Garrick in the party.
void atTheEndOfChapterTen() {
  atTheStartOfChapterTen();
  test::finishChapter(10, kDuneRoadOpen, 4);
  for (int heard = 70; heard <= 73; ++heard) f_on(flag::scene(10, heard));
  f_on(flag::scene(10, 2));
  come_charNo(cls::kGarrick);
  set_nop();
  // Osric offers the hidden paths once any hidden stage is known; the Powder Vault was found long
  // ago.
  f_on(kPowderVaultFound);
  // Stronger by the depths of its gear, the party fells the dunes' foes a blow each, and so
  // crosses the Dune Road in the few actions that open the Sunken Lamp.
  test::raiseParty(kRevisitLevel);
}

class PlayHeadland : public test::SkinAndLanguageReading {
 protected:
  void beginFromEmberwick(int stageId) { beginFrom(kEmberwick, stageId); }

  /// Wins a stage already won, which has no closing scene, and takes the hidden stage that the
  /// victory finds; the stage's opening waits for a visit from the gate.
  void winAgainAndGoBelow(int hiddenStage, int foundFlag) {
    ASSERT_TRUE(player.fight());
    std::printf("%d won again: turn %d, %d actions, %d panels walked\n", comd.currentStage.id,
                comd.turn, stageStatistics.StageAtks + stageStatistics.StageMagics,
                stageStatistics.StageMovePanels);
    ASSERT_NO_FATAL_FAILURE(acceptTheHiddenStage(hiddenStage, foundFlag));
    ASSERT_NO_FATAL_FAILURE(goStraightInto(hiddenStage, false));
    winAndGoHome(hiddenStage);
  }

  /// From the gate's hidden paths into a hidden stage already won, through its opening, and back
  /// to town from the gate, where a victory without a scene returns.
  void visitAgain(int hiddenStage) {
    beginFromEmberwick(hiddenStage);
    ASSERT_TRUE(player.fight());
    player.collectSpoils();
    test::backOutToTown(*this);
  }
};

INSTANTIATE_TEST_SUITE_P(, PlayHeadland, test::everySkinAndLanguage(), test::skinAndLanguageName);

TEST_P(PlayHeadland, CrossesTheDunesWithGarrickAndTellsThePrototypeToStop) {
  // The save list names the chapter, and Aldwin reads the fishermen's letter at home.
  continueFromSave(newSkin(), atTheStartOfChapterTen);
  ASSERT_EQ(comd.currentStage.id, kEmberwick);
  EXPECT_EQ(findActiveUnit(cls::kGarrick), nullptr);

  beginFromEmberwick(kDuneRoad);
  winAndGoHome(kDuneRoad);
  const STATUS* garrick = findActiveUnit(cls::kGarrick);
  ASSERT_NE(garrick, nullptr) << "Garrick joins on the Dune Road";
  std::printf("Garrick joins at level %d\n", garrick->level);
  EXPECT_TRUE(f_get(kFerryOpen));
  test::reachTown(*this, pages("the_depths"));

  // The ferryman keeps the jetty as a plain foe among his lookouts.
  beginFromEmberwick(kFerryStage);
  ASSERT_NE(test::unitOfClass(cls::kFerryman), kNoUnit) << "the ferryman stands on his jetty";
  winAndGoHome(kFerryStage);
  EXPECT_TRUE(f_get(kWreckersOpen));
  test::reachTown(*this, pages("rebirth"));

  beginFromEmberwick(kWreckersCove);
  winAndGoHome(kWreckersCove);
  EXPECT_TRUE(f_get(kHeadlandOpen));
  test::reachTown(*this, pages("the_drawings"));

  beginFromEmberwick(kTheEmptyHeadland);
  ASSERT_NE(lookAt(cls::kColossusPrototype, "1004_boss"), kNoUnit)
      << "the Prototype stands on the empty headland";
  // The chapter's last scene leads on into chapter eleven, which offers a save first.
  winTheFinale(kTheEmptyHeadland, 1);
  EXPECT_TRUE(comd.extraEnemyKills & kPrototypeDefeated);
  EXPECT_TRUE(f_get(kHeadlandWon));
  expectNextChapterSave(10);
}

TEST_P(PlayHeadland, TheDuneRoadCrossedLightlyAndTheHeadlandWonQuicklyOpenWhatTheKeepersLeft) {
  resumeFromSave(newSkin(), atTheEndOfChapterTen);

  // Crossed again in few actions or few steps, the Dune Road opens on the cave of the spare lamp.
  beginFromEmberwick(kDuneRoad);
  winAgainAndGoBelow(kTheSunkenLamp, kSunkenLampFound);
  EXPECT_TRUE(f_get(kSunkenLampWon));
  visitAgain(kTheSunkenLamp);

  // Won again within ten turns, the headland opens on Garrick's hut.
  beginFromEmberwick(kTheEmptyHeadland);
  winAgainAndGoBelow(kTheKeepersHut, kKeepersHutFound);
  EXPECT_TRUE(f_get(kKeepersHutWon));
  visitAgain(kTheKeepersHut);
}

}  // namespace

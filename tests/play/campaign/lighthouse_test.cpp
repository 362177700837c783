// Chapter thirteen read page by page, in each skin and language, from a save made as chapter twelve
// ends: the party wades the Sea Road out to the lighthouse while Vesper is away turning the
// Regiment, Wren climbs the Lamp Room Stair alone, the Lens Gallery and the Oil Stores are won, the
// Mimic gives Linnet's voice back in Echo Hall and she joins, she sings the Wick Bridge across, and
// at the Lamp Top, with Vesper back at the head of the Regiment, the Colossus is beaten with the
// crown on and the ending follows. Every scene is photographed and, in Japanese, every line must
// fit.
#include <gmock/gmock.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include "game/battle/battle_state.h"
#include "game/battle/scene/battle_mode.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/campaign/progress.h"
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
constexpr int kEmberwick = 30000;
constexpr int kSeaRoadOpen = 3053;
constexpr int kLampStairOpen = 3054;
constexpr int kLensGalleryOpen = 3055;
constexpr int kOilStoresOpen = 3056;
constexpr int kEchoHallOpen = 3057;
constexpr int kWickBridgeOpen = 3058;
constexpr int kLampTopOpen = 3059;
constexpr int kLampTopWon = 1347;
constexpr int kVesperBack = 1307;
constexpr int kTheBilge = 1311;
constexpr int kTheKeepersCupboard = 1312;
constexpr int kTheLensCellar = 1313;
constexpr int kBilgeFound = 2853;
constexpr int kCupboardFound = 2854;
/// The keepers' old handbell on the stair, whose cracking opens the cupboard.
constexpr int kBellgolem = 2170;
constexpr int kLensCellarFound = 2855;
constexpr int kBilgeWon = 1361;
constexpr int kCupboardSeen = 1352;
constexpr int kCupboardWon = 1362;
constexpr int kLensCellarWon = 1363;
/// Once the vault has been found, Osric also offers the hidden paths.
constexpr int kVaultFound = 2806;
/// The first three stages seen and won, and the Oil Stores listed.
constexpr int kFirstThreeWon[] = {1331, 1332, 1333, 1341, 1342, 1343, 3054, 3055, 3056};
/// Bit 7 of the special defeats: the Colossus.
constexpr unsigned kColossusBit = 1u << 7;
/// What the scripted player, attacking plainly and without Vesper's hundred levels on the climb,
/// needs against the lighthouse's foes of levels 42 to 46, Wren alone on the stair against three of
/// 37 and 38, and the Mimic and the Colossus standing as plain foes of 46 and 44.
constexpr int kPartyLevel = 54;
/// The most panels that a victory in the gallery may walk and still find the lens cellar, and the
/// level at which one of the party crosses it alone.
constexpr int kLensCellarSteps = 30;
constexpr int kStriderLevel = 150;

/// Where chapter twelve leaves the story: everyone who has joined so far beside the first five,
/// but for Vesper, whom the chapter's start sends to the reserve with her hundred levels until the
/// lamp top.
void atTheStartOfChapterThirteen() {
  test::openChapter(13, kSeaRoadOpen);
  test::gatherParty({cls::kBramble, cls::kClover, cls::kPip, cls::kTobin, cls::kMaud, cls::kCorvin,
                     cls::kSable, cls::kLark, cls::kGarrick, cls::kElowen},
                    60'000, kPartyLevel);
}

/// The chapter under way: the Sea Road, the stair and the gallery behind the party.
void pastTheLensGallery() {
  atTheStartOfChapterThirteen();
  for (const int won : kFirstThreeWon) f_on(won);
  f_on(kVaultFound);
}

bool vesperInReach() { return Judge_UnitFlg(cls::kVesper / 10) != 0; }

class PlayLighthouse : public test::SkinAndLanguageReading {
 protected:
  void beginFromEmberwick(int stageId) { beginFrom(kEmberwick, stageId); }

  /// Into a hidden stage from the hidden paths that Osric opens on asking.
  void beginHiddenPath(int stageId) {
    const std::string name = std::to_string(stageId);
    test::reachTown(*this);
    test::healParty(*this);
    test::openHiddenPaths(*this);
    test::enterStage(*this, stageId, pages(name + "_opening"));
    ASSERT_TRUE(player.awaitControl());
    photograph(name + "_field");
  }
};

INSTANTIATE_TEST_SUITE_P(, PlayLighthouse, test::everySkinAndLanguage(), test::skinAndLanguageName);

TEST_P(PlayLighthouse, ClimbsTheWalkingLighthouseAndTakesTheCrownOffIt) {
  continueFromSave(newSkin(), atTheStartOfChapterThirteen);
  ASSERT_EQ(comd.currentStage.id, kEmberwick);
  photograph("emberwick");
  EXPECT_FALSE(vesperInReach()) << "Vesper is away turning the Regiment";
  EXPECT_EQ(findActiveUnit(cls::kVesper), nullptr) << "Vesper is not in the party on the climb";

  beginFromEmberwick(kTheSeaRoad);
  winAndGoHome(kTheSeaRoad);
  EXPECT_TRUE(f_get(kLampStairOpen));

  // The stair takes one, and that one is Wren.
  beginFromEmberwick(kLampRoomStair);
  std::size_t mostOut = 0;
  for (int turn = 0; player.awaitControl(); ++turn) {
    if (turn == 40) giveUp("the stair is not won");
    player.playTurn();
    const std::vector<int> out = test::unitsOf(kSidePlayer);
    mostOut = std::max(mostOut, out.size());
    for (const int unit : out) {
      ASSERT_NE(Bchr[unit].status, nullptr);
      EXPECT_EQ(Bchr[unit].status->classId, cls::kWren) << "only Wren climbs the stair";
    }
  }
  if (!player.won()) photograph("1302_lost");
  ASSERT_TRUE(player.won()) << "the stair is lost on turn " << comd.turn;
  EXPECT_EQ(mostOut, 1u) << "the stair takes one";
  player.collectSpoils();
  if (battleMode.Amode == amode::kSkipSceneQuestion) press(pad::kConfirm);
  readUntil("1302_ending", [] { return Mmode == game_mode::kTown; });
  EXPECT_TRUE(f_get(kLensGalleryOpen));
  test::reachTown(*this, pages("the_climb"));

  beginFromEmberwick(kTheLensGallery);
  winAndGoHome(kTheLensGallery);
  EXPECT_TRUE(f_get(kOilStoresOpen));

  beginFromEmberwick(kTheOilStores);
  winAndGoHome(kTheOilStores);
  EXPECT_TRUE(f_get(kEchoHallOpen));

  beginFromEmberwick(kEchoHall);
  ASSERT_NE(lookAt(cls::kMimic, "1305_boss"), kNoUnit) << "the Mimic sings in Echo Hall";
  EXPECT_EQ(findActiveUnit(cls::kLinnet), nullptr) << "Linnet has no voice yet";
  winAndGoHome(kEchoHall);
  EXPECT_NE(findActiveUnit(cls::kLinnet), nullptr) << "Linnet joins with her voice back";
  EXPECT_TRUE(f_get(flag::kLinnetAvailable));
  EXPECT_TRUE(f_get(flag::kLateStorySkillKnown)) << "Wren remembers the homeward road";
  EXPECT_TRUE(f_get(kWickBridgeOpen));
  test::reachTown(*this, pages("boats_sung_home"));

  beginFromEmberwick(kTheWickBridge);
  winAndGoHome(kTheWickBridge);
  EXPECT_TRUE(f_get(kLampTopOpen));
  test::reachTown(*this, pages("black_coats"));
  EXPECT_FALSE(vesperInReach()) << "Vesper is still away before the lamp top";

  beginFromEmberwick(kTheLampTop);
  EXPECT_TRUE(f_get(kVesperBack));
  EXPECT_TRUE(vesperInReach()) << "Vesper is back at the head of the Regiment";
  const auto vespers = std::ranges::count_if(activeUnits(), [](const STATUS& unit) {
    return unit.level > 0 && unit.classId == cls::kVesper;
  });
  EXPECT_EQ(vespers, 1) << "Vesper rejoins once, as the unit that left";
  ASSERT_NE(lookAt(cls::kColossus, "1307_boss"), kNoUnit)
      << "the Colossus wears the crown on the lamp top";
  const unsigned defeatsBefore = comd.extraEnemyKills;
  EXPECT_EQ(defeatsBefore & kColossusBit, 0u);
  // The closing scene cannot be skipped: it opens as soon as the spoils are taken, and runs on
  // into whichever ending the party has earned, which closes the cycle at the save.
  winAndRead(kTheLampTop, [] { return f_get(kLampTopWon); });
  EXPECT_NE(comd.extraEnemyKills & kColossusBit, 0u) << "the Colossus is counted as beaten";
  EXPECT_TRUE(f_get(flag::chapterFinished(13)));
  readUntil("ending", [] { return Mmode == game_mode::kSaveScreen; });
  EXPECT_TRUE(f_get(flag::kMainStoryCleared));

  // The new cycle is saved, as the main story's, and the credits follow.
  saveMainStoryAndReachCredits("");
  wait(120);
  photograph("credits");
}

// The gallery crossed again in few steps lets the party down into the lens cellar; the plain
// party, walking everywhere, finds nothing.
TEST_P(PlayLighthouse, TheLensGalleryWonInFewStepsOpensTheLensCellar) {
  continueFromSave(newSkin(), [] {
    pastTheLensGallery();
    test::raiseParty(kStriderLevel);
  });
  beginFromEmberwick(kTheLensGallery);
  ASSERT_TRUE(player.fight());
  EXPECT_GT(stageStatistics.StageMovePanels, kLensCellarSteps);
  player.collectSpoils();
  EXPECT_NE(battleMode.Amode, amode::kHiddenStageQuestion);
  EXPECT_FALSE(f_get(kLensCellarFound)) << "a gallery crossed every which way finds the cellar";
  readUntil("1303_not_found", [] { return Mmode == game_mode::kStageGate; });
  test::backOutToTown(*this);

  beginFromEmberwick(kTheLensGallery);
  ASSERT_TRUE(player.huntDown(player.deploy(0)));
  EXPECT_LE(stageStatistics.StageMovePanels, kLensCellarSteps);
  acceptTheHiddenStage(kTheLensCellar, kLensCellarFound);
  goStraightInto(kTheLensCellar);
  winAndGoHome(kTheLensCellar);
  EXPECT_TRUE(f_get(kLensCellarWon));
}

TEST_P(PlayLighthouse, RingingTheHandbellOnTheStairFindsAldwinsCupboardAndTheOtherHiddenPaths) {
  continueFromSave(newSkin(), pastTheLensGallery);
  ASSERT_EQ(comd.currentStage.id, kEmberwick);

  // The handbell takes no side, so a climb that passes it by is won without finding anything.
  beginFromEmberwick(kLampRoomStair);
  const int passedBy = test::unitOfClass(kBellgolem);
  ASSERT_NE(passedBy, kNoUnit);
  EXPECT_EQ(Bchr[passedBy].side, kSideNeutral);
  ASSERT_TRUE(player.fight()) << "the stair is lost on its second climb";
  EXPECT_NE(test::unitOfClass(kBellgolem), kNoUnit) << "the handbell is still whole";
  expectNothingFound(kTheKeepersCupboard, kCupboardFound);

  // Rung until it cracks, while the stair's keepers still stand, it draws Wren down into the
  // cupboard under it at once.
  beginFromEmberwick(kLampRoomStair);
  const int handbell = test::unitOfClass(kBellgolem);
  const int wren = player.deploy(0);
  for (int blow = 0; !f_get(kCupboardFound); ++blow) {
    ASSERT_LT(blow, 5) << "the handbell does not crack";
    if (blow > 0) {
      ASSERT_TRUE(player.awaitControl());
      player.endTurn();
      ASSERT_TRUE(player.awaitControl());
    }
    strikeOnce(handbell, wren);
    waitUntil("the blow",
              [] { return f_get(kCupboardFound) || battleMode.Amode == amode::kField; });
  }
  EXPECT_FALSE(test::unitsOf(kSideEnemy).empty()) << "the keepers still stand";
  readUntil("1312_drawn_in", [] { return comd.currentStage.id == kTheKeepersCupboard; });
  EXPECT_TRUE(f_get(kCupboardFound));
  waitUntil("the cupboard's field",
            [] { return battleMode.Amode == amode::kField && !script.talkOpen; });
  ASSERT_TRUE(player.awaitControl());
  photograph("1312_drawn_in_field");
  winAndGoHome(kTheKeepersCupboard);
  EXPECT_TRUE(f_get(kCupboardWon));
  // Drawn in, the party skips the door, so the cupboard's opening waits for a visit from the
  // hidden paths.
  EXPECT_FALSE(f_get(kCupboardSeen));

  // The bilge and the lens cellar are found by winning with few actions or few steps, which the
  // plain scripted player does not manage (the cellar's few steps have a test of their own); here
  // they are listed as finding them would list them.
  for (const auto& [stage, found, won] :
       {std::tuple{kTheBilge, kBilgeFound, kBilgeWon},
        std::tuple{kTheLensCellar, kLensCellarFound, kLensCellarWon}}) {
    f_on(found);
    beginHiddenPath(stage);
    winAndGoHome(stage);
    EXPECT_TRUE(f_get(won)) << stage;
  }

  beginHiddenPath(kTheKeepersCupboard);
  EXPECT_TRUE(f_get(kCupboardSeen));
  // Won before, it has no closing scene, and the party is back among the hidden paths.
  winAndRead(kTheKeepersCupboard, [] { return Mmode == game_mode::kStageGate; });
}

}  // namespace

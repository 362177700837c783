// Chapter twelve read page by page, in each skin and language, from a save made as chapter eleven
// ends: the party lodges in Farshore, where Vesper leaves to turn the Regiment, wins the Tideline,
// the Saltworks, Starfall Observatory where Elowen joins, and the causeway where the walking
// lighthouse's two hands are brought down and the sun's question is answered; then the two hidden
// stages of the coast from a later sitting, and the causeway won again with its weed changed or by
// towers alone. Every scene is photographed and, in Japanese, every
// line must fit.
#include <gmock/gmock.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "game/battle/battle_state.h"
#include "game/battle/scene/battle_mode.h"
#include "game/battle/scene/command_state.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/campaign/roster.h"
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
constexpr int kFarshore = 30004;
constexpr int kTidelineOpen = 3049;
constexpr int kSaltworksOpen = 3050;
constexpr int kObservatoryOpen = 3051;
constexpr int kHandsOpen = 3052;
constexpr int kHandsWon = 1244;
constexpr int kSunForSeeingBy = 1298;
constexpr int kTidelineSeen = 1231;
constexpr int kTidelineWon = 1241;
constexpr int kGreeted = 1270;
constexpr int kHeardOfTheSalt = 1271;
constexpr int kRockPoolsFound = 2849;
constexpr int kRockPoolsWon = 1261;
constexpr int kBetweenTheFingersFound = 2852;
constexpr int kBetweenTheFingersWon = 1264;
/// Once the vault has been found, Osric also offers the hidden paths.
constexpr int kVaultFound = 2806;
/// What the scripted player, attacking plainly and without Vesper, who has gone to the Regiment,
/// needs against the coast's foes of levels 36 to 41, and on the causeway against the two hands
/// standing as plain foes of 36, where it loses up to three of its units.
constexpr int kPartyLevel = 46;
/// Well above where the campaign's chain brings the party out of the chapter, so that nobody falls.
constexpr int kBackOnTheCausewayLevel = 70;
constexpr int kEmberwick = 30000;
constexpr int kSeaRoadOpen = 3053;
constexpr int kHandsSeen = 1234;
/// The panels that a victory on the causeway must have changed to find the gap between the fingers.
constexpr int kFingersPanels = 4;
/// Strong enough that a tower's every blow fells a foe of the causeway.
constexpr int kTowerLevel = 200;
/// How far a tower of two strikes.
constexpr int kTowerReach = 2;

/// Where chapter eleven leaves the story: everyone who joined up to Garrick beside the first five.
void atTheStartOfChapterTwelve() {
  test::openChapter(12, kTidelineOpen);
  f_on(flag::kSideTownB);
  f_off(flag::kMainTown);
  test::gatherParty({cls::kBramble, cls::kVesper, cls::kClover, cls::kPip, cls::kTobin, cls::kMaud,
                     cls::kCorvin, cls::kSable, cls::kLark, cls::kGarrick},
                    60'000, kPartyLevel);
}

/// Later in the chapter: the Tideline won, and the gap between the fingers found by a victory on
/// the causeway won by tower attacks alone, which the plain scripted player never wins.
void onASecondVisitToTheTideline() {
  atTheStartOfChapterTwelve();
  for (const int seen : {kTidelineSeen, kTidelineWon, kGreeted, kHeardOfTheSalt,
                         kBetweenTheFingersFound, kVaultFound}) {
    f_on(seen);
  }
}

/// After the chapter, with the causeway won once and its scenes behind the party, who lodge in
/// Emberwick again.
void backOnTheCauseway() {
  test::openChapter(13, kSeaRoadOpen);
  test::gatherParty({cls::kBramble, cls::kClover, cls::kPip, cls::kTobin, cls::kMaud, cls::kCorvin,
                     cls::kSable, cls::kLark, cls::kGarrick, cls::kElowen},
                    60'000, kBackOnTheCausewayLevel);
  for (const int done : {kHandsOpen, kHandsSeen, kHandsWon, kVaultFound}) f_on(done);
  test::countAWin(kLighthousesHands);
}

/// The same, with a party of people only, who can lift one another, at a level far above the
/// causeway's.
void backOnTheCausewayToBuildTowers() {
  test::openChapter(13, kSeaRoadOpen);
  test::gatherParty({cls::kCorvin, cls::kMaud, cls::kGarrick, cls::kElowen, cls::kTobin, cls::kPip},
                    60'000, kTowerLevel);
  for (const int done : {kHandsOpen, kHandsSeen, kHandsWon, kVaultFound}) f_on(done);
  test::countAWin(kLighthousesHands);
}

/// The foe nearest to the cell within the distance, or kNoUnit.
int nearestFoeWithin(test::Cell from, int within) {
  int nearest = kNoUnit;
  for (const int foe : test::unitsOf(kSideEnemy)) {
    const int away = test::distance(from, test::cellOf(Bchr[foe]));
    if (away <= within &&
        (nearest == kNoUnit || away < test::distance(from, test::cellOf(Bchr[nearest]))))
      nearest = foe;
  }
  return nearest;
}

class PlayShore : public test::SkinAndLanguageReading {
 protected:
  /// Into the stage from Farshore, where the party lodges while the chapter runs.
  void beginFromFarshore(int stageId) { beginFrom(kFarshore, stageId); }

  /// Each turn every tower strikes the nearest foe in its reach, and then two more from the base
  /// make a tower by the foe nearest the base: one walks up to it and stands guard, and the other
  /// comes up behind and lifts the first. A tower cannot walk, so it waits for what comes to it.
  /// True once the battle is won.
  bool winByTowersAlone() {
    std::vector<int> towers;
    for (int turn = 0; player.awaitControl(); ++turn) {
      if (turn == 20) giveUp("the towers do not win");
      for (const int tower : towers) {
        if (!player.awaitControl()) break;
        const int foe = nearestFoeWithin(test::cellOf(Bchr[tower]), kTowerReach);
        if (foe == kNoUnit || Bchr[tower].carryIdx < 0) continue;
        player.select(tower);
        player.attack(foe);
        player.execute();
      }
      if (!player.awaitControl()) break;
      if (comd.unitsInBase >= 2) {
        towers.push_back(buildTowerToward(nearestFoeWithin(test::baseCell(), 99)));
        if (towers.size() == 1) photograph("1204_tower");
      }
      if (player.awaitControl()) player.endTurn();
    }
    return player.won();
  }

  /// Returns the unit at the bottom.
  int buildTowerToward(int foe) {
    const int top = player.deploy(0);
    player.approach(top, test::cellOf(Bchr[foe]));
    if (battleMode.Amode != amode::kUnitMenu) player.select(top);
    player.choose(test::Command::kDefend);
    player.awaitControl();
    const int bottom = player.deploy(0);
    player.approach(bottom, test::cellOf(Bchr[top]));
    if (battleMode.Amode != amode::kUnitMenu) player.select(bottom);
    player.choose(test::Command::kLift);
    wait(10);
    pressUntil(pad::kDown, "the unit to lift", [=] { return unitSelection.Achr == top; });
    press(pad::kConfirm);
    player.awaitControl();
    return bottom;
  }
};

INSTANTIATE_TEST_SUITE_P(, PlayShore, test::everySkinAndLanguage(), test::skinAndLanguageName);

TEST_P(PlayShore, LodgesInFarshoreAndBringsDownTheLighthousesHands) {
  // The save list names the chapter; Vesper says goodbye in the homecoming.
  continueFromSave(newSkin(), atTheStartOfChapterTwelve);
  ASSERT_EQ(comd.currentStage.id, kFarshore);
  photograph("farshore");
  EXPECT_EQ(findActiveUnit(cls::kVesper), nullptr) << "Vesper has gone back to the Regiment";
  EXPECT_EQ(std::ranges::count(reserveUnits(), cls::kVesper, &STATUS::classId), 1)
      << "and waits in the reserve";

  beginFromFarshore(kTideline);
  winAndGoHome(kTideline);
  EXPECT_TRUE(f_get(kSaltworksOpen));
  test::reachTown(*this, pages("salt"));

  beginFromFarshore(kTheSaltworks);
  winAndGoHome(kTheSaltworks);
  EXPECT_TRUE(f_get(kObservatoryOpen));
  test::reachTown(*this, pages("stars"));

  EXPECT_EQ(findActiveUnit(cls::kElowen), nullptr) << "Elowen has not joined yet";
  beginFromFarshore(kStarfallObservatory);
  winAndGoHome(kStarfallObservatory);
  EXPECT_NE(findActiveUnit(cls::kElowen), nullptr) << "Elowen joins at the observatory";
  EXPECT_TRUE(f_get(kHandsOpen));
  test::reachTown(*this, pages("causeway"));

  // The two hands stand on the causeway's last rocks.
  beginFromFarshore(kLighthousesHands);
  ASSERT_NE(test::unitOfClass(cls::kColossusRightHand), kNoUnit)
      << "the Right Hand is on the causeway";
  ASSERT_NE(lookAt(cls::kColossusLeftHand, "1204_boss"), kNoUnit) << "and the Left Hand beside it";
  // The chapter's last scene leads on into chapter thirteen, which offers a save first.
  winTheFinale(kLighthousesHands, 3);
  EXPECT_TRUE(f_get(kHandsWon));
  EXPECT_TRUE(f_get(kSunForSeeingBy)) << "the first answer says the sun is for seeing by";
  EXPECT_FALSE(f_get(flag::kSideTownB)) << "Emberwick is the party's town again";
  EXPECT_TRUE(f_get(flag::kMainTown));
  // Back from the Regiment for the hands, she goes off again as the climb begins, to come back at
  // the lamp top.
  EXPECT_EQ(findActiveUnit(cls::kVesper), nullptr) << "Vesper waits in the reserve for the climb";
  EXPECT_EQ(std::ranges::count(activeUnits(), cls::kVesper, &STATUS::classId) +
                std::ranges::count(reserveUnits(), cls::kVesper, &STATUS::classId),
            1)
      << "as the one Vesper there was";
  expectNextChapterSave(12);
}

TEST_P(PlayShore, ARunningGaugeLeadsToTheRockPoolsAndTheHiddenPathsBetweenTheFingers) {
  continueFromSave(newSkin(), onASecondVisitToTheTideline);
  ASSERT_EQ(comd.currentStage.id, kFarshore);

  // The story's victory is behind it, so a gauge at level 3 draws the party in at once.
  beginFromFarshore(kTideline);
  EXPECT_FALSE(f_get(kRockPoolsFound));
  comd.bonusLevel = 3;
  readUntil("1211_drawn_in", [] { return comd.currentStage.id == kRockPools; });
  EXPECT_TRUE(f_get(kRockPoolsFound));
  readUntil("1211_opening", [] { return battleMode.Amode == amode::kField && !script.talkOpen; });
  ASSERT_TRUE(player.awaitControl());
  photograph("1211_field");
  winAndGoHome(kRockPools);
  EXPECT_TRUE(f_get(kRockPoolsWon));

  // The fingers are listed among the hidden paths, which Osric opens on asking.
  test::openHiddenPaths(*this);
  photograph("hidden_paths");
  test::enterStage(*this, kBetweenTheFingers, pages("1214_opening"));
  ASSERT_TRUE(player.awaitControl());
  photograph("1214_field");
  winAndGoHome(kBetweenTheFingers);
  EXPECT_TRUE(f_get(kBetweenTheFingersWon));
}

}  // namespace

namespace {

// Once the hands are down, a tide lamp lies on the causeway's weed. Won with the weed left as it
// was and by plain blows, the causeway keeps its secret; with the lamp broken first, the weed turns
// yellow and the victory shows the gap between the fingers.
TEST_P(PlayShore, TheCausewayWonWithItsWeedChangedShowsTheGapBetweenTheFingers) {
  continueFromSave(newSkin(), backOnTheCauseway);

  beginFrom(kEmberwick, kLighthousesHands);
  const int lamp = test::unitOfClass(cls::kGeoSymbol);
  ASSERT_NE(lamp, kNoUnit) << "the tide lamp comes with a second visit";
  ASSERT_TRUE(player.fight());
  EXPECT_EQ(stageStatistics.StageGeoPanels, 0);
  EXPECT_EQ(stageStatistics.StageTowerAtkCont, 0) << "won by plain blows";
  expectNothingFound(kBetweenTheFingers, kBetweenTheFingersFound);

  beginFrom(kEmberwick, kLighthousesHands);
  strikeOnce(test::unitOfClass(cls::kGeoSymbol));
  ASSERT_TRUE(player.awaitControl());
  EXPECT_GE(stageStatistics.StageGeoPanels, kFingersPanels);
  EXPECT_FALSE(f_get(kBetweenTheFingersFound)) << "found before the victory";
  photograph("1204_weed_changed");
  ASSERT_TRUE(player.fight());
  acceptTheHiddenStage(kBetweenTheFingers, kBetweenTheFingersFound);
  goStraightInto(kBetweenTheFingers);
}

}  // namespace

namespace {

// The same causeway won by towers alone, each of two of the party, the lower striking with the
// upper: the victory shows the gap between the fingers.
TEST_P(PlayShore, TheCausewayWonByTowerAttacksAloneShowsTheGapBetweenTheFingers) {
  continueFromSave(newSkin(), backOnTheCausewayToBuildTowers);
  beginFrom(kEmberwick, kLighthousesHands);
  ASSERT_TRUE(winByTowersAlone());
  EXPECT_EQ(stageStatistics.StageTowerAtkCont, 1) << "a blow was struck outside a tower";
  EXPECT_GT(stageStatistics.StageAtks, 0);
  EXPECT_EQ(stageStatistics.StageGeoPanels, 0) << "found by the weed instead";
  acceptTheHiddenStage(kBetweenTheFingers, kBetweenTheFingersFound);
  goStraightInto(kBetweenTheFingers);
}

}  // namespace

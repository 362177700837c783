// Four hidden stages found the way a player finds them, in each skin and language: the
// Gloamwitch's cellar under a fen won again after its sixth turn or at a bonus of five, the last
// jar behind a jarhouse won after a jar and two candle ends were thrown into one another, the spawn
// pool that one big splash on the terraces falls into, and the icicle gallery behind the Sleet
// Steps once their green panels are cleared. Each is won, its scenes read and photographed, and a
// parent won without its condition leads nowhere new.
#include <gmock/gmock.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/battle/battle_state.h"
#include "game/battle/scene/battle_mode.h"
#include "game/battle/scene/command_state.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/item/creation.h"
#include "game/rules/unit/stats.h"
#include "game/units/map_unit.h"
#include "records/ids/classes.h"
#include "records/ids/flags.h"
#include "records/ids/stages.h"
#include "records/status.h"
#include "shell/game_mode.h"
#include "support/data/story_stages.h"
#include "support/play/board.h"
#include "support/play/chapter_reading.h"
#include "support/play/play_steps.h"
#include "support/play/test_player.h"

namespace {

using namespace test::stages;

/// Without it the gatekeeper offers no hidden paths.
constexpr int kPowderVaultFound = 2806;

constexpr int kWitchsCellar = 213;
constexpr int kWitchsCellarKnown = 2807;
constexpr int kWitchsCellarSeen = 216;
constexpr int kWitchsCellarWon = 226;
constexpr int kFenOpen = 3007;
constexpr int kHedgeWitch = 60;
/// The fen also asks after a victory at this bonus level.
constexpr int kCellarBonus = 5;

constexpr int kLastJar = 312;
constexpr int kLastJarKnown = 2961;
constexpr int kLastJarSeen = 352;
constexpr int kLastJarWon = 362;
constexpr int kJarhouseOpen = 3161;
constexpr int kJarling = 3720;

constexpr int kFrogspawnTerraces = 403;
constexpr int kSpawnPool = 413;
constexpr int kSpawnPoolFound = 2814;
constexpr int kSpawnPoolSeen = 453;
constexpr int kSpawnPoolWon = 463;
constexpr int kTerracesOpen = 3014;
constexpr int kPeatToad = cls::kMossfrog + 2;
/// Enough for a plain blow of a thousand there.
constexpr int kSplashLevel = 100;
constexpr int kSplashWeaponRank = 30;
/// The terraces also give up the pool to a party that loses this many there.
constexpr int kSpawnPoolFallen = 3;
/// A little above where the campaign's chain brings the party out of chapter four.
constexpr int kTerracesLevel = 30;
/// Far too green for the hoppers of thirteen.
constexpr int kGreenLevel = 2;

constexpr int kIcicleGallery = 612;
constexpr int kIcicleGalleryFound = 2821;
constexpr int kIcicleGallerySeen = 652;
constexpr int kIcicleGalleryWon = 662;
constexpr int kSleetStepsOpen = 3021;
constexpr int kRimecoat = 3750;

/// A made save as the chapter begins, its first stage listed at the gate, the Powder Vault found
/// long ago, and the classes `joined` beside the first five.
void atTheStartOfChapter(int chapter, int firstStageGate, int level,
                         std::initializer_list<int> joined = {}) {
  test::openChapter(chapter, firstStageGate);
  f_on(kPowderVaultFound);
  f_off(flag::kLiftLocked);
  test::gatherParty(joined, 40'000, level);
}

/// As chapter four leaves the terraces: won once, their scenes behind the party.
void pastTheTerraces(int level) {
  atTheStartOfChapter(5, 3016, level);
  for (const int done : {kTerracesOpen, 433, 443}) f_on(done);
  test::countAWin(kFrogspawnTerraces);
}

/// The turn as the hidden stages count it: the last one ended by the End-turn command is not.
int countedTurn() { return comd.turn - JudgeMode; }

class PlayHiddenStages : public test::SkinAndLanguageReading {
 protected:
  /// Entered straight from its parent, the stage keeps its opening for a visit from the gate;
  /// the first of its foes of the class is photographed.
  void arriveIn(int stageId, int seenFlag, int foeClass) {
    goStraightInto(stageId);
    EXPECT_FALSE(f_get(seenFlag)) << "the opening of " << stageId;
    EXPECT_NE(lookAt(foeClass, std::to_string(stageId) + "_foe"), kNoUnit);
  }

  /// Once the stage is won: from town into it by the hidden paths, reading its opening, and won
  /// again, with no ending to read and the party back at the gate.
  void readOpeningFromTheGate(int stageId, int seenFlag) {
    beginFromGate(stageId);
    EXPECT_TRUE(f_get(seenFlag)) << "the opening of " << stageId;
    winAndRead(stageId, [] { return Mmode == game_mode::kStageGate; });
  }

  /// The unit sent out lifts the foe set before it and throws it onto the one beyond, on the row
  /// `row` cells north of the base. Returns the one left of the two.
  int throwOnto(int first, int second, int row) {
    const test::Cell base = test::baseCell();
    const test::Cell target{base.x + 3, base.z + row};
    const int thrower = player.deploy(0);
    player.walkTo({base.x + 1, base.z + row});
    player.awaitControl();
    test::standFacingEast(Bchr[thrower], {base.x + 1, base.z + row});
    test::standFacingEast(Bchr[first], {base.x + 2, base.z + row});
    test::standFacingEast(Bchr[second], target);
    player.lift(thrower);
    wait(20);
    player.aimThrow(thrower, target);
    photograph("302_throw_" + std::to_string(row));
    press(pad::kConfirm);
    player.awaitControl();
    for (const int foe : {first, second}) {
      if (Bchr[foe].active && test::cellOf(Bchr[foe]) == target) return foe;
    }
    return kNoUnit;
  }
};

INSTANTIATE_TEST_SUITE_P(, PlayHiddenStages, test::everySkinAndLanguage(),
                         test::skinAndLanguageName);

TEST_P(PlayHiddenStages, TheWitchsCellarOpensToAFenWonAgainAfterTheSixthTurn) {
  continueFromSave(newSkin(), [] {
    atTheStartOfChapter(3, 3009, 24);
    for (const int done : {kFenOpen, 213, 223}) f_on(done);
    test::countAWin(kWitchlightFen);
  });
  EXPECT_TRUE(f_get(kWitchsCellarKnown)) << "every new game knows of the cellar";

  // Won before the sixth turn, the fen sends the party back to the gate's list.
  begin(kWitchlightFen);
  ASSERT_TRUE(player.fight());
  ASSERT_LT(countedTurn(), 6);
  ASSERT_LT(victoryGauge.IGlv, kCellarBonus) << "a victory at a bonus of five asks as well";
  player.collectSpoils();
  EXPECT_NE(battleMode.Amode, amode::kHiddenStageQuestion);
  waitUntil(
      "the gate", [] { return Mmode == game_mode::kStageGate; }, 10 * kPatience);

  // Won after it, the fen asks whether to go down into the cellar.
  test::backOutToTown(*this);
  begin(kWitchlightFen);
  waitOutTurns(6);
  ASSERT_TRUE(player.fight());
  acceptTheHiddenStage(kWitchsCellar, kWitchsCellarKnown);
  arriveIn(kWitchsCellar, kWitchsCellarSeen, kHedgeWitch);
  winAndGoHome(kWitchsCellar);
  EXPECT_TRUE(f_get(kWitchsCellarWon));
  readOpeningFromTheGate(kWitchsCellar, kWitchsCellarSeen);
}

TEST_P(PlayHiddenStages, TheWitchsCellarOpensToAFenWonQuicklyAtABonusOfFive) {
  continueFromSave(newSkin(), [] {
    atTheStartOfChapter(3, 3009, 24);
    for (const int done : {kFenOpen, 213, 223}) f_on(done);
    test::countAWin(kWitchlightFen);
  });
  begin(kWitchlightFen);
  comd.bonusLevel = kCellarBonus;
  ASSERT_TRUE(player.fight());
  ASSERT_LT(countedTurn(), 6) << "the turn asks on its own";
  ASSERT_GE(victoryGauge.IGlv, kCellarBonus);
  acceptTheHiddenStage(kWitchsCellar, kWitchsCellarKnown);
  goStraightInto(kWitchsCellar);
}

TEST_P(PlayHiddenStages, TheLastJarOpensToAJarhouseWonAfterTwoFusions) {
  continueFromSave(newSkin(), [] {
    atTheStartOfChapter(4, 3012, 18);
    for (const int done : {kJarhouseOpen, 332, 342}) f_on(done);
    test::countAWin(kTheJarhouse);
  });
  EXPECT_TRUE(f_get(kLastJarKnown)) << "every new game knows of the last jar";

  begin(kTheJarhouse);
  // A jar thrown onto a candle end, and the other candle end onto the pair, by two of the party
  // on the first turn: only a foe of the common kinds fuses.
  const int jar = test::unitOfClass(kJarling);
  std::vector<int> candles;
  for (const int foe : test::unitsOf(kSideEnemy)) {
    if (Bchr[foe].status->classId == cls::kWaxling) candles.push_back(foe);
  }
  ASSERT_NE(jar, kNoUnit);
  ASSERT_EQ(candles.size(), 2U);
  const int fused = throwOnto(jar, candles[0], 1);
  ASSERT_NE(fused, kNoUnit) << "the jar and the candle end are one";
  EXPECT_EQ(stageStatistics.StageFusions, 1);
  throwOnto(candles[1], fused, 2);
  EXPECT_EQ(stageStatistics.StageFusions, 2);
  ASSERT_TRUE(player.fight());
  acceptTheHiddenStage(kLastJar, kLastJarKnown);
  arriveIn(kLastJar, kLastJarSeen, kJarling);
  winAndGoHome(kLastJar);
  EXPECT_TRUE(f_get(kLastJarWon));
  readOpeningFromTheGate(kLastJar, kLastJarSeen);
}

TEST_P(PlayHiddenStages, OneBigSplashOnTheTerracesFallsIntoTheSpawnPool) {
  continueFromSave(newSkin(), [] {
    pastTheTerraces(kSplashLevel);
    // Wren, who leads, with a weapon of her kind from far beyond the shop's.
    STATUS& wren = comd.roster[0];
    ITEM& weapon = wren.equipment[kWeaponSlot];
    MakeItem(&weapon, weapon.id / 100 * 100 + kSplashWeaponRank, 0, 0);
    MakeItemStatus(&weapon);
    recomputeAndRestore(&wren);
  });
  begin(kFrogspawnTerraces);
  EXPECT_FALSE(f_get(kSpawnPoolFound));

  // Wren strikes the nearest foe until a blow tops a thousand; the terraces keep the party, so
  // the pool takes them as they stand.
  const int striker = player.deploy(0);
  for (int turn = 0; !f_get(kSpawnPoolFound); ++turn) {
    if (turn == 4) {
      giveUp("no blow finds the pool; the best is " +
             std::to_string(Bchr[striker].status->bestDamage));
    }
    const int foe = test::nearestFoe(striker);
    ASSERT_NE(foe, kNoUnit);
    if (battleMode.Amode != amode::kUnitMenu) player.select(striker);
    player.approach(striker, test::cellOf(Bchr[foe]));
    if (test::distance(test::cellOf(Bchr[striker]), test::cellOf(Bchr[foe])) == 1) {
      if (battleMode.Amode != amode::kUnitMenu) player.select(striker);
      player.attack(foe);
      player.execute();
    } else {
      press(pad::kCancel);
    }
    if (!f_get(kSpawnPoolFound) && player.awaitControl()) player.endTurn();
  }
  waitUntil(
      "the way in", [] { return comd.currentStage.id == kSpawnPool; }, 10 * kPatience);
  EXPECT_TRUE(f_get(kSpawnPoolFound));
  arriveIn(kSpawnPool, kSpawnPoolSeen, kPeatToad);
  winAndGoHome(kSpawnPool);
  EXPECT_TRUE(f_get(kSpawnPoolWon));
  readOpeningFromTheGate(kSpawnPool, kSpawnPoolSeen);
}

TEST_P(PlayHiddenStages, TheTerracesWonWithNobodyLostKeepTheirPool) {
  continueFromSave(newSkin(), [] { pastTheTerraces(kTerracesLevel); });
  begin(kFrogspawnTerraces);
  ASSERT_TRUE(player.fight());
  EXPECT_LT(stageStatistics.StageKilleds, kSpawnPoolFallen);
  expectNothingFound(kSpawnPool, kSpawnPoolFound);
}

TEST_P(PlayHiddenStages, APartyThatLosesThreeOnTheTerracesFallsIntoTheSpawnPool) {
  continueFromSave(newSkin(), [] { pastTheTerraces(kGreenLevel); });
  // Four of them go out, and the fifth waits on the base, so that the pool takes the party before
  // the field is empty.
  player.sendsAtMost = 4;
  begin(kFrogspawnTerraces);
  for (int turn = 0; battleMode.Amode != amode::kEnterHiddenStage; ++turn) {
    ASSERT_LT(turn, 10) << "the terraces never take the party";
    ASSERT_TRUE(player.awaitControl());
    player.playTurn();
  }
  EXPECT_GE(stageStatistics.StageKilleds, kSpawnPoolFallen);
  EXPECT_TRUE(f_get(kSpawnPoolFound));
  goStraightInto(kSpawnPool);
}

TEST_P(PlayHiddenStages, TheIcicleGalleryOpensWhenTheSleetStepsLoseTheirGreen) {
  continueFromSave(newSkin(), [] {
    atTheStartOfChapter(6, 3020, 22, {cls::kBramble, cls::kPip, cls::kTobin});
    for (const int done : {631, 641, kSleetStepsOpen}) f_on(done);
  });

  // The story's victory with the green left as it was finds nothing; its ending goes on into
  // Ledgewick and back.
  begin(kSleetSteps);
  winAndRead(kSleetSteps,
             [] { return Mmode == game_mode::kTown && comd.currentStage.id == stage::kTownFirst; });
  EXPECT_FALSE(f_get(kIcicleGalleryFound));

  // Broken, the symbol clears its twelve green panels, and the waterfall opens at once.
  begin(kSleetSteps);
  const int symbol = test::unitOfClass(cls::kGeoSymbol);
  ASSERT_NE(symbol, kNoUnit);
  strikeOnce(symbol);
  waitUntil(
      "the way in", [] { return comd.currentStage.id == kIcicleGallery; }, 10 * kPatience);
  EXPECT_TRUE(f_get(kIcicleGalleryFound));
  arriveIn(kIcicleGallery, kIcicleGallerySeen, kRimecoat);
  winAndGoHome(kIcicleGallery);
  EXPECT_TRUE(f_get(kIcicleGalleryWon));
  readOpeningFromTheGate(kIcicleGallery, kIcicleGallerySeen);
}

}  // namespace

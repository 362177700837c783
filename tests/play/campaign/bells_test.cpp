// Chapter nine read page by page, in each skin and language, from a save made as chapter eight
// ends: from Emberwick down the river to Tollingham, Belfry Lane and its deaf Bellringer, the
// Measuring Yard and its Gravedigger, the Clockwork Loft under a symbol that waits, and the Great
// Bell, where the Night Herald keeps the town's stolen hours and the party gives them back. Every
// scene is photographed and, in Japanese, every line must fit.
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "game/battle/battle_state.h"
#include "game/battle/scene/battle_mode.h"
#include "game/battle/symbol/stage_rules.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/campaign/roster.h"
#include "game/rules/world_camera.h"
#include "game/script/effect_slots.h"
#include "game/script/script.h"
#include "game/units/effects/effect3d.h"
#include "game/units/map_unit.h"
#include "library/model/work_state.h"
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
constexpr int kBelfryOpen = 3034;
constexpr int kMeasuringOpen = 3035;
constexpr int kClockLoftOpen = 3036;
constexpr int kGreatBellOpen = 3037;
constexpr int kGreatBellWon = 944;
constexpr int kHoursGivenBack = 998;
constexpr int kInsideTheBellFound = 2837;
constexpr int kInsideTheBellWon = 964;
constexpr int kRopeRoomFound = 2834;
constexpr int kRopeRoomWon = 961;
constexpr unsigned kNightHeraldDefeated = 1U << 25;
/// The slots of the hours in the Great Bell: the golden ones and the dull ones, each in the
/// palette of its colour.
constexpr int kGoldenHours = 24;
constexpr int kDullHours = 25;
constexpr int kAmber = 0;
constexpr int kBlue = 1;
/// What the scripted player, attacking plainly, needs against Tollingham's foes of levels 26 to 28
/// and the Night Herald, a plain foe of level 23 among foes of 23 and 24.
constexpr int kPartyLevel = 33;

/// Where chapter eight leaves the story: Bramble, Vesper and Clover, Pip, Tobin, Maud, Corvin,
/// Sable and Lark beside the first five, and Emberwick the party's town again.
void atTheStartOfChapterNine() {
  test::openChapter(9, kBelfryOpen);
  test::gatherParty({cls::kBramble, cls::kVesper, cls::kClover, cls::kPip, cls::kTobin, cls::kMaud,
                     cls::kCorvin, cls::kSable, cls::kLark},
                    30'000, kPartyLevel);
}

/// Where chapter nine leaves the story: every stage won and every scene and word heard.
void atTheEndOfChapterNine() {
  atTheStartOfChapterNine();
  test::finishChapter(9, kBelfryOpen, 4);
  for (int heard = 970; heard <= 974; ++heard) f_on(heard);
  test::raiseParty(kPartyLevel + 4);
}

class PlayBells : public test::SkinAndLanguageReading {
 protected:
  /// Into the stage from Emberwick, which the party sets out from every day.
  void beginFromEmberwick(int stageId) { beginFrom(kEmberwick, stageId); }
};

INSTANTIATE_TEST_SUITE_P(, PlayBells, test::everySkinAndLanguage(), test::skinAndLanguageName);

TEST_P(PlayBells, RingsTheHoursBackOutOfTheGreatBellAndLeadsOnToTheHeadland) {
  // The save list names the chapter.
  continueFromSave(newSkin(), atTheStartOfChapterNine);
  ASSERT_EQ(comd.currentStage.id, kEmberwick);

  beginFromEmberwick(kBelfryLane);
  const int ringer = test::unitOfClass(cls::kBellringer);
  ASSERT_NE(ringer, kNoUnit) << "the Bellringer stands among his bells";
  winAndGoHome(kBelfryLane);
  // Whoever climbs the belfry finds the Rope Room, but the story's first victory there has its
  // ending to play, so the room is only listed among the hidden paths.
  std::printf("the Rope Room is %s on the story's visit\n",
              f_get(kRopeRoomFound) ? "found" : "not found");
  EXPECT_EQ(comd.currentStage.id, kEmberwick);
  EXPECT_TRUE(f_get(kMeasuringOpen));
  // Midge's word on Fenn, whose licence runs only until the chapter ends.
  test::reachTown(*this, pages("fenn_news"));
  EXPECT_TRUE(f_get(970));

  beginFromEmberwick(kTheMeasuringYard);
  ASSERT_NE(test::unitOfClass(cls::kGravedigger), kNoUnit) << "the Gravedigger measures the yard";
  winAndGoHome(kTheMeasuringYard);
  EXPECT_TRUE(f_get(kClockLoftOpen));
  test::reachTown(*this, pages("yard_news"));

  // Under the clock the symbol waits: its rules go round, and none of them is applied.
  beginFromEmberwick(kClockworkLoft);
  EXPECT_EQ(stageSymbol.SymbolOn, kSymbolOfRules);
  EXPECT_TRUE(stageSymbol.SymbolAtWait) << "the clock's symbol does not wait";
  ASSERT_NE(stageSymbol.Symchr, kNoUnit);
  player.moveCursorTo(test::cellOf(Bchr[stageSymbol.Symchr]));
  wait(30);
  photograph("903_symbol");
  winAndGoHome(kClockworkLoft);
  EXPECT_TRUE(f_get(kGreatBellOpen));
  test::reachTown(*this, pages("tower_news"));

  beginFromEmberwick(kTheGreatBell);
  ASSERT_NE(lookAt(cls::kNightHerald, "904_boss"), kNoUnit)
      << "the Night Herald waits by the Great Bell";
  // The lamp question is answered with its first choice, as a reader who confirms each page does.
  // The chapter's last scene leads on into chapter ten, which offers a save first.
  // In the ending the camera goes to the beaten Herald, sitting by his bell, off from the party.
  // The hours in his bell hang over him in their colours, stand still, and are let go, turning
  // and faster; none is left once the chapter moves on.
  float heraldOffCentre = std::numeric_limits<float>::max();
  bool hoarded = false;
  bool stoodStill = false;
  bool letGo = false;
  winTheFinale(kTheGreatBell, 1, [&] {
    const int sitting = test::unitOfClass(cls::kNightHerald);
    if (sitting == kNoUnit) return;
    heraldOffCentre = std::min(heraldOffCentre, std::hypot(BWadm.focus[0] - Bchr[sitting].pos.x,
                                                           BWadm.focus[2] - Bchr[sitting].pos.z));
    const stcEffectWork* golden = effect_flg[kGoldenHours].effect();
    const stcEffectWork* dull = effect_flg[kDullHours].effect();
    if (!golden || !dull) return;
    const stcPsp3dPlayInfo* goldenWork = workInUse(golden->workId);
    const stcPsp3dPlayInfo* dullWork = workInUse(dull->workId);
    ASSERT_TRUE(goldenWork && dullWork);
    hoarded = hoarded || (effect_flg[kGoldenHours].followed == &Bchr[sitting] &&
                          effect_flg[kDullHours].followed == &Bchr[sitting] &&
                          goldenWork->palette == kAmber && dullWork->palette == kBlue &&
                          golden->priority == 1 && golden->state == kEffectPlaying);
    stoodStill = stoodStill || (hoarded && golden->frameStep == 0 && dull->frameStep == 0);
    letGo = letGo || (stoodStill && golden->frameStep == 2 && dull->frameStep == 2 &&
                      goldenWork->rotateOrder == 2 && golden->localRotation[0] > 0 &&
                      golden->rotation[1] > 1);
  });
  EXPECT_LT(heraldOffCentre, 12.0f) << "the ending's camera finds the Herald";
  EXPECT_TRUE(hoarded) << "the golden and the dull hours hang over the Herald";
  EXPECT_TRUE(stoodStill) << "and stand still on their shelf";
  EXPECT_TRUE(letGo) << "and are let go, turning";
  EXPECT_FALSE(get_Effectflag(kGoldenHours) || get_Effectflag(kDullHours));
  EXPECT_TRUE(comd.extraEnemyKills & kNightHeraldDefeated);
  EXPECT_TRUE(f_get(kGreatBellWon));
  EXPECT_TRUE(f_get(kHoursGivenBack)) << "the hours were kept";
  expectNextChapterSave(9);
}

TEST_P(PlayBells, TheGreatBellWonAgainWithoutAThrowLeadsInsideTheBell) {
  resumeFromSave(newSkin(), atTheEndOfChapterNine);

  // A plain player throws nobody, so a second victory by the bell is a quiet one.
  begin(kTheGreatBell);
  ASSERT_TRUE(player.fight());
  EXPECT_EQ(stageStatistics.StageThrows, 0);
  ASSERT_NO_FATAL_FAILURE(acceptTheHiddenStage(kInsideTheBell, kInsideTheBellFound));
  ASSERT_NO_FATAL_FAILURE(goStraightInto(kInsideTheBell));
  winAndGoHome(kInsideTheBell);
  EXPECT_TRUE(f_get(kInsideTheBellWon));
}

TEST_P(PlayBells, ClimbingTheBelfryOnALaterVisitLeadsUpIntoTheRopeRoom) {
  resumeFromSave(newSkin(), atTheEndOfChapterNine);

  // The plain player goes up the belfry's steps after the Bellringer, and the room takes it in.
  begin(kBelfryLane);
  for (int turn = 0; turn < 30 && comd.currentStage.id == kBelfryLane; ++turn) {
    if (!player.awaitControl()) break;
    player.playTurn();
  }
  ASSERT_TRUE(f_get(kRopeRoomFound)) << "the belfry was never climbed";
  waitUntil("the way up to the ropes", [] { return comd.currentStage.id == kRopeRoom; });
  waitUntil("the rope room's field",
            [] { return battleMode.Amode == amode::kField && !script.talkOpen; });
  ASSERT_TRUE(player.awaitControl());
  photograph("911_field");
  winAndGoHome(kRopeRoom);
  EXPECT_TRUE(f_get(kRopeRoomWon));
}

}  // namespace

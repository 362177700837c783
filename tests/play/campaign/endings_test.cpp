// The endings that the last chapter's finale chooses between, each read page by page in each skin
// and language from a save made as the finale is won: the flags of the route are set as the story
// would have set them, and the ending's talk is opened as the finale's outcome opens it. Each one
// plays its scene and its movie where it has one, sets its flag, and ends the cycle through the
// save and the credits; Vesper's tale is offered after the endings that leave the valley as it
// should be.
#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>

#include "game/assembly/bill_kinds.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/campaign/roster.h"
#include "game/rules/unit/joining.h"
#include "game/script/script.h"
#include "game/script/talk/talk_state.h"
#include "game/town/title.h"
#include "game/units/map_unit.h"
#include "records/ids/classes.h"
#include "records/ids/events.h"
#include "records/ids/flags.h"
#include "shell/achievements.h"
#include "shell/game_mode.h"
#include "support/play/assembly_steps.h"
#include "support/play/board.h"
#include "support/play/chapter_reading.h"
#include "support/play/ending_routes.h"
#include "support/play/play_steps.h"
#include "support/play/test_player.h"
#include "ui/screens/movie_screen.h"

namespace {

constexpr int kLampTopOpen = 3059;
// The first three flames that the story let go, the fourth, and Linnet, who sang again.
constexpr int kFirstLampsLetGo[] = {398, 698, 998};
constexpr int kLastLampLetGo = 1298;
constexpr int kLinnetSang = 1306;
// Corvin's question at dawn, answered yes.
constexpr int kBoutAtDawn = 1391;
constexpr int kNormalMovie = 2;
constexpr int kTrueMovie = 3;
constexpr int kVesperMovie = 4;
// The early ending's stage, and the level at which the plain scripted player beats its dozing
// clerks of levels 2 and 3.
constexpr int kPensionOffice = 3101;
constexpr int kEarlyEndingPartyLevel = 6;
constexpr int kDeclareItAllOverCost = 5000;
/// The lane and the steps: the Senate's clerk keeps her desk in town once they are won.
constexpr int kFirstStagesWon[] = {121, 122};
// The Fenn ending's stage, listed by the hunting licence, and the level at which the plain scripted
// player beats the marsh's lights and hoppers of 23 and 24 and the marsh wolf, a boss of 12 there.
constexpr int kFennsMarsh = 2101;
constexpr int kFennHuntLicensed = 3122;
constexpr unsigned kFennDefeated = 1U << 9;
constexpr int kFennPartyLevel = 30;
// The last chapter's finale, and the level at which the plain scripted player beats the Colossus
// there, about where the climb leaves a party that started it at 50; Vesper, back from the
// Regiment at the end of the roster, is not among the ten it sends out. At that level much of the
// party falls, and the true ending asks that Isolde never has, so its route comes better trained.
constexpr int kLampTop = 1307;
// The honours that the two endings at the lamp top give.
constexpr int kRisingStarTitle = 1;
constexpr int kChampionTitle = 2;
constexpr int kLegendTitle = 3;
constexpr int kLampTopPartyLevel = 56;
constexpr int kTrueRoutePartyLevel = 65;

using test::EndingRoute;

class PlayEndings : public test::ChapterReading,
                    public testing::WithParamInterface<std::tuple<int, bool, bool>> {
 protected:
  PlayEndings() : ChapterReading(japanese()) {}

  static const EndingRoute& route() { return test::endingRoutes()[std::get<0>(GetParam())]; }
  static bool newSkin() { return std::get<1>(GetParam()); }
  static bool japanese() { return std::get<2>(GetParam()); }
};

std::string routeSkinAndLanguage(const testing::TestParamInfo<std::tuple<int, bool, bool>>& info) {
  const auto& [route, newSkin, japanese] = info.param;
  return std::string(test::endingRoutes()[route].name) + "_" +
         test::skinAndLanguageLabel(newSkin, japanese);
}

INSTANTIATE_TEST_SUITE_P(
    , PlayEndings,
    testing::Combine(testing::Range(0, static_cast<int>(test::endingRoutes().size())),
                     testing::Bool(), testing::Bool()),
    routeSkinAndLanguage);

TEST_P(PlayEndings, ReachesItsEndingAndTheCredits) {
  const EndingRoute& ending = route();
  continueFromSave(newSkin(), [&] { test::atTheLampTop(ending); });
  const int heroLevel = findActiveUnit(cls::kWren)->level;

  script.talkjobset(talk::kChooseEnding, 0, 0, nullptr);
  const std::string scene = std::string(ending.name) + "_ending";
  // The flags of the ending and of Corvin's answer last only until the new cycle begins.
  bool asked = false;
  bool endingFlagSeen = false;
  bool boutFlagSeen = false;
  const auto noticeFlags = [&] {
    endingFlagSeen |= ending.endingFlag != 0 && f_get(ending.endingFlag);
    boutFlagSeen |= f_get(kBoutAtDawn);
  };
  readUntil(
      scene,
      [&] {
        noticeFlags();
        return Mmode == game_mode::kMovie || Mmode == game_mode::kSaveScreen;
      },
      [&] {
        if (script.talk.mode != TalkMode::kChoice) return;
        asked = true;
        if (!ending.boutAccepted) press(pad::kDown);
      });
  EXPECT_EQ(asked, ending.boutAccepted || std::string(ending.name) == "normal_declined")
      << "Corvin asks when no named ending comes first";

  if (ending.movie != 0) {
    ASSERT_EQ(Mmode, game_mode::kMovie);
    EXPECT_EQ(UI_MOVIE::clsMovieTask::s_singleton->movieNo, ending.movie);
    wait(200);
    photograph(scene + "_movie");
    pressUntil(pad::kConfirm, "the save screen", [&] {
      noticeFlags();
      return Mmode == game_mode::kSaveScreen;
    });
  }
  EXPECT_EQ(endingFlagSeen, ending.endingFlag != 0);
  EXPECT_EQ(boutFlagSeen, ending.boutAccepted);
  EXPECT_TRUE(f_get(flag::kMainStoryCleared));
  if (ending.award) {
    const auto award = std::ranges::find_if(STEAM::g_rgAchievements, [&](const auto& row) {
      return std::string_view(row.apiName) == ending.award;
    });
    ASSERT_NE(award, std::end(STEAM::g_rgAchievements));
    EXPECT_TRUE(award->achieved) << ending.award;
  }

  // The save asks whose tale comes next, since the story has been cleared; the main story's.
  saveMainStoryAndReachCredits(scene + "_whose_tale");
  wait(120);
  photograph(scene + "_credits");

  EXPECT_EQ(comd.scenario, 0);
  EXPECT_EQ(f_get(flag::kSecondScenarioOffered), ending.taleOffered);
  EXPECT_TRUE(f_get(flag::kMainStoryCleared)) << "it outlasts the cycle";
  if (ending.endingFlag != 0) {
    EXPECT_FALSE(f_get(ending.endingFlag)) << "it lasts one cycle";
  }
  EXPECT_FALSE(f_get(kBoutAtDawn));
  EXPECT_FALSE(f_get(flag::chapterFinished(1)));
  EXPECT_EQ(findActiveUnit(cls::kWren)->level, heroLevel);
}

// The end of Vesper's tale, from a save made as its last duel is won: Saturday's sunrise, its
// movie, and a new cycle of the tale that leaves the main story uncleared.
class PlayVesperEnding : public test::SkinAndLanguageReading {};

INSTANTIATE_TEST_SUITE_P(, PlayVesperEnding, test::everySkinAndLanguage(),
                         test::skinAndLanguageName);

TEST_P(PlayVesperEnding, SleepsThroughSaturdayIntoTheNextCycle) {
  continueFromSave(newSkin(), test::atTheTalesEnd);

  script.talkjobset(talk::kVesperEnding, 0, 0, nullptr);
  bool endingFlagSeen = false;
  readUntil("vesper_ending", [&] {
    endingFlagSeen |= f_get(flag::kVesperEnding);
    return Mmode == game_mode::kMovie;
  });
  EXPECT_TRUE(endingFlagSeen);
  EXPECT_EQ(UI_MOVIE::clsMovieTask::s_singleton->movieNo, kVesperMovie);
  wait(200);
  photograph("vesper_ending_movie");
  pressUntil(pad::kConfirm, "the save screen", [] { return Mmode == game_mode::kSaveScreen; });

  // Neither cleared nor offered before, so the save asks nothing of whose tale comes next.
  EXPECT_FALSE(f_get(flag::kMainStoryCleared));
  saveAndReachCredits("vesper_ending_save");
  EXPECT_EQ(comd.gameClears, 1);
  EXPECT_FALSE(f_get(flag::kSecondScenarioOffered));
  EXPECT_FALSE(f_get(flag::kMainStoryCleared));
  EXPECT_FALSE(f_get(flag::kVesperEnding)) << "it lasts one cycle";
}

// The early ending, from a save made in the first chapter, in which the Senate declares it all
// over: the Pension Office is listed at the gate, its clerks are beaten awake, and the closing
// scene pays Wren off and ends the cycle without clearing the story or offering Vesper's tale.
class PlayEarlyEnding : public PlayVesperEnding {};

INSTANTIATE_TEST_SUITE_P(, PlayEarlyEnding, test::everySkinAndLanguage(),
                         test::skinAndLanguageName);

TEST_P(PlayEarlyEnding, RetiresWrenOnAPension) {
  continueFromSave(newSkin(), [] {
    f_on(flag::chapterStarted(1));
    for (const int won : kFirstStagesWon) f_on(won);
    test::raiseParty(kEarlyEndingPartyLevel);
    comd.roster[0].mana = kDeclareItAllOverCost;
  });
  // Before the first chapter is over, the Senate may declare the dusk fine as it is.
  test::visitClerk(*this);
  test::chooseSponsor(*this, 0);
  test::chooseBill(*this, bill::kEarlyEnding);
  test::carryTheVote(*this, [&] { photograph("3101_bill"); });
  ASSERT_TRUE(f_get(flag::kEarlyEndingOpen)) << "the bill lists the pension office";
  // The first chapter's town has no shops yet to outfit the party in.
  test::enterStage(*this, kPensionOffice, pages("3101_opening"));
  ASSERT_TRUE(player.awaitControl());
  photograph("3101_field");
  bool endingFlagSeen = false;
  winAndRead(kPensionOffice, [&] {
    endingFlagSeen |= f_get(flag::kEarlyEnding);
    return Mmode == game_mode::kSaveScreen;
  });
  EXPECT_TRUE(endingFlagSeen);
  EXPECT_FALSE(f_get(flag::kMainStoryCleared));

  // Nothing cleared and nothing offered: the save asks only whether to save.
  saveAndReachCredits("early_ending_save");
  EXPECT_EQ(comd.gameClears, 1);
  EXPECT_FALSE(f_get(flag::kSecondScenarioOffered));
  EXPECT_FALSE(f_get(flag::kMainStoryCleared));
  EXPECT_FALSE(f_get(flag::chapterStarted(1)));
}

// The Fenn ending, from a save made in the academy's chapter once the Senate has licensed the hunt:
// the marsh is listed at the gate, the marsh wolf is beaten on his tussock, which the game records
// as his defeat, and the closing scene takes Wren into the dark and ends the cycle, remembering
// that it was seen.
class PlayFennEnding : public PlayVesperEnding {};

INSTANTIATE_TEST_SUITE_P(, PlayFennEnding, test::everySkinAndLanguage(), test::skinAndLanguageName);

TEST_P(PlayFennEnding, FollowsTheMarshWolfIntoTheDark) {
  continueFromSave(newSkin(), [] {
    test::openChapter(8, kFennHuntLicensed);
    for (const int member :
         {cls::kBramble, cls::kVesper, cls::kPip, cls::kTobin, cls::kMaud, cls::kCorvin}) {
      come_charNo(member);
    }
    comd.money = 30'000;
    test::raiseParty(kFennPartyLevel);
  });
  begin(kFennsMarsh);
  ASSERT_NE(lookAt(cls::kFenn, "2101_boss"), kNoUnit) << "the marsh wolf waits on his tussock";
  bool endingFlagSeen = false;
  winAndRead(kFennsMarsh, [&] {
    endingFlagSeen |= f_get(flag::kFennEnding);
    return Mmode == game_mode::kSaveScreen;
  });
  EXPECT_TRUE(endingFlagSeen);
  EXPECT_NE(comd.extraEnemyKills & kFennDefeated, 0U);
  EXPECT_FALSE(f_get(flag::kMainStoryCleared));

  saveAndReachCredits("fenn_ending_save");
  EXPECT_EQ(comd.gameClears, 1);
  EXPECT_TRUE(f_get(flag::kFennEndingSeen))
      << "it outlasts the cycle, so that Fenn may be recruited";
  EXPECT_FALSE(f_get(flag::kFennEnding));
  EXPECT_FALSE(f_get(flag::kSecondScenarioOffered));
  EXPECT_FALSE(f_get(flag::kMainStoryCleared));
}

// The normal and the true endings as the last chapter's finale leads into them: the Colossus is
// beaten on the lamp top, the closing scene, which cannot be skipped, runs on into the ending that
// the route has earned, and its movie and the save follow.
class PlayEndingsAtTheLampTop : public PlayVesperEnding {
 protected:
  /// From the lamp top, listed at the gate, with the whole party at the last chapter's level; the
  /// true route has let every lamp go and has Linnet back. Vesper waits in the reserve, as the
  /// climb leaves her, until the lamp top's opening brings her back.
  void winTheLampTop(bool trueRoute) {
    continueFromSave(newSkin(), [=] {
      test::openChapter(13, kLampTopOpen);
      f_on(flag::kPipJoined);
      f_on(flag::kTobinJoined);
      for (const int member :
           {cls::kBramble, cls::kClover, cls::kPip, cls::kTobin, cls::kMaud, cls::kCorvin,
            cls::kSable, cls::kLark, cls::kGarrick, cls::kElowen, cls::kLinnet}) {
        come_charNo(member);
      }
      for (const int lamp : kFirstLampsLetGo) f_on(lamp);
      if (trueRoute) f_on(kLastLampLetGo);
      f_on(kLinnetSang);
      comd.money = 60'000;
      test::raiseParty(trueRoute ? kTrueRoutePartyLevel : kLampTopPartyLevel);
    });
    begin(kLampTop);
    ASSERT_NE(test::unitOfClass(cls::kColossus), kNoUnit) << "the Colossus stands on the lamp top";
  }

  /// Reads the finale's closing scene into the ending, declining Corvin's bout when he asks, up
  /// to the ending's movie.
  void readIntoTheMovie(const std::string& scene, bool& asked) {
    winAndRead(
        kLampTop, [] { return Mmode == game_mode::kMovie; },
        [&] {
          if (script.talk.mode != TalkMode::kChoice) return;
          asked = true;
          press(pad::kDown);
        });
    wait(200);
    photograph(scene + "_movie");
  }

  /// Through the movie to the save, which asks whose tale comes next, and the credits.
  void saveTheNewCycle(const std::string& scene) {
    pressUntil(pad::kConfirm, "the save screen", [] { return Mmode == game_mode::kSaveScreen; });
    EXPECT_TRUE(f_get(flag::kMainStoryCleared));
    saveMainStoryAndReachCredits(scene + "_whose_tale");
    EXPECT_EQ(comd.gameClears, 1);
  }
};

INSTANTIATE_TEST_SUITE_P(, PlayEndingsAtTheLampTop, test::everySkinAndLanguage(),
                         test::skinAndLanguageName);

TEST_P(PlayEndingsAtTheLampTop, TheNormalEndingFollowsTheFinale) {
  winTheLampTop(false);
  bool asked = false;
  readIntoTheMovie("lamp_top_normal", asked);
  EXPECT_TRUE(asked) << "Corvin asks, and is told not this time";
  EXPECT_EQ(UI_MOVIE::clsMovieTask::s_singleton->movieNo, kNormalMovie);
  EXPECT_EQ(findActiveUnit(cls::kWren)->titleType, kChampionTitle) << "Wren is named champion";
  EXPECT_TRUE(f_get(flag::chapterFinished(13)));
  saveTheNewCycle("lamp_top_normal");
  EXPECT_TRUE(f_get(flag::kSecondScenarioOffered));
  EXPECT_FALSE(f_get(flag::kStoryMastered)) << "only the true ending masters the story";
}

TEST_P(PlayEndingsAtTheLampTop, TheTrueEndingFollowsTheFinaleWhenEveryLampWasLetGo) {
  winTheLampTop(true);
  bool asked = false;
  readIntoTheMovie("lamp_top_true", asked);
  EXPECT_FALSE(asked) << "the true ending comes before Corvin's question";
  ASSERT_FALSE(f_get(flag::kIsoldeDefeated)) << "Isolde fell on the lamp top";
  EXPECT_EQ(UI_MOVIE::clsMovieTask::s_singleton->movieNo, kTrueMovie);
  EXPECT_EQ(findActiveUnit(cls::kWren)->titleType, kLegendTitle) << "Wren is named a legend";
  EXPECT_EQ(findActiveUnit(cls::kTobin)->titleType, kRisingStarTitle);
  EXPECT_TRUE(f_get(flag::kTrueEnding));
  saveTheNewCycle("lamp_top_true");
  EXPECT_FALSE(f_get(flag::kSecondScenarioOffered));
  EXPECT_TRUE(f_get(flag::kStoryMastered)) << "the story stays mastered in the new cycle";
}

}  // namespace

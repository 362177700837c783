// The starter campaign from New Game to the next cycle, by input alone. The player of the whole
// campaign uses plain attacks only and fights each stage once, so this also holds the campaign's
// balance in place.
#include "game/rules/campaign/campaign.h"

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "game/assembly/assembly.h"
#include "game/assembly/bill_kinds.h"
#include "game/assembly/creation/creation.h"
#include "game/battle/scene/battle_mode.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/campaign/roster.h"
#include "game/script/script.h"
#include "game/town/camp/options.h"
#include "game/town/title.h"
#include "platform/file/file_manager.h"
#include "records/ids/classes.h"
#include "records/ids/flags.h"
#include "records/ids/mouse_areas.h"
#include "records/ids/stages.h"
#include "shell/achievements.h"
#include "shell/draw/fade.h"
#include "shell/draw/windows.h"
#include "shell/game_config.h"
#include "shell/game_mode.h"
#include "shell/text/draw_text.h"
#include "support/data/story_stages.h"
#include "support/play/assembly_steps.h"
#include "support/play/chapter_records.h"
#include "support/play/errands.h"
#include "support/play/play_steps.h"
#include "support/play/test_player.h"
#include "ui/screens/name_entry.h"

namespace {

using namespace test::stages;

/// The story's chapters in order, each with the stages that it plays, by id from the first to the
/// last. A new chapter needs a line here and its number in `campaign_chapters` of
/// tests/CMakeLists.txt.
struct Chapter {
  int firstStage;
  int lastStage;
  /// How many of the party may be knocked out when the finale is won, where the curve holds that.
  int mostFallenInFinale = std::numeric_limits<int>::max();
};
constexpr Chapter kChapters[] = {
    {kLanternLane, kSnuffersFord, 1},     // the lanterns
    {kPrismMoor, kHollowThrone},          // the throne
    {kAshfallStair, kTollkeepersBridge},  // the first afternoon
    {kReedwalk, kTheMireCourt},           // the fen
    // The created pupil, still at level 1, and Clover, at 3, fall to the first volley there.
    {kMillrace, kTheGrindstone, 2},         // the mill
    {kIceboundOrchard, kTheWinterDoor, 2},  // the winter
    // Pip, who trails the party by a few levels, falls beside them on the belvedere.
    {kCarriageDrive, kTheBelvedere, 3},       // the ball
    {kCloisterGate, kChancellorsLilyPad, 1},  // the academy
    {kBelfryLane, kTheGreatBell},             // the bells
    {kDuneRoad, kTheEmptyHeadland},           // the headland
    {kToadstoolDowns, kTheRegentsRest},       // the crown
    {kTideline, kLighthousesHands},           // the shore
    {kTheSeaRoad, kTheLampTop},               // the lighthouse
};
constexpr int kChapterCount = static_cast<int>(std::size(kChapters));
constexpr int kClover = 3020;
/// The third chapter's finale, and the answer to its lamp question that a lamp is for seeing by.
constexpr int kTollBridgeWon = 344;
constexpr int kLampForSeeingBy = 398;
constexpr unsigned kTollkeeperDefeated = 1U << 4;
constexpr int kTrainingRounds = 2;

/// Everyone who is in the party and has fallen.
std::vector<std::string> knockedOut() {
  std::vector<std::string> names;
  for (const STATUS& unit : activeUnits()) {
    if (unit.hp <= 0) names.emplace_back(unit.name);
  }
  return names;
}

class PlayCampaign : public test::Play {
 protected:
  void chooseQuickOptions() {
    test::chooseTitleRow(*this, title_row::kOptions);
    for (const int row : {option_row::kPlayerActions, option_row::kEnemyActions,
                          option_row::kEffectSpeed, option_row::kMoveSpeed}) {
      pressUntil(pad::kDown, "the option", [row] { return opty == row; });
      press(pad::kLeft);
    }
    press(pad::kDown);
    press(pad::kRight, 2);
    press(pad::kCancel);
  }

  /// Returns when the scene after the victory has begun.
  void win(int stageId) {
    const std::string name = std::to_string(stageId);
    SCOPED_TRACE("stage " + name);
    // Against the Colossus the party's best go out first: those who came last, at levels far
    // beyond the rest, stand at the end of the base list.
    player.sendsStrongestFirst = stageId == kTheLampTop;
    test::enterStage(*this, stageId);
    player.awaitControl();
    screenshot(name);
    report(stageId, "begins");
    if (!player.fight()) giveUp("stage " + name + " is lost");
    report(stageId, "is won");
    player.collectSpoils();
    if (battleMode.Amode == amode::kSkipSceneQuestion) press(pad::kConfirm);
  }

  /// The figures to look at when a change to the tables tips the balance.
  void report(int stageId, const char* event) const {
    std::printf("%d %s: turn %d, %5lld coin;", stageId, event, comd.turn,
                static_cast<long long>(comd.money));
    for (const STATUS& unit : activeUnits()) {
      std::printf("  L%d %d/%d", unit.level, unit.hp, unit.stats[kStatHp]);
    }
    std::printf("\n");
  }

  void prepareAndWin(int stageId) {
    test::readyParty(*this);
    win(stageId);
  }

  /// Reads on to the save screen, and says yes to it.
  void acceptSaveOffer() {
    pressUntil(pad::kConfirm, "the save screen", [] { return Mmode == game_mode::kSaveScreen; });
    wait(40);
    screenshot("save_offer");
    press(pad::kConfirm);
  }

  /// Continues from the newest save, as continueGame does, and photographs the list of saves.
  void continueWithALook() {
    test::chooseTitleRow(*this, title_row::kContinue);
    waitUntil("the list of saves", [] {
      const NSavedata::CSavedataMenu& menu = NSavedata::saveMenu();
      return menu.data && menu.subState == NSavedata::CSavedataMenu::kList;
    });
    wait(40);
    screenshot("continue");
    test::confirmSaveRow(*this, 0);
    waitUntil("the title hands over", [] { return Mmode != game_mode::kTitle; });
  }

  void watchCreditsAndContinue() {
    waitForMode(game_mode::kCredits);
    wait(300);
    screenshot("credits");
    pressUntil(pad::kMenu, "the credits end", [] { return Mmode != game_mode::kCredits; });
    waitUntil("the title menu", [] { return titleMenuRow() >= 0 && isfadeEnd(); });
    test::continueGame(*this);
    test::reachTown(*this);
  }

  void expectCleanLog() const {
    std::istringstream lines(log());
    for (std::string line; std::getline(lines, line);) {
      for (const char* complaint :
           {"missing", "damaged", "Not found", "has no", "Cannot", "cut off", "cut short",
            "is not played", "could not", "did not start", "is left out", "dropped", "too large",
            "Failed", "Failure", "SEEK MISS", "out of "}) {
        EXPECT_THAT(line, Not(testing::HasSubstr(complaint)));
      }
    }
  }

  /// Starts the program, and puts on the scenario's skin where it has one.
  void reachTitle() {
    test::reachTitleMenu(*this);
    if (skin) gameConfig().setNewUI(*skin);
  }

  /// Plays the chapter, from New Game or from the save with which the one before it ended, up to
  /// the save that the story offers at its end. The last one goes on through the ending and the
  /// credits to the next cycle's first victory.
  void playChapter(std::string_view chain, int number) {
    SCOPED_TRACE("chapter " + std::to_string(number));
    test::forgetChapterRecord(chain, number);
    const Chapter& chapter = kChapters[number - 1];
    if (number == 1) {
      reachTitle();
      chooseQuickOptions();
      test::chooseTitleRow(*this, title_row::kNewGame);
      win(chapter.firstStage);
    } else {
      test::takeChapterRecord(*this, chain, number - 1);
      reachTitle();
      continueWithALook();
      test::reachTown(*this);
      EXPECT_TRUE(f_get(flag::chapterFinished(number - 1)));
      prepareAndWin(chapter.firstStage);
      test::saveInCamp(*this);
    }
    for (int id = chapter.firstStage + 1; id <= chapter.lastStage; ++id) {
      if (number == 3 && id == chapter.lastStage) trainFor(id);
      if (id == kTheOrangery) winTheBrawl();
      prepareAndWin(id);
    }
    EXPECT_LE(static_cast<int>(knockedOut().size()), chapter.mostFallenInFinale)
        << "knocked out in the finale: " << testing::PrintToString(knockedOut());
    if (number == 3) readTheBridgesEnd();
    if (number < kChapterCount) {
      acceptSaveOffer();
      test::confirmSaveRow(*this, 0);
      test::reachTown(*this);
      EXPECT_TRUE(f_get(flag::chapterFinished(number)));
    } else {
      playTheEndingIntoTheNextCycle();
    }
    reportChapterEnd(number);
    expectCleanLog();
  }

  /// The mirrors lead into Larkspur Hall's ballroom, which has no shops and no nurse: the party
  /// comes to blows as the mirrors left it, and goes home after.
  void winTheBrawl() {
    SCOPED_TRACE("the brawl");
    test::reachTown(*this);
    if (comd.currentStage.id != stage::kTownBrawl) giveUp("the mirrors lead elsewhere");
    test::startBrawl(*this);
    player.awaitControl();
    screenshot("brawl");
    report(stage::kTownBrawl, "begins");
    if (!player.fight()) giveUp("the brawl is lost");
    report(stage::kTownBrawl, "is won");
    player.collectSpoils();
    if (battleMode.Amode == amode::kSkipSceneQuestion) press(pad::kConfirm);
    test::reachTown(*this);
  }

  /// Wins the stage before the finale again, as the carter advises after a defeat: the
  /// Tollkeeper is stronger than a party that has fought each stage once.
  void trainFor(int finale) {
    SCOPED_TRACE("training for " + std::to_string(finale));
    for (int round = 0; round < kTrainingRounds; ++round) {
      test::readyParty(*this);
      test::enterStage(*this, finale - 1);
      if (!player.fight()) giveUp("stage " + std::to_string(finale - 1) + " is lost again");
      player.collectSpoils();
      report(finale - 1, "is won again");
      // A victory without a scene leads back to the gate's list.
      pressUntil(pad::kCancel, "the town", [] { return Mmode == game_mode::kTown; });
    }
  }

  /// Through the closing scene at the Tollkeeper's bridge, which cannot be skipped, answering
  /// Aldwin's question with its first option.
  void readTheBridgesEnd() {
    wait(60);
    screenshot("closing_scene");
    pressUntil(pad::kConfirm, "the bridge's closing scene", [] { return f_get(kTollBridgeWon); });
    EXPECT_TRUE(f_get(flag::chapterFinished(3)));
    EXPECT_TRUE(f_get(flag::kLastingStoryMark)) << "Aldwin's wick-trimmer";
    EXPECT_TRUE(f_get(kLampForSeeingBy));
    EXPECT_FALSE(f_get(flag::kFixedChestLevel)) << "only the Jarhouse's first fight";
    EXPECT_NE(comd.extraEnemyKills & kTollkeeperDefeated, 0U);
    EXPECT_NE(findActiveUnit(cls::kVesper), nullptr);
    EXPECT_NE(findActiveUnit(kClover), nullptr);
  }

  /// Shuts the program down and, when all went well, keeps what the chapter left for the next.
  void keepChapterRecord(std::string_view chain, int number) {
    quit();
    if (!HasFailure()) test::leaveChapterRecord(*this, chain, number);
  }

  /// After the last stage: the ending, its save, the credits and the next cycle's first victory.
  void playTheEndingIntoTheNextCycle() {
    const int heroLevel = findActiveUnit(cls::kWren)->level;
    // Some endings play a movie before the save, and some do not.
    pressUntil(pad::kConfirm, "the ending",
               [] { return Mmode == game_mode::kMovie || Mmode == game_mode::kSaveScreen; });
    if (Mmode == game_mode::kMovie) {
      wait(120);
      screenshot("movie");
    }
    acceptSaveOffer();
    wait(10);
    screenshot("scenario");
    press(pad::kDown);
    press(pad::kConfirm);
    test::confirmSaveRow(*this, 0);
    watchCreditsAndContinue();

    screenshot("new_cycle");
    EXPECT_EQ(comd.gameClears, 1);
    EXPECT_EQ(comd.scenario, 0);
    EXPECT_FALSE(f_get(flag::chapterFinished(1)));
    EXPECT_TRUE(f_get(flag::kLastingStoryMark)) << "it outlasts the cycle";
    EXPECT_EQ(findActiveUnit(cls::kWren)->level, heroLevel);
    win(kLanternLane);
    test::reachTown(*this);
  }

  /// Where a chapter leaves the party, for those who write the next one.
  void reportChapterEnd(int number) const {
    std::printf("chapter %d ends: %5lld coin, played %d:%02d:%02d; levels", number,
                static_cast<long long>(comd.money), comd.playHours, comd.playMinutes,
                comd.playSeconds);
    for (const STATUS& unit : activeUnits()) std::printf(" %s %d", unit.name, unit.level);
    std::printf("; achievements:");
    for (const STEAM::Achievement_t& achievement : STEAM::g_rgAchievements) {
      if (achievement.achieved) std::printf(" %s", achievement.apiName);
    }
    std::printf("\n");
  }

  std::optional<bool> skin;
  test::TestPlayer player{*this};
};

/// Chapter by chapter: ctest plays each from the end of the one before it (tests/CMakeLists.txt).
class PlayChapter : public PlayCampaign, public testing::WithParamInterface<int> {};

INSTANTIATE_TEST_SUITE_P(, PlayChapter, testing::Range(1, kChapterCount + 1),
                         testing::PrintToStringParamName());

TEST_P(PlayChapter, Plays) {
  playChapter(test::kEnglishChapters, GetParam());
  keepChapterRecord(test::kEnglishChapters, GetParam());
}

// A newcomer heals whoever is badly hurt and casts what the stages teach, and wins each of the
// first two stages at the first try with nobody knocked out. The scholar who joins after the
// second is a match for the party, not its champion.
TEST_F(PlayCampaign, ANewcomerWinsTheFirstStagesWithNobodyKnockedOut) {
  reachTitle();
  chooseQuickOptions();
  test::chooseTitleRow(*this, title_row::kNewGame);
  player.usesSpells = true;
  win(kLanternLane);
  EXPECT_THAT(knockedOut(), testing::IsEmpty()) << "stage " << kLanternLane;
  prepareAndWin(kToadstoolSteps);
  EXPECT_THAT(knockedOut(), testing::IsEmpty()) << "stage " << kToadstoolSteps;
  test::reachTown(*this);
  const STATUS* guest = findActiveUnit(cls::kBramble);
  ASSERT_NE(guest, nullptr);
  int bestLevel = 0, bestAttack = 0;
  for (const STATUS& unit : activeUnits()) {
    if (&unit == guest) continue;
    bestLevel = std::max<int>(bestLevel, unit.level);
    bestAttack = std::max(bestAttack, unit.stats[kStatAtk]);
  }
  EXPECT_LE(guest->level, bestLevel);
  std::printf("the guest: L%d, ATK %d; the party's best: L%d, ATK %d\n", guest->level,
              guest->stats[kStatAtk], bestLevel, bestAttack);
  EXPECT_LE(2 * guest->stats[kStatAtk], 3 * bestAttack) << "his ATK against the party's best";
}

/// The same campaign for a Japanese player, in one skin, where no line may run past its window.
class PlayJapaneseChapter : public PlayCampaign,
                            public testing::WithParamInterface<std::tuple<bool, int>> {
 protected:
  PlayJapaneseChapter() {
    test::speakJapanese(*this);
    skin = std::get<0>(GetParam());
  }

  /// A chain of records for each skin.
  std::string chain() const { return *skin ? "japanese_new" : "japanese_classic"; }

  /// Has the clerk's pupil named with the first kanji of a group, through the index table.
  void createPupilWithAKanjiName() {
    using namespace assembly_mode;
    test::visitClerk(*this);
    screenshot("sponsors");
    test::chooseSponsor(*this, 0);
    test::chooseBill(*this, bill::kCreate);
    wait(20);
    screenshot("classes");
    press(pad::kConfirm);
    ASSERT_EQ(assemblyState.visit.CMmode, kGradeChoice);
    wait(20);
    screenshot("grades");
    press(pad::kConfirm);
    ASSERT_EQ(assemblyState.visit.CMmode, kNameEntry);
    wait(20);
    clsNameEdit& editor = *clsNameEdit::s_singleton;
    press(pad::kSquare, 3);
    ASSERT_EQ(editor.table, clsNameEdit::kIndexTable) << "the groups are offered";
    press(pad::kConfirm);
    ASSERT_GE(editor.group, 0);
    const auto onAKanji = [&editor] {
      char character[5];
      editor.getTableFont(character, editor.table, editor.col, editor.row);
      return static_cast<unsigned char>(character[0]) >= 0xE4;
    };
    pressUntil(pad::kRight, "a kanji of the group", onAKanji, 60);
    press(pad::kConfirm);
    screenshot("name_entry");
    const std::string name = editor.name;
    ASSERT_FALSE(name.empty());
    EXPECT_GE(static_cast<unsigned char>(name[0]), 0xE4) << "a kanji: " << name;
    click(mouse_area::kNameEnd);
    ASSERT_EQ(assemblyState.visit.CMmode, kBonusPoints);
    // A lower grade takes points away rather than giving them.
    const pad::Bits spend = unitInMaking.CMbns < 0 ? pad::kLeft : pad::kRight;
    pressUntil(
        spend, "the points are spent", [] { return unitInMaking.CMbns == 0; }, 600);
    wait(20);
    screenshot("bonus");
    click(mouse_area::kBonusConfirm);
    ASSERT_EQ(assemblyState.visit.CMmode, kConfirmation);
    wait(20);
    screenshot("confirmation");
    click(mouse_area::kCreationConfirm);
    waitUntil("the sponsor list is back",
              [] { return assemblyState.visit.CMmode == kSponsorList; });
    EXPECT_STREQ(comd.roster[comd.activeCount - 1].name, name.c_str());
  }
};

INSTANTIATE_TEST_SUITE_P(, PlayJapaneseChapter,
                         testing::Combine(testing::Bool(), testing::Range(1, kChapterCount + 1)),
                         [](const auto& param) {
                           return std::string(std::get<0>(param.param) ? "new" : "classic") + '_' +
                                  std::to_string(std::get<1>(param.param));
                         });

TEST_P(PlayJapaneseChapter, Plays) {
  const int number = std::get<1>(GetParam());
  playChapter(chain(), number);
  if (number == 1) {
    EXPECT_FALSE(f_get(flag::kExtraNameCharacters)) << "the bill that offers them is left open";
  }
  if (number == kChapterCount) {
    EXPECT_THAT(g_pFileMgr->readPathOf("mov02.ogm"), testing::EndsWith("ja/mov02.ogm"))
        << "the movies' captions are in Japanese";
    EXPECT_TRUE(f_get(flag::kExtraNameCharacters)) << "the end of the story offers them";
    prepareAndWin(kToadstoolSteps);
    createPupilWithAKanjiName();
  }
  keepChapterRecord(chain(), number);
}

class PlayJapaneseTextFit : public test::Play {};

TEST_F(PlayJapaneseTextFit, FailsOnALineWiderThanItsWindowOnceItStaysSo) {
  test::speakJapanese(*this);
  test::reachTitleMenu(*this);
  int opening = 60;
  test::runInPlaceOfScene([&opening] {
    draw_window(100, 40, kWindowDepth, 120, 40, kMenuLevel);
    draw_mj(108, 52, kTextDepth, MjCol, "ながすぎるせつめいのぶんしょう", kMenuLevel);
    draw_window(100, 120, kWindowDepth, opening, 40, kMenuLevel);
    opening += 10;
    draw_mj(108, 132, kTextDepth, MjCol, "ひらいていくまど", kMenuLevel);
    draw_window(260, 40, kWindowDepth, 150, 40, kMenuLevel);
    draw_mj(268, 52, kTextDepth, MjCol, "おさまるぶん", kMenuLevel);
    // A question in front of a line does not hold it.
    draw_window(260, 120, kWindowDepth, 200, 40, kMenuLevel);
    draw_mj(268, 132, kTextDepth, MjCol, "うしろにかくれるぎょう", kMenuLevel);
    draw_window(262, 124, kTextDepth + 10, 40, 30, kMenuLevel);
  });
  testing::TestPartResultArray failures;
  {
    const testing::ScopedFakeTestPartResultReporter intercept(
        testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
    wait(4);
  }
  ASSERT_EQ(failures.size(), 1);
  EXPECT_THAT(failures.GetTestPartResult(0).message(),
              testing::HasSubstr("ながすぎるせつめいのぶんしょう"));
}

}  // namespace

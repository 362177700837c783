// The hard world below the gate and the Tyrant's keep, read page by page in each skin and language
// from saves made late in the story. The whole pirate map shows Osric a door under his gate; the
// stair behind it is fought down to a red door, and Emberwick below is the valley's mirror, red and
// to its own music, where the valley's stages are fought again far harder for far better prizes,
// until Osric's stair leads back up. The Senate's defiance lists the Tyrant's keep, and beating him
// there records his defeat; beyond the limit that the Senate can lift, a defeat of its own.
#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "game/assembly/assembly.h"
#include "game/assembly/bill_kinds.h"
#include "game/assembly/senate/bill_conditions.h"
#include "game/assembly/senate/favour.h"
#include "game/assembly/session/chamber.h"
#include "game/assembly/session/setup.h"
#include "game/battle/scene/battle_mode.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/campaign/progress.h"
#include "game/rules/campaign/roster.h"
#include "game/rules/item/bag.h"
#include "game/rules/unit/joining.h"
#include "game/script/script.h"
#include "game/town/town.h"
#include "game/units/map_unit.h"
#include "game/units/scene_objects.h"
#include "game/units/stage_bonus.h"
#include "records/ids/classes.h"
#include "records/ids/defeat_marks.h"
#include "records/ids/events.h"
#include "records/ids/flags.h"
#include "records/ids/items.h"
#include "records/ids/sounds.h"
#include "records/ids/stages.h"
#include "shell/achievements.h"
#include "shell/draw/colors.h"
#include "shell/game_mode.h"
#include "shell/text/program_text.h"
#include "support/play/assembly_steps.h"
#include "support/play/board.h"
#include "support/play/chapter_reading.h"
#include "support/play/errands.h"
#include "support/play/lines_shown.h"
#include "support/play/play_steps.h"
#include "support/play/test_player.h"
#include "texts/script_events.h"

namespace {

constexpr int kGateBelow = 1801;
constexpr int kTyrantsKeep = 1901;
/// The slot in which a stage's closing scene stands whoever it talks with.
constexpr int kGuestSlot = 62;
constexpr int kLampTopOpen = 3059;
constexpr int kGateBelowSeen = 1451;
constexpr int kGateBelowWon = 1452;
constexpr int kTyrantsKeepWon = 1454;
// Linnet sang again, and Vesper came back at the lamp top: both are in reach from then on.
constexpr int kLinnetSang = 1306;
constexpr int kVesperBackAtTheLampTop = 1307;
constexpr int kUnderstairWarden = 4020;
/// The warden's level on the stair's map.
constexpr int kWardenLevel = 122;
constexpr unsigned kTyrantDefeated = 1U << 20;
constexpr unsigned kTyrantBeyondTheLimit = 1U << 21;
// Osric's answers, counted from the top: the road, then the door below or the stair up.
constexpr int kTheRoad = 0;
constexpr int kTheWayDownOrUp = 1;
/// The level at which the plain scripted player beats the stair's wardens of 116 to 122.
constexpr int kStairPartyLevel = 230;
/// The level at which it beats the Tyrant, a boss of 150 there, and his turnkeys of 144 to 146.
constexpr int kKeepPartyLevel = 800;

/// After the story's end, with the whole party together.
void lateInTheStory(int partyLevel) {
  test::openChapter(13, kLampTopOpen);
  f_on(flag::chapterFinished(13));
  f_on(kLinnetSang);
  f_on(kVesperBackAtTheLampTop);
  f_on(flag::kPipJoined);
  f_on(flag::kTobinJoined);
  for (const int member : {cls::kBramble, cls::kVesper, cls::kPip, cls::kTobin, cls::kMaud,
                           cls::kCorvin, cls::kGarrick, cls::kElowen, cls::kLinnet}) {
    come_charNo(member);
  }
  comd.money = 200'000;
  test::raiseParty(partyLevel);
}

/// The stair fought once, and its door gone through.
void wonTheStair() {
  test::holdTheWholeMap();
  f_on(flag::kWholeMapTalkSeen);
  f_on(kGateBelowSeen);
  f_on(kGateBelowWon);
  DUNGEON* const stair = std::ranges::find(comd.stages, kGateBelow, &DUNGEON::id);
  if (stair != std::end(comd.stages)) stair->clears = 1;
}

/// The money among the bonus gauge's prizes.
std::vector<int> moneyPrizes() {
  std::vector<int> amounts;
  for (int place = 0; place < kBonusPrizes; ++place) {
    if (bonus[place].kind == kBonusMoney) amounts.push_back(bonus[place].value);
  }
  return amounts;
}

bool achieved(std::string_view apiName) {
  const auto row = std::ranges::find_if(STEAM::g_rgAchievements, [=](const auto& achievement) {
    return std::string_view(achievement.apiName) == apiName;
  });
  return row != std::end(STEAM::g_rgAchievements) && row->achieved;
}

class PlayHardWorld : public test::ChapterReading,
                      public testing::WithParamInterface<std::tuple<bool, bool>> {
 protected:
  PlayHardWorld() : ChapterReading(japanese()) {}

  static bool newSkin() { return std::get<0>(GetParam()); }
  static bool japanese() { return std::get<1>(GetParam()); }

  /// Healed and outfitted in town, then Osric's answer, and on until the battle takes commands.
  void askOsricIntoBattle(int answer, const std::string& scene) {
    test::reachTown(*this);
    test::healParty(*this);
    test::outfitParty(*this);
    test::healParty(*this);
    test::askGatekeeper(
        *this, answer, [] { return Mmode == game_mode::kBattle; }, pages(scene));
    ASSERT_TRUE(player.awaitControl());
  }

  /// Osric's answer, and on until the leader walks the town again.
  void askOsricHome(int answer, const std::string& scene) {
    test::askGatekeeper(
        *this, answer, [] { return Mmode == game_mode::kTown && !script.talkOpen; }, pages(scene));
    test::reachTown(*this, pages(scene + "_home"));
  }

  static void expectAbove() {
    EXPECT_FALSE(f_get(flag::kHardWorld));
    EXPECT_FALSE(f_get(flag::kHardWorldTown));
    EXPECT_FALSE(f_get(flag::kVesperInHardWorld));
    EXPECT_FALSE(f_get(flag::kLinnetInHardWorld));
    EXPECT_TRUE(f_get(flag::kMainTown));
    EXPECT_EQ(comd.enemyStep, 0);
    EXPECT_NE(homeTownSkyColour(), COL_R);
    EXPECT_EQ(comd.currentStage.id, stage::kTownFirst) << "the party is back in Emberwick above";
  }

  /// Talks to the first resident of the class and reads what they say, photographed as `scene`.
  /// Returns the talk that was chosen, which tells the mirror's lines from those above.
  int hear(int classId, const std::string& scene) {
    test::talkTo(*this, classId);
    const int chosen =
        script.talktst(script.talk.id, script.talk.key2, script.talk.key3, nullptr, 1);
    test::reachTown(*this, pages(scene));
    return chosen;
  }

  static void expectBelow() {
    EXPECT_TRUE(f_get(flag::kHardWorld));
    EXPECT_TRUE(f_get(flag::kHardWorldTown));
    EXPECT_TRUE(f_get(flag::kVesperInHardWorld)) << "Vesper follows the party down";
    EXPECT_TRUE(f_get(flag::kLinnetInHardWorld)) << "and so does Linnet";
    EXPECT_FALSE(f_get(flag::kMainTown));
    EXPECT_EQ(comd.enemyStep, 100);
    EXPECT_EQ(homeTownSkyColour(), COL_R);
    EXPECT_EQ(comd.currentStage.id, stage::kTownBelow) << "the mirror's Emberwick has its own map";
    EXPECT_EQ(comd.musicNo, bgm::kHardWorldDefault) << "the town plays the hard world's music";
    EXPECT_EQ(comd.itemWorldMusic[1], bgm::kHardWorldDefault);
  }
};

INSTANTIATE_TEST_SUITE_P(, PlayHardWorld, testing::Combine(testing::Bool(), testing::Bool()),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param) ? "new" : "classic") +
                                  (std::get<1>(info.param) ? "_japanese" : "_english");
                         });

// The map made whole on the way home is read out in the square; Osric's door leads down the stair,
// whose wardens are beaten, into the red town. Osric's stair leads back up, his door straight down
// again, and there the stair is listed at the gate with its foes and prizes raised.
TEST_P(PlayHardWorld, GoesDownTheStairIntoTheRedTownAndBackUp) {
  continueFromSave(newSkin(), [] {
    lateInTheStory(kStairPartyLevel);
    test::holdTheWholeMap();
  });
  EXPECT_TRUE(f_get(flag::kWholeMap));
  EXPECT_FALSE(achieved("ACH_SYURA_OPEN"));
  // As the town reads it out on the first arrival that no other talk holds up.
  script.talkjobset(talk::kWholeMapFound, 0, 0, nullptr);
  readUntil("whole_map", [] { return !script.talkOpen && script.runningEvents == 0; });
  EXPECT_TRUE(f_get(flag::kWholeMapTalkSeen));

  askOsricIntoBattle(kTheWayDownOrUp, "1801_opening");
  EXPECT_EQ(comd.currentStage.id, kGateBelow);
  photograph("1801_field");
  const std::vector<int> plainPrizes = moneyPrizes();
  EXPECT_THAT(plainPrizes, testing::Each(testing::AllOf(testing::Ge(60'000), testing::Le(80'000))))
      << "rank 30's prizes";
  const int warden = test::unitOfClass(kUnderstairWarden);
  ASSERT_NE(warden, kNoUnit);
  EXPECT_EQ(Bchr[warden].status->level, kWardenLevel);

  winAndRead(kGateBelow, [] { return f_get(flag::kHardWorldTown) && Mmode == game_mode::kTown; });
  test::reachTown(*this, pages("welcome_below"));
  EXPECT_TRUE(f_get(kGateBelowWon));
  expectBelow();
  EXPECT_TRUE(achieved("ACH_SYURA_OPEN"));
  wait(30);
  photograph("hard_world_town");
  const int watchmanBelow = hear(cls::kNightWatchman, "watchman_below");
  EXPECT_EQ(sceneObjects.Bcp.facing, 180) << "Wren looks back the way she came down";
  const int stargazerBelow = hear(cls::kStargazer, "stargazer_below");
  EXPECT_EQ(Bchr[test::unitOfClass(cls::kStargazer)].eventNo, -1)
      << "the stargazer has no more time for questions tonight";

  askOsricHome(kTheWayDownOrUp, "stair_up");
  expectAbove();
  photograph("home_again");
  // The neighbours below see things the other way round.
  EXPECT_NE(hear(cls::kNightWatchman, "watchman_above"), watchmanBelow);
  EXPECT_NE(hear(cls::kStargazer, "stargazer_above"), stargazerBelow);

  askOsricHome(kTheWayDownOrUp, "door_below");
  expectBelow();

  // Below, the stair is listed at the gate: its warden of 122 stands at 122 x 21 + 200, and each
  // money prize is of rank 30 + 20, which lies beyond the table's last, 500,000.
  test::enterStage(*this, kGateBelow);
  ASSERT_TRUE(player.awaitControl());
  photograph("1801_below_field");
  const int hardWarden = test::unitOfClass(kUnderstairWarden);
  ASSERT_NE(hardWarden, kNoUnit);
  EXPECT_EQ(Bchr[hardWarden].status->level, 2762);
  EXPECT_THAT(moneyPrizes(), testing::Each(500'000));
}

// Below, Fergus the idler's work is a brawl that the whole red town joins: whoever falls in it is
// talked of in town until Juniper has been round them all.
TEST_P(PlayHardWorld, TheRedTownsFallenAreTalkedOfUntilTheNurseHasBeenRound) {
  constexpr int kFergusFell = 1590;
  continueFromSave(newSkin(), [] {
    lateInTheStory(kStairPartyLevel);
    wonTheStair();
  });
  askOsricHome(kTheWayDownOrUp, "door_below");
  expectBelow();
  const int beforeTheBrawl = hear(cls::kNightWatchman, "watchman_before_brawl");

  test::talkTo(*this, cls::kIdler);
  readUntil("idler_below", [] { return Mmode == game_mode::kBattle; });
  ASSERT_TRUE(player.awaitControl());
  photograph("brawl_below");
  ASSERT_TRUE(player.fight()) << "the brawl is lost";
  player.collectSpoils();
  readUntil("brawl_below_end", [] { return Mmode == game_mode::kTown && !script.talkOpen; });
  test::reachTown(*this);
  expectBelow();
  ASSERT_TRUE(f_get(kFergusFell)) << "Fergus fell in his brawl";
  EXPECT_EQ(test::unitOfClass(cls::kIdler), kNoUnit) << "and lies low";
  const int afterTheBrawl = hear(cls::kNightWatchman, "watchman_after_brawl");
  EXPECT_NE(afterTheBrawl, beforeTheBrawl) << "Hob talks of whoever fell";

  test::talkTo(*this, cls::kNurse);
  readUntil("nurse_below", [] { return Mmode == game_mode::kHospital; });
  for (const story::DefeatMark& mark : story::kDefeatMarks) {
    EXPECT_FALSE(f_get(mark.flag)) << "class " << mark.classId << " is up again";
  }
  pressUntil(pad::kCancel, "the hospital closes", [] { return Mmode != game_mode::kHospital; });
  test::reachTown(*this);
  EXPECT_EQ(hear(cls::kNightWatchman, "watchman_all_up"), beforeTheBrawl)
      << "and has nobody down to talk of once Juniper has been round";
  askOsricHome(kTheWayDownOrUp, "stair_up");
  askOsricHome(kTheWayDownOrUp, "door_below");
  EXPECT_NE(test::unitOfClass(cls::kIdler), kNoUnit) << "Fergus is back at work";
}

// The Senate has defied the Tyrant: his keep is listed at the gate, and the Tyrant is beaten on his
// dais, which the game records as his defeat.
TEST_P(PlayHardWorld, DefiesTheTyrantInHisKeep) {
  continueFromSave(newSkin(), [] {
    lateInTheStory(kKeepPartyLevel);
    f_on(flag::kTyrantStoryOpen);
    // Wren has a seat, from which she may bring the Senate's own business.
    f_on(flag::kSenatorSeat);
  });
  begin(kTyrantsKeep);
  const int tyrant = test::unitOfClass(cls::kTyrant);
  ASSERT_NE(tyrant, kNoUnit) << "the Tyrant sits at the head of his table";

  // His doors are locked: giving up opens a talk, and the field comes back.
  constexpr int kGiveUpRow = 6;
  EXPECT_TRUE(f_get(flag::kGiveUpForbidden));
  press(pad::kMenu);
  press(pad::kDown, kGiveUpRow);
  press(pad::kConfirm);
  EXPECT_NE(battleMode.Amode, amode::kResetQuestion);
  waitUntil("the doors are locked", [] { return script.talkOpen; });
  wait(40);
  photograph("1901_no_way_out");
  pressUntil(pad::kConfirm, "the talk closes", [] { return !script.talkOpen; });
  pressUntil(pad::kCancel, "the field", [] { return battleMode.Amode == amode::kField; });
  ASSERT_TRUE(player.awaitControl());

  player.moveCursorTo(test::cellOf(Bchr[tyrant]));
  wait(30);
  photograph("1901_boss");
  // He stands up to talk in the guest's slot.
  const test::LinesShown texts;
  winAndRead(
      kTyrantsKeep, [] { return Mmode == game_mode::kTown; }, keepingInView(kGuestSlot));
  EXPECT_TRUE(f_get(kTyrantsKeepWon));
  EXPECT_TRUE(f_get(flag::kTyrantDefeated));
  EXPECT_FALSE(f_get(flag::kGiveUpForbidden)) << "the next battle can be given up again";
  EXPECT_TRUE(f_get(flag::kPrizeSwordGiven));
  EXPECT_TRUE(GetItem(kListBag, item::kPrizeWeapon) >= 0 ||
              GetItem(kListWarehouse, item::kPrizeWeapon) >= 0)
      << "he leaves his spear on the table";
  EXPECT_TRUE(isPetitionListed(petition::kLast)) << "the Senate thanks itself";
  EXPECT_TRUE(texts.shown(GetInProgramText(text::kTownHasNews)))
      << "and word gets round that Emberwick has something new";
  EXPECT_NE(comd.extraEnemyKills & kTyrantDefeated, 0U);
  EXPECT_EQ(comd.extraEnemyKills & kTyrantBeyondTheLimit, 0U);

  // Wren brings the vote of thanks, which the Senate always carries, and it watches a film of its
  // own long sitting; the hall's picture comes up once the reel has run, and the party goes out
  // through it to the town. The Senate thanks itself again at the next sitting, and sees the film
  // again.
  for (const int showing : {1, 2}) {
    const std::string name = "thanks_" + std::to_string(showing);
    test::healParty(*this);
    test::visitClerk(*this);
    test::chooseSponsor(*this, 0);
    test::choosePetition(*this, petition::kLast);
    readUntil(name + "_opening", [] {
      return test::inSession(session_mode::kWalk) && !script.talkOpen && script.runningEvents == 0;
    });
    wait(60);
    EXPECT_TRUE(test::callTheVote(*this, [&] { photograph(name + "_result"); }));
    readUntil(name + "_passed", [] { return Mmode == game_mode::kMovie; });
    EXPECT_TRUE(
        f_get(showing == 1 ? flag::kAssemblyAfterMovieFirst : flag::kAssemblyAfterMovieLast));
    for (int shot = 1; shot <= 3; ++shot) {
      wait(200);
      photograph(name + "_reel_" + std::to_string(shot));
    }
    waitUntil("the hall after the film", [] { return Mmode == game_mode::kSpecialBackground; });
    EXPECT_FALSE(f_get(flag::kAssemblyAfterMovieFirst));
    EXPECT_FALSE(f_get(flag::kAssemblyAfterMovieLast));
    wait(40);
    photograph(name + "_hall");
    test::reachTown(*this);
    EXPECT_EQ(Mmode, game_mode::kTown);
  }
}

// The assembly's side of it, in one skin and language: the Senate lifts every limit once the stair
// has been won with the whole map held, which makes the Tyrant's defeat one beyond the limit; and
// it dares to defy him once 25 hidden stages have been cleared in the cycle.
class PlayHardWorldBills : public test::Play {
 protected:
  /// Puts the bill to the vote of a chamber that favours it, and accepts the result.
  void pass(int kind) {
    test::chooseSponsor(*this, 0);
    test::chooseBill(*this, kind);
    waitUntil(
        "the chamber",
        [] {
          return assemblyState.visit.CMmode == assembly_mode::kSession &&
                 (sessionStep.WSmode == session_mode::kOpeningTalk ||
                  sessionStep.WSmode == session_mode::kWalk);
        },
        4 * kPatience);
    pressUntil(pad::kConfirm, "the walk", [] { return sessionStep.WSmode == session_mode::kWalk; });
    wait(60);
    for (CHARACTER& unit : Bchr) unit.sessionFavour = kMaxFavour;
    press(pad::kMenu);
    press(pad::kConfirm);
    waitUntil(
        "the vote's result", [] { return sessionStep.WSmode == session_mode::kResult; },
        4 * kPatience);
    screenshot("bill" + std::to_string(kind) + "_passed");
    press(pad::kConfirm);
    waitForMode(game_mode::kTown);
    test::reachTown(*this);
  }

  test::TestPlayer player{*this};
};

TEST_F(PlayHardWorldBills, LiftingEveryLimitMakesTheTyrantsDefeatOneBeyondIt) {
  test::enterAssembly(*this, [] {
    lateInTheStory(kKeepPartyLevel);
    wonTheStair();
    f_on(flag::kTyrantStoryOpen);
    comd.roster[0].mana = 20'000;
  });
  pass(bill::kLiftLevelCap);
  EXPECT_EQ(comd.overLimit, 1);

  test::readyParty(*this);
  test::enterStage(*this, kTyrantsKeep);
  ASSERT_TRUE(player.awaitControl());
  ASSERT_TRUE(player.fight());
  EXPECT_NE(comd.extraEnemyKills & kTyrantBeyondTheLimit, 0U);
  EXPECT_EQ(comd.extraEnemyKills & kTyrantDefeated, 0U);
}

TEST_F(PlayHardWorldBills, DefyingTheTyrantListsHisKeep) {
  test::enterAssembly(*this, [] {
    lateInTheStory(kKeepPartyLevel);
    constexpr int kFirstPlace = 10000;  // rooms, chambers and towns, which are not won
    for (DUNGEON& row : comd.stages) {
      if (row.id < kFirstPlace && row.id % 100 >= 10) row.clears = 1;
    }
    comd.roster[0].mana = 20'000;
  });
  ASSERT_GE(tset_clearstages(), 25) << "the bill wants 25 cleared hidden stages";
  pass(bill::kTyrantStory);
  EXPECT_TRUE(f_get(flag::kTyrantStoryOpen));
  test::enterStage(*this, kTyrantsKeep);
  EXPECT_EQ(comd.currentStage.id, kTyrantsKeep);
}

}  // namespace

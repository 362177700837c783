// Vesper's Tuesday read page by page, in each skin and language, from the title's hidden start:
// the pass where Clover joins, the owls' hollow and the tree above it, the kennels where monsters
// first become weapons, the deserters' camp with a save made there and loaded in a later sitting,
// and the Regiment's gate, where the two of them fight alone; then Wednesday: the barracks, the
// spy at her tea who joins, the loft where her file is read, the foxfire wood and Sorrel at twenty
// paces; then Thursday: the hills, Lark on her rise, the hayloft, the wax orchard where Teasel
// joins and the Cinder Captain in the Regent's kitchens; then Friday: the heron steps, the honey
// cliffs and the bears' larder behind them, the shrine where the fallen lie, the old road where
// Lucent is let out of a jar, the eve of the duel, and the wardens with their heron weapons, whose
// end, where they hand the road over and Elowen's kept flame comes out, is the tale's. Every scene
// is photographed and, in Japanese, every line must fit its window.
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/assembly/bill_kinds.h"
#include "game/assembly/senate/bill_conditions.h"
#include "game/battle/scene/battle_mode.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/campaign/roster.h"
#include "game/rules/tables.h"
#include "game/rules/unit/joining.h"
#include "game/script/script.h"
#include "game/town/title.h"
#include "game/units/effects/popups.h"
#include "game/units/map_unit.h"
#include "game/units/objects/sprite_player.h"
#include "game/units/scene_objects.h"
#include "library/anim/play_manager_3d.h"
#include "library/anim/play_task.h"
#include "records/ids/classes.h"
#include "records/ids/events.h"
#include "records/ids/flags.h"
#include "records/ids/stages.h"
#include "shell/achievements.h"
#include "shell/draw/fade.h"
#include "shell/game_config.h"
#include "shell/game_mode.h"
#include "support/data/story_stages.h"
#include "support/play/board.h"
#include "support/play/chapter_reading.h"
#include "support/play/errands.h"
#include "support/play/play_steps.h"
#include "support/play/test_player.h"

namespace {

using namespace test::stages;
// The tale's flags, from data/scripts/17_deserter.
constexpr int kTuesdayStarted = 5001;
constexpr int kPassOpen = 3061;
constexpr int kOwlHollowOpen = 3062;
constexpr int kKennelYardOpen = 3063;
constexpr int kRegimentsGateOpen = 3064;
constexpr int kPassWon = 5021;
constexpr int kOwlHollowWon = 5042;
constexpr int kKennelYardWon = 5043;
constexpr int kRegimentsGateWon = 5044;
constexpr int kCampSlept = 5081;
// The owls' tree above the hollow, found by winning it again quickly, and its oldest owl.
constexpr int kOwlsNest = 1412;
constexpr int kOwlsNestFound = 2862;
constexpr int kOwlsNestWon = 5062;
constexpr int kNightsEye = 2155;
// The deserters of the camp: its sentry, who knows the way up, and its cook, who heals.
constexpr int kCampSentry = 3710;
constexpr int kCampCook = 3730;
constexpr int kBlackCoatPicket = 3870;
// Wednesday's, from data/scripts/18_wednesday.
constexpr int kWednesdayStarted = 5101;
constexpr int kWednesdayFinished = 5199;
constexpr int kSpyTeaOpen = 3066;
constexpr int kFoxfireWoodOpen = 3067;
constexpr int kTwentyPacesOpen = 3068;
constexpr int kTwentyPacesWon = 5144;
constexpr int kLoftSlept = 5181;
// Thursday's, from data/scripts/19_thursday.
constexpr int kThursdayStarted = 5201;
constexpr int kThursdayFinished = 5299;
constexpr int kLarksRiseOpen = 3070;
constexpr int kWaxOrchardOpen = 3071;
constexpr int kRegentsKitchensOpen = 3072;
constexpr int kRegentsKitchensWon = 5244;
constexpr int kHayloftSlept = 5281;
// The farm's scarecrow, who keeps the hayloft's door, and the fowler of the orchard.
constexpr int kScarecrow = 2210;
constexpr int kTeasel = 3025;
// Friday's, from data/scripts/20_friday.
constexpr int kFridayStarted = 5301;
constexpr int kFridayFinished = 5399;
constexpr int kHoneyCliffsOpen = 3074;
constexpr int kOldRoadOpen = 3075;
constexpr int kDuelOfWardensOpen = 3076;
constexpr int kDuelOfWardensWon = 5344;
constexpr int kShrineSlept = 5381;
constexpr int kEveSlept = 5386;
// The bears' larder behind the honey cliffs, found by winning them again quickly, and its bear.
constexpr int kBearsLarderFound = 2874;
constexpr int kBearsLarderWon = 5362;
constexpr int kHiveLord = 2193;
// The shrine's old stag, who lets the party up the road, and the keeper freed from a jar.
constexpr int kShrineStag = 2200;
constexpr int kLucent = 3026;
// The wardens' heron weapons: the falchion and the shortbow of the heron rank.
constexpr int kHeronFalchion = 210;
constexpr int kHeronShortbow = 410;

/// Who stands in the closing scene of the wardens' square, from data/scripts/20_friday: the two
/// wardens, Elowen's kept flame, and the spark of it that goes round it.
constexpr int kGarrickWarden = 55;
constexpr int kElowenWarden = 56;
constexpr int kKeptFlame = 54;
constexpr int kKeptSpark = 11;
constexpr int kWisp = 2030;
constexpr int kKneel = 126;
constexpr int kChatFront = 1271;

/// What the closing scene does with them, watched frame by frame while it is read.
struct WardensClosing {
  bool stoodTall = false;  ///< Garrick drawn up to 110 % of his height,
  bool knelt = false;      ///< then down on one knee at his usual height.
  bool bowed = false;      ///< Elowen tilted by -10 degrees,
  bool straightened = false;
  std::vector<float> garrickSteps;
  std::vector<float> elowenSteps;
  WorldPos garrickLast{};
  WorldPos elowenLast{};
  bool turning = false;  ///< Elowen between south and Garrick's north,
  bool turnedLikeHim = false;
  bool flameHung = false;  ///< Weightless, a cell above its ground,
  bool flameLanded = false;
  bool sparkOnFlame = false;
  bool sparkOffset = false;
  float sparkLeft = 1e9f;  ///< The least and the most of the spark's world x, less the flame's.
  float sparkRight = -1e9f;
  bool flameLeant = false;  ///< 20 degrees about z, in the order Y, X, Z,
  bool flameStraight = false;
  bool flameSwelled = false;
  int chatPhase = -1;  ///< Elowen's frame of the tea chat, less Garrick's.

  static float step(WorldPos& last, const WorldPos& now) {
    const float length = std::hypot(now.x - last.x, now.z - last.z);
    last = now;
    return length;
  }

  void watch() {
    const CHARACTER& garrick = Bchr[kGarrickWarden];
    const CHARACTER& elowen = Bchr[kElowenWarden];
    if (!garrick.active || !garrick.status || garrick.status->classId != cls::kGarrick) return;
    if (!elowen.active || !elowen.player || !garrick.player) return;
    const Anm::clsPlayManager3D& big = *garrick.player;
    stoodTall = stoodTall || big.screenScaleY == Anm::kUnitScale * 110 / 100;
    knelt = knelt || (stoodTall && garrick.poseNo == kKneel && big.screenScaleY == Anm::kUnitScale);
    bowed = bowed || elowen.player->screenAngle == -10;
    straightened = straightened || (bowed && elowen.player->screenAngle == 0);
    if (knelt) {
      if (const float length = step(garrickLast, garrick.pos); length > 0) {
        garrickSteps.push_back(length);
      }
      if (const float length = step(elowenLast, elowen.pos); length > 0) {
        elowenSteps.push_back(length);
      }
    } else {
      garrickLast = garrick.pos;
      elowenLast = elowen.pos;
    }
    const int facing = elowen.shownFacing;
    turning = turning || (facing != 180 && facing != -180 && facing != 0 && garrick.facing == 0);
    turnedLikeHim = turnedLikeHim || (turning && facing == garrick.shownFacing);

    const CHARACTER& flame = Bchr[kKeptFlame];
    if (!flame.active || !flame.status || flame.status->classId != kWisp || !flame.player) return;
    flameHung = flameHung || (flame.gravity == 0 && flame.pos.y <= flame.groundY - 11.5f);
    flameLanded = flameLanded ||
                  (flameHung && flame.gravity == kStandardGravity && flame.pos.y == flame.groundY);
    flameLeant = flameLeant || (flame.player->rotationOrder == 1 && flame.player->rotZ == 20);
    flameStraight = flameStraight || (flameLeant && flame.player->rotZ == 0);
    flameSwelled = flameSwelled || flame.player->scaleX == Anm::kUnitScale * 130 / 100;
    const AO& spark = sceneObjects.Dchr[kKeptSpark];
    if (spark.active && spark.player && spark.player->parent == flame.player) {
      sparkOnFlame = true;
      sparkOffset = sparkOffset || spark.pos == WorldPos{10, -4, 0};
      float sparkAt[3];
      float flameAt[3];
      spark.player->GetWorldPos(sparkAt);
      flame.player->GetWorldPos(flameAt);
      sparkLeft = std::min(sparkLeft, sparkAt[0] - flameAt[0]);
      sparkRight = std::max(sparkRight, sparkAt[0] - flameAt[0]);
    }
    const Anm::clsPlayTask* his = big.task;
    const Anm::clsPlayTask* hers = elowen.player->task;
    if (garrick.wantedSequence == kChatFront && elowen.wantedSequence == kChatFront && his &&
        hers) {
      chatPhase = hers->wholeFrame() - his->wholeFrame();
    }
  }

  void expectEverything() const {
    EXPECT_TRUE(stoodTall) << "Garrick draws himself up";
    EXPECT_TRUE(knelt) << "and then kneels at his own height";
    EXPECT_TRUE(bowed) << "Elowen bows from the feet";
    EXPECT_TRUE(straightened) << "and straightens again";
    const auto listed = [](const std::vector<float>& steps) {
      std::string list;
      for (const float length : steps) list += " " + std::to_string(length);
      return list;
    };
    ASSERT_GE(garrickSteps.size(), 10u) << "Garrick walks up the road:" << listed(garrickSteps);
    ASSERT_GE(elowenSteps.size(), 10u) << "and Elowen with him:" << listed(elowenSteps);
    EXPECT_NEAR(garrickSteps.front(), garrickSteps.back(), 0.01f) << "at a steady pace";
    EXPECT_GT(elowenSteps.front(), 2 * elowenSteps.back()) << "she slows as she nears the crest";
    EXPECT_TRUE(turning) << "Elowen turns over several frames";
    EXPECT_TRUE(turnedLikeHim) << "until she looks the way Garrick looks";
    EXPECT_TRUE(flameHung) << "the kept flame hangs over the road";
    EXPECT_TRUE(flameLanded) << "and comes down onto it with its weight again";
    EXPECT_TRUE(sparkOnFlame) << "a spark of it hangs on the flame";
    EXPECT_TRUE(sparkOffset) << "beside it";
    EXPECT_TRUE(flameLeant) << "it leans toward the crest";
    EXPECT_TRUE(flameStraight) << "and straightens before it settles";
    EXPECT_GT(sparkRight - sparkLeft, 1) << "swinging the spark with it";
    EXPECT_TRUE(flameSwelled) << "as the flame swells";
    EXPECT_TRUE(chatPhase == 20 || chatPhase == -20)
        << "the wardens chat out of step: " << chatPhase;
  }
};

bool achieved(std::string_view apiName) {
  return std::ranges::any_of(STEAM::g_rgAchievements, [=](const STEAM::Achievement_t& row) {
    return row.apiName == apiName && row.achieved;
  });
}

class PlayVesperAfterTheEnding : public test::Play {};
class PlayVesperCamp : public test::Play, public testing::WithParamInterface<int> {};

class PlayVesper : public test::SkinAndLanguageReading {
 protected:
  void startTheProgram() {
    test::reachTitleMenu(*this);
    gameConfig().setNewUI(newSkin());
  }

  /// From the town or the gate's lists into the stage, and a look at the field.
  void enter(int stageId) {
    const std::string name = std::to_string(stageId);
    test::enterStage(*this, stageId, pages(name + "_opening"));
    ASSERT_TRUE(player.awaitControl());
    photograph(name + "_field");
  }

  /// Reads the day's night up to its save, saves in the first row, and reads the next day's
  /// homecoming.
  void sleepInto(const std::string& day, const std::string& nextDay) {
    readUntil(day + "_night", [] { return Mmode == game_mode::kSaveScreen; });
    saveInFirstRow(day + "_save");
    test::reachTown(*this, pages(nextDay + "_homecoming"));
  }

  static bool inTown() { return Mmode == game_mode::kTown && !script.talkOpen; }
  static bool inCamp(int camp = stage::kCampFirst) {
    return inTown() && comd.currentStage.id == camp;
  }

  /// Up to the camp: the pass, the hollow and the kennels, from the title's hidden start.
  void playToTheCamp() {
    startTheProgram();
    press(pad::kUp);
    for (const pad::Bits button :
         {pad::kL, pad::kR, pad::kSquare, pad::kL, pad::kR, pad::kTriangle, pad::kCross}) {
      press(button);
    }
    waitUntil("the tale begins", [] { return Mmode != game_mode::kTitle; });
    test::reachTown(*this, pages("opening"));
    EXPECT_EQ(comd.scenario, 1);
    ASSERT_EQ(comd.activeCount, 1);
    EXPECT_EQ(comd.roster[0].classId, cls::kVesper);
    EXPECT_TRUE(f_get(kTuesdayStarted));

    begin(kDesertersPass);
    winAndRead(kDesertersPass, inTown);
    EXPECT_TRUE(f_get(kPassWon));
    ASSERT_NE(findActiveUnit(cls::kClover), nullptr) << "Clover joins on the pass";
    EXPECT_TRUE(f_get(kOwlHollowOpen));
    test::reachTown(*this, pages("owls_news"));

    begin(kOwlHollow);
    winAndRead(kOwlHollow, inTown);
    EXPECT_TRUE(f_get(kOwlHollowWon));
    EXPECT_TRUE(f_get(kKennelYardOpen));
    test::reachTown(*this, pages("kennels_news"));
    EXPECT_FALSE(f_get(kOwlsNestFound)) << "the story's victory finds nothing";

    // Won again within six turns, the hollow lets the two up the owls' tree.
    begin(kOwlHollow);
    ASSERT_TRUE(player.fight(6));
    ASSERT_NO_FATAL_FAILURE(acceptTheHiddenStage(kOwlsNest, kOwlsNestFound));
    waitUntil("the hollow is left", [] { return Mmode != game_mode::kBattle; });
    readUntil("1412_opening", [] { return Mmode == game_mode::kBattle; });
    ASSERT_EQ(comd.currentStage.id, kOwlsNest);
    ASSERT_TRUE(player.awaitControl());
    photograph("1412_field");
    const int owl = test::unitOfClass(kNightsEye);
    ASSERT_NE(owl, kNoUnit) << "the oldest owl roosts in its tree";
    EXPECT_EQ(Bchr[owl].aiMode, kAiWeaponMonster) << "it offers itself as a weapon";
    winAndRead(kOwlsNest, inTown);
    EXPECT_TRUE(f_get(kOwlsNestWon));
    // Straight up the tree, its opening waits for a visit from the gate's hidden paths.
    test::readyParty(*this);
    test::talkTo(*this, cls::kGatekeeper);
    pressUntil(pad::kConfirm, "the way to choose", [] { return script.talk.optionCount > 0; });
    wait(20);
    photograph("hidden_paths");
    press(pad::kDown);
    press(pad::kConfirm);
    waitUntil("the hidden paths", [] {
      return Mmode == game_mode::kStageGate && !script.talkOpen && script.runningEvents == 0 &&
             !MES_HIDE;
    });
    enter(kOwlsNest);
    ASSERT_TRUE(player.fight());
    player.collectSpoils();
    pressUntil(pad::kCancel, "the town", [] { return Mmode == game_mode::kTown; });

    // The kennels' beasts mean to be their keepers' weapons.
    begin(kKennelYard);
    EXPECT_TRUE(std::ranges::any_of(Bchr, [](const CHARACTER& unit) {
      return unit.active && unit.side != kSidePlayer && unit.aiMode == kAiWeaponMonster;
    })) << "a beast of the kennels offers itself as a weapon";
    winAndRead(kKennelYard, [] { return inCamp(); });
    EXPECT_TRUE(f_get(kKennelYardWon));
    EXPECT_FALSE(f_get(kRegimentsGateOpen)) << "the gate waits for the morning";
    test::reachTown(*this, pages("camp_arrival"));
    photograph("camp");
  }
};

INSTANTIATE_TEST_SUITE_P(, PlayVesper, test::everySkinAndLanguage(), test::skinAndLanguageName);

TEST_P(PlayVesper, LeadsFromTheHiddenStartThroughTheWeekToTheTalesEnd) {
  earlierSitting([this] {
    playToTheCamp();
    test::saveInCamp(*this);
  });

  // The save made by the fire comes back to the fire.
  startTheProgram();
  test::chooseTitleRow(*this, title_row::kContinue);
  test::waitForSaveMenu(*this, NSavedata::CSavedataMenu::kList);
  wait(40);
  photograph("save_list");
  test::confirmSaveRow(*this, 0);
  waitUntil("the title hands over", [] { return Mmode != game_mode::kTitle; });
  readUntil("camp_resumed", [] { return inCamp(); });
  EXPECT_FALSE(f_get(flag::kResumeStageFirst)) << "the mark of the camp is spent on the way back";
  EXPECT_EQ(comd.scenario, 1);

  // The cook's soup, a night's sleep, and the sentry shows the way up.
  test::talkTo(*this, kCampCook);
  readUntil("camp_soup", [] { return inCamp(); });
  test::talkTo(*this, cls::kClover);
  readUntil("camp_night", [] { return inCamp() && f_get(kCampSlept); });
  EXPECT_TRUE(f_get(kRegimentsGateOpen));
  test::talkTo(*this, kCampSentry);
  readUntil("camp_sentry", [] { return Mmode == game_mode::kStageGate; });

  // Vesper and Clover lead at the gate, and have only Clover's trick between them.
  enter(kTheRegimentsGate);
  EXPECT_TRUE(f_get(flag::kSecondStoryDuel));
  EXPECT_NE(test::unitOfClass(kBlackCoatPicket), kNoUnit);
  ASSERT_NE(lookAt(cls::kAshCaptain, "1404_boss"), kNoUnit) << "the Ash Captain holds the gate";
  winAndRead(kTheRegimentsGate, [] { return f_get(flag::secondChapterFinished(1)); });
  EXPECT_LE(knockedOut, 1) << "knocked out at the finale";
  EXPECT_TRUE(f_get(kRegimentsGateWon));
  EXPECT_FALSE(f_get(flag::kSecondStoryDuel)) << "the two lead only at the gate";
  // Tuesday's night leads into Wednesday, and its save names the day.
  sleepInto("tuesday", "wednesday");
  EXPECT_TRUE(achieved("ACH_EPISODE_01_CLEARED_ORIM"));
  EXPECT_TRUE(f_get(kWednesdayStarted));
  EXPECT_EQ(comd.chapter, 18);

  begin(kBlackCoatBarracks);
  winAndRead(kBlackCoatBarracks, inTown);
  EXPECT_TRUE(f_get(kSpyTeaOpen));

  // The spy pours the tea under no name of her own, and joins once she is beaten.
  begin(kTheSpysTea);
  const int spy = test::unitOfClass(cls::kSable);
  ASSERT_NE(spy, kNoUnit) << "the hooded guest sits at the tea";
  EXPECT_STREQ(Bchr[spy].status->name, japanese() ? "？？？" : "???");
  winAndRead(kTheSpysTea, [] { return inCamp(stage::kCampSecond); });
  ASSERT_NE(findActiveUnit(cls::kSable), nullptr) << "Sable joins at the tea";
  test::reachTown(*this, pages("loft_arrival"));
  photograph("loft");

  // Her file is read in the loft; after a night there the drummer shows the way to the wood.
  test::talkTo(*this, cls::kSable);
  readUntil("sable_file", [] { return inCamp(stage::kCampSecond); });
  EXPECT_TRUE(f_get(flag::kSecondCompanionRevealed));
  test::talkTo(*this, cls::kClover);
  readUntil("loft_night", [] { return inCamp(stage::kCampSecond) && f_get(kLoftSlept); });
  EXPECT_TRUE(f_get(kFoxfireWoodOpen));
  test::talkTo(*this, kCampSentry);
  readUntil("loft_drummer", [] { return Mmode == game_mode::kStageGate; });
  enter(kFoxfireWood);
  winAndRead(kFoxfireWood, inTown);
  EXPECT_TRUE(f_get(kTwentyPacesOpen));

  // Sorrel at her mark, with three flames that mean to be her weapons.
  begin(kTwentyPaces);
  EXPECT_EQ(std::ranges::count_if(Bchr,
                                  [](const CHARACTER& unit) {
                                    return unit.active && unit.side != kSidePlayer &&
                                           unit.aiMode == kAiWeaponMonster;
                                  }),
            3);
  ASSERT_NE(lookAt(cls::kSorrelUnmasked, "1504_boss"), kNoUnit) << "Sorrel waits at twenty paces";
  winAndRead(kTwentyPaces, [] { return f_get(kWednesdayFinished); });
  EXPECT_LE(knockedOut, 1) << "knocked out at the finale";
  EXPECT_TRUE(f_get(kTwentyPacesWon));
  // Wednesday's night leads into Thursday.
  sleepInto("wednesday", "thursday");
  EXPECT_TRUE(f_get(kThursdayStarted));
  EXPECT_EQ(comd.chapter, 19);

  begin(kHillAfterHill);
  winAndRead(kHillAfterHill, inTown);
  EXPECT_TRUE(f_get(kLarksRiseOpen));
  test::reachTown(*this, pages("orchard_news"));

  // Lark dances the coats off her rise, the captain too, and joins once she is beaten.
  begin(kLarksRise);
  ASSERT_NE(test::unitOfClass(cls::kLark), kNoUnit) << "Lark dances on her rise";
  winAndRead(kLarksRise, [] { return inCamp(stage::kCampThird); });
  ASSERT_NE(findActiveUnit(cls::kLark), nullptr) << "Lark joins on her rise";
  test::reachTown(*this, pages("hayloft_arrival"));
  photograph("hayloft");
  test::talkTo(*this, cls::kLark);
  readUntil("hayloft_lark", [] { return inCamp(stage::kCampThird); });
  test::talkTo(*this, cls::kClover);
  readUntil("hayloft_night", [] { return inCamp(stage::kCampThird) && f_get(kHayloftSlept); });
  EXPECT_TRUE(f_get(kWaxOrchardOpen));
  test::talkTo(*this, kScarecrow);
  readUntil("hayloft_scarecrow", [] { return Mmode == game_mode::kStageGate; });
  enter(kWaxOrchard);
  winAndRead(kWaxOrchard, inTown);
  ASSERT_NE(findActiveUnit(kTeasel), nullptr) << "Teasel joins in the orchard";
  EXPECT_TRUE(f_get(kRegentsKitchensOpen));
  test::reachTown(*this, pages("kitchens_news"));

  // The Cinder Captain keeps the pantry door.
  begin(kTheRegentsKitchens);
  ASSERT_NE(lookAt(cls::kCinderCaptain, "1604_boss"), kNoUnit)
      << "the Cinder Captain keeps the kitchens";
  winAndRead(kTheRegentsKitchens, [] { return f_get(kThursdayFinished); });
  EXPECT_LE(knockedOut, 1) << "knocked out at the finale";
  EXPECT_TRUE(f_get(kRegentsKitchensWon));
  // Thursday's night leads into Friday.
  sleepInto("thursday", "friday");
  EXPECT_TRUE(f_get(kFridayStarted));
  EXPECT_EQ(comd.chapter, 20);

  begin(kHeronSteps);
  winAndRead(kHeronSteps, inTown);
  EXPECT_TRUE(f_get(kHoneyCliffsOpen));

  begin(kHoneyCliffs);
  winAndRead(kHoneyCliffs, [] { return inCamp(stage::kCampFourth); });
  EXPECT_FALSE(f_get(kBearsLarderFound)) << "the story's victory finds nothing";
  test::reachTown(*this, pages("shrine_arrival"));
  photograph("shrine");
  test::talkTo(*this, kTeasel);
  readUntil("shrine_teasel", [] { return inCamp(stage::kCampFourth); });
  test::talkTo(*this, cls::kClover);
  readUntil("shrine_night", [] { return inCamp(stage::kCampFourth) && f_get(kShrineSlept); });
  EXPECT_TRUE(f_get(kOldRoadOpen));
  test::talkTo(*this, kShrineStag);
  readUntil("shrine_stag", [] { return Mmode == game_mode::kStageGate; });

  // Won again within six turns, the cliffs let the party into the bears' larder, where the oldest
  // bear would rather be a weapon.
  enter(kHoneyCliffs);
  ASSERT_TRUE(player.fight(6));
  ASSERT_NO_FATAL_FAILURE(acceptTheHiddenStage(stage::kBearWeaponMonster, kBearsLarderFound));
  waitUntil("the cliffs are left", [] { return Mmode != game_mode::kBattle; });
  readUntil("1712_opening", [] { return Mmode == game_mode::kBattle; });
  ASSERT_EQ(comd.currentStage.id, stage::kBearWeaponMonster);
  ASSERT_TRUE(player.awaitControl());
  photograph("1712_field");
  const int bear = test::unitOfClass(kHiveLord);
  ASSERT_NE(bear, kNoUnit) << "the oldest bear sits on its comb";
  EXPECT_EQ(Bchr[bear].aiMode, kAiWeaponMonster) << "it offers itself as a weapon";
  winAndRead(stage::kBearWeaponMonster, inTown);
  EXPECT_TRUE(f_get(kBearsLarderWon));
  test::reachTown(*this, pages("jars_news"));

  // The Tollkeeper's jars: no defeat on the old road counts towards the record of special foes.
  begin(kTheOldRoad);
  EXPECT_TRUE(f_get(flag::kNoSpecialDefeatRecord));
  winAndRead(kTheOldRoad, [] { return inCamp(stage::kCampLast); });
  EXPECT_FALSE(f_get(flag::kNoSpecialDefeatRecord)) << "only for the old road";
  ASSERT_NE(findActiveUnit(kLucent), nullptr) << "Lucent joins on the old road";
  test::reachTown(*this, pages("eve_arrival"));
  photograph("eve");
  test::talkTo(*this, kLucent);
  readUntil("eve_lucent", [] { return inCamp(stage::kCampLast); });
  test::talkTo(*this, cls::kClover);
  readUntil("eve_night", [] { return inCamp(stage::kCampLast) && f_get(kEveSlept); });
  EXPECT_TRUE(f_get(kDuelOfWardensOpen));
  test::talkTo(*this, cls::kLark);
  readUntil("eve_lark", [] { return Mmode == game_mode::kStageGate; });

  // The wardens of the road, with the heron weapons.
  enter(stage::kDuelOfWardens);
  const int garrick = test::unitOfClass(cls::kGarrick);
  const int elowen = test::unitOfClass(cls::kElowen);
  ASSERT_NE(garrick, kNoUnit) << "Garrick keeps the top of the road";
  ASSERT_NE(elowen, kNoUnit) << "Elowen keeps it with him";
  EXPECT_EQ(Bchr[garrick].status->equipment[0].id, kHeronFalchion);
  EXPECT_EQ(Bchr[elowen].status->equipment[0].id, kHeronShortbow);
  player.moveCursorTo(test::cellOf(Bchr[garrick]));
  wait(30);
  photograph("1704_boss");
  WardensClosing closing;
  afterFrame = [&] { closing.watch(); };
  winAndRead(stage::kDuelOfWardens, [] { return f_get(kFridayFinished); });
  afterFrame = nullptr;
  closing.expectEverything();
  // Teasel and Lucent join with nothing to wear, and the scripted player buys them nothing.
  EXPECT_LE(knockedOut, 2) << "knocked out at the finale";
  EXPECT_TRUE(f_get(kDuelOfWardensWon));
  EXPECT_TRUE(achieved("ACH_EPISODE_04_CLEARED_ORIM"));

  // Saturday's sunrise and its movie end the tale, and the save closes the cycle.
  readUntil("vesper_ending", [] { return Mmode == game_mode::kMovie; });
  wait(200);
  photograph("vesper_ending_movie");
  pressUntil(pad::kConfirm, "the save screen", [] { return Mmode == game_mode::kSaveScreen; });
  wait(40);
  photograph("save_offer");
  press(pad::kConfirm);
  if (f_get(flag::kMainStoryCleared) || f_get(flag::kSecondScenarioOffered)) {
    wait(40);
    photograph("whose_tale");
    press(pad::kConfirm);
  }
  test::confirmSaveRow(*this, 0);
  waitForMode(game_mode::kCredits);
  EXPECT_EQ(comd.gameClears, 1);
  EXPECT_EQ(comd.scenario, 1);
}

// After the main story's ending the save asks whose tale comes next, and the save made for
// Vesper's begins her Tuesday when it is loaded.
TEST_F(PlayVesperAfterTheEnding, TheSaveOfTheEndingLeadsIntoTuesday) {
  test::continueFrom(*this, [] {
    for (int chapter = 1; chapter <= 5; ++chapter) {
      f_on(flag::chapterStarted(chapter));
      f_on(flag::chapterFinished(chapter));
    }
  });
  test::reachTown(*this);
  script.talkjobset(talk::kAfterMovie, 0, 0, nullptr);
  pressUntil(pad::kConfirm, "the save screen", [] { return Mmode == game_mode::kSaveScreen; });
  wait(40);
  press(pad::kConfirm);
  wait(40);
  screenshot("whose_tale");
  press(pad::kConfirm);
  test::confirmSaveRow(*this, 0);
  waitForMode(game_mode::kCredits);
  pressUntil(pad::kMenu, "the credits end", [] { return Mmode != game_mode::kCredits; });
  waitUntil("the title menu", [] { return titleMenuRow() >= 0 && isfadeEnd(); });

  test::continueGame(*this);
  test::reachTown(*this);
  screenshot("tuesday");
  EXPECT_EQ(comd.scenario, 1);
  EXPECT_EQ(comd.gameClears, 1);
  // She leads whoever of the cycle before is no story character; Wren and Isolde wait.
  EXPECT_NE(findActiveUnit(cls::kVesper), nullptr);
  EXPECT_EQ(findActiveUnit(cls::kWren), nullptr);
  EXPECT_EQ(findActiveUnit(cls::kIsolde), nullptr);
  EXPECT_TRUE(f_get(kTuesdayStarted));
  EXPECT_TRUE(f_get(kPassOpen)) << "Deserter's Pass is listed at the gate";
}

// In her tale the clerk hands Vesper the Regent's servants-only bill, which the assembly then
// lists.
TEST_F(PlayVesperAfterTheEnding, TheClerkOffersVesperTheServantsOnlyBill) {
  constexpr int kClerk = 2905;
  constexpr int kEveryoneInTown = 3404;
  const auto servantsBillListed = [] {
    const auto& bills = gameTables().WISHdat;
    const auto row = std::ranges::find(bills, bill::kServantsOnly, &stcWishDat::kind);
    return row != bills.end() && isBillListed(*row, comd.roster[0]);
  };
  test::continueFrom(*this, [] {
    f_on(flag::kSecondScenario);
    f_on(kEveryoneInTown);
    comd.roster[0].mana = 99'999;
  });
  test::reachTown(*this);
  EXPECT_FALSE(servantsBillListed()) << "not in her tale until the clerk has it";
  test::talkTo(*this, kClerk);
  waitUntil("the clerk speaks", [] { return script.talkOpen; });
  wait(60);
  screenshotBothSkins("servants_bill");
  pressUntil(pad::kConfirm, "the assembly", [] { return Mmode == game_mode::kAssembly; });
  EXPECT_TRUE(f_get(flag::kSecondStoryServantBill));
  EXPECT_TRUE(servantsBillListed());
}

// A save made in a camp of a later day comes back to that camp. The camp is known by the stage it
// was saved on, and the eve of the duel is marked as the loft, which in Friday's chapter leads to
// the lodge.
TEST_P(PlayVesperCamp, TheSaveMadeThereComesBackThere) {
  const int camp = GetParam();
  // The chapter that the camp belongs to: the loft's is the second, the eve's the fourth.
  const int day = camp == stage::kCampLast ? 4 : camp - stage::kCampFirst + 1;
  test::continueFrom(*this, [camp, day] {
    akstart = 1;
    ResetAllData(1);
    akstart = 0;
    f_on(flag::kSecondStoryBegun);
    for (int k = 1; k < day; ++k) f_on(flag::secondChapterFinished(k));
    for (int k = 1; k <= day; ++k) f_on(4901 + 100 * k);
    come_charNo(cls::kClover);
    comd.currentStage.id = static_cast<std::int16_t>(camp);
  });
  pressUntil(pad::kConfirm, "the camp", [camp] {
    return Mmode == game_mode::kTown && !script.talkOpen && comd.currentStage.id == camp;
  });
  wait(40);
  screenshot("camp_" + std::to_string(camp));
  EXPECT_EQ(comd.chapter, 16 + day);
  EXPECT_EQ(comd.scenario, 1);
  for (int mark = flag::kResumeStageFirst; mark <= flag::kResumeStageLast; ++mark) {
    EXPECT_FALSE(f_get(mark)) << "the mark " << mark << " is spent on the way back";
  }
}

INSTANTIATE_TEST_SUITE_P(, PlayVesperCamp,
                         testing::Values(stage::kCampSecond, stage::kCampThird, stage::kCampFourth,
                                         stage::kCampLast));

}  // namespace

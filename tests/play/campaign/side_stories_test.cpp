// The side stories that the Senate opens for four of the valley's odd customers, each played as a
// player meets it, in each skin and language: the bill is passed in the assembly once the campaign
// meets its conditions, the gate then lists the stage, the boss is beaten there, which the game
// records as his or her special defeat, and the closing scene spends the bill, so that the boss's
// petition to join can be heard, passed, and brings the boss into the party.
#include <gmock/gmock.h>

#include <cmath>
#include <string>
#include <tuple>

#include "game/assembly/bill_kinds.h"
#include "game/assembly/senate/bill_conditions.h"
#include "game/battle/scene/battle_mode.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/campaign/progress.h"
#include "game/rules/campaign/roster.h"
#include "game/rules/tables.h"
#include "game/rules/unit/joining.h"
#include "game/rules/world_camera.h"
#include "game/script/script.h"
#include "game/units/effects/popups.h"
#include "game/units/map_unit.h"
#include "game/units/objects/anim_object.h"
#include "game/units/scene_objects.h"
#include "library/anim/bank.h"
#include "library/anim/play_manager_3d.h"
#include "records/ids/animations.h"
#include "records/ids/classes.h"
#include "records/ids/flags.h"
#include "records/ids/items.h"
#include "records/ids/stages.h"
#include "shell/game_mode.h"
#include "shell/text/program_text.h"
#include "support/play/assembly_steps.h"
#include "support/play/board.h"
#include "support/play/chapter_reading.h"
#include "support/play/errands.h"
#include "support/play/lines_shown.h"
#include "support/play/play_steps.h"
#include "support/play/skin_and_language.h"
#include "texts/battle_menus.h"
#include "texts/script_events.h"

namespace {

constexpr int kMana = 9000;
/// The scene slot in which the beaten boss stands to talk after the battle.
constexpr int kGuestSlot = 62;
/// The scene actor of the moth in Marrow's hat.
constexpr int kHatMoth = 12;
/// The unit of his hatbox, and the palette of a rare chest's contents that it is shown in.
constexpr int kHatbox = 57;
constexpr int kRareTier = 1;
/// How far from the camera's centre the boss may stand while the ending is read, so that neither
/// bust-up covers him or her: two panels and a half.
constexpr float kFramed = 30;
/// Where Marrow's last customer stands beside him after the battle.
constexpr int kCustomerSlot = 59;
/// Who stands nearest to the party's base in Marrow's shop.
constexpr int kMoundSquire = 2122;
/// The class whose look a unit that burns out where it stands takes.
constexpr int kRemainsClass = 2928;
/// The scene actor who shows Marrow's likeness from his watch, and what it is: his family's cut-in
/// in the palette of the old photograph, loaded from the cut-in pack while it is shown.
constexpr int kLikenessActor = 30;
constexpr int kMarrowsCutIn = cls::kMarrow + 3;
constexpr int kPhotographPalette = 1;
/// Hidden stages whose victory the audit of Quill's chronicle wants.
constexpr int kHiddenStagesAudited = 10;

struct SideStory {
  const char* name;
  int stage;
  int bill;
  int petition;
  int boss;  ///< As it stands on the field.
  int recruit;
  unsigned defeatBit;
  int openFlag;
  int doneFlag;
  int recruitedFlag;
  /// At which the plain scripted player beats the stage's foes.
  int partyLevel;
  /// Meets the bill's conditions.
  void (*prepare)();
  /// Fought with no banner to open it and no windows of figures.
  bool plain = false;
};

/// Wins as many hidden stages of the main story as the audit counts.
void winHiddenStages() {
  int won = 0;
  for (DUNGEON& row : comd.stages) {
    if (won == kHiddenStagesAudited) break;
    if (row.id == 0 || row.id >= 1400 || stage::subMapOf(row.id) < 10) continue;
    row.present = 1;
    row.clears = 1;
    ++won;
  }
}

const SideStory kStories[] = {
    {"sorrel", stage::kSorrelBattle, bill::kSorrelStory, petition::kRecruitSorrel, cls::kSorrel,
     cls::kSorrel, 6, flag::kSorrelStoryOpen, flag::kSorrelStoryDone, flag::kSorrelRecruited, 65,
     [] {
       f_on(flag::kLaterCycle);
       comd.roster[0].crimes = 33;
     },
     true},
    {"odile", stage::kOdileBattle, bill::kOdileStory, petition::kRecruitOdile, cls::kOdile,
     cls::kOdile, 10, flag::kOdileStoryOpen, flag::kOdileStoryDone, flag::kOdileRecruited, 70,
     [] {
       f_on(flag::kLaterCycle);
       comd.roster[0].crimes = 66;
     }},
    {"quill", stage::kQuillBattle, bill::kQuillStory, petition::kRecruitQuill, cls::kQuillEnraged,
     cls::kQuill, 14, flag::kQuillStoryOpen, flag::kQuillStoryDone, flag::kQuillRecruited, 36,
     winHiddenStages},
    {"marrow", stage::kMarrowBattle, bill::kMarrowStory, petition::kRecruitMarrow, cls::kMarrow,
     cls::kMarrow, 11, flag::kMarrowStoryOpen, flag::kMarrowStoryDone, flag::kMarrowRecruited, 46,
     [] { comd.roster[0].crimes = 99; }},
};

class PlaySideStory : public test::ChapterReading,
                      public testing::WithParamInterface<std::tuple<int, bool, bool>> {
 protected:
  PlaySideStory() : ChapterReading(japanese()) {}

  static const SideStory& story() { return kStories[std::get<0>(GetParam())]; }
  static bool newSkin() { return std::get<1>(GetParam()); }
  static bool japanese() { return std::get<2>(GetParam()); }

  /// From the town, with Wren as the sponsor.
  void toTheBills() {
    test::visitClerk(*this);
    test::chooseSponsor(*this, 0);
  }
};

INSTANTIATE_TEST_SUITE_P(, PlaySideStory,
                         testing::Combine(testing::Range(0, static_cast<int>(std::size(kStories))),
                                          testing::Bool(), testing::Bool()),
                         [](const auto& info) {
                           return std::string(kStories[std::get<0>(info.param)].name) +
                                  (std::get<1>(info.param) ? "_new" : "_classic") +
                                  (std::get<2>(info.param) ? "_japanese" : "_english");
                         });

// In the academy's chapter, the bell town's still to come, with Wren in the Senate.
TEST_P(PlaySideStory, IsOpenedByTheSenateWonAndJoins) {
  const SideStory& side = story();
  continueFromSave(newSkin(), [&] {
    test::openChapter(8, flag::kHiddenStagesEnabled);
    for (const int member :
         {cls::kBramble, cls::kVesper, cls::kPip, cls::kTobin, cls::kMaud, cls::kCorvin}) {
      come_charNo(member);
    }
    f_on(flag::kSenatorSeat);
    f_on(flag::kAssemblyIntroSeen);
    comd.money = 50'000;
    test::raiseParty(side.partyLevel);
    side.prepare();
    comd.roster[0].mana = kMana;
  });
  ASSERT_FALSE(f_get(side.openFlag));

  toTheBills();
  test::chooseBill(*this, side.bill);
  test::carryTheVote(*this);
  ASSERT_TRUE(f_get(side.openFlag)) << "the bill passed opens the story";
  EXPECT_FALSE(isPetitionListed(side.petition)) << "nobody asks to join before being beaten";

  // The stage-start banner hides the field's windows while it is shown.
  begin(side.stage, [&] {
    waitUntil("the stage's introduction is over",
              [] { return battleMode.Amode != amode::kStageIntro; });
    EXPECT_EQ(MES_HIDE != 0, !side.plain) << "the stage-start banner";
  });
  EXPECT_EQ(f_get(flag::kPlainBattle), side.plain);
  player.moveCursorTo(test::baseCell());
  press(pad::kConfirm);
  ASSERT_EQ(battleMode.Amode, amode::kBaseList);
  {
    const test::LinesShown lines;
    photograph(std::to_string(side.stage) + "_base_list");
    EXPECT_EQ(lines.shown(GetInProgramText(text::kBaseOrderHint)), !side.plain)
        << "the base list's hint of its ordering key";
  }
  press(pad::kCancel);
  const int boss = test::unitOfClass(side.boss);
  ASSERT_NE(boss, kNoUnit) << "the boss stands on the field";
  if (side.boss == cls::kMarrow) {
    for (int relic = 0; relic < 3; ++relic) {
      EXPECT_EQ(Bchr[boss].status->equipment[1 + relic].id, item::kMarrowRelicFirst + relic)
          << "he wears his hat, spats and watch";
    }
  }
  player.moveCursorTo(test::cellOf(Bchr[boss]));
  wait(30);
  photograph(std::to_string(side.stage) + "_boss");
  int page = 0;
  bool mothOnScreen = false;
  bool hatboxAged = false;
  winAndRead(
      side.stage, [] { return Mmode == game_mode::kTown; },
      [&] {
        const CHARACTER& guest = Bchr[kGuestSlot];
        const CHARACTER& hatbox = Bchr[kHatbox];
        hatboxAged |= hatbox.active && hatbox.status && cls::isChest(hatbox.status->classId) &&
                      hatbox.player && hatbox.player->palette2 == kRareTier &&
                      hatbox.palette == kRareTier;
        const AO& moth = sceneObjects.Dchr[kHatMoth];
        mothOnScreen |= moth.active && moth.player && moth.screenLayer == Anm::kOnScreenInset &&
                        moth.player->mode2d == Anm::kOnScreenInset;
        if (++page == 1) {
          ASSERT_TRUE(guest.active && guest.status && guest.status->classId == side.recruit)
              << "the boss stands up to talk";
        }
        // The first page is read while the camera is still turning.
        if (page == 1 || !guest.active) return;
        const float off = std::hypot(BWadm.focus[0] - guest.pos.x, BWadm.focus[2] - guest.pos.z);
        EXPECT_LE(off, kFramed) << "the camera looks at the boss through the ending: it stands at "
                                << guest.pos.x / 12 << ", " << guest.pos.z / 12
                                << ", the camera at " << BWadm.focus[0] / 12 << ", "
                                << BWadm.focus[2] / 12;
      });
  EXPECT_EQ(mothOnScreen, side.boss == cls::kMarrow)
      << "out of Marrow's hat flies a moth, drawn on the screen rather than on the map";
  EXPECT_EQ(hatboxAged, side.boss == cls::kMarrow)
      << "and his hatbox by the door takes the light in the colours of a rare chest's";
  EXPECT_NE(comd.extraEnemyKills & (1U << side.defeatBit), 0U);
  EXPECT_TRUE(f_get(side.doneFlag));
  EXPECT_FALSE(f_get(flag::kPlainBattle)) << "the next battle has its banner and windows again";
  EXPECT_FALSE(f_get(side.openFlag)) << "the bill is spent, and the gate lists the stage no more";
  EXPECT_TRUE(Judge_DungeonClear(side.stage));
  ASSERT_EQ(findActiveUnit(side.recruit), nullptr);

  // Only a senator standing on her feet may bring the Senate's own business.
  test::healParty(*this);
  toTheBills();
  test::choosePetition(*this, side.petition);
  test::carryTheVote(*this);
  EXPECT_TRUE(f_get(side.recruitedFlag));
  const STATUS* joined = findActiveUnit(side.recruit);
  ASSERT_NE(joined, nullptr) << "the petition brings the boss into the party";
  EXPECT_EQ(joined->side, kSidePlayer);
}

/// A player who takes Sorrel on too soon, in each skin and language.
class PlayLostDuel : public test::ChapterReading,
                     public testing::WithParamInterface<std::tuple<bool, bool>> {
 protected:
  PlayLostDuel() : ChapterReading(std::get<1>(GetParam())) {}
};

INSTANTIATE_TEST_SUITE_P(, PlayLostDuel, testing::Combine(testing::Bool(), testing::Bool()),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param) ? "new" : "classic") +
                                  (std::get<1>(info.param) ? "_japanese" : "_english");
                         });

// Lost, the duel is over as plainly as it began: Cobb carts the party home, the next battle has its
// banner and windows again, and the green is still listed for another try.
TEST_P(PlayLostDuel, LeavesTheNextBattleItsBannerAndWindows) {
  constexpr int kGreenLevel = 5;
  continueFromSave(std::get<0>(GetParam()), [] {
    test::openChapter(8, flag::kHiddenStagesEnabled);
    test::gatherParty({cls::kBramble}, 50'000, kGreenLevel);
    f_on(flag::kLaterCycle);
    f_on(flag::kSorrelStoryOpen);
  });
  begin(stage::kSorrelBattle);
  ASSERT_TRUE(f_get(flag::kPlainBattle));
  ASSERT_FALSE(player.fight()) << "a party of level " << kGreenLevel << " was meant to lose";
  photograph("2801_lost");
  test::reachTown(*this, pages("2801_carted_home"));
  EXPECT_FALSE(f_get(flag::kPlainBattle)) << "the next battle has its banner and windows again";
  EXPECT_FALSE(f_get(flag::kSorrelStoryDone));
  EXPECT_TRUE(f_get(flag::kSorrelStoryOpen));
}

class PlayMarrowsShop : public test::SkinAndLanguageReading {};

INSTANTIATE_TEST_SUITE_P(, PlayMarrowsShop, test::everySkinAndLanguage(),
                         test::skinAndLanguageName);

// Marrow winds his watch back once the party's first blows are struck, so that each unit may take
// its turn again; afterwards he shows the likeness in its lid, and the draught from his knocked-off
// hat burns his last customer out.
TEST_P(PlayMarrowsShop, TheWatchGivesTheTurnBackShowsHisLikenessAndTheDraughtLeavesAsh) {
  const SideStory& side = kStories[3];
  ASSERT_EQ(side.stage, stage::kMarrowBattle);
  continueFromSave(newSkin(), [&] {
    test::openChapter(8, flag::kHiddenStagesEnabled);
    for (const int member : {cls::kBramble, cls::kVesper, cls::kPip, cls::kTobin}) {
      come_charNo(member);
    }
    test::raiseParty(side.partyLevel);
    side.prepare();
    f_on(side.openFlag);
  });

  begin(side.stage);
  const int squire = test::unitOfClass(kMoundSquire);
  ASSERT_NE(squire, kNoUnit);
  const int wren = player.deploy(0);
  strikeOnce(squire, wren);
  waitUntil("the hands run back", [] { return script.runningEvents == 2; });
  wait(30);
  photograph("2201_watch");
  waitUntil("the ticking of the watch stops", [] { return script.runningEvents == 0; });
  ASSERT_TRUE(player.awaitControl()) << "and the battle goes on";
  EXPECT_EQ(Bchr[wren].moveState, kNotMoved) << "Wren may move again";
  EXPECT_EQ(Bchr[wren].actState, kNotActed) << "and act again";
  photograph("2201_rewound");

  const std::string remainsName = GetInProgramText(text::kRemainsName);
  bool burntOut = false;
  bool likenessShown = false;
  winAndRead(
      side.stage, [] { return Mmode == game_mode::kTown; },
      [&] {
        const AO& likeness = sceneObjects.Dchr[kLikenessActor];
        if (!likenessShown && likeness.active) {
          likenessShown = true;
          EXPECT_NE(VelAnmGetVa1(kMarrowsCutIn), nullptr) << "the cut-in is loaded from its pack";
          ASSERT_NE(likeness.player, nullptr);
          // The new skin dresses the shared figure in it; the classic one plays it as it is.
          EXPECT_EQ(likeness.player->animeNo, newSkin() ? anm::kSharedHumanoid : kMarrowsCutIn);
          EXPECT_EQ(likeness.bodyAnime, kMarrowsCutIn) << "he is shown as his family's cut-in";
          EXPECT_EQ(likeness.palette, kPhotographPalette) << "in the brown of the photograph";
          photograph("2201_likeness");
        }
        const CHARACTER& customer = Bchr[kCustomerSlot];
        if (burntOut || !customer.active || !customer.status) return;
        if (customer.status->name != remainsName) return;
        burntOut = true;
        EXPECT_EQ(customer.status->hp, 0);
        ASSERT_NE(customer.player, nullptr);
        EXPECT_EQ(customer.player->animeNo, JOBgetAD(kRemainsClass)->anime)
            << "what is left of him is a heap of ash";
        photograph("2201_remains");
      });
  EXPECT_TRUE(likenessShown) << "Marrow shows his likeness from the lid of his watch";
  EXPECT_EQ(VelAnmGetVa1(kMarrowsCutIn), nullptr) << "and puts it away again";
  EXPECT_TRUE(burntOut) << "Sir Barnaby is burnt out by the draught";
  EXPECT_TRUE(f_get(side.doneFlag));
}

}  // namespace

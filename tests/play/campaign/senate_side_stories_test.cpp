// Side stories that the Senate opens, each in each skin and language from a save made late in the
// story: the Puffcaps' petition sends the party up Morel's field, where he joins; the hedges'
// petition, heard once he has, leads into Briony's thicket, and a petition of her own brings her
// in; the bill that honours the veterans lets the old barracks' Veteran challenge Wren; Elowen's
// loose star, once the Senate lets her travel, leads from her register up to the crown's second
// coming; and the licence to delve opens the keepers' training cave. Petitions and bills are
// carried in the chamber as a player carries them, and every scene is photographed on the way.
#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <optional>
#include <ranges>
#include <string>
#include <tuple>
#include <vector>

#include "game/assembly/bill_kinds.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/campaign/music_flags.h"
#include "game/rules/campaign/roster.h"
#include "game/rules/combat/battle_records.h"
#include "game/rules/unit/joining.h"
#include "game/rules/unit/stats.h"
#include "game/rules/world_camera.h"
#include "game/script/effect_slots.h"
#include "game/script/events.h"
#include "game/script/ops/actors/selection.h"
#include "game/script/script.h"
#include "game/script/talk/talk_state.h"
#include "game/units/effects/effect3d.h"
#include "game/units/map_unit.h"
#include "game/units/objects/anim_object.h"
#include "library/anim/play_manager_3d.h"
#include "library/model/work_state.h"
#include "library/sound/sound_object.h"
#include "records/ids/classes.h"
#include "records/ids/flags.h"
#include "records/ids/items.h"
#include "records/ids/stages.h"
#include "shell/draw/background.h"
#include "shell/draw/fade.h"
#include "shell/game_mode.h"
#include "support/play/assembly_steps.h"
#include "support/play/board.h"
#include "support/play/chapter_reading.h"
#include "support/play/errands.h"
#include "support/play/play_steps.h"
#include "support/play/skin_and_language.h"
#include "support/play/test_player.h"

namespace {

constexpr int kEldersField = 2901;
constexpr int kStarRegister = 2301;
constexpr int kSeaRoadOpen = 3053;
/// Listed once the Star Register is won.
constexpr int kCrownAgainOpen = 3077;
constexpr int kTrainingCave = 1902;
constexpr int kReedwalkOpen = 3012;
constexpr int kTrainingCaveWon = 1456;
/// The cave's sounds while its ending is read, each kept running while its flag is set.
constexpr int kCaveCrystals = flag::kAutoEventFirst + flag::kAutoEventOffset;
constexpr int kCaveTargets = flag::kAutoEventLast + flag::kAutoEventOffset;
constexpr int kAmbientRound = 71;
/// The bows' ids are this and the next 99.
constexpr int kBowFamily = 400;
/// Where the cave's ending stands its new straw man.
constexpr int kRestuffedSlot = 63;
/// The effect slot of the crystal that glints over the teaching stone in the cave's ending.
constexpr int kGlintSlot = 23;
/// Where a side story's scenes stand the one they visit.
constexpr int kVisitorSlot = 59;
/// The keepers' drill song, in the music shop's table.
constexpr int kDrillSongRow = 19;
constexpr int kSecondListCost = 5000;
/// Times Morel has answered the phone, which the Puffcaps' petition waits for.
constexpr int kMorelCalls = 3;
/// Of the same, before the hedges petition for Briony's thicket.
constexpr int kHedgesCalls = 6;
constexpr int kLicenceToDelveCost = 1000;
/// Hours played, which the bill that honours the veterans waits for.
constexpr int kVeteransHours = 40;
constexpr unsigned kVeteranDefeated = 1U << 22;
constexpr unsigned kRegentDefeatedAgain = 1U << 24;
/// What the plain scripted player needs against the foes of the three late side stories, of
/// levels 36 to 42, and their bosses of 40 to 44, the Veteran among them guarding against
/// stronger units: about where the story leaves a party as the last chapter begins.
constexpr int kLatePartyLevel = 56;
/// And against the training cave's straw men and stones of 9 to 11, with the party of chapter
/// four, about where the scripted player stands after chapter three.
constexpr int kEarlyPartyLevel = 18;

/// The crown beaten and the last chapter begun, with everyone who has joined by then; Wren holds a
/// seat in the Senate and has the mana to bring a bill or hear a petition.
void lateInTheStory() {
  test::openChapter(13, kSeaRoadOpen);
  test::gatherParty({cls::kBramble, cls::kClover, cls::kPip, cls::kTobin, cls::kMaud, cls::kCorvin,
                     cls::kSable, cls::kLark, cls::kGarrick, cls::kElowen},
                    60'000, kLatePartyLevel);
  f_on(flag::kSenatorSeat);
  comd.roster[0].mana = kSecondListCost;
  comd.playHours = kVeteransHours;
}

/// Morel's story over: he has joined, and the hedges have been heard.
void afterMorelsStory() {
  lateInTheStory();
  for (const int done : {flag::kMorelStoryStarted, flag::kMorelStoryDone, flag::kMorelJoined}) {
    f_on(done);
  }
  comd.secondListCountB = kHedgesCalls;
  // For two petitions: the hedges', and Briony's own once she is beaten.
  comd.roster[0].mana = 2 * kSecondListCost;
  come_charNo(cls::kMorel);
  set_nop();
}

/// The units standing in the scene or the battle, without the stage's symbols.
std::vector<CHARACTER*> onTheField() {
  std::vector<CHARACTER*> units = activeMapUnits();
  std::erase_if(units, [](const CHARACTER* unit) {
    return !unit->status || cls::isStageSymbol(unit->status->classId);
  });
  return units;
}

/// Raises the last of the party a level above the score keeper's record and everyone else, as a
/// victory's experience would, and returns that level.
int raiseAboveEveryone() {
  int highest = comd.bestLevel;
  for (const STATUS& member : activeUnits()) highest = std::max<int>(highest, member.level);
  STATUS& pupil = comd.roster[comd.activeCount - 1];
  raiseToLevel(&pupil, highest + 1);
  return pupil.level;
}

DUNGEON& stageRow(int id) { return *std::ranges::find(comd.stages, id, &DUNGEON::id); }

bool inParty(int classId) {
  return std::ranges::any_of(activeUnits(),
                             [=](const STATUS& unit) { return unit.classId == classId; });
}

class PlaySenateSideStories : public test::SkinAndLanguageReading {
 protected:
  /// At Prudence's desk with Wren as sponsor, the petition is heard and carried.
  void hearPetition(int kind, const std::string& name) {
    test::visitClerk(*this);
    test::chooseSponsor(*this, 0);
    test::choosePetition(*this, kind);
    test::carryTheVote(*this, [&] { photograph(name + "_petition"); });
  }

  /// From a save in chapter four with the party at the level, the licence to delve is carried. The
  /// party stands out of the order of its classes, with every shortcut of the options taken.
  void licenceTheCave(int level) {
    continueFromSave(newSkin(), [=] {
      test::openChapter(4, kReedwalkOpen);
      test::gatherParty({cls::kBramble, cls::kClover}, 20'000, level);
      comd.roster[0].mana = kLicenceToDelveCost;
      swap_char(1, comd.activeCount - 1);
      setShortcuts(1);
    });
    EXPECT_FALSE(f_get(flag::kTrainingCaveOpen));
    test::visitClerk(*this);
    test::chooseSponsor(*this, 0);
    test::chooseBill(*this, bill::kTrainingCave);
    test::carryTheVote(*this, [&] { photograph("1902_bill"); });
    ASSERT_TRUE(f_get(flag::kTrainingCaveOpen)) << "the licence lists the cave";
  }

  /// Each member's own weapon, by class.
  static std::map<int, int> weaponsByClass() {
    std::map<int, int> weapons;
    for (const STATUS& member : activeUnits()) {
      weapons[member.classId] = member.equipment[kWeaponSlot].id;
    }
    return weapons;
  }

  /// Healed and outfitted in town, as `begin` leaves the party: what each then holds.
  std::map<int, int> outfitAtHome() {
    test::reachTown(*this);
    test::healParty(*this);
    test::outfitParty(*this);
    test::healParty(*this);
    return weaponsByClass();
  }

  static void setShortcuts(std::uint8_t on) {
    comd.shortPlayerActions = comd.shortEnemyActions = comd.fastEffects = comd.moveSpeed = on;
  }
  static int shortcutsTaken() {
    return comd.shortPlayerActions + comd.shortEnemyActions + comd.fastEffects + comd.moveSpeed;
  }

  /// Into the stage from the gate, and a look at its boss.
  void beginAndFaceTheBoss(int stageId, int bossClass) {
    begin(stageId);
    const int boss = test::unitOfClass(bossClass);
    ASSERT_NE(boss, kNoUnit) << "the boss stands on stage " << stageId;
    player.moveCursorTo(test::cellOf(Bchr[boss]));
    wait(30);
    photograph(std::to_string(stageId) + "_boss");
  }
};

INSTANTIATE_TEST_SUITE_P(, PlaySenateSideStories, test::everySkinAndLanguage(),
                         test::skinAndLanguageName);

TEST_P(PlaySenateSideStories, ThePuffcapsPetitionSendsThePartyUpMorelsFieldAndHeJoins) {
  continueFromSave(newSkin(), [] {
    lateInTheStory();
    comd.secondListCountB = kMorelCalls;
  });
  EXPECT_FALSE(f_get(flag::kMorelStoryOpen));
  hearPetition(petition::kMorelStory, "2901");
  ASSERT_TRUE(f_get(flag::kMorelStoryOpen)) << "the petition lists his field";

  beginAndFaceTheBoss(kEldersField, cls::kMorel);
  EXPECT_TRUE(f_get(flag::kMorelStoryStarted)) << "his story is under way once it is seen";
  EXPECT_FALSE(inParty(cls::kMorel));
  winAndGoHome(kEldersField);
  EXPECT_TRUE(f_get(flag::kMorelStoryDone));
  EXPECT_TRUE(f_get(flag::kMorelJoined));
  EXPECT_TRUE(inParty(cls::kMorel)) << "Morel joins at once";
  EXPECT_FALSE(f_get(flag::kMorelStoryOpen)) << "his field is no longer listed";
}

TEST_P(PlaySenateSideStories, BrionyIsFoughtInHerThicketAndJoinsByPetition) {
  continueFromSave(newSkin(), afterMorelsStory);
  EXPECT_FALSE(f_get(flag::kBrionyStoryOpen));
  hearPetition(petition::kBrionyStory, "3001_hedges");
  ASSERT_TRUE(f_get(flag::kBrionyStoryOpen)) << "the hedges' petition lists her thicket";

  beginAndFaceTheBoss(stage::kBrionyBattle, cls::kBriony);
  EXPECT_TRUE(f_get(flag::kBrionyStoryStarted));
  winAndGoHome(stage::kBrionyBattle);
  EXPECT_TRUE(f_get(flag::kBrionyStoryDone));
  EXPECT_FALSE(f_get(flag::kBrionyStoryOpen)) << "the thicket closes until she is heard";
  EXPECT_FALSE(inParty(cls::kBriony)) << "she waits to be transplanted";

  // Only a senator standing on her feet may bring the Senate's own business.
  test::healParty(*this);
  hearPetition(petition::kRecruitBriony, "3001");
  EXPECT_TRUE(f_get(flag::kBrionyRecruited));
  EXPECT_TRUE(inParty(cls::kBriony));
}

TEST_P(PlaySenateSideStories, HonouringTheVeteransLetsTheOldBarracksChallengeWren) {
  continueFromSave(newSkin(), lateInTheStory);
  test::visitClerk(*this);
  test::chooseSponsor(*this, 0);
  test::chooseBill(*this, bill::kVeteranStory);
  test::carryTheVote(*this, [&] { photograph("2001_bill"); });
  ASSERT_TRUE(f_get(flag::kVeteranStoryOpen)) << "the bill lists the barracks";

  beginAndFaceTheBoss(stage::kVeteranBattle, cls::kVeteran);
  // While he stands to attention by his coat he writes depth, and is at ease for his last word.
  bool atAttention = false;
  bool atEase = false;
  winAndRead(
      stage::kVeteranBattle, [] { return Mmode == game_mode::kTown; },
      [&] {
        const CHARACTER& veteran = Bchr[kVisitorSlot];
        if (!veteran.active || !veteran.player) return;
        // The flag masks depth writes: clear, his sprites write depth.
        const bool writesDepth = veteran.player->depthWrite2d == 0;
        atAttention = atAttention || writesDepth;
        atEase = atEase || (atAttention && !writesDepth);
      });
  EXPECT_TRUE(atAttention) << "the Veteran stands to attention by his coat";
  EXPECT_TRUE(atEase) << "and is at ease again for his last word";
  EXPECT_TRUE(f_get(flag::kVeteranStoryDone));
  EXPECT_NE(comd.extraEnemyKills & kVeteranDefeated, 0U) << "his defeat is recorded";
  EXPECT_FALSE(f_get(flag::kVeteranStoryOpen)) << "the bill is spent";
}

TEST_P(PlaySenateSideStories, ElowensLooseStarLeadsUpToTheCrownAgain) {
  continueFromSave(newSkin(), lateInTheStory);
  EXPECT_FALSE(f_get(flag::kElowenStoryOpen));
  hearPetition(petition::kElowenStory, "2301");
  ASSERT_TRUE(f_get(flag::kElowenStoryOpen)) << "her petition lists the register";

  begin(kStarRegister);
  winAndGoHome(kStarRegister);
  ASSERT_TRUE(f_get(kCrownAgainOpen)) << "the note on the torn page lists the roof";

  beginAndFaceTheBoss(stage::kRegentRematch, cls::kHollowRegent);
  // The star's line of the Register is shown in its columns, from the page's margin.
  constexpr int kRegisterMargin = 32;
  bool lineWritten = false;
  bool legible = false;
  winAndRead(
      stage::kRegentRematch, [] { return Mmode == game_mode::kTown; },
      [&] {
        const TextWindow& caption = script.windows[kScrollWindow];
        if (!caption.openState || caption.line == 0) return;
        if (!lineWritten) {
          EXPECT_EQ(gs32WindowX, kRegisterMargin) << "the columns start at the margin";
          EXPECT_THAT(caption.lines[0], testing::StartsWith("No.1 "));
        }
        lineWritten = true;
        if (legible || mojif.current[3] < 1) return;
        legible = true;
        photograph("2302_register");
      });
  EXPECT_TRUE(lineWritten) << "Elowen writes the first star back in";
  EXPECT_TRUE(legible) << "and the line fades in to be read";
  EXPECT_EQ(script.windows[kScrollWindow].line, 0)
      << "until the key that turns the Register's page clears it";
  readUntil("2302_home", [] { return !script.talkOpen; });
  EXPECT_EQ(gs32WindowX, kCentredText) << "captions are centred again once the talk is over";
  EXPECT_TRUE(f_get(flag::kElowenStoryDone));
  EXPECT_NE(comd.extraEnemyKills & kRegentDefeatedAgain, 0U) << "the rematch is recorded";
  EXPECT_FALSE(f_get(flag::kElowenStoryOpen)) << "her petition is spent";
  EXPECT_FALSE(f_get(kCrownAgainOpen));
}

// The first lesson is taken as the keepers gave it, and gives back all that it took.
TEST_P(PlaySenateSideStories, TheLicenceToDelveOpensTheTrainingCaveForGood) {
  licenceTheCave(kEarlyPartyLevel);
  const std::map<int, int> ownWeapons = outfitAtHome();
  ASSERT_FALSE(comd.musicFlags[kDrillSongRow] & kMusicHeard);
  bool staggered = false;
  test::enterStage(*this, kTrainingCave, [&, read = pages("1902_opening")] {
    read();
    if (AnmObj_MukiMode == 0) return;
    int swaying = 0;
    for (const CHARACTER* unit : onTheField()) {
      EXPECT_EQ(unit->sequenceOption, unit->chrNo / 4) << "unit " << int{unit->chrNo};
      if (unit->sequenceOption) ++swaying;
    }
    staggered = swaying > 0;
  });
  EXPECT_TRUE(staggered) << "the straw men sway out of step";
  EXPECT_EQ(AnmObj_MukiMode, 0) << "and the battle's units in step again";
  ASSERT_TRUE(player.awaitControl());
  photograph("1902_field");
  EXPECT_TRUE(std::ranges::is_sorted(std::views::transform(activeUnits(), &STATUS::classId)))
      << "the party is lined up by class";

  EXPECT_EQ(comd.roster[0].equipment[kWeaponSlot].id, item::kStarterFist);
  EXPECT_EQ(comd.roster[1].equipment[kWeaponSlot].id, item::kStarterGun);
  const STATUS& wren = comd.roster[0];
  ASSERT_EQ(wren.classId, cls::kWren);
  for (int stat = 0; stat < 4; ++stat) {
    EXPECT_EQ(wren.conditions[kConditionAtk + stat], -50) << "she wears the yoke";
  }
  EXPECT_EQ(shortcutsTaken(), 0) << "every drill is watched at its pace";
  EXPECT_TRUE(f_get(flag::kBattleScratch)) << "the lesson is under way";
  // As a level gained in the lesson tells the score keeper, without drawing the level-up's numbers.
  const int recordBefore = comd.bestLevel;
  noteBestLevel(recordBefore + 1);
  EXPECT_EQ(comd.bestLevel, recordBefore) << "no level reached in a lesson goes in the book";

  bool barsHidden = false;
  bool barsShown = false;
  bool baseWentDark = false;
  bool wallsWentOut = false;
  bool wallsBack = false;
  bool standsAbsolutely = false;
  bool armed = false;
  bool facingBack = false;
  std::optional<float> battleFacing;
  bool draughty = false;
  bool quietBeforeTheEnd = false;
  bool glintTurned = false;
  std::optional<CMtx44> firstView;
  bool glintKeepsItsView = false;
  bool crystalsWink = false;
  bool targetsShuffle = false;
  winAndRead(
      kTrainingCave, [] { return Mmode == game_mode::kTown; },
      [&] {
        wallsWentOut = wallsWentOut || !spBGon;
        wallsBack = wallsBack || (wallsWentOut && spBGon);
        if (!battleFacing) battleFacing = Bmuki2;
        const CHARACTER& restuffed = Bchr[kRestuffedSlot];
        const bool standing = restuffed.active && restuffed.status->classId == cls::kStrawman;
        standsAbsolutely = standsAbsolutely || (standing && Bmuki2 == 0);
        facingBack = facingBack || (standsAbsolutely && Bmuki2 == *battleFacing);
        armed = armed ||
                (standing && restuffed.status->equipment[kWeaponSlot].id / 100 == kBowFamily / 100);
        const bool onAPage = script.talkOpen && (script.talk.mode == TalkMode::kPageWait ||
                                                 script.talk.mode == TalkMode::kCloseWait);
        quietBeforeTheEnd =
            quietBeforeTheEnd || (onAPage && draughty && !gpcSound->mLoopSePlaying());
        draughty = draughty || gpcSound->mLoopSePlaying();
        if (const stcEffectWork* glint = effect_flg[kGlintSlot].effect()) {
          const stcPsp3dPlayInfo* work = workInUse(glint->workId);
          glintTurned = glintTurned || (work && Bmuki2 != 0 && work->direction == Bmuki2);
          const auto same = [](const CMtx44& a, const CMtx44& b) {
            return std::ranges::equal(a.m, b.m);
          };
          if (glint->captureMode == kCaptureTaken) {
            if (!firstView) firstView = glint->capturedView;
            glintKeepsItsView = glintKeepsItsView || (same(glint->capturedView, *firstView) &&
                                                      !same(gaViewMtx44, *firstView));
          }
        }
        crystalsWink = crystalsWink || ev_test(kCaveCrystals) < 0;
        targetsShuffle = targetsShuffle || ev_test(kCaveTargets) < 0;
        bool allShown = true;
        for (const CHARACTER* unit : onTheField()) allShown = allShown && unit->hpBar.shown;
        barsHidden = barsHidden || !allShown;
        barsShown = barsShown || (barsHidden && allShown);
        baseWentDark = baseWentDark || baseRoster.base_on == 0;
      });
  EXPECT_TRUE(barsShown) << "Isolde looks everyone over once the scene has hidden their bars";
  EXPECT_TRUE(baseWentDark) << "the entrance panel goes dark as the party leaves";
  EXPECT_TRUE(wallsBack) << "the cave's walls go out for a page, and come back";
  ASSERT_TRUE(battleFacing.has_value());
  EXPECT_NE(*battleFacing, 0) << "the battle's camera looks along a diagonal";
  EXPECT_TRUE(standsAbsolutely) << "a new straw man is stood up while the facing is suspended";
  EXPECT_TRUE(facingBack) << "and the battle's facing comes back after";
  EXPECT_TRUE(armed) << "the new straw man has found a bow";
  EXPECT_TRUE(draughty) << "a draught blows through the cave";
  EXPECT_TRUE(quietBeforeTheEnd) << "and dies away before the last page";
  EXPECT_FALSE(gpcSound->mLoopSePlaying()) << "and stays still outside it";
  EXPECT_TRUE(glintTurned) << "the crystal's glint is turned with the battle's camera";
  EXPECT_TRUE(glintKeepsItsView)
      << "and keeps the view it was first drawn with as the camera moves";
  // Each sound finishes its round, the longest of 70 frames, and is not started again.
  wait(kAmbientRound);
  for (const auto& [event, running, what] : {std::tuple{kCaveCrystals, crystalsWink, "crystals"},
                                             {kCaveTargets, targetsShuffle, "targets"}}) {
    EXPECT_TRUE(running) << "the " << what << " are heard while the ending is read";
    EXPECT_GE(ev_test(event), 0) << "and not after it: the " << what;
  }
  EXPECT_FALSE(f_get(flag::kBattleScratch)) << "the results end the lesson";
  EXPECT_EQ(weaponsByClass(), ownWeapons) << "everyone has their own weapon back";
  for (int stat = 0; stat < 4; ++stat) EXPECT_EQ(wren.conditions[kConditionAtk + stat], 0);
  EXPECT_EQ(shortcutsTaken(), 4) << "the options are the player's again";
  EXPECT_TRUE(comd.musicFlags[kDrillSongRow] & kMusicHeard) << "the drill song is in the shop";
  EXPECT_EQ(comd.bestLevel, raiseAboveEveryone()) << "the book is kept again after the lesson";
  EXPECT_EQ(stageRow(kTrainingCave).clears, 1);

  EXPECT_TRUE(f_get(flag::kTrainingCaveOpen)) << "it may be played again";
  // A second visit has no scenes, and lends nothing.
  test::enterStage(*this, kTrainingCave);
  ASSERT_TRUE(player.awaitControl());
  EXPECT_EQ(comd.roster[0].equipment[kWeaponSlot].id, ownWeapons.at(cls::kWren));
}

// A party too green for the straw men is carted home by Cobb with its own gear and options back.
TEST_P(PlaySenateSideStories, ALessonLostInTheTrainingCaveStillGivesBackWhatItLent) {
  licenceTheCave(1);
  const std::map<int, int> ownWeapons = outfitAtHome();
  test::enterStage(*this, kTrainingCave);
  ASSERT_TRUE(player.awaitControl());
  ASSERT_EQ(comd.roster[0].equipment[kWeaponSlot].id, item::kStarterFist);
  ASSERT_EQ(shortcutsTaken(), 0);
  ASSERT_EQ(stageRow(kTrainingCave).clears, 0);
  ASSERT_FALSE(player.fight()) << "the party was meant to lose";
  photograph("1902_lost");
  test::reachTown(*this, pages("1902_carted_home"));
  EXPECT_EQ(weaponsByClass(), ownWeapons) << "everyone has their own weapon back";
  EXPECT_EQ(shortcutsTaken(), 4) << "the options are the player's again";
  EXPECT_FALSE(f_get(kTrainingCaveWon)) << "the lesson is still to be passed";
  EXPECT_EQ(stageRow(kTrainingCave).clears, 1) << "but it counts as one sat";
  EXPECT_FALSE(f_get(flag::kBattleScratch));
  EXPECT_EQ(comd.bestLevel, raiseAboveEveryone()) << "the book is kept again";
}

}  // namespace

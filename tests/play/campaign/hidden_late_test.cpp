// The hidden stages behind the ball and the Academy, each found the way a player finds it on a
// visit after the story's victory there, won, and read from the gate, in each skin and language:
// the coach house behind a carriage drive won by hand (and not behind one won by spells), the
// porters' lodge behind a cloister gate held for six turns (and not behind one won sooner), the
// bottom of the lecture pond once two listeners are left, and the errata room behind a lily pad
// that hurts the party badly enough or is won with three sent out (and not with five). The pond's
// examiner and the room's clerk come out for their endings in looks loaded just for them. A
// wanderer may follow the winners straight into the coach house, but never comes from the gate.
#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "game/battle/battle_state.h"
#include "game/battle/scene/battle_mode.h"
#include "game/map/ground.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/units/map_unit.h"
#include "game/units/scene_objects.h"
#include "library/anim/bank.h"
#include "library/anim/play_manager_3d.h"
#include "library/random.h"
#include "records/ids/classes.h"
#include "records/ids/flags.h"
#include "shell/game_mode.h"
#include "support/data/story_stages.h"
#include "support/play/board.h"
#include "support/play/chapter_reading.h"
#include "support/play/play_steps.h"

namespace {

using namespace test::stages;
constexpr int kPowderVaultFound = 2806;
/// A hidden stage: the flags of its finding (its gate flag), its opening and its victory, and one
/// of its foes to look at.
struct Hidden {
  int id;
  int found;
  int seen;
  int won;
  int foe;
};
constexpr Hidden kCoachHouse{711, 2824, 751, 761, 3785};
constexpr Hidden kPortersLodge{811, 2828, 851, 861, 1011};
constexpr Hidden kPondBottom{812, 2829, 852, 862, 2142};
constexpr Hidden kErrataRoom{816, 2833, 856, 866, 2061};
constexpr int kCarriageDriveOpen = 3024;
/// The most skills that a victory on the carriage drive may use and still find the coach house.
constexpr int kCoachHouseSkills = 2;
constexpr int kCarriageDriveDone[] = {731, 741, 3025};
constexpr int kCloisterOpen = 3028;
constexpr int kCloisterDone[] = {831, 841, 3029};
constexpr int kLecturePondDone[] = {831, 841, 3029, 832, 842, 3030};
constexpr int kLilyPadDone[] = {3029, 3030, 3031, 3032, 3033, 836, 846};
/// The walk in from the carriage drive, seeded with this, meets the one draw in ten that lets a
/// wanderer follow.
constexpr unsigned long long kWandererFollows = 2;
/// The coach house counts as won before, since a wanderer follows only into such a stage.
void wonBefore(int stageId) {
  for (DUNGEON& row : comd.stages) {
    if (row.id == stageId) row.clears = 1;
  }
}
/// The errata room's other way in: the damage that the party takes on the lily pad.
constexpr int kErrataDamage = 500;

/// The errata room's oldest clerk, from data/scripts/00_resident/hidden/chapter_08.scene: his look,
/// which stays in the pack until the ending loads it into its table, and his scene actor.
constexpr int kClerkLook = 7060;
constexpr int kClerkTable = 1;
constexpr int kClerkActor = 20;

/// Watches the clerk while the errata room's ending is read, frame by frame.
struct ErrataClerk {
  bool shown = false;  ///< In his own look, loaded for him.
  std::vector<float> steps;
  WorldPos first{};
  WorldPos last{};
  float groundGap = 1;  ///< Between his feet and the ground where he was set down.

  void watch() {
    const AO& clerk = sceneObjects.Dchr[kClerkActor];
    if (!clerk.active || !clerk.player || clerk.player->animeNo != kClerkLook) return;
    shown = shown || g_AnmAdmTbl[kClerkTable].mGetVa1ByFileId(kClerkLook) != nullptr;
    if (steps.empty() && first == WorldPos{}) {
      first = last = clerk.pos;
      groundGap = std::abs(clerk.pos.y - get_hy(clerk.pos.x, clerk.pos.z, -1));
    }
    const float length = std::hypot(clerk.pos.x - last.x, clerk.pos.z - last.z);
    if (length > 0) steps.push_back(length);
    last = clerk.pos;
  }

  void expectEverything() const {
    EXPECT_TRUE(shown) << "the clerk's look is loaded for the ending";
    EXPECT_LT(groundGap, 0.01f) << "he is set down on the floor";
    EXPECT_NEAR(std::hypot(last.x - first.x, last.z - first.z), 24, 0.01f)
        << "he shuffles two cells";
    ASSERT_GE(steps.size(), 10u);
    EXPECT_GT(steps.front(), 2 * steps.back()) << "slower with every step";
    EXPECT_EQ(g_AnmAdmTbl[kClerkTable].mGetVa1ByFileId(kClerkLook), nullptr)
        << "and his look goes back to the pack once the party is home";
  }
};

/// The examiner at the bottom of the pond, from the same file: her look is streamed in from the
/// pack for the ending, and she is shown only once it is in.
constexpr int kExaminerLook = 7070;
constexpr int kExaminerActor = 21;

struct PondExaminer {
  bool loadedEarly = false;
  bool shown = false;
  bool loadedWhenShown = false;

  void watch() {
    const bool loaded = g_AnmAdmTbl[kClerkTable].mGetVa1ByFileId(kExaminerLook) != nullptr;
    const AO& examiner = sceneObjects.Dchr[kExaminerActor];
    const bool showing =
        examiner.active && examiner.player && examiner.player->animeNo == kExaminerLook;
    if (showing && !shown) loadedWhenShown = loaded;
    shown = shown || showing;
    loadedEarly = loadedEarly || (loaded && !shown && Mmode == game_mode::kBattle);
  }

  void expectEverything() const {
    EXPECT_FALSE(loadedEarly) << "her look stays in the pack during the battle";
    EXPECT_TRUE(shown) << "the examiner climbs out of the papers";
    EXPECT_TRUE(loadedWhenShown) << "once her look has been streamed in";
    EXPECT_EQ(g_AnmAdmTbl[kClerkTable].mGetVa1ByFileId(kExaminerLook), nullptr)
        << "and it goes back to the pack once the party is home";
  }
};

/// A made save of the chapter with the parent won once and its scenes behind the party, who have
/// grown to `level`, and the Powder Vault found long ago, so that the gatekeeper offers the hidden
/// paths. In chapter eight the party lodges in Mossgate.
void afterTheParent(int chapter, int firstStageGate, std::span<const int> done, int level) {
  test::openChapter(chapter, firstStageGate);
  for (const int flag : done) f_on(flag);
  f_on(kPowderVaultFound);
  if (chapter == 8) {
    f_on(flag::kSideTownA);
    f_off(flag::kMainTown);
    test::gatherParty(
        {cls::kBramble, cls::kClover, cls::kPip, cls::kTobin, cls::kMaud, cls::kCorvin}, 40'000,
        level);
  } else {
    test::gatherParty({cls::kBramble, cls::kClover, cls::kPip, cls::kTobin, cls::kMaud}, 40'000,
                      level);
  }
}

class PlayLateHiddenStages : public test::SkinAndLanguageReading {
 protected:
  /// Once the party has been taken into the hidden stage: a look at a foe, the stage won with its
  /// ending read, and a visit from the gate that reads its opening.
  /// `watch` looks at each frame of the battle and its ending.
  void winAndComeBack(const Hidden& hidden, const std::function<void()>& watch = {}) {
    const std::string name = std::to_string(hidden.id);
    EXPECT_TRUE(f_get(hidden.found));
    EXPECT_FALSE(f_get(hidden.seen)) << "the opening waits for a visit from the gate";
    EXPECT_NE(lookAt(hidden.foe, name + "_foe"), kNoUnit) << name;
    afterFrame = watch;
    winAndGoHome(hidden.id);
    afterFrame = nullptr;
    EXPECT_TRUE(f_get(hidden.won));
    beginFromGate(hidden.id);
    EXPECT_TRUE(f_get(hidden.seen));
  }

  void backFindingNothing(const Hidden& hidden) { expectNothingFound(hidden.id, hidden.found); }

  /// Into the parent, played until the game takes the party on into the hidden stage, and on.
  void playThrough(int parent, const Hidden& hidden, const std::function<void()>& watch = {}) {
    begin(parent);
    EXPECT_FALSE(f_get(hidden.found));
    playInto(hidden.id);
    winAndComeBack(hidden, watch);
  }
};

INSTANTIATE_TEST_SUITE_P(, PlayLateHiddenStages, test::everySkinAndLanguage(),
                         test::skinAndLanguageName);

TEST_P(PlayLateHiddenStages, TheCarriageDriveWonByHandSendsItsLastFootmanIntoTheCoachHouse) {
  continueFromSave(newSkin(),
                   [] { afterTheParent(7, kCarriageDriveOpen, kCarriageDriveDone, 30); });

  // Won with spells flying, the drive's footmen stand their ground to the last.
  player.usesSpells = true;
  begin(kCarriageDrive);
  ASSERT_TRUE(player.fight());
  EXPECT_GT(stageStatistics.StageMagics, kCoachHouseSkills);
  backFindingNothing(kCoachHouse);

  // Won by hand, the last of them runs for the coach house, and the party may follow.
  player.usesSpells = false;
  begin(kCarriageDrive);
  ASSERT_TRUE(player.fight());
  EXPECT_LE(stageStatistics.StageMagics, kCoachHouseSkills);
  acceptTheHiddenStage(kCoachHouse.id, kCoachHouse.found);
  goStraightInto(kCoachHouse.id);
  winAndComeBack(kCoachHouse);
}

TEST_P(PlayLateHiddenStages, TheCloisterGateHeldForSixTurnsOpensThePortersLodge) {
  // Strong enough that one on guard outlasts the porters and their frogs for six turns.
  continueFromSave(newSkin(), [] { afterTheParent(8, kCloisterOpen, kCloisterDone, 80); });
  player.sendsStrongestFirst = true;

  // Won inside five turns, the gate keeps its porters' secret.
  begin(kCloisterGate);
  ASSERT_TRUE(player.fight(5)) << "the gate stands for six turns";
  backFindingNothing(kPortersLodge);

  // Held for six turns, until the porters knock off for their tea, and the party follows them in.
  begin(kCloisterGate);
  waitOutTurns(6);
  goStraightInto(kPortersLodge.id);
  winAndComeBack(kPortersLodge);
}

TEST_P(PlayLateHiddenStages, TheLectureDownToItsLastTwoListenersSinksToTheBottomOfThePond) {
  continueFromSave(newSkin(), [] { afterTheParent(8, kCloisterOpen, kLecturePondDone, 34); });
  PondExaminer examiner;
  playThrough(kTheLecturePond, kPondBottom, [&] { examiner.watch(); });
  examiner.expectEverything();
}

TEST_P(PlayLateHiddenStages, ALilyPadThatHurtsThePartyEnoughTipsItIntoTheErrataRoom) {
  // A party no stronger than the pad's foes takes its blows.
  continueFromSave(newSkin(), [] { afterTheParent(8, kCloisterOpen, kLilyPadDone, 32); });
  ErrataClerk clerk;
  playThrough(kChancellorsLilyPad, kErrataRoom, [&] { clerk.watch(); });
  clerk.expectEverything();
}

TEST_P(PlayLateHiddenStages, TheLilyPadWonWithThreeSentOutOpensTheErrataRoom) {
  continueFromSave(newSkin(), [] { afterTheParent(8, kCloisterOpen, kLilyPadDone, 50); });
  player.sendsStrongestFirst = true;

  // Won with all five out, and hardly scratched, the pad keeps its errata.
  begin(kChancellorsLilyPad);
  // Its conditions are its rules too: the first, the damage taken, keeps the pad to five.
  EXPECT_EQ(comd.unitsInBase, 5) << "the lily pad takes five";
  ASSERT_TRUE(player.fight());
  EXPECT_GT(stageStatistics.StageUnitUess, 3);
  EXPECT_LT(stageStatistics.StatgeDamaged, kErrataDamage);
  backFindingNothing(kErrataRoom);

  begin(kChancellorsLilyPad);
  player.sendsAtMost = 3;
  ASSERT_TRUE(player.fight());
  EXPECT_EQ(stageStatistics.StageUnitUess, 3);
  EXPECT_LT(stageStatistics.StatgeDamaged, kErrataDamage) << "found by the damage instead";
  acceptTheHiddenStage(kErrataRoom.id, kErrataRoom.found);
  player.sendsAtMost = 99;
  goStraightInto(kErrataRoom.id);
  winAndComeBack(kErrataRoom);
}

void wanderersAllowed() {
  afterTheParent(7, kCarriageDriveOpen, kCarriageDriveDone, 30);
  f_on(flag::kIntrudersAllowed);
  wonBefore(kCoachHouse.id);
}

TEST_P(PlayLateHiddenStages, AWandererMayFollowTheWinnersStraightIntoTheCoachHouse) {
  continueFromSave(newSkin(), wanderersAllowed);
  player.usesSpells = false;
  begin(kCarriageDrive);
  ASSERT_TRUE(player.fight());
  acceptTheHiddenStage(kCoachHouse.id, kCoachHouse.found);
  FrandomSeed(kWandererFollows);
  goStraightInto(kCoachHouse.id);
  const int intruder = lookAt(cls::kHiddenStageIntruder, "711_intruder");
  ASSERT_NE(intruder, kNoUnit) << "the wanderer followed the party in";
  EXPECT_EQ(Bchr[intruder].side, kSideEnemy);
  EXPECT_GE(Bchr[intruder].status->level, 500);
  EXPECT_EQ(Bchr[intruder].status->hp, Bchr[intruder].status->stats[kStatHp]);
}

TEST_P(PlayLateHiddenStages, NoWandererComesInFromTheGate) {
  continueFromSave(newSkin(), [] {
    wanderersAllowed();
    f_on(kCoachHouse.found);
  });
  FrandomSeed(kWandererFollows);
  beginFromGate(kCoachHouse.id);
  EXPECT_EQ(test::unitOfClass(cls::kHiddenStageIntruder), kNoUnit);
}

}  // namespace

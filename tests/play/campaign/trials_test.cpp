// The keepers' four trials after the story, each in both skins and languages. The first is opened
// by its bill passed in the assembly; the later ones start from saves in which their bills have
// passed, and each of those bills is also carried in the assembly, once what it asks for is met,
// and lists its trial. Each is listed at the gate and won with its own twist in force, sets its
// done flag and its examiner's special-defeat bit, and the three examiners who may join come into
// the party as the trial ends, and not before.
#include <gmock/gmock.h>

#include <cstdio>
#include <functional>
#include <string>
#include <tuple>

#include "game/assembly/assembly.h"
#include "game/assembly/bill_kinds.h"
#include "game/assembly/senate/favour.h"
#include "game/assembly/session/chamber.h"
#include "game/assembly/session/setup.h"
#include "game/battle/battle_state.h"
#include "game/battle/scene/battle_mode.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/campaign/roster.h"
#include "game/rules/item/bag.h"
#include "game/rules/unit/joining.h"
#include "game/rules/unit/monster_forms.h"
#include "game/script/script.h"
#include "game/town/stage_list.h"
#include "game/units/apply_result.h"
#include "game/units/map_unit.h"
#include "records/ids/class_lists.h"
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
#include "support/play/play_steps.h"
#include "support/play/test_player.h"
#include "texts/unit_titles.h"

namespace {

// The trials' seen flags; each one's won flag follows it.
/// Where each trial's closing scene stands its examiner.
constexpr int kExaminerSlot = 63;
constexpr int kFlintSeen = 1487;
constexpr int kWickSeen = 1489;
constexpr int kGlassSeen = 1491;
constexpr int kFlameSeen = 1493;
// The Nightmice, which the Dormice of the glasshouse become.
constexpr int kNightmouseFirst = 2240;
constexpr int kNightmouseLast = 2245;
// The party of a story played to its end, and the play clock of a player who took their time.
constexpr int kCompanions[] = {cls::kBramble, cls::kVesper,  cls::kClover, cls::kPip,
                               cls::kTobin,   cls::kMaud,    cls::kCorvin, cls::kSable,
                               cls::kLark,    cls::kGarrick, cls::kElowen, cls::kLinnet};
constexpr int kHoursPlayed = 60;
constexpr int kMana = 100'000;
constexpr int kShopRank = 8;
// Sittings in which the Senate may reject a bill before the player would give up, and the one from
// which the player fights those who vote no.
constexpr int kSittings = 6;
constexpr int kForceFrom = 3;
// The levels at which the plain scripted player passes each trial, where the examiner is a boss
// a little below its foes: the quarry's foes stand at 52 to 54, the dipping house's at 66 to 70,
// the glasshouse's at 72 and 74 against the strongest unit alone, and the galleon's at 100 to 105,
// where the King's defeat counts only for a blow of the party's own turn, not for a counter.
constexpr int kFlintPartyLevel = 80;
constexpr int kWickPartyLevel = 90;
constexpr int kGlassPartyLevel = 120;
constexpr int kFlamePartyLevel = 175;

unsigned bitOf(int bit) { return 1U << bit; }

int playerUnitsOut() { return static_cast<int>(test::unitsOf(kSidePlayer).size()); }

/// After the story: every chapter played, the party whole, Wren a senator with mana to spend.
void afterTheStory() {
  for (int chapter = 1; chapter <= 13; ++chapter) {
    f_on(flag::chapterStarted(chapter));
    f_on(flag::chapterFinished(chapter));
  }
  f_on(flag::kMainStoryCleared);
  f_on(flag::kHiddenStagesEnabled);
  f_on(flag::kMonsterWeaponsEnabled);
  f_on(flag::kLessonsSkipped);
  f_on(flag::kAssemblyIntroSeen);
  f_on(flag::kSenatorSeat);
  f_off(flag::kLiftLocked);
  for (const int member : kCompanions) come_charNo(member);
  comd.playHours = kHoursPlayed;
  // What the shops have come to stock for a player who has spent that long in them.
  comd.shopSpending = 5'000'000;
  comd.shopRank = comd.shopStockLevel = kShopRank;
  comd.money = 3'000'000;
  comd.roster[0].mana = kMana;
}

class PlayTrials : public test::ChapterReading,
                   public testing::WithParamInterface<std::tuple<bool, bool>> {
 protected:
  PlayTrials() : ChapterReading(japanese()) {}

  static bool newSkin() { return std::get<0>(GetParam()); }
  static bool japanese() { return std::get<1>(GetParam()); }

  /// From town, Wren's own bill or petition that `choose` picks from her lists, sitting after
  /// sitting until it is carried; each talk of the chamber is photographed under `name`.
  void carry(const std::string& name, const std::function<void()>& choose) {
    for (int sitting = 1; sitting <= kSittings; ++sitting) {
      test::visitClerk(*this);
      test::chooseSponsor(*this, 0);
      choose();
      // Whatever is said on the way in, the petitioner's opening and any senator's hint.
      readUntil(name + "_opening", [] { return test::inSession(session_mode::kWalk); });
      wait(60);
      if (sitting == 1) photograph(name + "_session");
      // From the third sitting on, those who keep saying no are made to say yes.
      const std::function<bool()> byForce = [this] {
        return player.awaitControl() && player.fight();
      };
      const bool carried = test::callTheVote(
          *this,
          [&] {
            std::printf("%s, sitting %d: %d yes, %d no\n", name.c_str(), sitting, ballot.CMyes,
                        ballot.CMno);
          },
          sitting >= kForceFrom ? byForce : std::function<bool()>());
      test::reachTown(*this, pages(name + (carried ? "_passed" : "_lost")));
      if (carried) return;
    }
    FAIL() << name << " is never carried";
  }

  /// The trial from the gate: the examiner photographed on the field, the battle won and its ending
  /// read home, each page photographed, the joining among them; its seen and won flags, its done
  /// flag and the examiner's bit are then set.
  void passTrial(int stageId, int seen, int done, int examiner, int bit,
                 const std::function<void()>& onTheField = {}) {
    ASSERT_TRUE(isOfferedAtGate(stageId)) << "the gate does not list " << stageId;
    ASSERT_EQ(findActiveUnit(examiner), nullptr) << "the examiner has joined before the trial";
    begin(stageId);
    const int boss = test::unitOfClass(examiner);
    ASSERT_NE(boss, kNoUnit) << "the examiner waits on the trial's field";
    player.moveCursorTo(test::cellOf(Bchr[boss]));
    wait(30);
    photograph(std::to_string(stageId) + "_boss");
    if (onTheField) onTheField();
    EXPECT_EQ(findActiveUnit(examiner), nullptr) << "the examiner joins before the trial is won";
    // The examiner stands up to talk in a slot of the closing scene's own.
    winAndRead(
        stageId, [] { return Mmode == game_mode::kTown; }, keepingInView(kExaminerSlot));
    EXPECT_TRUE(f_get(seen));
    EXPECT_TRUE(f_get(seen + 1));
    EXPECT_TRUE(f_get(done));
    EXPECT_NE(comd.extraEnemyKills & bitOf(bit), 0U) << "the examiner's defeat is not counted";
  }

  /// As passTrial, for an examiner who may join: out of the party until the trial is won, in it
  /// once its ending has been read, which hands over the keepers' relic of the trial as well.
  void passTrialAndWelcome(int stageId, int seen, int done, int examiner, int bit, int relic,
                           const std::function<void()>& onTheField = {}) {
    ASSERT_FALSE(f_get(relic + flag::kEventItemOffset));
    passTrial(stageId, seen, done, examiner, bit, onTheField);
    EXPECT_NE(findActiveUnit(examiner), nullptr) << "the examiner joins at the trial's end";
    EXPECT_TRUE(GetItem(kListBag, relic) >= 0 || GetItem(kListWarehouse, relic) >= 0)
        << "the trial's relic is kept, in the bag or, when that is full, the warehouse";
    EXPECT_TRUE(f_get(relic + flag::kEventItemOffset)) << "the relic is counted as given";
  }

  /// At the next sitting, on a bill of Wren's: every senator of the faction that is seated starts
  /// `shift` off what its standing favour and its kinship with her give, the chamber's own draw of
  /// five either way aside, and those of the other factions are not swayed.
  void expectFactionMoodAtNextSitting(int faction, int shift, const std::string& name) {
    constexpr int kDraw = 5;
    // Only a senator standing on her feet may bring a bill.
    test::healParty(*this);
    test::visitClerk(*this);
    test::chooseSponsor(*this, 0);
    test::chooseBill(*this, bill::kMoreCounters);
    readUntil(name + "_sitting", [] { return test::inSession(session_mode::kWalk); });
    wait(60);
    photograph(name + "_sitting");
    int swayed = 0;
    for (const CHARACTER& unit : Bchr) {
      if (!unit.active || !unit.senator || judge_LengendSenator(unit.senator)) continue;
      const int plain = setOBcmper(unit.senator, &comd.roster[sponsorship.MOpno], 0) +
                        unit.senator->favour + sessionBill().favourBonus;
      const bool ofFaction = unit.senator->classId == faction;
      const int expected = ofFaction ? shift : 0;
      EXPECT_NEAR(unit.sessionFavour - plain, expected, kDraw)
          << unit.senator->name << ", of class " << unit.senator->classId;
      if (ofFaction) ++swayed;
    }
    ASSERT_GT(swayed, 0) << "no senator of class " << faction << " sits";
    for (int mood = flag::kFactionMoodFirst; mood <= flag::kFactionMoodLast; ++mood) {
      EXPECT_FALSE(f_get(mood)) << "the sitting forgets mood " << mood;
    }
  }

  /// What the story's gate would list now.
  static bool isOfferedAtGate(int stageId) {
    Dungeon_type(0);
    for (const int area : Dungeons_Set()) {
      for (const int row : stagesOfArea(area)) {
        if (comd.stages[row].id == stageId) return true;
      }
    }
    return false;
  }
};

INSTANTIATE_TEST_SUITE_P(, PlayTrials, testing::Combine(testing::Bool(), testing::Bool()),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param) ? "new" : "classic") +
                                  (std::get<1>(info.param) ? "_japanese" : "_english");
                         });

TEST_P(PlayTrials, TheFirstChallengeIsCarriedAndRookIsHiredAfterIt) {
  continueFromSave(newSkin(), [] {
    afterTheStory();
    test::raiseParty(kFlintPartyLevel);
  });
  EXPECT_FALSE(isOfferedAtGate(stage::kRookBattle));
  carry("first_challenge", [this] { test::chooseBill(*this, bill::kChallengeOne); });
  ASSERT_TRUE(f_get(flag::kChallengeOpenFirst));

  const auto inTheQuarry = [this] {
    EXPECT_EQ(baseRoster.BaseUnitMax, 5) << "the quarry pays for five";
    player.playTurn();
    player.playTurn();
    EXPECT_GE(playerUnitsOut(), 4);
    EXPECT_LE(playerUnitsOut(), 5) << "more than five go into the quarry";
  };
  passTrialAndWelcome(stage::kRookBattle, kFlintSeen, flag::kChallengeOneDone, cls::kRook, 19,
                      item::kFirstFlint, inTheQuarry);
}

// The second wants the first won and half the story's stages cleared; the third the second won
// and the whole treasure map; the last the map and a leader who bears the pirates' bane.
TEST_P(PlayTrials, EachLaterChallengeIsListedOnceItsBillIsCarried) {
  continueFromSave(newSkin(), [] {
    afterTheStory();
    f_on(flag::kChallengeOneDone);
    constexpr int kFirstPlace = 10000;  // rooms, chambers and towns, which are not won
    for (DUNGEON& row : comd.stages) {
      if (row.present && row.id < kFirstPlace) row.clears = 1;
    }
    test::holdTheWholeMap();
  });
  // A title that the game gives; the load gives the leader her own again.
  STATUS& leader = *partyLeader();
  std::snprintf(leader.title, sizeof leader.title, "%s",
                GetInProgramText(text::kPirateSlayerTitle));
  struct Challenge {
    int bill;
    int openFlag;
    int stage;
  };
  for (const auto& [kind, openFlag, stageId] :
       {Challenge{bill::kChallengeTwo, flag::kChallengeOpenFirst + 1, stage::kNettleBattle},
        Challenge{bill::kChallengeThree, flag::kChallengeOpenFirst + 2, stage::kAldousBattle},
        Challenge{bill::kChallengeFour, flag::kChallengeOpenLast, stage::kPirateKingBattle}}) {
    EXPECT_FALSE(isOfferedAtGate(stageId)) << stageId;
    test::visitClerk(*this);
    test::chooseSponsor(*this, 0);
    test::chooseBill(*this, kind);
    test::carryTheVote(*this, [&] { photograph(std::to_string(stageId) + "_bill"); });
    EXPECT_TRUE(f_get(openFlag)) << kind;
    EXPECT_TRUE(isOfferedAtGate(stageId)) << stageId;
    // As if the trial it lists had been won, which the next bill wants.
    if (kind == bill::kChallengeTwo) f_on(flag::kChallengeTwoDone);
  }
}

TEST_P(PlayTrials, TheWickDipsWhomItPicksAndNettleIsTakenOnAfterIt) {
  continueFromSave(newSkin(), [] {
    afterTheStory();
    f_on(flag::kChallengeOneDone);
    f_on(flag::kChallengeOpenFirst + 1);
    test::raiseParty(kWickPartyLevel);
  });
  passTrialAndWelcome(stage::kNettleBattle, kWickSeen, flag::kChallengeTwoDone, cls::kNettle, 18,
                      item::kFirstWick);
  // The honey in Nettle's still was the Honeybears'.
  expectFactionMoodAtNextSitting(cls::kHoneybear, -20, "wick");
}

TEST_P(PlayTrials, TheGlassTakesOneAtATimeAndAldousFindsHisQuest) {
  continueFromSave(newSkin(), [] {
    afterTheStory();
    f_on(flag::kChallengeOneDone);
    f_on(flag::kChallengeTwoDone);
    test::holdTheWholeMap();
    f_on(flag::kChallengeOpenFirst + 2);
    test::raiseParty(kGlassPartyLevel);
  });
  ASSERT_LT(getKdat(cls::kNightmouse), 0) << "the party has met a Nightmouse before the glasshouse";
  // One at a time, so the player sends the one most likely to come back.
  player.sendsStrongestFirst = true;
  const auto inTheGlasshouse = [this] {
    int nightmice = 0;
    for (const int unit : test::unitsOf(kSideEnemy)) {
      const int classId = Bchr[unit].status->classId;
      EXPECT_FALSE(classId >= cls::kDormouse && classId < cls::kDormouse + 6)
          << "a Dormouse sleeps in the glasshouse";
      if (classId >= kNightmouseFirst && classId <= kNightmouseLast) ++nightmice;
    }
    EXPECT_GT(nightmice, 0) << "the glasshouse's Dormice are Nightmice";
    EXPECT_GE(getKdat(cls::kNightmouse), 0) << "the Nightmouse is recorded as met";
    player.playTurn();
    EXPECT_EQ(playerUnitsOut(), 1) << "the glass floor takes one at a time";
  };
  passTrialAndWelcome(stage::kAldousBattle, kGlassSeen, flag::kChallengeThreeDone, cls::kAldous, 17,
                      item::kFirstGlass, inTheGlasshouse);
  expectFactionMoodAtNextSitting(cls::kDormouse, 20, "glass");
}

TEST_P(PlayTrials, TheFlameIsTakenBackFromThePirateKing) {
  continueFromSave(newSkin(), [] {
    afterTheStory();
    for (const int done :
         {flag::kChallengeOneDone, flag::kChallengeTwoDone, flag::kChallengeThreeDone}) {
      f_on(done);
    }
    test::holdTheWholeMap();
    f_on(flag::kChallengeOpenLast);
    test::raiseParty(kFlamePartyLevel);
  });
  // A monster that Bess has not taught.
  STATUS untaught{};
  CHARACTER beast{};
  beast.status = &untaught;
  beast.visualKind = kVisualMonster;
  ASSERT_FALSE(Judge_UnitTypeAmd2(&beast));
  passTrial(stage::kPirateKingBattle, kFlameSeen, flag::kChallengeFourDone, cls::kPirateKing, 16);
  EXPECT_EQ(findActiveUnit(cls::kPirateKing), nullptr) << "the Pirate King does not join";
  EXPECT_TRUE(Judge_UnitTypeAmd2(&beast)) << "the flame teaches every monster its second change";
  // The galleon had sailed off with the Honeybears' mead.
  expectFactionMoodAtNextSitting(cls::kHoneybear, 20, "flame");
}

}  // namespace

/*
 * Tests a session of the assembly from admission through voting to the gifts, legends and prizes
 * around it. The fixture points the shared sponsorship and sessionMatter at its own bill and
 * petition, and seat() builds attendees one after another in the shared arrays. The tests then set
 * the fields that matter, call a single step such as countVotes or withdrawVote, and compare the
 * ballot or the outcome. Seats, votes and results live in globals, so SetUp has to clear them
 * first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/assembly/assembly.h"
#include "game/assembly/senate/favour.h"
#include "game/assembly/session/ballot.h"
#include "game/assembly/session/chamber.h"
#include "game/assembly/session/legendary.h"
#include "game/assembly/session/offerings.h"
#include "game/assembly/session/petition.h"
#include "game/assembly/session/seating.h"
#include "game/assembly/session/vote.h"
#include "game/battle/battle_state.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/units/grid/geometry.h"
#include "records/ids/flags.h"
#include "records/ids/items.h"

namespace {

class Session : public testing::Test {
 protected:
  // Clears the campaign before the units, then empties the ballot and the attendance. seat()
  // relies on CMtn starting at 0, because it takes the next free index from it.
  void SetUp() override {
    comd = {};
    for (CHARACTER& unit : Bchr) unit = {};
    sponsorship.CMws = &bill;
    sessionMatter.CMws2 = &petition;
    sessionMatter.WStype = kSessionBill;
    sessionMatter.WSend = 0;
    seats.UserChrId = kNotSeated;
    attendance.CMtn = ballot.CMyes = ballot.CMno = ballot.CMyes2 = ballot.CMno2 = 0;
  }
  // The bill and petition die with the fixture, so the globals must not go on pointing at them.
  void TearDown() override { sponsorship.CMws = nullptr, sessionMatter.CMws2 = nullptr; }

  // Uses one index for the unit, its status, its senator and its chair, and numbers the senator
  // index + 1. Calling it again adds a further attendee, so a test refers to units by the order in
  // which it seated them.
  static CHARACTER& seat(int x, int z, int weight = 1, int classId = cls::kGloamcat) {
    const int index = attendance.CMtn++;
    seats.WScaschr[index] = index;
    CHARACTER& unit = Bchr[index];
    unit.active = 1;
    unit.pos = {middleOfCell(x), 0, middleOfCell(z)};
    unit.status = &(tk_status[index] = {});
    unit.senator = &comd.senate[index];
    unit.senator->classId = unit.status->classId = classId;
    unit.senator->number = index + 1;
    unit.senator->voteWeight = weight;
    return unit;
  }

  /// The numbers of those who remain, in voting order.
  static std::vector<int> admit(std::initializer_list<int> numbers) {
    attendance.CMtn = 0;
    for (const int number : numbers) {
      comd.senate[number - 1].number = number;
      attendance.CMsel[attendance.CMtn++] = number - 1;
    }
    // Shortens and reorders CMsel in place and updates CMtn, which is why the result is read from
    // both afterwards.
    admitAttendees();
    std::vector<int> admitted;
    for (int i = 0; i < attendance.CMtn; ++i) admitted.push_back(attendance.CMsel[i] + 1);
    return admitted;
  }

  static std::vector<int> tally() {
    return {ballot.CMyes, ballot.CMno, ballot.CMyes2, ballot.CMno2};
  }

  stcWishDat bill{};
  stcWish2Dat petition{};
};

TEST_F(Session, AdmitsByRankAndAtMostOneLegend) {
  bill.rankLimit = 3;
  // Index 8 is senator number 9, whose rank 4 is above the limit of 3, so 9 is missing from both
  // lists that follow.
  comd.senate[8].rank = 4;
  f_on(flag::kForceVariant1);
  EXPECT_EQ(admit({2, 61, 9, 7, 5, 3}), (std::vector{5, 7, 3, 2})) << "the first session";

  f_on(flag::kAssemblyIntroSeen);
  // Once the introduction has been seen a legend may attend: 61 stays, and 62, the second one in
  // the list, is dropped.
  EXPECT_EQ(admit({2, 61, 9, 62, 7, 5, 3}), (std::vector{5, 7, 61, 3, 2}));

  bill.rankLimit = 2;
  sessionMatter.WStype = kSessionPetition;
  petition.subjectId = 7;
  EXPECT_EQ(admit({61, 7, 5}), std::vector{5}) << "a petty bill, and its own petitioner";
}

TEST_F(Session, CountsTenForEachWeightAndRejectsATie) {
  addVote(seat(18, 21, 3), Vote::kYes);
  addVote(seat(18, 23, 1), Vote::kNo);
  addVote(seat(18, 25, 2), Vote::kNo);
  // Weight 3 gives 30 for yes; weights 1 and 2 give 10 + 20 for no. The last two figures count
  // heads, not weight.
  EXPECT_EQ(tally(), (std::vector{30, 30, 1, 2}));
  countVotes();
  EXPECT_EQ(sessionOutcome.MOyes, 0);

  addVote(seat(16, 21, 1), Vote::kYes);
  countVotes();
  EXPECT_EQ(sessionOutcome.MOyes, 1);
}

TEST_F(Session, SomePetitionsPassWhateverTheTally) {
  sessionMatter.WStype = kSessionPetition;
  // The kinds sit on both sides of each switch: 75 fails and 76 passes, 84 passes and 85 fails, 92
  // passes and 93 fails.
  for (const auto& [kind, passes] :
       {std::pair{75, 0}, {76, 1}, {84, 1}, {85, 0}, {87, 1}, {92, 1}, {93, 0}}) {
    petition.kind = kind;
    ballot.CMyes = 10;
    ballot.CMno = 70;
    countVotes();
    EXPECT_EQ(sessionOutcome.MOyes, passes) << kind;
    // A forced pass rewrites the yes votes to one more than the no votes, 70 + 1 = 71, so that the
    // tally agrees with the outcome. Otherwise the tally is left as it was.
    EXPECT_EQ(ballot.CMyes, passes ? 71 : 10) << kind;
  }
}

TEST_F(Session, WithdrawsFromTheSideThatAUnitStandsOn) {
  struct Case {
    int reversed;
    Side side;
    std::vector<int> left;
  };
  CHARACTER& unit = seat(18, 21, 3);
  // Weight 3 takes away 30. The yes side falls from 50 to 20, while the no side has just 20 and
  // stops at 0, although its head count still drops to -1. A neutral unit counts with the player's
  // side, and WSend swaps the sides.
  for (const Case& row :
       {Case{0, kSideEnemy, {50, 0, 1, -1}}, Case{0, kSideNeutral, {20, 20, 0, 0}},
        Case{0, kSidePlayer, {20, 20, 0, 0}}, Case{1, kSideEnemy, {20, 20, 0, 0}},
        Case{1, kSidePlayer, {50, 0, 1, -1}}}) {
    sessionMatter.WSend = row.reversed;
    unit.side = row.side;
    ballot.CMyes = 50, ballot.CMno = 20, ballot.CMyes2 = 1, ballot.CMno2 = 0;
    withdrawVote(unit);
    EXPECT_EQ(tally(), row.left) << row.reversed << " side " << row.side;
  }
}

TEST_F(Session, FindsNeighboursInTheOrderOfTheSeatsFacing) {
  CHARACTER& middle = seat(23, 29);
  seat(23, 27);
  seat(25, 29);
  seat(21, 31);
  // An inactive unit leaves its chair empty, so index 4 appears in none of the lists.
  seat(21, 29).active = 0;
  const auto around = [&](int facing) {
    middle.facing = facing;
    std::vector<short> seats(kNeighbourSeats);
    get_NearSeat(&middle, seats.data(), nullptr);
    return seats;
  };
  // Slot 0 is the chair in front, slot 1 the one behind, and 2 and 3 are the two sides. These turn
  // with the facing, whereas the diagonal neighbour stays in slot 5 throughout.
  EXPECT_EQ(around(180), (std::vector<short>{1, -1, 2, -1, -1, 3, -1, -1}));
  EXPECT_EQ(around(90), (std::vector<short>{2, -1, -1, 1, -1, 3, -1, -1}));
  EXPECT_EQ(around(-90), (std::vector<short>{-1, 2, 1, -1, -1, 3, -1, -1}));
}

TEST_F(Session, AnEntranceEndsWithItsScriptOrAtOnceWhenTheScriptIsRefused) {
  // No script is loaded here, so every entrance is refused.
  for (const int number : {kLegendWhoStrikes, kLegendWhoSways, kLegendWhoLulls}) {
    // Starts each legend from an empty session, so that the legend is always seated at index 0.
    SetUp();
    CHARACTER& legend = seat(18, 21, 1, cls::kHoneybear);
    legend.senator->number = number;
    legendaryActs.LegendSenators = 0;
    queueLegend(0);
    startLegendEntrance();
    EXPECT_EQ(sessionStep.WSmode, session_mode::kLegendEnters) << number;
    EXPECT_TRUE(hasLegendEntered()) << number << ": a refused script never ends";
    // Clearing done makes the entrance look like a script that is still running.
    Bres2[0].done = 0;
    EXPECT_FALSE(hasLegendEntered()) << number << ": the running script is waited for";
  }
}

TEST_F(Session, AGiftPleasesByHowCloseItsRarityIsToTheTaste) {
  struct Case {
    int taste, rarity, itemId, classId, reversed, change;
  };
  // The change is 8 minus an eighth of the distance, rounded down: 7 apart gives 8, 8 apart gives
  // 7 and 128 apart gives -8. The scale wraps round, so 250 and 5 are close. The bribes give 4 and
  // 8 even at distance 128, and the kBellgolem cases give -3 or 3 by WSend.
  for (const Case& row :
       {Case{40, 47, 1, cls::kGloamcat, 0, 8}, Case{40, 48, 1, cls::kGloamcat, 0, 7},
        Case{0, 128, 1, cls::kGloamcat, 0, -8}, Case{250, 5, 1, cls::kGloamcat, 0, 7},
        Case{0, 128, item::kSmallBribe, cls::kGloamcat, 0, 4},
        Case{0, 128, item::kLargeBribe, cls::kGloamcat, 0, 8},
        Case{0, 0, item::kLargeBribe, cls::kBellgolem, 0, -3},
        Case{0, 128, 1, cls::kBellgolem, 1, 3}}) {
    CHARACTER& senator = seat(18, 21, 1, row.classId);
    senator.senator->taste = row.taste;
    sessionMatter.WSend = row.reversed;
    ITEM gift{};
    gift.id = row.itemId;
    gift.rarity = row.rarity;
    // Each row seats one more senator, so CMtn is the row's number counted from 1.
    EXPECT_EQ(favourForGift(senator, gift), row.change) << "case " << attendance.CMtn;
  }
}

TEST_F(Session, PrizesDwindleWhenAPetitionIsHeardAgain) {
  EXPECT_EQ(drawPrizeLevel(1, 30, 0), 30);
  EXPECT_EQ(drawPrizeLevel(1, 30, 2), 6);
  // A small level stops at 1 instead of dwindling to 0.
  EXPECT_EQ(drawPrizeLevel(1, 4, 2), 1);
  for (int i = 0; i < 100; ++i) EXPECT_LE(drawPrizeLevel(9999, 1, 0), 38);
}

}  // namespace

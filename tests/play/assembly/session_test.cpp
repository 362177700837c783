// Sessions of the senate, from the bill list through the chamber and back to the town.
#include <algorithm>

#include "game/assembly/assembly.h"
#include "game/assembly/bill_kinds.h"
#include "game/assembly/creation/creation.h"
#include "game/assembly/senate/bill_choice.h"
#include "game/assembly/senate/favour.h"
#include "game/assembly/session/chamber.h"
#include "game/battle/scene/battle_mode.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/campaign/roster.h"
#include "game/rules/item/bag.h"
#include "game/rules/item/creation.h"
#include "game/rules/tables.h"
#include "game/rules/unit/joining.h"
#include "game/script/events.h"
#include "game/script/script.h"
#include "game/units/apply_result.h"
#include "game/units/effects/popups.h"
#include "game/units/scene_objects.h"
#include "library/random.h"
#include "records/ids/class_lists.h"
#include "records/ids/events.h"
#include "records/ids/flags.h"
#include "records/ids/items.h"
#include "records/ids/mouse_areas.h"
#include "records/ids/stages.h"
#include "shell/game_mode.h"
#include "support/play/assembly_steps.h"
#include "support/play/spoil.h"

namespace {

constexpr int kFade = 40;
// Given to the first member of the roster on entry. AcceptsARejection later compares that member's
// mana with this figure to see that a session costs mana even when the bill fails.
constexpr int kMana = 5000;
constexpr int kVoteSeed = 1;

// Steps shared by the sessions below. enterAssembly ends at the bill list; bring, enterChamber or
// hear then takes a matter into the chamber; setEveryFavour decides how the senators lean;
// callVote starts the vote from the walk. The waits compare the game's own state, so a step called
// from the wrong screen fails by running out of patience.
class PlayAssemblySession : public test::Play {
 protected:
  void enterAssembly(const std::function<void()>& prepare = [] {}) {
    test::enterAssembly(*this, [&] {
      // The flag goes up before prepare runs, so that a test can take it down again. PassesABill
      // does so to see the introduction, which otherwise gives way to the walk.
      f_on(flag::kAssemblyIntroSeen);
      comd.roster[0].mana = kMana;
      prepare();
    });
    test::chooseSponsor(*this, 0);
    ASSERT_EQ(assemblyState.visit.CMmode, assembly_mode::kBillList);
  }

  void waitForTown() {
    waitForMode(game_mode::kTown);
    // The mode changes before a talk has had time to open. Were talkOpen tested at once, it could
    // still be false, and the confirm presses would stop before the talk began.
    wait(2 * kFade);
    pressUntil(pad::kConfirm, "the talk is over", [] { return !script.talkOpen; });
    wait(kFade);
  }

  void bring(int kind) { test::chooseBill(*this, kind); }

  void waitForSession(int mode) {
    waitUntil(
        "session mode " + std::to_string(mode),
        [=] {
          return assemblyState.visit.CMmode == assembly_mode::kSession &&
                 sessionStep.WSmode == mode;
        },
        4 * kPatience);
  }

  // For matters that begin with the walk. A petition has an opening talk first and needs hear
  // instead; with the introduction flag down, a bill has one too, and this wait would then press
  // nothing to get through it.
  void enterChamber(int kind) {
    bring(kind);
    waitForSession(session_mode::kWalk);
    wait(kFade);
  }

  /// Until the walk after its opening talk.
  void hear(int kind) {
    test::choosePetition(*this, kind);
    waitForSession(session_mode::kOpeningTalk);
    pressUntil(pad::kConfirm, "the opening is over",
               [] { return sessionStep.WSmode == session_mode::kWalk; });
    wait(60);
  }

  // From the town back to the bill list through the clerk. Unlike enterAssembly it prepares
  // nothing, so what the campaign gained in an earlier session or in a village still stands.
  void returnToBills() {
    test::visitClerk(*this);
    test::chooseSponsor(*this, 0);
  }

  // Writes the favour of this session, which is apart from the lasting senator->favour. It has to
  // follow the entry into the chamber, since it writes to the units that stand there at that
  // moment. High favour means yes to the matter itself: a petition against the player passes with
  // kMaxFavour, as in AHostilePetitionTakesEffectWhenThePlayerGivesIn.
  static void setEveryFavour(int favour) {
    for (CHARACTER& unit : Bchr) unit.sessionFavour = favour;
  }

  // Confirms the first row of the chamber's menu, so the session must be at the walk, with no bag
  // or prize list open. For a petition the second row also calls the vote, with the player's own
  // points on the no side.
  void callVote() {
    press(pad::kMenu);
    ASSERT_EQ(sessionStep.WSmode, session_mode::kMenu);
    press(pad::kConfirm);
  }

  void approach(const CHARACTER& unit) {
    // The cursor is put on the unit directly instead of being walked there. The wait lets the
    // camera catch up, because the click goes to a fixed point of the screen and would otherwise
    // land on another cell.
    sceneObjects.Bcp.moveto(unit.pos.x, unit.pos.y, unit.pos.z, 0);
    wait(30);
    // The camera has centred its cell.
    clickAt(240, 136);
  }

  void acceptResult() {
    waitForSession(session_mode::kResult);
    screenshotBothSkins("result");
    press(pad::kConfirm);
  }

  /// Loses the vote, and goes on until the battle takes commands.
  void resortToForce() {
    setEveryFavour(-kMaxFavour);
    callVote();
    waitForSession(session_mode::kForceChoice);
    // The first row of the choice gives in to the result and the second takes up arms.
    // AHostilePetitionTakesEffectWhenThePlayerGivesIn confirms without moving and so accepts.
    press(pad::kDown);
    press(pad::kConfirm);
    wait(25);
    screenshot("call_to_arms");
    waitUntil("the battle takes commands",
              [] { return Mmode == game_mode::kBattle && battleMode.Amode == amode::kField; });
    // MES_HIDE is nonzero while a message is shown. The field mode is reached with the banner
    // still up, so both waits are needed before anything is done in the battle.
    waitUntil("the banner is gone", [] { return MES_HIDE == 0; });
    wait(120);
    screenshotBothSkins("battle");
  }

  static void fell(Side side) {
    const test::Hush hush;
    for (CHARACTER& unit : Bchr) {
      // The blow equals the unit's present hp and comes from nobody, hence the null attacker.
      // Units in the base are not reached, so felling the player's side loses the battle only when
      // the whole party is out.
      if (unit.active && unit.side == side) Attack2(nullptr, &unit, unit.status->hp, 1);
    }
  }

  /// The senator neither dozes off nor gets drunk at its turn to vote, whatever its faction's
  /// habits.
  static void keepAwake(const CHARACTER& senator) {
    // Senators are numbered from 1 and the table's rows from 0, so senator 1 has row 0. The row is
    // written in the game's shared table, past its const, and stays changed for each later lookup
    // of that senator.
    auto& habits = const_cast<stcSenatorDat&>(gameTables().SENATORdat[senatorNumber(senator) - 1]);
    habits.sleepChance = habits.amnesiaChance = 0;
  }

  // Into an emptied bag the items go in the order of the calls, from slot 0 on.
  // DrinksAndFirecrackers counts on that when it looks at slots 1 and 2 by number.
  static void addToBag(int itemId) {
    ITEM gift{};
    MakeItem(&gift, itemId, 0, 0);
    AddItem(kListBag, &gift);
  }

  /// The points of those in the chamber whose vote stands as 1 (yes) or 0 (no).
  static int pointsOf(int vote) {
    int points = 0;
    for (const CHARACTER& unit : Bchr) {
      // The senator pointer is tested before the weight is read, as other units in the chamber
      // have none. A weight of 3 counts for 30 points; the player's own opinion in a petition is
      // not part of this sum.
      if (unit.active && unit.senator && unit.vote == vote) points += 10 * unit.senator->voteWeight;
    }
    return points;
  }

  /// Until the walk after its entrance.
  CHARACTER& meetLegend(int number) {
    // The flags of the legends follow one another in the order of their numbers: kLegendWhoStrikes
    // takes kForceVariant1 itself, and the number after it takes the next flag. The flag has to be
    // up before the assembly is entered.
    enterAssembly([=] { f_on(flag::kForceVariant1 + number - kLegendWhoStrikes); });
    bring(bill::kMoreMove);
    waitForSession(session_mode::kLegendAnnounced);
    wait(100);
    screenshot("announced");
    waitForSession(session_mode::kLegendEnters);
    wait(60);
    screenshot("entrance");
    pressUntil(pad::kConfirm, "the talk is over", [] { return !script.talkOpen; });
    waitForSession(session_mode::kWalk);
    // The walk can begin while the events of the entrance are still running. A test that went on
    // at once could approach the legend or call the vote in the middle of them.
    waitUntil("the entrance is over", [] { return script.runningEvents == 0; });
    return Bchr[legendaryActs.LegendSenator[0]];
  }

  /// From the call to the vote until the ordinary senators have voted.
  void voteUntilTheAct() {
    callVote();
    waitForSession(session_mode::kLegendaryActs);
  }

  void watchTheAct() {
    wait(80);
    screenshot("act");
    // At step 3 the effect of the act is in place, though the session is still among the acts.
    // Tests read their figures after the announcement has begun, when the legend's own vote is
    // counted as well.
    waitUntil("the act has had its effect", [] { return legendaryActs.LegendSenatorStep == 3; });
    wait(30);
    screenshot("after_act");
    waitForSession(session_mode::kAnnouncement);
  }
};

TEST_F(PlayAssemblySession, PassesABill) {
  enterAssembly([] { f_off(flag::kAssemblyIntroSeen); });
  const int counters = comd.roster[0].baseCounters;
  bring(bill::kMoreCounters);
  waitForSession(session_mode::kOpeningTalk);
  wait(3 * kFade);
  screenshot("introduction");
  pressUntil(pad::kConfirm, "the introduction is over", [] { return !script.talkOpen; });
  wait(60);
  screenshotBothSkins("walk");

  setEveryFavour(kMaxFavour);
  press(pad::kMenu);
  screenshotBothSkins("menu");
  // The mouse picks the row that calls the vote, where callVote uses the pad.
  clickAt(420, 52);
  // WScase runs through the voters as they vote and CMtn is the number who attend, so with 12 of
  // them the picture is taken once WScase reaches 7.
  waitUntil("half have voted", [] { return ballot.WScase > attendance.CMtn / 2; });
  screenshotBothSkins("vote");
  waitForSession(session_mode::kAnnouncement);
  // The running tallies of the ballot are held against sums taken afresh from the units, so a vote
  // counted twice or left out would show.
  EXPECT_EQ(ballot.CMyes, pointsOf(1));
  EXPECT_EQ(ballot.CMno, pointsOf(0));
  wait(50);
  screenshotBothSkins("passed");
  acceptResult();
  waitForTown();
  screenshot("town");
  EXPECT_EQ(comd.roster[0].baseCounters, counters + 1);
}

TEST_F(PlayAssemblySession, TheFacilitysCursorsAndEachVoteBeginAnew) {
  // The cursors are spoiled before the assembly is entered and the ballot right before the vote.
  // The comparisons with fresh values can then hold only if the game resets both by itself.
  enterAssembly([] { test::spoil(assembly::openingCursors); });
  EXPECT_TRUE(assembly::openingCursors == assembly::OpeningCursors{});
  enterChamber(bill::kMoreCounters);
  setEveryFavour(kMaxFavour);
  test::spoil(ballot);
  callVote();
  waitForSession(session_mode::kAnnouncement);
  const auto headsOf = [](int vote) {
    return static_cast<int>(std::ranges::count_if(Bchr, [&](const CHARACTER& unit) {
      return unit.active && unit.senator && unit.vote == vote;
    }));
  };
  EXPECT_LE(ballot.WScase, attendance.CMtn);
  // WScase is copied into the expected ballot from the ballot itself, so this comparison says
  // nothing about it; the bound above is its check. The other four fields are worked out from the
  // units.
  EXPECT_TRUE((ballot == Ballot{ballot.WScase, pointsOf(1), pointsOf(0), headsOf(1), headsOf(0)}));
}

TEST_F(PlayAssemblySession, APetitionBeginsWithEveryPrizeOpen) {
  enterAssembly([] { f_on(flag::kSenatorSeat); });
  // Spoiled after the entry but before the petition is chosen, so that it is the start of the
  // petition that must clear the prizes. The senator's seat, set above, is given in each test here
  // that hears a petition.
  test::spoil(petitionPrizes);
  bring(bill::kSecondList);
  press(pad::kConfirm);
  waitForSession(session_mode::kOpeningTalk);
  EXPECT_TRUE(petitionPrizes == PetitionPrizes{});
}

TEST_F(PlayAssemblySession, PassingMoreLettersOffersTheNameGroups) {
  enterAssembly();
  ASSERT_FALSE(f_get(flag::kExtraNameCharacters));
  enterChamber(bill::kMoreLetters);
  setEveryFavour(kMaxFavour);
  press(pad::kMenu);
  clickAt(420, 52);
  waitForSession(session_mode::kAnnouncement);
  acceptResult();
  waitForTown();
  EXPECT_TRUE(f_get(flag::kExtraNameCharacters));
}

TEST_F(PlayAssemblySession, AcceptsARejection) {
  enterAssembly();
  const int counters = comd.roster[0].baseCounters;
  enterChamber(bill::kMoreCounters);
  // The senator's record is taken while the senator sits in the chamber and read again in town, to
  // see that the session was counted there even though the bill failed.
  const OBSTATUS& senator = *seatedAttendee(0)->senator;
  setEveryFavour(-kMaxFavour);
  callVote();
  waitForSession(session_mode::kAnnouncement);
  wait(50);
  screenshotBothSkins("rejected");
  waitForSession(session_mode::kForceChoice);
  screenshotBothSkins("choice");
  clickAt(240, 125);
  waitForTown();
  EXPECT_EQ(comd.roster[0].baseCounters, counters);
  EXPECT_EQ(senator.sessions, 1);
  EXPECT_LT(comd.roster[0].mana, kMana);
}

TEST_F(PlayAssemblySession, PassesABillAfterGifts) {
  constexpr int kBribes = 8;
  enterAssembly([] {
    for (int i = 0; i < kBribes; ++i) addToBag(item::kLargeBribe);
  });
  const int counters = comd.roster[0].baseCounters;
  enterChamber(bill::kMoreCounters);
  // One senator outweighs the rest, and is against the bill.
  const auto awake = std::ranges::find_if(Bchr, [](const CHARACTER& unit) {
    // Units without a senator are passed over before their status is read. One who sleeps or is
    // drunk already is no use here, since keepAwake only stops that from happening at the turn to
    // vote.
    return unit.senator && unit.status->classId != cls::kBellgolem && !isAsleep(unit) &&
           !isDrunk(unit);
  });
  ASSERT_NE(awake, std::end(Bchr));
  CHARACTER& senator = *awake;
  setEveryFavour(-20);
  // A weight of 200 is worth 2000 points, so this one vote decides the bill while the others stay
  // at a favour of -20.
  senator.senator->voteWeight = 200;
  keepAwake(senator);
  const int standing = senator.senator->favour;

  approach(senator);
  ASSERT_EQ(sessionStep.WSmode, session_mode::kOffering);
  // The step of the loop presses down, and it runs after a continue as well. The cursor therefore
  // stays on the slot that the loop looks at, whether or not a bribe lies there.
  for (int slot = 0; slot < kBagSize; ++slot, press(pad::kDown)) {
    if (comd.bag[slot].id != item::kLargeBribe) continue;
    const bool first = senator.senator->favour == standing;
    if (first) screenshotBothSkins("bag");
    press(pad::kConfirm);
    wait(20);
    if (first) screenshot("gift");
    waitUntil("the senator has answered", [] { return MES_HIDE == 0; });
  }
  EXPECT_EQ(GetItem(kListBag, item::kLargeBribe), -1);
  EXPECT_EQ(senator.senator->favour, standing + 8 * kBribes);
  // Eight bribes at 8 points each make 64, so the session's favour rises from -20 to at least 44.
  // The lasting favour has to rise by exactly 64.
  EXPECT_GE(senator.sessionFavour, -20 + 8 * kBribes);

  // Closes the bag and returns to the walk, where callVote can open the menu.
  rightClick();
  // Even a senator won over says no to a few draws in a hundred, so the vote's draws must not
  // hang on whatever drew before it.
  FrandomSeed(kVoteSeed);
  callVote();
  waitForSession(session_mode::kAnnouncement);
  EXPECT_EQ(senator.vote, 1);
  acceptResult();
  waitForTown();
  EXPECT_EQ(comd.roster[0].baseCounters, counters + 1);
}

TEST_F(PlayAssemblySession, DrinksAndFirecrackers) {
  enterAssembly([] {
    for (ITEM& slot : comd.bag) slot = {};
    for (const int id : {item::kSleepingDraught, item::kSmallBribe, item::kFirecracker})
      addToBag(id);
  });
  enterChamber(bill::kMoreCounters);
  // The draught never fails a dormouse. Should none attend, another senator stands in for one.
  auto dormouse = std::ranges::find_if(Bchr, [](const CHARACTER& unit) {
    return unit.senator && !isLegendary(unit) && unit.status->classId == cls::kDormouse;
  });
  if (dormouse == std::end(Bchr)) {
    dormouse = std::ranges::find_if(
        Bchr, [](const CHARACTER& unit) { return unit.senator && !isLegendary(unit); });
  }
  ASSERT_NE(dormouse, std::end(Bchr));
  CHARACTER& senator = *dormouse;
  senator.status->classId = cls::kDormouse;
  // With the conditions cleared, a sleeping senator can only be the work of the draught.
  std::ranges::fill(senator.status->conditions, 0);
  approach(senator);
  // Offers the item under the cursor and then moves one slot down. A spent item leaves its slot
  // empty instead of closing the gap, so three calls offer slots 0, 1 and 2 in turn.
  const auto offerNext = [&](const char* picture) {
    press(pad::kConfirm);
    wait(20);
    screenshot(picture);
    waitUntil("the senator has answered", [] { return MES_HIDE == 0; });
    press(pad::kDown);
  };
  offerNext("draught");
  EXPECT_TRUE(isAsleep(senator));
  offerNext("asleep");
  // A sleeping senator takes no gift, so the bribe is still in its slot.
  EXPECT_EQ(comd.bag[1].id, item::kSmallBribe);

  const int standing = senator.senator->favour;
  // With 1 hp left, any harm from the firecracker that could kill would do so. It wakes the
  // senator and costs 10 points of favour, but the hp stays at 1.
  senator.status->hp = 1;
  offerNext("firecracker");
  EXPECT_FALSE(isAsleep(senator));
  EXPECT_EQ(senator.status->hp, 1);
  EXPECT_EQ(senator.senator->favour, standing - 10);
  EXPECT_EQ(comd.bag[2].id, item::kNone);
}

TEST_F(PlayAssemblySession, MeadMakesAHoneybearDrunkAndTeaSobersIt) {
  enterAssembly([] {
    for (ITEM& slot : comd.bag) slot = {};
    for (const int id : {item::kMead, item::kSoberingTea}) addToBag(id);
  });
  enterChamber(bill::kMoreCounters);
  CHARACTER& senator = *seatedAttendee(0);
  senator.status->classId = cls::kHoneybear;
  std::ranges::fill(senator.status->conditions, 0);
  approach(senator);
  // The first round offers the mead in slot 0 and expects a drunk senator; the second offers the
  // tea in slot 1 and expects a sober one.
  for (const bool drunk : {true, false}) {
    press(pad::kConfirm);
    waitUntil("the senator has answered", [] { return MES_HIDE == 0; });
    EXPECT_EQ(isDrunk(senator), drunk);
    press(pad::kDown);
  }
}

TEST_F(PlayAssemblySession, AnEmptyListPicksNothingAndAnEmptyChamberRejects) {
  enterAssembly();
  // The list is made to look empty for a single confirm, which must leave no bill chosen. The
  // count is put back afterwards, because enterChamber has to find its bill in the same list.
  const int listed = std::exchange(assemblyState.WSdats, 0);
  press(pad::kConfirm);
  EXPECT_EQ(sponsorship.CMws, nullptr);
  assemblyState.WSdats = listed;

  f_on(flag::kServantsOnly);
  attendance.CMtn = 0;
  enterChamber(bill::kMoreCounters);
  callVote();
  waitForSession(session_mode::kForceChoice);
  // With nobody to vote, neither side has points, and that counts as a rejection instead of a
  // pass.
  EXPECT_EQ(sessionOutcome.MOyes, 0);
}

TEST_F(PlayAssemblySession, ForcesABillThrough) {
  enterAssembly();
  const int counters = comd.roster[0].baseCounters;
  enterChamber(bill::kMoreCounters);
  resortToForce();
  // In a battle over a bill one member stands on the map and the rest wait in the base. A
  // petition's battle puts the whole party out, as APetitionFailsWhenItsBattleIsLost checks.
  EXPECT_EQ(comd.unitsInBase, comd.activeCount - 1);

  fell(kSideEnemy);
  waitUntil("the victory", [] { return battleMode.Amode == amode::kVictory; });
  pressUntil(pad::kConfirm, "the session resumes", [] { return Mmode == game_mode::kAssembly; });
  waitForSession(session_mode::kAnnouncement);
  wait(50);
  screenshot("passed");
  acceptResult();
  waitForTown();
  screenshot("town");
  EXPECT_EQ(comd.roster[0].baseCounters, counters + 1);
  EXPECT_EQ(comd.battlesByForce, 1);
}

TEST_F(PlayAssemblySession, VotesOnAPetitionAfterAskingForAPresent) {
  enterAssembly([] { f_on(flag::kSenatorSeat); });
  bring(bill::kSecondList);
  press(pad::kConfirm);
  // The confirm takes whatever petition is first in the second list. The rest of the test is about
  // this one, so it stops here if another has come first.
  ASSERT_EQ(sessionMatter.CMws2->kind, petition::kIntruders);
  waitForSession(session_mode::kOpeningTalk);
  wait(3 * kFade);
  screenshot("opening");
  pressUntil(pad::kConfirm, "the opening is over", [] { return !script.talkOpen; });
  wait(60);
  ASSERT_TRUE(standsOnCell(*playerInSeat(), 25, 27));

  approach(*std::ranges::find_if(Bchr, [](const AO& unit) { return standsOnCell(unit, 24, 21); }));
  ASSERT_EQ(sessionStep.WSmode, session_mode::kPrizes);
  screenshotBothSkins("prizes");
  clickAt(380, 75);
  wait(20);
  screenshot("present");
  waitUntil("the petitioner has answered", [] { return MES_HIDE == 0; });
  EXPECT_EQ(seats.UserOpinion, 20);
  press(pad::kCancel);
  approach(*playerInSeat());
  screenshot("own_seat");

  setEveryFavour(kMaxFavour);
  press(pad::kMenu);
  press(pad::kDown);
  screenshotBothSkins("menu");
  press(pad::kConfirm);
  waitForSession(session_mode::kAnnouncement);
  // The present is worth 20 points of the player's opinion, and the second row of the menu casts
  // them as no. pointsOf counts senators alone, so they are added by hand.
  EXPECT_EQ(ballot.CMno, pointsOf(0) + 20);
  acceptResult();
  pressUntil(pad::kConfirm, "the town is back", [] { return Mmode == game_mode::kTown; });
  EXPECT_EQ(comd.roster[0].side, kSidePlayer);
  EXPECT_TRUE(f_get(flag::kIntrudersAllowed));
}

TEST_F(PlayAssemblySession, AHostilePetitionTakesEffectWhenThePlayerGivesIn) {
  enterAssembly([] {
    f_on(flag::kSenatorSeat);
    comd.money = 1'000'000;
    if (!findActiveUnit(cls::kIsolde)) addCharacter(cls::kIsolde, 1);
  });
  hear(petition::kSeizeMoney);
  setEveryFavour(kMaxFavour);
  callVote();
  waitForSession(session_mode::kForceChoice);
  // The petition has passed, and the choice of force still comes: for a petition against the
  // player it is the yes that can be fought.
  EXPECT_EQ(sessionOutcome.MOyes, 1);
  press(pad::kConfirm);
  acceptResult();
  pressUntil(pad::kConfirm, "the town is back", [] { return Mmode == game_mode::kTown; });
  EXPECT_LT(comd.money, 1'000'000);
}

TEST_F(PlayAssemblySession, APetitionFailsWhenItsBattleIsLost) {
  enterAssembly([] { f_on(flag::kSenatorSeat); });
  hear(petition::kIntruders);
  resortToForce();
  EXPECT_EQ(comd.unitsInBase, 0);
  fell(kSidePlayer);
  waitForSession(session_mode::kAnnouncement);
  EXPECT_EQ(sessionOutcome.MOyes, 0);
  acceptResult();
  pressUntil(pad::kConfirm, "the town is back", [] { return Mmode == game_mode::kTown; });
  EXPECT_FALSE(f_get(flag::kIntrudersAllowed));
}

TEST_F(PlayAssemblySession, AGiftedPupilNeedsAVoteBeforeItIsNamed) {
  enterAssembly();
  bring(bill::kCreate);
  press(pad::kConfirm);
  ASSERT_EQ(assemblyState.visit.CMmode, assembly_mode::kGradeChoice);
  pressUntil(
      pad::kDown, "the best grade is pointed at", [] { return assembly::creationCursors.soy == 5; },
      100);
  press(pad::kConfirm);
  waitForSession(session_mode::kWalk);
  wait(kFade);
  setEveryFavour(kMaxFavour);
  callVote();
  acceptResult();
  wait(kFade);
  EXPECT_EQ(assemblyState.visit.CMmode, assembly_mode::kNameEntry);
  screenshotBothSkins("name");

  const int members = comd.activeCount;
  click(mouse_area::kNameEnd);
  press(pad::kRight, 10);
  press(pad::kConfirm, 2);
  waitUntil("the sponsor list is back",
            [] { return assemblyState.visit.CMmode == assembly_mode::kSponsorList; });
  // The new member is appended to the roster, so the old count is its index. The grade must be the
  // one pointed at before the vote, which shows that the choice outlives the session.
  ASSERT_EQ(comd.activeCount, members + 1);
  EXPECT_EQ(comd.roster[members].grade, 5);

  // The desk now stands on the chamber's map.
  test::chooseSponsor(*this, 0);
  bring(bill::kCreate);
  wait(20);
  screenshot("classes_after_vote");
  press(pad::kCancel, 3);
  waitForTown();
}

TEST_F(PlayAssemblySession, LosingToAnUltimatumEndsTheGame) {
  enterAssembly([] {
    f_on(flag::kSenatorSeat);
    addCharacter(cls::kCorvin, 1);
  });
  hear(petition::kCorvin);
  setEveryFavour(kMaxFavour);
  callVote();
  waitForSession(session_mode::kForceChoice);
  pressUntil(pad::kConfirm, "the game is over",
             [] { return sessionStep.WSmode == session_mode::kGameOver; });
  wait(100);
  screenshot("game_over");
  pressUntil(pad::kConfirm, "the title is back", [] { return Mmode == game_mode::kTitle; });
}

TEST_F(PlayAssemblySession, PetitionersComeFromTheSenateAndTheReserve) {
  enterAssembly([] {
    f_on(flag::kSenatorSeat);
    f_on(flag::kFennStoryOpen);
    f_on(flag::kFennEndingSeen);
    addCharacter(cls::kFenn, 1);
    // The member just added is the last of the active ones, so this sends Fenn himself away. The
    // petition then has to bring him back to the player's side from the reserve.
    leave_char(comd.activeCount - 1);
  });
  for (const int kind : {petition::kFactionFirst, petition::kRecruitFenn}) {
    hear(kind);
    screenshot("petitioner_" + std::to_string(kind));
    setEveryFavour(kMaxFavour);
    callVote();
    acceptResult();
    pressUntil(pad::kConfirm, "the town is back", [] { return Mmode == game_mode::kTown; });
    returnToBills();
  }
  EXPECT_TRUE(f_get(flag::kFactionDoubledFirst));
  ASSERT_TRUE(findActiveUnit(cls::kFenn));
  EXPECT_EQ(findActiveUnit(cls::kFenn)->side, kSidePlayer);
}

TEST_F(PlayAssemblySession, TheSecondChamberCanBeLeftWithoutAVote) {
  enterAssembly();
  // The entry mode is set directly, without a bill or sponsor for this chamber. The session then
  // starts at the walk, and the second row of its menu leaves without a vote.
  Mmode = game_mode::kAssemblyChamberEntry;
  waitUntil("the walk", [] { return assemblyState.visit.CMmode == assembly_mode::kSession; });
  wait(kFade);
  EXPECT_EQ(comd.currentStage.id, stage::kSecondChamber);
  screenshot("second_chamber");
  press(pad::kMenu);
  press(pad::kDown);
  press(pad::kConfirm);
  waitForTown();
}

TEST_F(PlayAssemblySession, ImprovesAnItemFromItsVillage) {
  enterAssembly();
  press(pad::kCancel, 2);
  waitForTown();
  comd.exploredItem = comd.roster[0].equipment[kWeaponSlot];
  comd.floor = 10;
  ev_call(event::kItemTown, nullptr);
  waitUntil("the village", [] { return f_get(flag::kItemWorldTown); });
  waitForTown();
  returnToBills();
  screenshot("village_bills");
  enterChamber(bill::kItemStatFirst);
  screenshot("village_chamber");
  setEveryFavour(kMaxFavour);
  callVote();
  acceptResult();
  waitForTown();
  screenshot("village");
  EXPECT_TRUE(f_get(flag::kItemWorldTown));
  // exploredItem is a copy of the weapon made above, not the weapon in the slot. The bill works on
  // the item whose world is being visited, so the bonus is looked for on the copy.
  EXPECT_EQ(comd.exploredItem.statBonus[kStatHp], 5);
}

TEST_F(PlayAssemblySession, OneLegendClearsItsRow) {
  const CHARACTER& legend = meetLegend(kLegendWhoStrikes);
  ASSERT_EQ(senatorNumber(legend), kLegendWhoStrikes);
  setEveryFavour(kMaxFavour);
  const auto present = std::ranges::count(Bchr, 1, &AO::active);
  voteUntilTheAct();
  watchTheAct();
  EXPECT_LT(std::ranges::count(Bchr, 1, &AO::active), present);
}

TEST_F(PlayAssemblySession, OneLegendSwaysItsNeighbours) {
  const CHARACTER& legend = meetLegend(kLegendWhoSways);
  setEveryFavour(kMaxFavour);
  voteUntilTheAct();
  // Done after the ordinary senators have voted yes but before the legend votes, so that the
  // legend alone turns to no.
  Bchr[legendaryActs.LegendSenator[0]].sessionFavour = -kMaxFavour;
  const int before = ballot.CMno;
  watchTheAct();
  int swayed = 0;
  for (const CHARACTER& unit : Bchr) {
    if (!unit.active || !unit.status->swayed) continue;
    swayed += 10 * unit.senator->voteWeight;
    EXPECT_EQ(unit.side, kSideEnemy);
  }
  EXPECT_GT(swayed, 0);
  // Swayed senators move to the no side with their full weight, and the legend's own vote joins
  // them. Two swayed senators of weights 3 and 2 and a legend of weight 5 would add 30 + 20 + 50 =
  // 100 points.
  EXPECT_EQ(ballot.CMno, before + swayed + 10 * legend.senator->voteWeight);
}

TEST_F(PlayAssemblySession, OneLegendLullsAFaction) {
  meetLegend(kLegendWhoLulls);
  setEveryFavour(kMaxFavour);
  voteUntilTheAct();
  const int heads = ballot.CMyes2 + ballot.CMno2;
  watchTheAct();
  const auto everyoneSleeps = [](int faction) {
    int sleepers = 0;
    for (const CHARACTER& unit : Bchr) {
      if (!unit.active || isLegendary(unit) || unit.status->classId != faction) continue;
      // One member awake rules the whole faction out. The result is also 0 for a faction with
      // nobody present, which the test below must not take for a lulled one.
      if (!isAsleep(unit)) return 0;
      ++sleepers;
    }
    return sleepers;
  };
  // Which faction is lulled is not known beforehand, so any will do if the heads agree. The
  // sleepers' votes are taken back and the legend's is added: of 12 heads with 3 put to sleep, 12
  // - 3 + 1 = 10 remain.
  EXPECT_TRUE(std::ranges::any_of(cls::kFactions, [&](int faction) {
    const int sleepers = everyoneSleeps(faction);
    return sleepers > 0 && ballot.CMyes2 + ballot.CMno2 == heads - sleepers + 1;
  }));
}

TEST_F(PlayAssemblySession, OneLegendVotesForItsGift) {
  CHARACTER& legend = meetLegend(kLegendWhoDemands);
  comd.bag[0] = {};
  addToBag(item::kSmallBribe);
  // The legend asks for a category of item, not a particular one, so a small bribe is relabelled
  // to fit. No favour is set in this test; the yes has to come from the gift.
  comd.bag[0].category = legendaryActs.LegendSenatorItem;
  approach(legend);
  screenshot("bag");
  press(pad::kConfirm);
  waitUntil("the senator has answered", [] { return MES_HIDE == 0; });
  press(pad::kCancel);
  voteUntilTheAct();
  const int before = ballot.CMyes;
  watchTheAct();
  EXPECT_EQ(ballot.CMyes, before + 10 * legend.senator->voteWeight);
}

}  // namespace

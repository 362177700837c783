/*
 * Checks how bills, petitions and judgments are listed, refused, priced and carried out. The tests
 * work through global state: newCampaign resets it, choose or hear points the session at a row
 * owned by the fixture, and clear_MO applies the outcome, which is then read back from the
 * campaign or the sponsor. Conditions and expected results are kept as small functions, so that
 * tables can hold them and run them only after the reset.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "game/assembly/assembly.h"
#include "game/assembly/senate/bill_choice.h"
#include "game/assembly/senate/bill_conditions.h"
#include "game/assembly/senate/bill_effects.h"
#include "game/assembly/session/setup.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/campaign/roster.h"
#include "game/rules/unit/creation.h"
#include "game/rules/unit/joining.h"
#include "game/units/apply_result.h"
#include "shell/text/program_text.h"
#include "support/data/game_tables.h"
#include "texts/unit_titles.h"

namespace {

using Step = std::function<void()>;
using Check = std::function<bool()>;

// The cost given to the made-up row. Bills whose price is worked out otherwise name their own in
// the table.
constexpr int kRowCost = 7;

// Everything is captured by value, so the step may run long after the call that made it. The flags
// go up before the further step runs.
Step flags(
    std::vector<int> numbers, Step then = [] {}) {
  return [=] {
    for (const int number : numbers) f_on(number);
    then();
  };
}
Step foes(int step) {
  return [=] { comd.enemyStep = step; };
}
Step mastery(std::vector<int> weapons, int level) {
  return [=] {
    // The sponsor is looked up when the step runs, not when it is made, because each new campaign
    // replaces it.
    for (const int weapon : weapons) sponsorship.MOst->masteryLevels[weapon] = level;
  };
}
// Fills the first stage slots with ids from 110 upwards, each cleared once. It overwrites whatever
// those slots held.
Step clearedStages(int count) {
  return [=] {
    for (int i = 0; i < count; ++i) {
      comd.stages[i] = {.clears = 1, .id = static_cast<std::uint16_t>(110 + i), .present = 1};
    }
  };
}
Check sets(int number) {
  return [=] { return f_get(number); };
}
Check foesAre(int step) {
  return [=] { return comd.enemyStep == step; };
}
// Needs both the flag and the class itself: getKdat gives a negative number for a class that is
// not in the campaign's list.
Check opens(int number, int classId) {
  return [=] { return f_get(number) && getKdat(classId) >= 0; };
}
Check itemStat(Stat stat, int bonus) {
  return [=] { return comd.exploredItem.statBonus[stat] == bonus; };
}

// Holds the row and the petition that the global session pointers refer to, so those pointers are
// good only while the test runs.
class Bills : public GameTablesTest {
 protected:
  Bills() { newCampaign(); }

  static void newCampaign() {
    // Clearing the campaign drops its units as well, so the sponsor has to be added again
    // afterwards and the global pointer renewed.
    comd = {};
    sponsorship.MOst = addCharacter(10, 1);
    // More than any bill in these tables costs, so lack of mana refuses a bill only where a test
    // lowers it.
    sponsorship.MOst->mana = 50'000;
    attendance.CMtlv = 250;
    // 0 stands for a session that the player won, and 1 for one that was lost.
    sessionOutcome.WSwin = 0;
  }

  // Only sets the bill up; the test itself calls clear_MO, which lets it look at the state before
  // and after. The whole row is assigned, so nothing remains from an earlier choice.
  void choose(int kind) {
    row = {.cost = kRowCost, .kind = static_cast<std::uint16_t>(kind)};
    sponsorship.CMws = &row;
    sessionMatter.WStype = kSessionBill;
  }

  // Unlike choose, this carries the outcome out at once, so conditions must be prepared before the
  // call.
  void hear(int kind, bool won, int subject = 0) {
    petition = {.subjectId = static_cast<std::uint16_t>(subject),
                .kind = static_cast<std::uint8_t>(kind)};
    sessionMatter.CMws2 = &petition;
    sessionMatter.WStype = kSessionPetition;
    sessionOutcome.WSwin = !won;
    clear_MO();
  }

  bool listed() const { return isBillListed(row, *sponsorship.MOst); }
  int refusal() const { return billRefusal(row, *sponsorship.MOst); }

  stcWishDat row{};
  stcWish2Dat petition{};
};

// Each bill is looked at in a new campaign, after its condition is met, and after it has passed.
// The prepare step must therefore be enough to make the bill both listed and accepted.
TEST_F(Bills, EachHasItsConditionCostAndEffect) {
  enum Before { kOpen, kHidden, kRefused };
  enum After { kAgain, kOnce };
  const Step nothing = [] {};
  // The shared condition of the item bills: flag 3413 and a sword as the explored item.
  const Step inItem = flags({3413}, [] { comd.exploredItem.category = kWeaponSword; });
  // Resetting assigns to comd in place, so this reference stays good across campaigns.
  const ITEM& item = comd.exploredItem;
  const struct {
    int kind;
    Before before;  ///< In a new campaign.
    Step prepare;
    // Must be false before the bill passes and true after it. The second case of bill 327 starts
    // at 120 and expects 127, not 130, so it covers the upper limit.
    Check effect;
    // Whether the bill could be brought again straight away. Bill 9 taken from step 14 ends at 19
    // and can; taken from 16 it ends at 20 and cannot.
    After after;
    // What getWISHcost must give once the condition is met. Bill 22 gives its sponsor exactly this
    // much mana, which has to be enough.
    int cost = kRowCost;
  } kCases[] = {
      {1, kRefused, [] { comd.shopRank = 3, comd.shopStockLevel = 2; },
       [] { return comd.shopStockLevel == 3; }, kOnce, 30},
      {2, kRefused, [] { comd.shopStockLevel = 1; }, [] { return comd.shopStockLevel == 0; }, kOnce,
       10},
      {3, kOpen, foes(19), foesAre(20), kOnce, 1050},
      {4, kRefused, foes(2), foesAre(1), kAgain, 10},
      {5, kOpen, nothing, sets(3301), kOnce},
      {6, kOpen, nothing, sets(3302), kOnce},
      {7, kOpen, nothing, sets(3303), kOnce},
      {8, kOpen, nothing, sets(3304), kOnce},
      {9, kOpen, foes(14), foesAre(19), kAgain, 3750},
      {9, kOpen, foes(16), foesAre(20), kOnce, 4250},
      {10, kRefused, foes(4), foesAre(0), kOnce},
      {11, kHidden, [] { comd.paintShopSeen = 1; }, sets(3315), kOnce},
      {12, kOpen, nothing, foesAre(20), kOnce, 500},
      {13, kRefused, foes(9), foesAre(0), kOnce},
      {20, kOpen, nothing, [] { return sponsorship.MOst->counters == 2; }, kOnce},
      {21, kOpen, nothing, [] { return sponsorship.MOst->move == 5; }, kOnce},
      {22, kHidden,
       flags({3405},
             [] { sponsorship.MOst = addCharacter(2070, 1), sponsorship.MOst->mana = kRowCost; }),
       [] { return sponsorship.MOst->weaponTurnBonus == 1; }, kOnce},
      {57, kOpen, nothing, sets(3310), kOnce},
      {58, kOpen, nothing, sets(3311), kOnce},
      {59, kRefused, [] { addCharacter(2070, 1); }, sets(3312), kOnce},
      {60, kOpen, nothing, [] { return comd.money == 2500; }, kAgain},
      {61, kOpen, nothing, sets(3314), kOnce},
      {80, kHidden, mastery({2}, 3), opens(3250, 1090), kOnce},
      {81, kHidden, [] { sponsorship.MOst->convictions = 1; }, opens(3251, 1100), kOnce},
      {82, kHidden, [] { comd.monstersCaptured = 1; }, opens(3252, 1170), kOnce},
      {83, kHidden, [] { sponsorship.MOst->geoChainTotal = 500; }, opens(3253, 1110), kOnce},
      {84, kHidden, mastery({1, 6}, 3), opens(3254, 1180), kOnce},
      {85, kHidden, mastery({0, 1}, 5), opens(3255, 1050), kOnce},
      {86, kHidden, mastery({0, 6}, 5), opens(3256, 1060), kOnce},
      {87, kHidden, mastery({4}, 5), opens(3257, 1130), kOnce},
      {88, kHidden, mastery({1}, 5), opens(3258, 1120), kOnce},
      {89, kHidden, mastery({3}, 5), opens(3259, 1160), kOnce},
      {90, kHidden, flags({2104}), opens(3260, 1070), kOnce},
      {101, kOpen, nothing, sets(3141), kOnce},
      {102, kHidden,
       flags({3220}, [] { comd.stages[0] = {.clears = 1, .id = 1801, .present = 1}; }),
       [] { return comd.overLimit == 1; }, kOnce},
      {111, kHidden, flags({2000}, [] { sponsorship.MOst->crimes = 33; }), sets(3129), kOnce},
      {112, kHidden, flags({1199}), sets(3121), kOnce},
      {115, kHidden, [] { comd.playHours = 20; }, sets(3122), kOnce},
      {116, kHidden, flags({2000}, [] { sponsorship.MOst->crimes = 66; }), sets(3128), kOnce},
      {117, kHidden, flags({1199}, [] { comd.playHours = 40; }), sets(3124), kOnce},
      {118, kOpen, nothing, sets(3126), kOnce},
      {120, kHidden, [] { sponsorship.MOst->crimes = 99; }, sets(3123), kOnce},
      {121, kHidden, [] { clearedStages(10)(), addCharacter(120, 1); }, sets(3127), kOnce},
      {122, kHidden, clearedStages(25), sets(3151), kOnce},
      {123, kHidden, flags({2040}, [] { comd.playHours = 50; }), sets(4200), kOnce},
      {124, kHidden, flags({1442}, clearedStages(2)), sets(4201), kOnce},
      {125, kHidden, flags({1444, 3220}), sets(4202), kOnce},
      {126, kHidden,
       flags({3220},
             [] {
               // The title is copied from the program's own text, so the case holds whatever
               // wording that text has.
               std::strcpy(sponsorship.MOst->title, GetInProgramText(text::kPirateSlayerTitle));
             }),
       sets(4203), kOnce},
      {201, kOpen, nothing, sets(3313), kOnce},
      {203, kHidden, flags({3313}, [] { comd.senateStanding = 2; }),
       [] { return comd.senateStanding == 3; }, kOnce},
      {311, kHidden, inItem, itemStat(kStatHp, 5), kAgain},
      {312, kHidden, inItem, itemStat(kStatSp, 5), kAgain},
      {313, kHidden, inItem, itemStat(kStatAtk, 5), kAgain},
      {314, kHidden, inItem, itemStat(kStatDef, 5), kAgain},
      {315, kHidden, inItem, itemStat(kStatInt, 5), kAgain},
      {316, kHidden, inItem, itemStat(kStatRes, 5), kAgain},
      {317, kHidden, inItem, itemStat(kStatHit, 5), kAgain},
      {318, kHidden, inItem, itemStat(kStatSpd, 5), kAgain},
      {321, kHidden, inItem, itemStat(kStatHp, 10), kAgain},
      {322, kHidden, inItem, itemStat(kStatSp, 10), kAgain},
      {323, kHidden, inItem, itemStat(kStatAtk, 10), kAgain},
      {324, kHidden, inItem, itemStat(kStatDef, 10), kAgain},
      {325, kHidden, inItem, itemStat(kStatInt, 10), kAgain},
      {326, kHidden, inItem, itemStat(kStatRes, 10), kAgain},
      {327, kHidden, inItem, itemStat(kStatHit, 10), kAgain},
      {328, kHidden, inItem, itemStat(kStatSpd, 10), kAgain},
      {327, kHidden, flags({3413}, [] { comd.exploredItem.statBonus[kStatHit] = 120; }),
       itemStat(kStatHit, 127), kAgain},
      {331, kHidden, inItem, [&] { return item.jumpBonus == 10; }, kAgain},
      {332, kHidden, inItem, [&] { return item.moveBonus == 1; }, kAgain},
      {333, kHidden, inItem, [&] { return item.reach == 1; }, kAgain},
      {334, kHidden, inItem, [&] { return item.criticalRate == 10; }, kAgain},
      {335, kHidden, flags({3413}, [] { comd.exploredItem.habitSlots = 7; }),
       [&] { return item.habitSlots == 8; }, kOnce},
      {336, kHidden, inItem, [&] { return item.counterBonus == 1; }, kAgain},
  };
  // Bill 121 adds a character of class 120, so the row for that class is asked for before the
  // cases run.
  classRow(120);
  for (const auto& bill : kCases) {
    SCOPED_TRACE(bill.kind);
    newCampaign();
    choose(bill.kind);
    // The refusal counts only for a listed bill, so a hidden one is reported as hidden even if it
    // would be refused too.
    EXPECT_EQ(!listed() ? kHidden : refusal() ? kRefused : kOpen, bill.before);
    bill.prepare();
    EXPECT_TRUE(listed());
    EXPECT_EQ(refusal(), kBillAccepted);
    EXPECT_EQ(getWISHcost(&row), bill.cost);
    // Without this check, an effect that already held would let a bill that does nothing pass.
    EXPECT_FALSE(bill.effect());
    clear_MO();
    EXPECT_TRUE(bill.effect());
    EXPECT_EQ(listed() && !refusal() ? kAgain : kOnce, bill.after);
  }
}

// Each case may have several grounds for refusal at once, and the expected number is the one that
// must be shown.
TEST_F(Bills, ARefusalNamesTheMostSpecificReason) {
  const struct {
    int kind;
    Step prepare;
    int reason;
  } kCases[] = {
      {60, [] {}, 585},
      {1, [] { comd.shopRank = comd.shopStockLevel = 11; }, 587},
      {1, [] { comd.shopRank = 13, comd.shopStockLevel = 12; }, 586},
      {50, [] {}, 591},
      {51, [] { comd.reserveCount = 127; }, 594},
      {53, [] {}, 592},
      {59, [] {}, 595},
      {70, [] {}, 593},
  };
  for (const auto& [kind, prepare, reason] : kCases) {
    newCampaign();
    // This has to follow newCampaign, which hands out 50,000. With no mana left, bill 60 has only
    // the price against it and gives 585; the others must still give their own reason.
    sponsorship.MOst->mana = 0;
    choose(kind);
    prepare();
    EXPECT_EQ(refusal(), reason) << kind;
  }
}

TEST_F(Bills, ALostBattleLeavesTheBillUndoneButCountsTheSession) {
  // One senator starts at 0 sessions and the other at 9999, so the single call shows both the
  // count going up to 1 and its upper limit.
  comd.senate[1].sessions = 9999;
  place(sponsorship.MOst, 0, 0).senator = &comd.senate[0];
  place(sponsorship.MOst, 1, 0).senator = &comd.senate[1];
  choose(5);
  sessionOutcome.WSwin = 1;
  clear_MO();
  // Flag 3301 is what bill 5 sets when it passes.
  EXPECT_FALSE(f_get(3301));
  EXPECT_EQ(comd.senate[0].sessions, 1);
  EXPECT_EQ(comd.senate[1].sessions, 9999);
}

// Bill 55 leaves the mana at 50,000, while bill 300 takes 7 and leaves 49,993. Neither may move
// the visit away from the bill list.
TEST_F(Bills, OneWithoutAScreenIsFreeAndOneWithoutAnEffectIsNot) {
  for (const auto& [kind, paid] : {std::pair{55, 0}, {300, kRowCost}}) {
    newCampaign();
    assemblyState.visit.CMmode = assembly_mode::kBillList;
    choose(kind);
    bringBill();
    EXPECT_EQ(sponsorship.MOst->mana, 50'000 - paid);
    EXPECT_EQ(assemblyState.visit.CMmode, assembly_mode::kBillList);
  }
}

// Plays each petition once won and once lost. In the first case the money stays at 1,000,000 after
// a win and drops to 0 after a loss, while flag 3320 goes up either way.
TEST_F(Bills, PetitionsActByWhetherThePlayerPrevailed) {
  const struct {
    int kind;
    Step prepare;
    Check whenWon;
    Check whenLost;
    int subject = 0;  ///< The class that its row names.
  } kCases[] = {
      {1, [] { comd.money = 1'000'000, addCharacter(20, 1); },
       [] { return f_get(3320) && comd.money == 1'000'000; },
       [] { return f_get(3320) && comd.money == 0; }},
      {4, flags({3322}), sets(3323), [] { return !f_get(3323); }},
      {16, flags({3122, 2041}, [] { addCharacter(270, 1), leave_char(1); }),
       [] { return f_get(3377) && !f_get(3122) && findActiveUnit(270); },
       [] { return !findActiveUnit(270); }, 270},
      {42, flags({3339}, [] { comd.warehouse[3].id = 805, comd.warehouseCount = 1; }),
       [] { return f_get(3340) && comd.warehouse[3].id == 0; },
       [] { return comd.warehouse[3].id == 805; }},
      {52, flags({3351, 299}, [] { comd.money = 1200; }),
       [] { return f_get(3352) && comd.money == 200; }, [] { return comd.money == 1200; }},
  };
  classRow(270);
  for (const auto& [kind, prepare, whenWon, whenLost, subject] : kCases) {
    for (const bool won : {true, false}) {
      SCOPED_TRACE(kind);
      // Reset for both outcomes, since the flags set by the win would otherwise still be up when
      // the loss is played.
      newCampaign();
      EXPECT_FALSE(isPetitionListed(kind));
      prepare();
      EXPECT_TRUE(isPetitionListed(kind));
      hear(kind, won, subject);
      // A petition that was won must also leave the list. After a loss only its effect is checked,
      // not whether it is still listed.
      EXPECT_TRUE(won ? whenWon() && !isPetitionListed(kind) : whenLost()) << won;
    }
  }
  // Runs on the campaign left by the last case, with no reset, and checks a lost petition by its
  // flags alone.
  hear(31, false);
  EXPECT_TRUE(f_get(3333) && !f_get(3343));
}

// The answers are ignored on purpose: only flag 3312, which bill 59 sets, matters. Asking must
// neither raise it when it is down nor lower it when it is up.
TEST_F(Bills, ListingPetitionsLeavesAServantsOnlyLawInForce) {
  isPetitionListed(2);
  EXPECT_FALSE(f_get(3312));
  f_on(3312);
  isPetitionListed(2);
  EXPECT_TRUE(f_get(3312));
}

TEST_F(Bills, TheListLeavesOutWhatDoesNotFit) {
  // Bill 60 is open in a new campaign, so all 200 rows qualify and only the room for 128 limits
  // the list.
  const std::vector<stcWishDat> table(200, {.kind = 60});
  {
    // The replaced table is in force only inside this block. The checks after it use the stored
    // indices, which need no table.
    ScopedTables tables;
    tables->WISHdat = table;
    listBills();
  }
  EXPECT_EQ(assemblyState.WSdats, 128);
  EXPECT_EQ(assemblyState.WSdat[127], 127);
}

TEST_F(Bills, AJudgmentPunishesOrRepays) {
  const stcJudgmentDat judgment{.id = 4, .crimes = 12, .reparation = 1};
  sessionMatter.CMjd = &judgment;
  clear_MO_Punish();
  EXPECT_EQ(sponsorship.MOst->crimes, 12);
  EXPECT_TRUE(status_f_get(sponsorship.MOst, 3));

  // Every slot is taken and the count agrees, so the bag has no room by either measure and the
  // repaid item has to go to the warehouse.
  for (ITEM& item : comd.bag) item.id = 101;
  comd.bagCount = kBagSize;
  sessionMatter.ReparItem = {.id = 2002};
  clear_MO_Repar();
  EXPECT_EQ(comd.warehouse[0].id, 2002);
}

}  // namespace

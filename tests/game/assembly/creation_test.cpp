/*
 * Checks the making of new characters: which classes open, how bonus points move between growths,
 * and what a successor takes over from the sponsor. The fixture sets up a level 1 sponsor and a
 * unit in the making, both of class 1010, and the tests then change those globals directly. For a
 * reincarnation or an atonement, inheritCareer first fills the new unit, and replaceSponsor then
 * puts it in the sponsor's place.
 */
#include "game/assembly/creation/creation.h"

#include <gtest/gtest.h>

#include "game/assembly/assembly.h"
#include "game/assembly/bill_kinds.h"
#include "game/assembly/creation/bonus_points.h"
#include "game/assembly/creation/class_choice.h"
#include "game/assembly/creation/class_unlocks.h"
#include "game/assembly/creation/inheritance.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/unit/creation.h"
#include "game/rules/unit/joining.h"
#include "game/rules/unit/skills.h"
#include "game/units/apply_result.h"
#include "support/data/game_tables.h"

namespace {

class Creation : public GameTablesTest {
 protected:
  Creation() {
    sponsorship.MOpno = 0;
    sponsorship.MOst = addCharacter(1010, 1);
    sponsorship.CMws = &row;
    MakeCharacter(&unitInMaking.CMst, 1010, 1, kSidePlayer, true);
    // Called last, when the bill, the sponsor and the unit in the making are all in place.
    openBonusPoints();
  }

  stcWishDat row{.kind = bill::kCreate};
};

// NewJob is tried one level short and then at the exact level. Opened classes stay open between
// cases, so each case needs a class that no earlier case has opened.
TEST_F(Creation, ATierOpensAtItsFamilysLevel) {
  const struct {
    int classId, level, opened;
  } kCases[] = {{1010, 10, 1011},  {2223, 96, 2224}, {2240, 15, 2241},
                {1074, 960, 1075}, {1042, 20, 1043}, {1034, 160, 1035}};
  for (const auto& [classId, level, opened] : kCases) {
    sponsorship.MOst->classId = classId;
    sponsorship.MOst->level = level - 1;
    NewJob();
    EXPECT_LT(getKdat(opened), 0) << classId;
    sponsorship.MOst->level = level;
    NewJob();
    EXPECT_GE(getKdat(opened), 0) << classId;
  }
}

TEST_F(Creation, FamiliesLeaveOutWhatDoesNotFit) {
  // A family is ten consecutive ids. These ten fill the first family, of which only 6 are kept.
  // The next loop adds 69 more families, 1010 to 1690, of which the list keeps 64 in all, so its
  // last is 1000 + 10 * 63 = 1630.
  for (int id = 1000; id < 1010; ++id) addKdat(id);
  for (int family = 1; family < 70; ++family) addKdat(1000 + 10 * family);
  listUnlockedClasses();
  set_CMchr(0);
  EXPECT_EQ(assemblyState.CMchys, 64);
  EXPECT_EQ(assemblyState.CMchs[0], 6);
  EXPECT_EQ(comd.Kdat[assemblyState.CMdat[assemblyState.CMch[63][0]]].classId, 1630);
}

TEST_F(Creation, ANegativeBudgetIsTakenOffButNeverBelowOne) {
  // Five points have to be given back. Lowering SP from 3 to the minimum of 1 returns two, and HP
  // returns the other three, ending at 7 with a budget of 0.
  unitInMaking.CMbns = unitInMaking.CMbns2 = -5;
  unitInMaking.CMst.statGrowth[kStatSp] = unitInMaking.CMab[kStatSp] = 3;
  EXPECT_FALSE(raiseGrowth(kStatSp, false));
  EXPECT_TRUE(lowerGrowth(kStatSp, true));
  EXPECT_FALSE(lowerGrowth(kStatSp, false));
  EXPECT_TRUE(lowerGrowth(kStatHp, true));
  EXPECT_EQ(unitInMaking.CMst.statGrowth[kStatSp], 1);
  EXPECT_EQ(unitInMaking.CMst.statGrowth[kStatHp], 7);
  EXPECT_EQ(unitInMaking.CMbns, 0);
}

TEST_F(Creation, GrowthLeavesRoomForWhatIsInherited) {
  row.kind = bill::kReincarnate;
  unitInMaking.CMjs = 0;
  sponsorship.MOst->baseStats[kStatAtk] = 90;
  // Growth stops at 253, which costs 3 of the 20 points and leaves 17. The two places left are
  // then filled by the inheritance, which brings it to exactly 255.
  unitInMaking.CMst.statGrowth[kStatAtk] = unitInMaking.CMab[kStatAtk] = 250;
  unitInMaking.CMbns = unitInMaking.CMbns2 = 20;
  EXPECT_FALSE(lowerGrowth(kStatAtk, false));
  EXPECT_TRUE(raiseGrowth(kStatAtk, true));
  EXPECT_FALSE(raiseGrowth(kStatAtk, false));
  EXPECT_EQ(unitInMaking.CMbns, 17);
  inheritCareer();
  EXPECT_EQ(unitInMaking.CMst.statGrowth[kStatAtk], 255);
}

// The pairs sit on both sides of the last step: 185,999 levels give 199 points and 186,000 give
// 200.
TEST_F(Creation, PastLevelsAreWorthUpToTwoHundredPoints) {
  for (const auto& [levels, points] : {std::pair{0, 0},
                                       {1, 1},
                                       {299, 7},
                                       {1600, 21},
                                       {6500, 40},
                                       {185'999, 199},
                                       {186'000, 200}}) {
    EXPECT_EQ(reincarnationBonus(levels), points) << levels;
  }
}

TEST_F(Creation, AClassSkillStaysInItsFamilyAndAFullListTakesNoMore) {
  add_magic2(sponsorship.MOst, 701, 1, 1000);
  add_magic2(sponsorship.MOst, 2071, 1, 1000);
  STATUS stranger;
  MakeCharacter(&stranger, 1150, 1, kSidePlayer, true);
  // The 65 is a percentage: 1000 experience becomes 650. Skill 2071 passes only to the unit of the
  // sponsor's own class family, while 701 also reaches the stranger.
  addOYAwaza(&unitInMaking.CMst, sponsorship.MOst, 65, 0);
  addOYAwaza(&stranger, sponsorship.MOst, 65, 0);
  EXPECT_EQ(unitInMaking.CMst.skillExp[findSkill(&unitInMaking.CMst, 2071)], 650);
  EXPECT_GE(findSkill(&stranger, 701), 0);
  EXPECT_LT(findSkill(&stranger, 2071), 0);

  // Overwriting every place also removes the 701 gained above, so finding it afterwards would mean
  // that a full list had been changed.
  for (int place = 0; place < kMaxSkills; ++place) {
    stranger.skillIds[place] = skillRow(300 + place).id;
    stranger.skillExp[place] = 100;
  }
  stranger.skillCount = kMaxSkills;
  addOYAwaza(&stranger, sponsorship.MOst, 65, 0);
  EXPECT_EQ(stranger.skillCount, kMaxSkills);
  EXPECT_LT(findSkill(&stranger, 701), 0);
}

TEST_F(Creation, AtoningAsAMonsterClearsCrimesAndGivesUpTheWeapon) {
  row.kind = bill::kAtoneAsServant;
  sponsorship.MOst->crimes = 5;
  sponsorship.MOst->equipment[kWeaponSlot].id = 201;
  sponsorship.MOst->equipment[1].id = 1001;
  // The level total of 40 expected below comes from here, not from the sponsor's own level of 1.
  sponsorAtBill.TenLv = 40;
  MakeCharacter(&unitInMaking.CMst, 2070, 1, kSidePlayer, true);
  inheritCareer();
  // Must follow inheritCareer. From here on, the sponsor's fields show the new unit, so the checks
  // below read the successor.
  replaceSponsor();
  EXPECT_TRUE(assemblyState.CMaddeqitem);
  EXPECT_EQ(sponsorship.MOst->equipment[kWeaponSlot].id, 0);
  EXPECT_EQ(sponsorship.MOst->equipment[1].id, 1001);
  EXPECT_EQ(sponsorship.MOst->crimes, 0);
  EXPECT_EQ(sponsorship.MOst->reincarnationMark, 1);
  EXPECT_EQ(sponsorship.MOst->totalLevels, 40);
  EXPECT_EQ(comd.bestReincarnations, 1);
}

}  // namespace

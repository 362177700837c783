// The assembly's screens that need no vote.
#include "game/assembly/creation/creation.h"

#include <cstring>

#include "game/assembly/assembly.h"
#include "game/assembly/bill_kinds.h"
#include "game/assembly/creation/dismissal.h"
#include "game/assembly/creation/name_grid.h"
#include "game/assembly/senate/bill_choice.h"
#include "game/assembly/senate/senator_list.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/item/bag.h"
#include "game/rules/item/creation.h"
#include "game/rules/tables.h"
#include "game/rules/unit/joining.h"
#include "game/rules/unit/skills.h"
#include "game/units/apply_result.h"
#include "game/units/map_unit.h"
#include "game/units/scene_objects.h"
#include "records/ids/classes.h"
#include "records/ids/flags.h"
#include "records/ids/items.h"
#include "records/ids/mouse_areas.h"
#include "shell/game_mode.h"
#include "support/play/assembly_steps.h"
#include "support/play/play_steps.h"
#include "support/play/test_player.h"

using namespace assembly_mode;
using namespace test;

namespace {

class PlayAssemblyDesk : public Play {
 protected:
  /// The party's last unit is a level-30 Watchman with 900 mana.
  void enterWithVeteran(const std::function<void()>& prepare = [] {}) {
    // `prepare` runs after the Watchman has joined, so it can reach that unit as the last of the
    // roster. The index is taken once the assembly is open.
    enterAssembly(*this, [&] {
      addCharacter(cls::kWatchman, 30)->mana = 900;
      prepare();
    });
    veteran = comd.activeCount - 1;
  }

  /// The first letter of the grid, twice.
  void typeName() {
    press(pad::kConfirm, 2);
    screenshotBothSkins("name");
    click(mouse_area::kNameEnd);
  }

  void confirmUnit() {
    // On failure this assertion leaves the helper but not the test that called it.
    ASSERT_EQ(assemblyState.visit.CMmode, kConfirmation);
    wait(20);
    screenshotBothSkins("confirmation");
    click(mouse_area::kCreationConfirm);
    // Further presses must not register it again.
    press(pad::kConfirm, 3);
    screenshot("message");
    waitUntil("the sponsor list is back",
              [] { return assemblyState.visit.CMmode == kSponsorList; });
  }

  int veteran = 0;
};

TEST_F(PlayAssemblyDesk, CreatesNamesAndDeploysAUnit) {
  enterWithVeteran();
  screenshotBothSkins("sponsors");
  chooseSponsor(*this, veteran);
  press(pad::kDown, 3);
  screenshotBothSkins("bills");
  chooseBill(*this, bill::kCreate);
  press(pad::kRight);
  wait(20);
  screenshotBothSkins("classes");
  // The list opens on the Watchman, and one step to the right is the next class id.
  ASSERT_EQ(unitInMaking.CMst.classId, cls::kWatchman + 1);
  clickAt(240, 146);
  ASSERT_EQ(assemblyState.visit.CMmode, kGradeChoice);

  pointAt(60, 59);
  wait(20);
  screenshotBothSkins("grades");
  clickAt(60, 59);
  ASSERT_EQ(assemblyState.visit.CMmode, kNameEntry);
  wait(20);
  typeName();

  ASSERT_EQ(assemblyState.visit.CMmode, kBonusPoints);
  // Noted before any bonus point is spent, as the starting value for the check on the finished
  // unit.
  const int attack = unitInMaking.CMst.statGrowth[kStatAtk];
  press(pad::kConfirm);
  ASSERT_EQ(assemblyState.visit.CMmode, kBonusPoints) << "points are left";
  pointAt(100, 84);
  clickAt(100, 84);
  press(pad::kRight, 3);
  wait(20);
  screenshotBothSkins("bonus");
  click(mouse_area::kBonusConfirm);
  confirmUnit();

  // The veteran was last at index `veteran`; the new unit takes the next index, which makes the
  // count veteran + 2.
  ASSERT_EQ(comd.activeCount, veteran + 2);
  const STATUS& pupil = comd.roster[veteran + 1];
  // typeName confirms the grid's first letter twice, hence the two As.
  EXPECT_STREQ(pupil.name, "AA");
  EXPECT_EQ(pupil.statGrowth[kStatAtk], attack + 3);
  EXPECT_EQ(pupil.mentor, veteran);
  EXPECT_EQ(comd.roster[veteran].pupilsCreated, 1);
  // The sponsor pays five times the creation cost of the pupil's class.
  EXPECT_EQ(comd.roster[veteran].mana, 900 - 5 * JOBgetAD(pupil.classId)->creationCost);

  // The mouse knows of the new row.
  pointAt(60, 53 + 17 * (veteran + 1));
  // The rows stand 17 apart, counted from 53 downwards, so the pointer is now on the row after the
  // veteran's. The cursor must follow it there.
  EXPECT_EQ(assembly::openingCursors.chy, veteran + 1);
  rightClick();
  waitForMode(game_mode::kTown);
  wait(60);
  screenshot("town");

  enterStage(*this, 101);
  TestPlayer player(*this);
  ASSERT_TRUE(player.awaitControl());
  // deploy() returns an index into the units on the map, not into the roster.
  EXPECT_STREQ(Bchr[player.deploy(veteran + 1)].status->name, "AA");
  screenshot("deployed");
}

// Goes as far as the bonus points and then back to the list of bills. Mana may be spent for good
// only by confirming, so the sponsor must still have the full 900.
TEST_F(PlayAssemblyDesk, BackingOutReturnsAllTheMana) {
  enterWithVeteran();
  chooseSponsor(*this, veteran);
  chooseBill(*this, bill::kReincarnate);
  press(pad::kUp);
  wait(10);
  EXPECT_EQ(unitInMaking.CMst.classId, cls::kWatchwoman);
  press(pad::kConfirm);
  press(pad::kDown);
  press(pad::kConfirm);
  click(mouse_area::kNameEnd);
  ASSERT_EQ(assemblyState.visit.CMmode, kBonusPoints);
  click(mouse_area::kBonusBack);
  pressUntil(pad::kCancel, "the class list is back",
             [] { return assemblyState.visit.CMmode == kClassChoice; });
  wait(10);
  screenshot("classes_again");
  rightClick();
  EXPECT_EQ(assemblyState.visit.CMmode, kBillList);
  EXPECT_EQ(sponsorship.MOst->mana, 900);
}

TEST_F(PlayAssemblyDesk, ReincarnatesTheHeroWithItsSkills) {
  constexpr int kSpell = 701;
  enterWithVeteran([] {
    comd.roster[0].mana = 5000;
    // Gives the hero a skill with 1000 experience, of which 550 must be left after the rebirth.
    add_magic2(&comd.roster[0], kSpell, 1, 1000);
  });
  // A copy, not a reference: the rebirth rewrites this roster entry in place.
  const STATUS before = comd.roster[0];
  chooseSponsor(*this, 0);
  chooseBill(*this, bill::kReincarnate);
  // The hero gets no list of classes and goes straight to the grade. No name is typed on the way
  // either, and the old one is expected to stay.
  ASSERT_EQ(assemblyState.visit.CMmode, kGradeChoice);
  press(pad::kDown);
  wait(20);
  screenshotBothSkins("grades");
  press(pad::kConfirm);
  press(pad::kRight);
  press(pad::kConfirm);
  confirmUnit();

  const STATUS& reborn = comd.roster[0];
  EXPECT_STREQ(reborn.name, before.name);
  EXPECT_EQ(reborn.reincarnations, 1);
  EXPECT_EQ(reborn.totalLevels, before.level);
  EXPECT_EQ(reborn.equipment[kWeaponSlot].id, before.equipment[kWeaponSlot].id);
  // findSkill gives a negative number for a skill that is missing, so this must stop the test
  // before the result is used as an index.
  ASSERT_GE(findSkill(&reborn, kSpell), 0);
  EXPECT_EQ(reborn.skillExp[findSkill(&reborn, kSpell)], 550);
}

TEST_F(PlayAssemblyDesk, AConvictAtonesAsAServantAndPutsItsWeaponAway) {
  enterWithVeteran([] {
    STATUS& convict = comd.roster[comd.activeCount - 1];
    convict.crimes = 5;
    // Replaces the 900 that the veteran was given, because `prepare` runs after that.
    convict.mana = 50'000;
    MakeItem(&convict.equipment[kWeaponSlot], item::kStarterFist + 2, 0, 0);
    addKdat(cls::kPuffcap);
  });
  chooseSponsor(*this, veteran);
  chooseBill(*this, bill::kAtoneAsServant);
  wait(20);
  screenshot("servants");
  press(pad::kConfirm);
  press(pad::kDown);
  press(pad::kConfirm);
  click(mouse_area::kNameEnd);
  press(pad::kRight);
  press(pad::kConfirm);
  confirmUnit();

  // The convict is changed in place, so the servant stands at the same index and the roster does
  // not grow.
  const STATUS& servant = comd.roster[veteran];
  EXPECT_EQ(servant.classId, cls::kPuffcap);
  EXPECT_EQ(servant.crimes, 0);
  EXPECT_EQ(servant.reincarnationMark, 1);
  EXPECT_EQ(servant.equipment[kWeaponSlot].id, item::kNone);
  // The weapon must leave the slot without being lost: a result of 0 or more means that it was
  // found in the bag.
  EXPECT_GE(GetItem(kListBag, item::kStarterFist + 2), 0);
}

TEST_F(PlayAssemblyDesk, DismissesARecruitOnlyWhenToldYes) {
  enterWithVeteran();
  chooseSponsor(*this, 0);
  chooseBill(*this, bill::kDismiss);
  // The cursor rests on the sponsor at first, and a sponsor cannot be dismissed: no question may
  // open.
  press(pad::kConfirm);
  EXPECT_EQ(assemblyState.CMdelMODE, 0) << "the sponsor stays";
  press(pad::kUp);
  // The first press opens the question and the second answers it with the choice it offers first,
  // which must be no. The count is therefore unchanged below.
  press(pad::kConfirm, 2);
  ASSERT_EQ(comd.activeCount, veteran + 1);
  screenshot("list");
  press(pad::kConfirm);
  screenshotBothSkins("question");
  // Here the answer is yes, and the count drops from veteran + 1 to veteran.
  pointAt(240, 144);
  clickAt(240, 144);
  EXPECT_EQ(comd.activeCount, veteran);
  EXPECT_EQ(assemblyState.visit.CMmode, kSponsorList);
}

TEST_F(PlayAssemblyDesk, EveryBillAndPetitionShowsItsHelpWithinItsWindow) {
  enterWithVeteran([] {
    comd.roster[0].mana = 99999;
    f_on(flag::kSenatorSeat);
  });
  chooseSponsor(*this, 0);
  wait(10);
  // The two cursor fields add up to a position in WSdat, whose value is in turn the index of the
  // bill in the table.
  ASSERT_EQ(
      gameTables()
          .WISHdat[assemblyState.WSdat[assembly::openingCursors.my + assembly::openingCursors.my_]]
          .kind,
      bill::kCreate);
  screenshotBothSkins("recruit_bill");
  // Each row's help stands for a few frames, for the check of every line against its window.
  const auto readEveryRow = [&](int rows) {
    // The first row is under the cursor already, so a list of n rows takes n - 1 presses.
    for (int row = 1; row < rows; ++row) {
      press(pad::kDown);
      wait(3);
    }
  };
  readEveryRow(assemblyState.WSdats);
  chooseBill(*this, bill::kSecondList);
  ASSERT_EQ(assemblyState.visit.CMmode, kSecondBillList);
  readEveryRow(assemblyState.WS2dats);
}

TEST_F(PlayAssemblyDesk, ListsSenatorsAndPetitions) {
  enterWithVeteran([] {
    // Senator 0 gets 1 session and senator 11 gets 12, so no two are equal and the order is
    // certain.
    for (int index = 0; index < 12; ++index) comd.senate[index].sessions = 1 + index;
    f_on(flag::kSenatorSeat);
  });
  chooseSponsor(*this, 0);
  chooseBill(*this, bill::kSenatorList);
  click(mouse_area::kSenatorOrders + kSenatorsBySessions);
  EXPECT_EQ(assemblyState.GNs, 12);
  // The list by sessions starts with the highest: senator 11, with 12.
  EXPECT_EQ(assemblyState.GNsel[0], 11);
  screenshotBothSkins("senators");
  rightClick();
  chooseBill(*this, bill::kDearerStock);
  // The petition is refused, so the screen must stay on the list of bills.
  EXPECT_EQ(assemblyState.visit.CMmode, kBillList);
  wait(20);
  screenshot("refusal");
  wait(120);
  chooseBill(*this, bill::kSecondList);
  EXPECT_EQ(assemblyState.visit.CMmode, kSecondBillList);
  screenshotBothSkins("petitions");
}

TEST_F(PlayAssemblyDesk, RenamesTheSponsorAndTheExploredItem) {
  enterWithVeteran();
  chooseSponsor(*this, veteran);
  chooseBill(*this, bill::kRename);
  typeName();
  // Compares the first two letters alone, which leaves open what follows them in the name.
  EXPECT_EQ(std::strncmp(sponsorship.MOst->name, "AA", 2), 0);

  rightClick();
  f_on(flag::kItemWorldTown);
  // The reference is bound to comd.exploredItem, which has just received a copy of the weapon. The
  // hero's own weapon is not touched by the renaming.
  ITEM& item = comd.exploredItem = comd.roster[0].equipment[kWeaponSlot];
  // Longer than any name that the grid gives, and wider than the window that shows it.
  checkTextFit(false);
  std::memset(item.name, 'x', sizeof item.name - 1);
  assemblyState.visit.CMstmode = 1;
  chooseSponsor(*this, veteran);
  chooseBill(*this, bill::kRenameItem);
  // Ends the entry without typing a letter. The overlong name must come back short enough for the
  // entry's buffer, terminating null included.
  click(mouse_area::kNameEnd);
  EXPECT_LT(std::strlen(item.name), sizeof nameBeingEntered.CMname);
  EXPECT_TRUE(item.keepsName);
  // A short name has to be in place before the check of text widths is switched on again.
  std::strcpy(item.name, "Thumper");
  checkTextFit();
  press(pad::kSquare);
  screenshotBothSkins("item_bills");
}

TEST_F(PlayAssemblyDesk, ThePlainGridSpellsAName) {
  enterWithVeteran();
  // Runs the name entry by itself, without the assembly around it.
  runInPlaceOfScene([] { InputName(&comd.roster[0], 0); });
  press(pad::kRight);
  press(pad::kConfirm, 2);
  // Takes back the last letter. The presses give B, B, then B alone, then C, which leaves "BC";
  // the last two presses end the entry.
  press(pad::kL);
  press(pad::kRight);
  press(pad::kConfirm);
  press(pad::kUp);
  press(pad::kConfirm);
  EXPECT_STREQ(comd.roster[0].name, "BC");
}

}  // namespace

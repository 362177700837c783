// The camp menu, the equipment screen and the panels that they show, over the starter campaign.
#include <algorithm>

#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/item/bag.h"
#include "game/rules/item/creation.h"
#include "game/rules/unit/stats.h"
#include "game/town/camp/camp_menu.h"
#include "game/town/camp/camp_state.h"
#include "game/town/camp/equipment.h"
#include "game/units/grid/geo_panels.h"
#include "game/units/map_unit.h"
#include "game/units/menus/forecasts.h"
#include "game/units/menus/info_windows.h"
#include "game/units/menus/item_panels.h"
#include "game/units/menus/name_panels.h"
#include "game/units/menus/status/skill_list.h"
#include "game/units/menus/status/status_screen.h"
#include "records/ids/flags.h"
#include "records/ids/items.h"
#include "shell/draw/background.h"
#include "shell/draw/colors.h"
#include "shell/draw/depths.h"
#include "shell/draw/fade.h"
#include "support/play/play_steps.h"
#include "support/play/spoil.h"
#include "ui/input/mouse_areas.h"

namespace {

using namespace formation;

// Drives the camp menu and its neighbouring screens by key presses over a new campaign, and checks
// the party, the lists and the menu state that result. show() prepares the campaign and replaces
// the running scene with a frame function, which goes on drawing and reading input while the test
// presses keys and waits. openCamp() builds on it with the menu's own main function and then
// initialises the menu, so party and items have to be changed after it, because show() makes the
// campaign anew. The menu's end is latched in `closed`, which the tests read.
class PlayCamp : public test::Play {
 protected:
  /// A new party with empty lists, and `frame` in place of any scene.
  void show(std::function<void()> frame) {
    test::reachTitleMenu(*this);
    test::makeNewCampaign();
    f_off(flag::kCampOrderLocked);
    std::ranges::fill(comd.bag, ITEM{});
    comd.bagCount = 0;
    // The frame is captured by value because it keeps running after show() has returned. Whatever
    // it refers to itself must live until the test's last frame.
    test::runInPlaceOfScene([frame] {
      specialBG(backdrop::kShop, COL_W, 0);
      frame();
    });
    spBGon = 1;
    set_fade(kFadeClear, 1);
    TOUCH_EVENT::resetMouseEvent();
    TOUCH_EVENT::addMouseEventFormation();
    TOUCH_EVENT::addMouseEventEquip();
    TOUCH_EVENT::addMouseEventMenu();
  }

  void openCamp() {
    // Once FOR_Main() has returned true, the short circuit keeps it from being called again, so
    // `closed` stays set and a finished menu is not run further.
    show([this] { closed = closed || FOR_Main(); });
    FOR_Init(0);
    wait(3);
  }

  // The row counts from where the cursor stands, so it equals the menu's row only while the cursor
  // is at the top.
  void chooseRow(int row) {
    press(pad::kDown, row);
    press(pad::kConfirm);
  }

  static ITEM& give(int list, int id) {
    ITEM item{};
    MakeItem(&item, id, 4, 0);
    // AddItem() returns the slot it filled, and that slot is handed out for further changes. The
    // list must have room, since a full one yields a negative index.
    return (list == kListBag ? comd.bag : comd.warehouse)[AddItem(list, &item)];
  }

  static STATUS& hero() { return comd.roster[0]; }

  bool closed = false;
};

TEST_F(PlayCamp, AnOpeningBeginsItsScreenAnewAndKeepsTheCursors) {
  show([this] { closed = closed || FOR_Main(); });
  // Kept so that the spoiled cursors can be undone at the end and do not reach whatever runs next.
  const Kept sane = kept;
  test::spoil(opening, kept);
  const Kept before = kept;
  FOR_Init(0);
  EXPECT_TRUE(opening == Opening{});
  Kept expected = before;
  // Takes the one cursor that may change out of the comparison; its own check follows.
  expected.fy = kept.fy;
  EXPECT_TRUE(kept == expected);
  EXPECT_LT(kept.fy, before.fy) << "the top menu's cursor is brought back onto its rows";
  kept = sane;
}

TEST_F(PlayCamp, ShowsEveryStatusPageAndSwapsSkills) {
  openCamp();
  raiseToLevel(&hero(), 40);
  std::ranges::fill(hero().masteryExp, 4000);
  makestatus(&hero(), 0, 0);
  hero().convictions = 12;
  comd.roster[1].mentor = comd.roster[2].mentor = 0;
  screenshotBothSkins("top");
  chooseRow(2);
  screenshotBothSkins("units");
  press(pad::kConfirm);
  for (const char* page : {"class", "mastery", "skills", "pupils"}) {
    screenshotBothSkins(page);
    press(pad::kSquare);
  }
  EXPECT_EQ(RenderSTmode, status_page::kClass);

  // Four presses have come round to the class page, so two more pass mastery and stop at skills.
  press(pad::kSquare, 2);
  const SkillList before = listSkills(hero(), SkillListForm::kInteractive);
  ASSERT_GE(before.count, 2);
  press(pad::kConfirm);
  press(pad::kCancel);
  EXPECT_EQ(opening.FORmode, kStatus) << "cancel ends only the swap";
  EXPECT_FALSE(closed);
  press(pad::kConfirm);
  press(pad::kDown);
  press(pad::kConfirm);
  const SkillList after = listSkills(hero(), SkillListForm::kInteractive);
  EXPECT_EQ(after.slots[0], before.slots[1]);
  EXPECT_EQ(after.slots[1], before.slots[0]);

  // With all levels at -1 no skill is listed, so confirm must not start a swap.
  std::ranges::fill(hero().skillLevels, -1);
  press(pad::kConfirm);
  EXPECT_FALSE(Specialmode) << "an empty list has nothing to swap";
  press(pad::kR);
  EXPECT_EQ(kept.FORchr, 1);
  // One cancel each for the status page, the unit list and the top menu.
  press(pad::kCancel, 3);
  EXPECT_TRUE(closed);
}

TEST_F(PlayCamp, CountsTheListsAgainWhenAUsedItemClosesTheMenu) {
  openCamp();
  give(kListBag, item::kStarterSword);
  give(kListBag, item::kLuckyPhone);
  give(kListBag, item::kStarterArmour).rarity = 3;
  chooseRow(0);
  screenshotBothSkins("items");
  press(pad::kConfirm);
  press(pad::kRight);
  press(pad::kConfirm);
  // The sword from bag slot 0 has been put into the warehouse; the phone is still in bag slot 1,
  // one step down.
  EXPECT_EQ(comd.warehouse[0].id, item::kStarterSword);
  press(pad::kLeft);
  press(pad::kDown);
  press(pad::kConfirm, 2);
  EXPECT_TRUE(closed);
  EXPECT_EQ(comd.bag[1].id, 0);
  // Of the three items given, one was moved and one used up, which leaves the armour.
  EXPECT_EQ(comd.bagCount, 1);
  EXPECT_EQ(comd.warehouseCount, 1);
}

TEST_F(PlayCamp, EquipsOnlyWhatFitsAndLeavesTheFallenFallen) {
  openCamp();
  give(kListBag, item::kStarterArmour);
  give(kListBag, item::kStarterSword);
  hero().equipment[kWeaponSlot] = {};
  hero().equipmentHolds[kWeaponSlot] = 0;
  makestatus(&hero(), 0, 0);
  // Set after makestatus(), so that the recalculation on equipping is the only thing that could
  // raise it again.
  hero().hp = 0;
  const int bareAttack = hero().stats[kStatAtk];
  chooseRow(1);
  // The armour was given first and lies in bag slot 0, so it is what the last of these presses
  // tries to put in the weapon slot. The sword is one step to the right.
  press(pad::kConfirm, 3);
  EXPECT_EQ(hero().equipment[kWeaponSlot].id, 0) << "armour is no weapon";
  press(pad::kRight);
  screenshotBothSkins("equipment");
  EXPECT_EQ(hero().stats[kStatAtk], bareAttack) << "looking changes nothing";
  press(pad::kConfirm);
  EXPECT_EQ(hero().equipment[kWeaponSlot].id, item::kStarterSword);
  EXPECT_GT(hero().stats[kStatAtk], bareAttack);
  EXPECT_EQ(hero().hp, 0);
  EXPECT_EQ(comd.bagCount, 1);
}

TEST_F(PlayCamp, InBattleAFullBagAsksBeforeUsingTheWarehouse) {
  show([] { EquipItem(kEquipInBattle, &hero(), nullptr); });
  while (comd.bagCount < kBagSize) give(kListBag, item::kStarterArmour);
  // Copied straight into the slot, so the bag stays full and the piece has no room there when it
  // is taken off.
  hero().equipment[1] = comd.bag[0];
  press(pad::kDown);
  press(pad::kTriangle);
  screenshotBothSkins("question");
  press(pad::kConfirm);
  EXPECT_EQ(hero().equipment[1].id, item::kStarterArmour) << "the cursor starts on No";
  press(pad::kTriangle);
  press(pad::kUp);
  press(pad::kConfirm);
  EXPECT_EQ(hero().equipment[1].id, 0);
  EXPECT_EQ(comd.warehouse[0].id, item::kStarterArmour);
}

TEST_F(PlayCamp, ReordersThePartyAndHasNoSaveRowInsideAnItem) {
  openCamp();
  // Copied as a string, because the swap changes what roster[1] holds.
  const std::string second = comd.roster[1].name;
  chooseRow(3);
  press(pad::kConfirm, 2);
  press(pad::kDown);
  screenshotBothSkins("order");
  press(pad::kConfirm);
  EXPECT_EQ(hero().name, second);
  press(pad::kCancel, 2);
  press(pad::kDown, 5);
  // The cursor was left on row 3, and five steps down bring it to row 8, the row that opens the
  // save menu outside an item.
  ASSERT_EQ(kept.fy, 8);

  f_on(flag::kItemWorldTown);
  // Opening the menu again keeps the cursor on row 8, so the same confirm now leads to the
  // question about returning.
  FOR_Init(0);
  press(pad::kConfirm);
  EXPECT_EQ(opening.FORmode, kReturnQuestion);
  screenshotBothSkins("return");
  press(pad::kConfirm);
  EXPECT_EQ(opening.FORmode, kTopMenu);
}

TEST_F(PlayCamp, ClosesByItselfAfterSaving) {
  openCamp();
  chooseRow(8);
  test::waitForSaveMenu(*this, NSavedata::CSavedataMenu::kChooseMode);
  press(pad::kConfirm);
  test::confirmSaveRow(*this, 0);
  waitUntil("the camp menu has closed", [this] { return closed; });
  EXPECT_TRUE(isfadeEnd());
}

TEST_F(PlayCamp, DrawsTheWindowsOfBattleAndGate) {
  CHARACTER foe{};
  ITEM item{};
  int geoBottom = 0;
  int carriedWidth = 0;
  show([&] {
    carriedWidth = RenderName(15, 2, &foe, 0, 0);
    RenderItemStatus(&item, 15, 194, kTextDepth);
    geoBottom = RenderGeoCol(2, 90, -1);
    pr_ATKper(280, 150, &foe, 0);
    Dst_render(&comd.stages[0], 300, 70, 0);
  });
  // Filled in only now, since show() makes the campaign and empties the bag. The frame holds these
  // locals by reference and picks the values up.
  foe.status = &comd.roster[1];
  foe.status->crimes = 7;
  foe.side = kSideEnemy;
  foe.geoEffect = 3;
  foe.paintColour = -1;
  foe.comboCount = 2;
  // A copy of the bag's item, so the changes below leave the bag alone.
  item = give(kListBag, item::kStarterSword);
  item.habitSlots = 8;
  item.rarity = 5;
  item.rarityClass = kRarityLegendary;
  // Six of the eight slots are filled, with ids 5001 apart: slot 0 gets id 0 with value 1, slot 5
  // gets id 25005 with value 6.
  for (short slot = 0; slot < 6; ++slot) item.habits[slot] = {slot * 5001, short(slot + 1)};
  GEOef[1][2] = 1;
  GEOcol[3] = 5;
  RISmode = 3;
  screenshotBothSkins("windows");
  // The panel starts at y 90 and has to report 136 as its lower edge.
  EXPECT_EQ(geoBottom, 90 + 23 + 23);
  EXPECT_GE(carriedWidth, 181);
  // The mode was set to 3, yet after drawing it must be 1; select then turns it to 0.
  EXPECT_EQ(RISmode, 1);
  press(pad::kSelect);
  EXPECT_EQ(RISmode, 0);
}

}  // namespace

// The town's facilities, each opened by its resident in the starter campaign.
#include <algorithm>
#include <cstring>
#include <span>

#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/campaign/music_flags.h"
#include "game/rules/item/bag.h"
#include "game/rules/item/creation.h"
#include "game/rules/tables.h"
#include "game/rules/unit/joining.h"
#include "game/script/script.h"
#include "game/town/facilities/healing.h"
#include "game/town/facilities/shop/trade.h"
#include "game/town/town.h"
#include "game/town/walk/residents.h"
#include "game/units/apply_result.h"
#include "game/units/effects/popups.h"
#include "game/units/map_unit.h"
#include "game/units/scene_objects.h"
#include "game/units/stage_bonus.h"
#include "platform/input/key_config.h"
#include "records/ids/classes.h"
#include "records/ids/flags.h"
#include "records/ids/items.h"
#include "records/ids/mouse_areas.h"
#include "records/ids/sounds.h"
#include "shell/game_mode.h"
#include "support/play/play_steps.h"

namespace {

using namespace mouse_area;

// Plays visits to the town's facilities from the walk up to a resident to the return, and checks
// money, items and records against the game's own tables. enterTown() lets a test change the
// campaign before the town starts, visit() addresses a resident and confirms until the wanted mode
// is reached, and settle() waits until the player can walk again. The Resident values index Bchr
// and are also what residentNearLeader() reports. Most state lives in the global campaign `comd`,
// so tests copy an item before an action that takes it off its shelf or out of its slot.
enum Resident {
  kNurse = 1,
  kWeaponSeller = 6,
  kArmourer,
  kGrocer,
  kAwardsOfficer = 11,
  kPainter,
  kMusicSeller,
  kRecordKeeper,
  kMonsterTeacher,
};

constexpr int kFade = 40;

class PlayFacilities : public test::Play {
 protected:
  // The two flags are set before `prepare` runs, so a test can still change them, and all of it
  // happens before the town mode is awaited.
  void enterTown(const std::function<void()>& prepare) {
    test::continueFrom(*this, [&] {
      f_on(flag::kLessonsSkipped);
      f_on(flag::kMonsterWeaponsEnabled);
      prepare();
    });
    waitForMode(game_mode::kTown);
    settle();
  }

  /// Until the player can walk.
  void settle() {
    wait(2 * kFade);
    pressUntil(pad::kConfirm, "the talk is over", [] { return !script.talkOpen; });
    waitUntil("the notices are gone", [] { return MES_HIDE == 0; });
    wait(kFade);
    // A failed assertion leaves only this helper, not the test that called it.
    ASSERT_EQ(Mmode, game_mode::kTown);
  }

  /// Puts the leader beside the resident, and has her speak.
  void address(Resident resident) {
    const WorldPos there = Bchr[resident].pos;
    // The leader is placed rather than walked there; the two frames that follow come before the
    // check of who is near.
    sceneObjects.Bcp.moveto(there.x + 6, there.y, there.z, 0);
    wait(2);
    ASSERT_EQ(residentNearLeader(), resident);
    press(pad::kConfirm);
  }

  void visit(Resident resident, int mode) {
    address(resident);
    // Confirm is pressed repeatedly because the resident talks first, for a length that differs
    // between facilities.
    pressUntil(pad::kConfirm, "the facility opens", [=] { return Mmode == mode; });
    wait(kFade);
  }

  void openBook(int book) {
    // The talk comes up again by itself after a book is closed, so a second book needs no new
    // address().
    waitUntil("the keeper's talk", [] { return script.talkOpen; });
    wait(200);
    press(pad::kDown, book);
    // The visit's mode has to reach the value right after the book's entry in kRecordPages.
    pressUntil(pad::kConfirm, "the book opens",
               [=] { return townState.visit.Tmode == town_mode::kRecordPages[book] + 1; });
    wait(kFade);
  }

  void expectNotice() {
    // The notice must already be up, so this has to be called straight after the input that causes
    // it.
    EXPECT_GT(MES_HIDE, 0);
    waitUntil("the notice is gone", [] { return MES_HIDE == 0; });
  }

  static void fill(int list) {
    // One item is added again and again until AddItem() returns a negative slot, so a list that is
    // already full gets nothing.
    const test::Hush hush;
    ITEM filler;
    MakeItem(&filler, item::kRation, 0, 0);
    while (AddItem(list, &filler) >= 0) continue;
  }

  // Counts both lists together, so moving an item between them changes nothing, while putting one
  // on takes it out of the sum.
  static int owned() { return comd.bagCount + comd.warehouseCount; }

  /// How many items the shop table puts on that shop's shelves, with the flags as they are.
  /// A line that may draw nothing counts as -1.
  static int shelfSize(int shop) {
    int size = 0;
    for (const ShopLineRow& line : gameTables().SHOPdat) {
      if (line.shopFlag != shop) continue;
      // A required flag of 0 stands for no requirement; one flag that is off drops the whole line.
      if (!std::ranges::all_of(line.requiredFlags, [](int f) { return f == 0 || f_get(f); }))
        continue;
      const std::span choices(line.choices, line.choiceCount);
      if (std::ranges::any_of(choices, [](const auto& choice) { return choice.firstId == 0; }))
        return -1;
      // An ordinary line adds one item per repetition, a prize line kBonusPrizes for each.
      size += line.growth == kShopGrowthPrizes ? kBonusPrizes * line.times : line.times;
    }
    return size;
  }

  /// What the visit left in the campaign is there again after a save and a load.
  static void expectSurvivesSaving() {
    using Menu = NSavedata::CSavedataMenu;
    const test::Hush hush;
    // Loaded into a second campaign, so the live one stays as it is and the two can be compared
    // byte by byte.
    const auto loaded = std::make_unique<Campaign>();
    ASSERT_TRUE(Menu::save(&comd, sizeof comd, NSavedata::SlotName(1)));
    ASSERT_TRUE(Menu::load(loaded.get(), sizeof comd, NSavedata::SlotName(1)));
    EXPECT_EQ(std::memcmp(loaded.get(), &comd, sizeof comd), 0);
  }
};

TEST_F(PlayFacilities, BuysSellsAndBuysBack) {
  enterTown([] { comd.money = 0; });
  visit(kWeaponSeller, game_mode::kShop);
  const int stock = shelfSize(flag::kWeaponShop);
  ASSERT_EQ(comd.shopStockCount, stock);
  screenshotBothSkins("shop_menu");
  const int before = owned();
  // With no money this must end in a notice and not in a purchase.
  press(pad::kConfirm, 2);
  screenshot("shop_no_money");
  expectNotice();

  comd.money = 5000;
  press(pad::kDown, 9);
  screenshotBothSkins("shop_stock");
  // Copied, because the shelf no longer holds the item at this place once it is bought.
  const ITEM wanted = SHPitem[9];
  press(pad::kConfirm);
  screenshotBothSkins("shop_buy");
  click(kShopBuyYes);
  EXPECT_EQ(comd.money, 5000 - wanted.worth);
  EXPECT_EQ(comd.shopSpending, wanted.worth);
  EXPECT_EQ(comd.shopStockCount, stock - 1);
  EXPECT_EQ(owned(), before + 1);

  click(kShopBuyBack);
  click(kShopMenu.row(1));
  // The item's slot in the bag is also the number of steps from the top of the list.
  press(pad::kDown, GetItem(kListBag, wanted.id));
  screenshotBothSkins("shop_bag");
  click(kShopSell);
  screenshot("shop_sell");
  click(kShopSellYes);
  // Selling pays half the worth, rounded down: an item worth 75 would bring 37.
  EXPECT_EQ(comd.money, 5000 - wanted.worth + wanted.worth / 2);
  EXPECT_EQ(owned(), before);
  // The purchase left stock - 1 items on the shelves, so the item sold back takes index stock - 1,
  // behind them.
  EXPECT_EQ(SHPitem[stock - 1].id, wanted.id);

  // Spending is raised by hand, so that leaving the shop's menu brings the next rank and its
  // notice.
  comd.shopSpending = 500;
  rightClick();
  wait(10);
  EXPECT_EQ(comd.shopRank, 1);
  screenshot("shop_rank");
  expectNotice();
  press(pad::kCancel);
  waitForMode(game_mode::kTown);
  wait(kFade);
  screenshot("shop_left");
  EXPECT_TRUE(sceneObjects.Bcp.visible && Bchr[kWeaponSeller].visible);
  EXPECT_FALSE(f_get(flag::kWeaponShop));
  expectSurvivesSaving();
}

TEST_F(PlayFacilities, BuyingToWearNeedsRoomForWhatComesOff) {
  enterTown([] {
    comd.money = 5000;
    // Gives the second unit shoes in slot 2, which must find a place when something else is put on
    // there.
    MakeItem(&comd.roster[1].equipment[2], item::kShoesFirst, 0, 0);
  });
  fill(kListBag);
  fill(kListWarehouse);
  visit(kArmourer, game_mode::kShop);
  const ITEM wanted = SHPitem[0];
  // Both lists are full, so plain buying has to end in a notice.
  press(pad::kConfirm, 2);
  expectNotice();

  press(pad::kTriangle);
  press(pad::kRight);
  press(pad::kConfirm);
  EXPECT_EQ(MES_HIDE, 0) << "armour in the weapon slot is only refused";
  press(pad::kDown, 2);
  screenshotBothSkins("shop_equip");
  press(pad::kConfirm);
  expectNotice();
  EXPECT_EQ(comd.money, 5000);

  // The only free slot in either list, so the shoes that come off must turn up exactly there.
  SubItem(kListWarehouse, 300);
  click(kShopEquipYes);
  wait(10);
  screenshot("shop_stowed");
  EXPECT_EQ(comd.roster[1].equipment[2].id, wanted.id);
  EXPECT_EQ(comd.warehouse[300].id, item::kShoesFirst);
  EXPECT_EQ(comd.money, 5000 - wanted.worth);
}

TEST_F(PlayFacilities, SellsFromTheSortedWarehouse) {
  enterTown([] { comd.money = 0; });
  fill(kListWarehouse);
  // Empties the first ten slots, so the cursor starts on an empty one and selling brings nothing
  // until the list is sorted.
  for (int slot = 0; slot < 10; ++slot) SubItem(kListWarehouse, slot);
  const int before = owned();
  visit(kGrocer, game_mode::kShop);
  click(kShopMenu.row(1));
  press(pad::kRight);
  press(pad::kConfirm, 2);
  EXPECT_EQ(comd.money, 0) << "the slot is empty";
  press(pad::kTriangle);
  wait(120);
  screenshot("shop_warehouse");
  // After sorting, the rations have moved up to slot 0. The copy keeps the worth after the slot is
  // sold.
  const ITEM sold = comd.warehouse[0];
  ASSERT_EQ(sold.id, item::kRation);
  press(pad::kConfirm, 2);
  EXPECT_EQ(comd.money, sold.worth / 2);
  EXPECT_EQ(owned(), before - 1);
}

TEST_F(PlayFacilities, BuysByJoystick) {
  input.joysticks[0] = {};
  enterTown([] { comd.money = 5000; });
  visit(kWeaponSeller, game_mode::kShop);
  const ITEM wanted = SHPitem[0];
  for (const int button :
       {pad_input::kA, pad_input::kA, pad_input::kA, pad_input::kB, pad_input::kB}) {
    // Held for one frame and then released for two, so that each round counts as a press of its
    // own. The first three presses buy the first item, the last two lead back to the town.
    input.joysticks[0].buttons[button] = 1;
    wait();
    input.joysticks[0].buttons[button] = 0;
    wait(2);
  }
  EXPECT_EQ(comd.money, 5000 - wanted.worth);
  waitForMode(game_mode::kTown);
}

TEST_F(PlayFacilities, TheGrocerCanBeBoughtOut) {
  enterTown([] { comd.money = 100'000; });
  const int before = owned();
  visit(kGrocer, game_mode::kShop);
  click(kShopMenu.row(2));
  wait(100);
  screenshot("grocer_talk");
  pressUntil(pad::kConfirm, "the talk is over", [] { return !script.talkOpen; });
  wait(5);
  press(pad::kDown);
  press(pad::kConfirm);
  press(pad::kUp);
  screenshot("grocer_stock");
  pressUntil(pad::kConfirm, "the shelves are bare", [] { return comd.shopStockCount == 0; });
  wait(120);
  // Two more presses on the bare shelves must add nothing to the count below.
  press(pad::kConfirm, 2);
  EXPECT_EQ(owned(), before + shelfSize(flag::kGeneralShop));
  press(pad::kCancel);
  waitForMode(game_mode::kTown);
}

TEST_F(PlayFacilities, EveryShopsRangeIsInTheItemTable) {
  test::reachTitleMenu(*this);
  test::makeNewCampaign();
  for (int extra = flag::kShopSellsBelts; extra <= flag::kShopSellsCharms; ++extra) f_on(extra);
  for (const int kind : {flag::kWeaponShop, flag::kArmourShop, flag::kGeneralShop, flag::kPrizeShop,
                         flag::kBribeShop, flag::kSnackShop, flag::kRareGearShop}) {
    // Only one shop's flag is on at a time; it is switched off again before the next shop.
    f_on(kind);
    const int count = shelfSize(kind);
    // Also catches the -1 of a line that may draw nothing, for which no fixed count could be
    // expected.
    ASSERT_GT(count, 0) << kind;
    for (int visit = 0; visit < 260; ++visit) {
      // 260 rounds over 13 levels stock each level from 0 to 12 twenty times, so a draw that only
      // sometimes fails has many chances to show.
      comd.shopStockLevel = visit % 13;
      setSHPitem();
      ASSERT_EQ(comd.shopStockCount, count) << kind << " at level " << visit % 13;
    }
    f_off(kind);
  }
}

TEST_F(PlayFacilities, HealsAndHandsOutPrizes) {
  enterTown([] {
    for (int i = 0; i < 5; ++i) addCharacter(cls::kWatchman + 10 * i, 8)->hp -= 30;
    comd.roster[1].hp = 0;
    comd.roster[2].conditions[kAilmentPoison] = 2;
    comd.money = 0;
  });
  visit(kNurse, game_mode::kHospital);
  screenshotBothSkins("hospital_menu");
  press(pad::kConfirm);
  // There is no money yet, so the fallen unit must stay at 0.
  click(kHospitalPatients.row(1));
  EXPECT_EQ(comd.roster[1].hp, 0);
  comd.money = 1000;
  screenshotBothSkins("hospital_patients");
  click(kHospitalPatients.row(1));
  EXPECT_EQ(comd.roster[1].hp, comd.roster[1].stats[kStatHp]);
  EXPECT_EQ(comd.hospitalRevivals, 1);
  wait(2);
  screenshot("hospital_healed");
  click(kHospitalHealAll);
  EXPECT_EQ(comd.roster[2].conditions[kAilmentPoison], 0);
  // Five units lacked 30 each, which makes 150, and the revived one adds all its hit points.
  // Curing the poison adds nothing.
  EXPECT_EQ(comd.hospitalHp, 150 + comd.roster[1].hp);

  rightClick();
  ASSERT_EQ(Sitems, 2);
  click(kHospitalMenu.row(1));
  screenshotBothSkins("hospital_prizes");
  fill(kListBag);
  fill(kListWarehouse);
  press(pad::kConfirm);
  expectNotice();
  EXPECT_EQ(Sitems, 2);
  // One free bag slot is enough; the prize is then expected in that slot.
  SubItem(kListBag, 0);
  click(kHospitalPrizes.row(1));
  // The second row of the list is row 2 of the table, so list rows and table rows must not be
  // mixed up. The first prize stays unclaimed.
  EXPECT_EQ(comd.bag[0].id, gameTables().HOSPdat[2].itemId);
  EXPECT_EQ(comd.hospitalPrizes[2], 1);
  EXPECT_EQ(comd.hospitalPrizes[0], 0);
  expectSurvivesSaving();
}

TEST_F(PlayFacilities, AnAwardIsGrantedOnce) {
  enterTown([] {
    comd.money = 10'000;
    comd.roster[1].kills = comd.roster[2].kills = comd.roster[1].throws = 10;
    comd.roster[2].hp = 0;
  });
  const int before = owned();
  // Clicks the top row three times: unit, award and, in the question, Yes.
  const auto claimFirst = [&] {
    click(kJudgmentUnits.row(0));
    click(kJudgmentAwards.row(0));
    click(kJudgmentQuestion.row(0));
    wait(20);
  };
  visit(kAwardsOfficer, game_mode::kJudgmentOffice);
  screenshotBothSkins("awards_units");
  press(pad::kDown);
  press(pad::kConfirm);
  screenshot("awards_awards");
  press(pad::kConfirm);
  screenshotBothSkins("awards_question");
  press(pad::kConfirm);
  EXPECT_EQ(owned(), before) << "the question opens on No";
  press(pad::kCancel);

  // A copy of the whole campaign from before the lists are filled. Putting it back below removes
  // the fillers in one step.
  const auto roomy = std::make_unique<Campaign>(comd);
  fill(kListBag);
  fill(kListWarehouse);
  claimFirst();
  expectNotice();
  EXPECT_EQ(GetItem(kListBag, item::kCertificate), -1);
  // A refused award must not be marked as granted either.
  EXPECT_TRUE(std::ranges::equal(comd.partyAwards, roomy->partyAwards));
  press(pad::kCancel, 2);
  comd = *roomy;

  for (int claims = 1; claims <= 4; ++claims) {
    claimFirst();
    if (claims == 1) screenshot("awards_granted");
    wait(100);
    // Three awards can be claimed, so the fourth round clicks without effect and the count stays
    // at before + 3.
    EXPECT_EQ(owned(), before + std::min(claims, 3));
  }
  screenshot("awards_none");
  const ITEM& first = comd.bag[GetItem(kListBag, item::kCertificate)];
  EXPECT_STREQ(gameTables().JUDGMENTdat[first.judgmentRow].name, "Conspicuous Wealth");
  EXPECT_STREQ(first.ownerName, "Wren");
  rightClick();
  EXPECT_EQ(Mmode, game_mode::kTown);
  expectSurvivesSaving();
}

TEST_F(PlayFacilities, TeachesOneMonsterAVisit) {
  // Static, so that the lambda below can set it without a capture.
  static int pupil;
  enterTown([] {
    // Everyone already in the party counts as taught, which leaves the two monsters added next.
    for (STATUS& unit : comd.roster) unit.monsterChange = 1;
    addCharacter(cls::kWisp, 1)->hp = 0;
    // The count before the addition is the index that the new unit gets; the fallen one is at
    // pupil - 1.
    pupil = comd.activeCount;
    addCharacter(cls::kThornhound, 1);
  });
  visit(kMonsterTeacher, game_mode::kClassChange);
  screenshotBothSkins("teacher_list");
  clickAt(390, 53);
  screenshot("teacher_question");
  click(kClassChangeQuestion.row(0));
  EXPECT_EQ(comd.roster[pupil].monsterChange, 1);
  EXPECT_TRUE(f_get(flag::kMonsterChangeTaught));
  // Nothing cancels the visit here, as the lesson itself leads back to the town.
  settle();

  visit(kMonsterTeacher, game_mode::kClassChange);
  press(pad::kConfirm, 2);
  EXPECT_EQ(comd.roster[pupil - 1].monsterChange, 0) << "the fallen are not listed";
  screenshot("teacher_nobody");
  press(pad::kCancel);
  settle();
  expectSurvivesSaving();
}

TEST_F(PlayFacilities, PaintsForAHundredMillion) {
  static int model;
  enterTown([] {
    // Cuts the party to one unit, so the one added next lands in roster[1], where `model` points.
    comd.activeCount = model = 1;
    addCharacter(cls::kLampmaster, 1);
    for (int tier = 0; tier < 6; ++tier) addKdat(cls::kLampmaster + tier);
    // One short of the price, so the first try must fail and a single coin more must be enough.
    comd.money = 99'999'999;
  });
  visit(kPainter, game_mode::kPaintShop);
  screenshot("paint_units");
  click(kPaintUnits.row(0));
  click(kPaintColours.row(3));
  expectNotice();
  ++comd.money;
  screenshotBothSkins("paint_colours");
  press(pad::kConfirm);
  screenshotBothSkins("paint_question");
  click(kPaintYes);
  EXPECT_EQ(comd.money, 0);
  // Colour row 3 belongs to the class three tiers above the first, hence the + 3.
  EXPECT_EQ(comd.roster[model].palette, JOBgetAD(cls::kLampmaster + 3)->palette);
  settle();

  f_on(flag::kFreeRepaint);
  visit(kPainter, game_mode::kPaintShop);
  press(pad::kConfirm);
  screenshot("paint_free");
  // With the flag on, the first colour is applied although no money is left.
  press(pad::kConfirm, 2);
  EXPECT_EQ(comd.roster[model].palette, JOBgetAD(cls::kLampmaster)->palette);
  EXPECT_EQ(comd.money, 0);
  settle();
  expectSurvivesSaving();

  comd.roster[model].hp = 0;
  visit(kPainter, game_mode::kPaintShop);
  // The model was the only unit on offer; now that it has fallen, these presses find nobody and
  // the shop stays open.
  press(pad::kConfirm, 3);
  EXPECT_EQ(Mmode, game_mode::kPaintShop) << "nobody is listed";
}

TEST_F(PlayFacilities, BuysATuneAndChoosesIt) {
  constexpr int kTownTune = 3;
  // The tune costs 200, so 199 brings the notice and the coin added below makes up the price.
  enterTown([] { comd.money = 199; });
  visit(kMusicSeller, game_mode::kMusicShop);
  screenshot("music_menu");
  // On only inside the shop and off again before leaving, so the walk in town is not affected. The
  // tune chosen meanwhile is expected in itemWorldMusic[0].
  f_on(flag::kItemWorldTown);
  click(kMusicMenu.row(1));
  click(kMusicSaleList.row(kTownTune));
  expectNotice();
  ++comd.money;
  screenshotBothSkins("music_sale");

  click(kMusicListen);
  screenshot("music_listening");
  EXPECT_EQ(comd.musicNo, gameTables().MUSICdat[kTownTune].musicNo);
  // By then the sample has ended, and the shop's own music must be playing again.
  wait(423);
  EXPECT_EQ(comd.musicNo, bgm::kMusicShop);
  click(kMusicBuy);
  screenshot("music_question");
  click(kMusicBuyYes);
  EXPECT_EQ(comd.money, 0);
  EXPECT_TRUE(comd.musicFlags[kTownTune] & kMusicBought);

  click(kMusicSaleBack);
  click(kMusicMenu.row(0));
  click(kMusicOwnedList.row(kTownTune));
  wait(330);
  screenshotBothSkins("music_preview");
  click(kMusicOwnedButtons + 2);
  EXPECT_EQ(comd.itemWorldMusic[0], gameTables().MUSICdat[kTownTune].musicNo);
  click(kMusicStopPreview);
  screenshot("music_chosen");
  f_off(flag::kItemWorldTown);
  press(pad::kCancel, 2);
  waitForMode(game_mode::kTown);
  expectSurvivesSaving();
}

TEST_F(PlayFacilities, TheScoreKeeperReadsFromThreeBooks) {
  enterTown([] {
    ITEM rare;
    MakeItem(&rare, item::kStarterFist + 1, kExactRarity + 20, 0);
    AddItem(kListBag, &rare);
    comd.extraEnemyKills = 0x1810011;
    // More than the ledger's columns show.
    comd.bestGeoChain = 123'456;
    comd.bestVisitFloors = 250;
    addKdat(cls::kWatchman + 1);
  });
  const auto close = [&](int levels) {
    // Takes one cancel per open level: three for the first book, with its groups, categories and
    // items, and one for each of the others.
    press(pad::kCancel, levels);
    EXPECT_EQ(townState.visit.Tmode, town_mode::kWalk);
  };
  address(kRecordKeeper);
  openBook(0);
  screenshot("scores_groups");
  click(kCollectionGroups.row(0));
  screenshot("scores_categories");
  click(kCollectionCategoryMenu.row(0));
  press(pad::kDown);
  screenshotBothSkins("scores_items");
  close(3);

  openBook(1);
  EXPECT_GT(comd.classCollectionPercent, 0);
  for (const char* page :
       {"scores_battles", "scores_campaign", "scores_foes", "scores_more_foes"}) {
    screenshot(page);
    // Clicked after the fourth page as well; a single cancel still has to close the book.
    click(kRecordsNextPage);
  }
  close(1);

  openBook(2);
  screenshotBothSkins("scores_classes");
  click(kRecordHigherTier);
  wait(5);
  screenshot("scores_tier");
  close(1);
}

}  // namespace

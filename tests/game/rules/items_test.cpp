/*
 * Checks how items are made, picked, stored, sorted and collected, along with the enemy and music
 * picks that read the same kind of tables. The fixture clears the campaign and binds one sword and
 * two habits, which tests change in place or replace with rows of their own. Where the order of
 * random draws matters, a test repeats the draws by hand from the same seed and compares the draw
 * that comes next. Lists, flags and collection marks live in the global campaign, so each test
 * starts from a zeroed one.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <set>
#include <vector>

#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/campaign/music_flags.h"
#include "game/rules/item/bag.h"
#include "game/rules/item/collection.h"
#include "game/rules/item/creation.h"
#include "game/rules/tables.h"
#include "library/random.h"
#include "records/ids/flags.h"
#include "records/ids/habits.h"

namespace {

class Items : public testing::Test {
 protected:
  void SetUp() override {
    std::memset(&comd, 0, sizeof comd);
    gs32SortItemType = 0;
    sword.id = 210;
    sword.category = kWeaponSword;
    sword.rank = 10;
    sword.stats[kStatAtk] = 100;
    sword.stats[kStatSpd] = -20;
    sword.worth = 1001;
    habits[0].id = habit::kDef;
    habits[0].weights[kWeaponSword] = 7;
    habits[1].id = habit::kClassBase + 101;
    // This weight is also the chance in percent that SetJobHabit() meets, so with a sword the
    // class habit cannot fail to come.
    habits[1].weights[kWeaponSword] = 100;
    habits[1].valueKind = kValueByRarity;
    tables_->mitemdat = {&sword, 1};
    tables_->HJdat = habits;
    // The collection is laid out from the item table, so the table has to be bound first.
    gInitItemCollectionData(gameTables().mitemdat);
  }

  static int add(int list, int id, int rarity = 100) {
    ITEM item{};
    item.id = static_cast<std::int16_t>(id);
    item.rarity = static_cast<std::uint8_t>(rarity);
    return AddItem(list, &item);
  }

  stcItemDat sword{};
  stcHabitDat habits[2]{};
  ScopedTables tables_;
};

TEST_F(Items, ALegendaryItemDrawsItsResidentsInOrder) {
  FrandomSeed(11);
  const int residents = Frandom(3) + 1;
  int defence = 0;
  for (int i = 0; i < residents; ++i) {
    // The bound is the sword weight of the first habit alone. The class habit's weight of 100
    // stays out of this draw, so each resident is a DEF one.
    Frandom(7);
    Frandom(2816);
    // Each resident is rounded down before it is added. A draw of 40 gives 80 * 3584 / 20000 = 14,
    // and a draw of 0 gives 7.
    defence += (Frandom(81) + 40) * 16 * 16 * 14 / 20000;
  }
  const int next = Frandom(1000000);

  FrandomSeed(11);
  ITEM item;
  ASSERT_EQ(MakeItem(&item, 210, kExactRarity + 5, 0), 0);
  EXPECT_EQ(Frandom(1000000), next);
  EXPECT_EQ(item.stats[kStatAtk], 150);
  EXPECT_EQ(item.stats[kStatDef], defence);
  EXPECT_EQ(item.habitSlots, 6);
  // A legendary item doubles the worth of 1001 to 2002; each resident then adds a twentieth.
  EXPECT_EQ(item.worth, (20 + residents) * 2002 / 20);

  item.level = 10;
  MakeItemStatus(&item);
  // The legendary 150 grows by 30 / 20 to 225, and the level adds 10. SPD goes the other way: -20
  // becomes -30, then -45, and the level takes it to -55.
  EXPECT_EQ(item.stats[kStatAtk], 235);
  EXPECT_EQ(item.stats[kStatSpd], -55);
}

// Random picks pass over the items kept out of them; some are kept out of one exact rank's only.
TEST_F(Items, RandomPicksSkipTheItemsKeptOutOfThem) {
  std::array<stcItemDat, 3> rows{sword, sword, sword};
  rows[1].id = 241;
  rows[1].picking = kPickedNever;
  rows[2].id = 141;
  rows[2].picking = kPickedNotByExactRank;
  tables_->mitemdat = rows;
  std::set<int> exact, upTo;
  // With two rows to choose from, 200 draws make it practically certain that both turn up.
  for (int draw = 0; draw < 200; ++draw) {
    exact.insert(getRitem(10, kWeaponSword));
    upTo.insert(getRitem2(10, kWeaponSword));
  }
  EXPECT_EQ(exact, std::set<int>{210});
  EXPECT_EQ(upTo, (std::set<int>{141, 210}));
}

TEST_F(Items, FloorEnemiesWaitForWhatUnlocksThem) {
  const FloorEnemyRow rows[] = {{0, 2010, kFloorEnemyAlways, {}},
                                {0, 2220, kFloorEnemyAfterStory, {}},
                                {1, 2012, kFloorEnemyAlways, {}}};
  tables_->FLOORENEMYdat = rows;
  const auto drawn = [] {
    std::set<int> classes;
    for (int draw = 0; draw < 200; ++draw) classes.insert(getRtk(0));
    return classes;
  };
  EXPECT_EQ(drawn(), std::set<int>{2010});
  // The flag is read at each pick, so the second row joins without the table being bound again.
  f_on(flag::kMainStoryCleared);
  EXPECT_EQ(drawn(), (std::set<int>{2010, 2220}));
  EXPECT_EQ(getRtk(1), 2012);
  EXPECT_EQ(getRtk(5), 0) << "a tier without rows";
}

TEST_F(Items, MissingRowsLeaveEmptyRecords) {
  ITEM item;
  // A failed MakeItem() still writes the record, leaving id 0 in a variable that was never
  // initialized.
  EXPECT_EQ(MakeItem(&item, 999, 0, 0), -1);
  EXPECT_EQ(item.id, 0);
  // The fixed first resident has no row: its slot stays empty, but its draws are made.
  sword.firstHabit = 77;
  FrandomSeed(3);
  const int residents = Frandom(3) + 1;
  for (int slot = 0; slot < residents; ++slot) {
    Frandom(7);
    Frandom(2816);
    // The empty first slot has no value to draw, so it takes two draws where the others take
    // three.
    if (slot > 0) Frandom(81);
  }
  const int next = Frandom(1000000);
  FrandomSeed(3);
  ASSERT_EQ(MakeItem(&item, 210, kExactRarity + 100, 0), 0);
  EXPECT_EQ(Frandom(1000000), next);
  EXPECT_EQ(item.habits[0].type, habit::kNone);
  // With one resident, the last slot is the first one and stays empty as well.
  EXPECT_EQ(item.habits[residents - 1].type, residents > 1 ? habit::kDef : habit::kNone);
}

TEST_F(Items, ResidentLevelsAreDoubledAndCapped) {
  // Values above 10000 carry a mark on top of the level: 10012 is level 12, doubled to 24 for type
  // 3 but not for type 33. 10200 would double to 400 and stops at 300. An empty value still counts
  // as level 1.
  for (const auto& [value, type, level] : {std::array{10012, 3, 24},
                                           {10012, 33, 12},
                                           {0, 3, 1},
                                           {10200, 61, 300},
                                           {5000, 64, 1900},
                                           {90, 1101, 25}}) {
    const HABIT resident{value, static_cast<std::int16_t>(type), 0, 0};
    EXPECT_EQ(getHBst(&resident), level) << type;
  }
}

TEST_F(Items, TheClassHabitTakesTheFirstEmptySlotOnThe36thUse) {
  ITEM item;
  MakeItem(&item, 210, 0, 0);
  // A hole in front of a filled slot, to show that the habit goes into the hole and not behind the
  // last resident.
  item.habits[0] = {};
  item.habits[1] = {5, habit::kDef, 0, 0};
  item.uses = 34;
  STATUS wielder{};
  wielder.classId = 1012;
  // This is the 35th use, one too early whatever the class.
  EXPECT_EQ(SetJobHabit(&wielder, &item), 0);
  // Without a weight, the chance is 0; the draw is still made.
  const auto refusesAfterOneDraw = [&] {
    FrandomSeed(9);
    Frandom(100);
    const int next = Frandom(1000000);
    FrandomSeed(9);
    return SetJobHabit(&wielder, &item) == 0 && Frandom(1000000) == next;
  };
  // From here on the item has enough uses, so a refusal can only come from the missing weight.
  // Refusals do not use up the chance: the last call still succeeds.
  wielder.classId = 2010;
  EXPECT_TRUE(refusesAfterOneDraw()) << "a class without a habit";
  wielder.classId = 1012;
  item.category = kWeightedCategories;
  EXPECT_TRUE(refusesAfterOneDraw()) << "a category without a weight";
  item.category = kWeaponSword;
  wielder.classId = 1012;
  EXPECT_EQ(SetJobHabit(&wielder, &item), 1);
  EXPECT_EQ(item.habits[0].type, 1101);
  EXPECT_EQ(item.habits[1].type, habit::kDef);
}

TEST_F(Items, TheBagKeepsItsHolesAndRefusesBadSlots) {
  for (int slot = 0; slot < kBagSize; ++slot) EXPECT_EQ(add(kListBag, 100 + slot), slot);
  EXPECT_EQ(add(kListBag, 5), -1);
  EXPECT_EQ(SubItem(kListWarehouse, -1), -1);
  EXPECT_EQ(SubItem(kListBag, 3), 0);
  EXPECT_EQ(SubItem(kListBag, 3), -1);
  EXPECT_EQ(comd.bagCount, 23);
  // The freed slot 3 is filled again; the other items have not moved.
  EXPECT_EQ(add(kListBag, 5), 3);

  for (const int id : {1, 2, 3}) add(kListShop, id);
  // Unlike the bag, the shop closes the gap, so the second item moves to the front.
  SubItem(kListShop, 0);
  EXPECT_EQ(SHPitem[0].id, 2);
  EXPECT_EQ(comd.shopStockCount, 2);
}

TEST_F(Items, SortingCyclesThroughItsOrdersAndSpreadsLongWork) {
  for (const int id : {2001, 5, 1200}) add(kListBag, id);
  // There are three orders, each bringing another item to the front, and the fourth sort is back
  // at the first. Three items are few enough to be sorted in one call.
  for (const int first : {5, 1200, 2001, 5}) {
    EXPECT_EQ(sort_item(kListBag), 1);
    EXPECT_EQ(comd.bag[0].id, first);
  }
  for (int i = 0; i < kWarehouseSize; ++i) add(kListWarehouse, 1000 + i * 197 % kWarehouseSize);
  // A long list is sorted over several calls, each returning 0 until the last; more than nine
  // would fail the test.
  int calls = 1;
  while (!sort_item(kListWarehouse)) ASSERT_LT(++calls, 10);
  for (int i = 0; i < kWarehouseSize; ++i) ASSERT_EQ(comd.warehouse[i].id, 1000 + i);
}

TEST_F(Items, TheCollectionCountsEachFormOnce) {
  // Rarities 100 and 200 are the same form, so two of the sword's three forms are owned: 66%, with
  // the rare one missing.
  for (const int rarity : {100, 200, 3}) add(kListBag, 210, rarity);
  gCalcItemCollectionRate();
  EXPECT_EQ(comd.itemCollectionPercent, 66);
  EXPECT_EQ(sSKeeperMgr.groups[0].formRates[kRarityRare], 0);
  EXPECT_EQ(sSKeeperMgr.groups[1].rate, 1);
}

TEST_F(Items, TablesLongerThanTheCampaignsListsAreCutShort) {
  // The music flags are followed by the chosen item-world tracks.
  std::vector<stcMusicDat> tracks(kMusicFlagCount + 20);
  for (stcMusicDat& track : tracks) track.defaultFlags = 0xFF;
  tables_->MUSICdat = tracks;
  comd.itemWorldMusic[0] = 7;
  comd.itemWorldMusic[1] = 9;
  SetMusicShopDefFlag();
  EXPECT_EQ(comd.musicFlags[kMusicFlagCount - 1], 0xFF);
  EXPECT_EQ(comd.itemWorldMusic[0], 7);
  EXPECT_EQ(comd.itemWorldMusic[1], 9);

  // One category has room for so many items; the rest are not collected.
  std::vector<stcItemDat> swords(kCollectionItems + 5, sword);
  for (int i = 0; i < std::ssize(swords); ++i) swords[i].id = static_cast<std::int16_t>(300 + i);
  tables_->mitemdat = swords;
  gInitItemCollectionData(swords);
  // The last item with room is remembered and the next one is not. Written anyway, it would land
  // in the following category's row, which is checked below.
  for (const int place : {kCollectionItems - 1, kCollectionItems}) {
    ITEM item{};
    item.id = swords[place].id;
    item.rarity = 100;
    gSetItemCollectionData(&item);
    EXPECT_EQ(gGetItemCollectionData(&item), place < kCollectionItems) << place;
  }
  EXPECT_EQ(comd.itemCollection[kWeaponSword + 1][0], 0);
}

TEST_F(Items, RandomWorldMusicComesFromTheBoughtTracks) {
  stcMusicDat tracks[3]{};
  tracks[0].musicNo = 120;
  tracks[1].musicNo = 108;
  tracks[2].musicNo = 25;
  tables_->MUSICdat = tracks;
  comd.itemWorldMusic[1] = 120;
  SetMusicViewFlag2(120);
  SetMusicViewFlag2(49);
  EXPECT_EQ(comd.musicFlags[1], kMusicHeard);
  // The chosen number 120 is not played itself: the answer is 105 before track 25 is flagged and
  // 25 afterwards.
  EXPECT_EQ(GetItemWorldBGM(1), 105);
  SetMusicViewFlag2(25);
  EXPECT_EQ(GetItemWorldBGM(1), 25);
}

TEST_F(Items, MusicRowsBeyondTheFlagsAreLeftOut) {
  std::vector<stcMusicDat> tracks(kMusicFlagCount + 4);
  for (stcMusicDat& track : tracks) track.defaultFlags = kMusicBought;
  tables_->MUSICdat = tracks;
  comd.itemWorldMusic[0] = 77;
  SetMusicShopDefFlag();
  EXPECT_EQ(listBoughtMusic(), kMusicFlagCount);
  // The list holds row numbers, not music numbers, which are all 0 here.
  EXPECT_EQ(BuyBgmList[kMusicFlagCount - 1], kMusicFlagCount - 1);
  EXPECT_EQ(comd.itemWorldMusic[0], 77) << "the flags stop before the chosen tracks";
}

}  // namespace

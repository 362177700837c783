// The rules behind the shop, the hospital, the office of awards and the score keeper.
#include <algorithm>
#include <vector>

#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/item/bag.h"
#include "game/town/facilities/healing.h"
#include "game/town/facilities/merits.h"
#include "game/town/facilities/score_keeper.h"
#include "game/town/facilities/shop/trade.h"
#include "records/ids/flags.h"
#include "records/ids/items.h"
#include "support/data/game_tables.h"

namespace {

class FacilityRules : public GameTablesTest {
 protected:
  // The stock is a global array, so what one test puts on sale must not reach the next.
  ~FacilityRules() override { std::ranges::fill(SHPitem, ITEM{}); }

  /// A healthy unit of level 10 with 100 HP and 50 SP.
  static STATUS& recruit(int classId = 1010) {
    // Takes the next free roster entry, so the first recruit of a test is slot 0. The mentor has
    // to be set to kNoRosterSlot, because 0 would name that first unit.
    STATUS& unit = comd.roster[comd.activeCount];
    unit.rosterSlot = comd.activeCount++;
    unit.mentor = kNoRosterSlot;
    unit.classId = classId;
    unit.level = 10;
    unit.hp = unit.stats[kStatHp] = 100;
    unit.sp = unit.stats[kStatSp] = 50;
    return unit;
  }

  static int costOf(const STATUS& unit) { return healingCost({&unit, 1}); }

  void useAwards(std::vector<stcJudgmentDat> rows) {
    // The table refers to the rows in this member instead of holding its own, so a test can still
    // change a row after this call.
    awards = std::move(rows);
    tables_->JUDGMENTdat = awards;
  }

  // Declared before the tables, and so destroyed after them: the rows outlive the table that
  // refers to them.
  std::vector<stcJudgmentDat> awards;
  ScopedTables tables_;
};

TEST_F(FacilityRules, PricesFollowTheWorstCriminalRecord) {
  STATUS& unit = recruit();
  // Ten crimes take 10 percent off the price, 255 * 0.9 = 229.5, cut to 229, and raise the
  // proceeds from 50 to 55 percent, 140.25, cut to 140. Forty crimes take off no more than 33
  // percent. An item worth 1 still costs 1 but sells for nothing.
  const struct {
    int crimes, worth, price, proceeds;
  } cases[] = {{0, 100, 100, 50}, {10, 255, 229, 140}, {40, 100, 67, 66}, {33, 1, 1, 0}};
  for (const auto& [crimes, worth, price, proceeds] : cases) {
    unit.crimes = crimes;
    ITEM item{};
    item.worth = worth;
    EXPECT_EQ(buyingPrice(item), price) << crimes;
    EXPECT_EQ(saleProceeds(item), proceeds) << crimes;
  }
}

TEST_F(FacilityRules, TheRankRisesWithSpendingUpToTwelve) {
  // The rank is not reset between rows, so each builds on the one before. The third shows that a
  // single call can climb several ranks, from 1 to 5.
  for (const auto& [spent, rank, rose] :
       {std::tuple{499LL, 0, false}, {500, 1, true}, {40'000, 5, true}, {1LL << 40, 12, true}}) {
    comd.shopSpending = spent;
    EXPECT_EQ(raiseShopRank(), rose);
    EXPECT_EQ(comd.shopRank, rank);
  }
}

TEST_F(FacilityRules, TheStockIsSortedAndEndsWithAKeptItemOnce) {
  for (int id : {1002, 1003, 1004, 1005, 1006, 1007}) itemRow(id);
  ShopLineRow armour{};
  armour.shopFlag = flag::kArmourShop;
  // Sixteen pieces from this line and the kept item make the 17 expected below.
  armour.times = 16;
  armour.growth = kShopGrowthRising;
  armour.most = 37;
  armour.choiceCount = 1;
  armour.choices[0] = {1001, 1, 1};
  tables_->SHOPdat = {&armour, 1};
  f_on(flag::kArmourShop);
  f_on(flag::kSpareItemKept);
  comd.shopStockLevel = 1;
  comd.keptItem.id = 101;
  setSHPitem();
  ASSERT_EQ(comd.shopStockCount, 17);
  EXPECT_TRUE(std::ranges::is_sorted(SHPitem, SHPitem + 16, {}, &ITEM::id));
  EXPECT_GE(SHPitem[0].id, 1002);
  EXPECT_LE(SHPitem[15].id, 1006);
  // The kept item is added after the sort: by its id, 101, it would otherwise come first.
  EXPECT_EQ(SHPitem[16].id, 101);
  // The first restock has handed the kept item over, so the second has just the 16 pieces.
  setSHPitem();
  EXPECT_EQ(comd.shopStockCount, 16);
}

TEST_F(FacilityRules, ASalePaysEvenIntoAFullStockButNotBeyondTheCap) {
  ITEM item{};
  item.id = 101;
  item.worth = 100;
  while (AddItem(kListShop, &item) >= 0) continue;
  AddItem(kListBag, &item);
  // With no criminal record an item worth 100 sells for 50, but there is room for 7, so the rest
  // is lost.
  comd.money = kMaxMoney - 7;
  sellItem(kListBag, 0);
  EXPECT_EQ(comd.money, kMaxMoney);
  EXPECT_EQ(comd.bagCount, 0);
  EXPECT_EQ(comd.shopStockCount, kShopStockSize);
}

TEST_F(FacilityRules, HealingCosts) {
  STATUS& unit = recruit();
  unit.hp = 0;
  EXPECT_EQ(costOf(unit), 183) << "half price in chapter 1";
  f_on(flag::chapterFinished(4));
  EXPECT_EQ(costOf(unit), 329);
  // From here on the full price holds: 366 for this unit, of which 183 was half and 329 nine
  // tenths, cut from 329.4.
  f_on(flag::chapterFinished(5));

  // Three missing HP cost 1 and three missing SP cost 6, and even a single missing HP costs 1.
  // Values above the maximum cost nothing rather than giving a negative sum. Side 1 pays five
  // times as much: 10 instead of 2 for six HP.
  const struct {
    int hp, sp, ailments, side, cost;
  } cases[] = {{100, 50, 0, 0, 0}, {99, 50, 0, 0, 1},   {97, 50, 0, 0, 1},
               {94, 50, 0, 0, 2},  {100, 47, 0, 0, 6},  {0, 50, 0, 0, 366},
               {120, 60, 0, 0, 0}, {100, 50, 2, 0, 60}, {94, 50, 0, 1, 10}};
  for (const auto& [hp, sp, ailments, side, cost] : cases) {
    unit.hp = hp;
    unit.sp = sp;
    unit.side = side;
    unit.conditions[kAilmentPoison] = unit.conditions[kConditionAtk] = ailments;
    EXPECT_EQ(costOf(unit), cost) << hp << ' ' << sp;
  }
}

TEST_F(FacilityRules, HealingAllKeepsTheTotalsAndItsExceptions) {
  STATUS& capped = recruit();
  // The stronger cap counts, not the sum: 100 HP less 50 percent leaves 50, where adding both
  // would leave 30.
  capped.equipment[1] = {.id = 1001, .effectValue = -20, .effectKind = kItemEffectHpCap};
  capped.equipment[2] = {.id = 1001, .effectValue = -50, .effectKind = kItemEffectHpCap};
  capped.hp = 20;
  recruit(2070).hp = 0;
  recruit(2210).hp = 0;
  const std::span party(comd.roster, 3);

  // The first unit lacks 30 HP up to its cap, which costs 10, halved to 5 in chapter 1. The last
  // term leaves the purse one short, so the whole party is refused until that one is added.
  comd.money = 5 + 1 + 183 - 1;
  EXPECT_FALSE(healForMoney(party));
  ++comd.money;
  EXPECT_TRUE(healForMoney(party));
  EXPECT_EQ(comd.money, 0);
  EXPECT_EQ(capped.hp, 50);
  EXPECT_EQ(party[1].hp, 100);
  // 30 HP of the capped unit and 100 of one fallen unit.
  EXPECT_EQ(comd.hospitalHp, 130) << "a Puffcap's HP does not count";
  EXPECT_EQ(comd.hospitalRevivals, 1) << "nor a Strawman's revival";
}

TEST_F(FacilityRules, PrizesBeyondTheListWaitTheirTurn) {
  // Row 0 also asks for a revival, so 50 of the 51 prizes are due at first. The list takes 48 of
  // them, starting with row 1.
  std::vector<HospitalPrizeRow> prizes(51, {.itemId = 101, .hp = 10});
  prizes[0].revivals = 1;
  tables_->HOSPdat = prizes;
  comd.hospitalHp = 10;
  Keihinn();
  EXPECT_EQ(Sitems, 48);
  EXPECT_EQ(Sdat[0], 1);
  while (Sitems > 0) strikeOffPrize(0);
  comd.hospitalRevivals = 1;
  Keihinn();
  // Row 0, now earned, and the two that did not fit before.
  EXPECT_EQ(Sitems, 3);
  EXPECT_FALSE(f_get(flag::kAllHospitalPrizes));
  while (Sitems > 0) strikeOffPrize(0);
  // Striking off the last prize does not set the flag; the next call, which finds nothing left to
  // give, does.
  Keihinn();
  EXPECT_TRUE(f_get(flag::kAllHospitalPrizes));
}

TEST_F(FacilityRules, MeritsOfPupilsAndSpellLines) {
  STATUS& mentor = recruit();
  STATUS& pupil = recruit(2070);
  // Roster slot 0 is the mentor recruited above.
  pupil.mentor = 0;
  pupil.gender = kGenderFemale;
  for (const auto& [kind, merit] : {std::pair{19, 0}, {20, 1}, {21, 1}, {22, 0}, {23, 10}}) {
    EXPECT_EQ(unitMerit(mentor, kind), merit) << kind;
  }
  // Skills 711 to 716 at level 2 count as a full line, worth 6 * 2 = 12. Five of them give
  // nothing, and neither does the set once 717 has joined it.
  for (int learned = 1; learned <= 7; ++learned) {
    mentor.skillIds[learned - 1] = 710 + learned;
    mentor.skillLevels[learned - 1] = 2;
    mentor.skillCount = learned;
    EXPECT_EQ(unitMerit(mentor, 32), learned == 6 ? 12 : 0);
  }
}

TEST_F(FacilityRules, DueAwardsStopAtTheirCapacities) {
  STATUS& unit = recruit();
  // 300 equal rows, each met by a unit of level 10.
  useAwards({300, {.id = 1, .kind = 1, .threshold = 10}});
  EXPECT_EQ(dueAwards(unit).size(), 64);
  // With rows 0 to 254 out of reach, rows 255 to 299 still hold, yet just 255 is due: row numbers
  // are returned as single bytes, and 255 is the largest.
  for (int row = 0; row < 255; ++row) awards[row].threshold = 11;
  EXPECT_EQ(dueAwards(unit), std::vector<std::uint8_t>{255});
  markReceived(255, unit);
  EXPECT_TRUE(dueAwards(unit).empty());
}

TEST_F(FacilityRules, ACertificateLeadsDownToItsCourt) {
  itemRow(item::kCertificate);
  const STATUS& owner = recruit();
  useAwards({{.grade = 0}, {.grade = 80}});
  // The level is drawn at random, hence the many tries. A value strictly above the bonus means a
  // level of at least 1, even from grade 0.
  for (int draw = 0; draw < 100; ++draw) {
    EXPECT_GT(makeCertificate(0, owner).habits[0].value, kSubduedBonus);
  }
  const ITEM grand = makeCertificate(1, owner);
  EXPECT_EQ(grand.lastFloor, 99);
  EXPECT_EQ(grand.rarityClass, kRarityLegendary);
  // The flags stay on from row to row, so the rows go from the highest flag down. The level falls
  // from 2 to 1 and then stays there instead of reaching 0.
  for (const auto& [forced, level] : {std::pair{4403, 2}, {4402, 1}, {4400, 1}}) {
    f_on(forced);
    EXPECT_EQ(makeCertificate(1, owner).habits[0].value, 10000 + level);
  }
}

TEST_F(FacilityRules, SpecialEnemiesHaveTheirBits) {
  CHARACTER& foe = place(&recruit(), 1, 1);
  // Class 590 gets its bit from the stage, a different one on 1107 and on 2302, and class 1010
  // from the kind of its resident. The same foe is altered for each row, so a row has to set all
  // three values.
  const struct {
    int classId, stage, kind;
    unsigned bit;
  } cases[] = {{200, 101, 0, 1U << 6},    {590, 1107, 0, 1U << 23}, {590, 2302, 0, 1U << 24},
               {590, 101, 131, 0},        {640, 2001, 0, 1U << 22}, {830, 101, 0, 1U << 20},
               {1010, 101, 133, 1U << 2}, {1010, 101, 5, 0}};
  for (const auto& [classId, stage, kind, bit] : cases) {
    foe.status->classId = classId;
    foe.habitKind = kind;
    comd.currentStage.id = stage;
    EXPECT_EQ(gGetExtraEnemyKillFlag(&foe), bit) << classId;
  }
}

}  // namespace

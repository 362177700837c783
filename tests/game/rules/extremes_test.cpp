// The rules at the ends of their ranges, where a narrow integer would overflow.
#include <gmock/gmock.h>

#include <algorithm>
#include <array>

#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/roster.h"
#include "game/rules/campaign/validation.h"
#include "game/rules/combat/formulas.h"
#include "game/rules/combat/result.h"
#include "game/rules/item/bag.h"
#include "game/rules/item/creation.h"
#include "game/rules/unit/creation.h"
#include "game/rules/unit/enemy_outfit.h"
#include "game/rules/unit/experience.h"
#include "game/rules/unit/joining.h"
#include "game/rules/unit/stats.h"
#include "game/units/map_unit.h"
#include "support/data/game_tables.h"

namespace {

using testing::AllOf;
using testing::Each;
using testing::ElementsAre;
using testing::Ge;
using testing::Le;
using Extremes = GameTablesTest;

// One call to makestatus() has to spend all the experience, take every level on the way and pass
// the bonus on to the mentor.
TEST_F(Extremes, AUnitClimbsFromTheFirstLevelToTheLastAtOnce) {
  std::ranges::fill(classRow(20).statGrowth, 255);
  classRow(20).expFactor = INT16_MAX;
  const STATUS& mentor = *addCharacter(10, 1);
  STATUS& pupil = *addCharacter(20, 1);
  // The mentor is named by roster index; the character added first has index 0.
  pupil.mentor = 0;
  pupil.exp = kMaxExperience;
  makestatus(&pupil, 0, 0);
  EXPECT_EQ(pupil.level, kMaxLevel);
  // The literal is already wider than 32 bits, so the product, about 499.5 trillion, is computed
  // in 64 bits. The lower bound of the stats below is 9998 times 102, which is 40% of 255.
  EXPECT_EQ(pupil.exp, 15'245'515'854 * INT16_MAX);
  // Each level adds 40% to 50% of the growth.
  EXPECT_THAT(pupil.baseStats, Each(AllOf(Ge(1'019'796), Le(1'275'100))));
  // A bonus of 65000 would turn negative in a signed 16-bit field.
  EXPECT_THAT(mentor.pupilBonus, Each(65000));
  EXPECT_EQ(comd.bestLevel, kMaxLevel);
}

TEST_F(Extremes, TheStrongestEnemyKeepsItsStatsAndItsReward) {
  stcCharacterDat& row = classRow(1010);
  std::ranges::fill(row.statGrowth, 255);
  row.defeatMana = 1000;
  // The campaign's settings are raised before the enemy is made, so that MakeCharacter() works
  // with all of them at once.
  comd.enemyStep = INT8_MAX;
  comd.overLimitLevel = INT32_MAX;
  comd.storyBoss = 1;
  comd.pirateCrew = 18;
  STATUS& enemy = tk_status[0];
  MakeCharacter(&enemy, 1010, getTKlv(kMaxLevel), kSideEnemy, false);
  EXPECT_EQ(enemy.level, kMaxLevel);
  // The limits differ: base stats stop at eight times the combat maximum and HP at four times,
  // while ATK stops at the maximum itself.
  EXPECT_THAT(enemy.baseStats, Each(8 * kMaxCombatStat));
  EXPECT_EQ(enemy.hp, 4 * kMaxCombatStat);
  EXPECT_EQ(enemy.stats[kStatAtk], kMaxCombatStat);
  enemy.rank = 254;
  // Starting with a 64-bit factor keeps the whole product, 1,280,384,025,600, from being computed
  // in int.
  EXPECT_EQ(ino_get(&enemy), std::int64_t{128} * 10001 * 10002 * 100);
}

// Even the weakest draw has to pass 2,147,483,647. The lower bound corresponds to an ATK of
// 40,000,000: times 5 is 200,000,000, times 2100 / 500 / 2 is 420,000,000, 350% of that is
// 1,470,000,000 and 150% of that 2,205,000,000.
TEST_F(Extremes, TheHardestBlowExceeds32Bits) {
  CHARACTER& attacker = place(addCharacter(10, kMaxLevel), 1, 1);
  CHARACTER& target = place(addCharacter(20, 1), 1, 2);
  std::ranges::fill(attacker.status->stats, kMaxCombatStat);
  std::ranges::fill(target.status->stats, 1);
  skillRow(201).category = kSkillPhysical;
  attacker.status->skillCount = 1;
  attacker.status->skillIds[0] = 201;
  attacker.status->skillLevels[0] = 99;
  attacker.status->passives[0] = 6;
  RESULT result{};
  result.reset();
  result.skillId = 201;
  result.chain = INT16_MAX;
  Bmagic_1(0, &result, &attacker, &target);
  // ATK * (100% to 120%) * 5, then * 2100 / 500 / 2, * 350% for the level, * 150% for the passive.
  EXPECT_THAT(result.amount[0], AllOf(Ge(2'205'000'000), Le(2'646'000'000)));
}

TEST_F(Extremes, TheBestItemIsWorthMoreThan32Bits) {
  itemRow(240).stats[kStatAtk] = INT16_MAX;
  itemRow(240).worth = INT32_MAX;
  ITEM item;
  MakeItem(&item, 240, 0, 0);
  // Residents drawn by MakeItem() would add to the stats and the worth, so they are removed before
  // both are worked out again.
  std::ranges::fill(item.habits, HABIT{});
  item.level = 255;
  item.statBonus[kStatAtk] = INT8_MAX;
  MakeItemStatus(&item);
  // 227% * 49150 (legendary) * 275 / 20, plus the level.
  EXPECT_EQ(item.stats[kStatAtk], 1'534'349);
  // The worth doubled for a legendary item, times (20 + 255) / 20, rounded down.
  EXPECT_EQ(item.worth, 59'055'800'292);
}

TEST_F(Extremes, FullListsRefuseMoreAndStillSort) {
  for (const auto& [list, size] : {std::pair{kListBag, 24}, std::pair{kListWarehouse, 512}}) {
    ITEM item{};
    for (int slot = 0; slot < size; ++slot) {
      // 997 is prime, so the ids do not repeat within 512 slots and arrive out of order: 1, 398,
      // 795, 195 and so on.
      item.id = 1 + slot * 397 % 997;
      ASSERT_EQ(AddItem(list, &item), slot);
    }
    EXPECT_EQ(AddItem(list, &item), -1);
    // A finished sort moves on to the next order, so the order by id has to be chosen again for
    // each list.
    gs32SortItemType = 0;
    while (!sort_item(list)) {
    }
    EXPECT_TRUE(std::ranges::is_sorted(ownedSlots(list), {}, &ITEM::id));
  }
  gs32SortItemType = 0;
  EXPECT_THAT((std::array{comd.bagCount, comd.warehouseCount}), ElementsAre(24, 512));
  while (addCharacter(1010, kMaxLevel)) {
  }
  EXPECT_EQ(addCharacterST(&comd.roster[0]), -1);
  EXPECT_TRUE(validateCampaign(comd, "SAVE000.DAT"));
}

}  // namespace

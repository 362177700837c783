/*
 * Draws 200 chests at each level and compares the set of distinct amounts, so a missing amount
 * fails as well as an unexpected one.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/rules/item/chest_money.h"

namespace {

TEST(ChestMoney, FollowsTheLevelAndStopsAtTheLargestAmount) {
  const std::pair<int, std::set<int>> cases[] = {
      {9, {800, 1100, 1500, 2000}}, {91, {1'500'000}}, {9999, {1'500'000}}};
  for (const auto& [level, amounts] : cases) {
    std::set<int> found;
    for (int chest = 0; chest < 200; ++chest) found.insert(chestMoney(level));
    EXPECT_EQ(found, amounts) << level;
  }
}

}  // namespace

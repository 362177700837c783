/*
 * Pins the exact values of two random streams and the results of two name comparisons. Each stream
 * has its own state, set by its own seed call and moved on by each draw, so the cases seed before
 * they draw; only the launch state needs a new process.
 */
#include "library/random.h"

#include <gmock/gmock.h>

#include <vector>

#include "library/names.h"

namespace {

using testing::ElementsAre;

std::vector<int> draws(int (*generator)(unsigned), int count) {
  std::vector<int> values;
  while (count-- > 0) values.push_back(generator(100));
  return values;
}

// A fresh process, since no seed leads back to the state at launch.
TEST(RandomDeathTest, StartsFromZeroAtLaunch) {
  // This style runs the test binary again for the child, so draws made by other cases cannot have
  // moved the streams.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::vector<int> expected{83, 80, 31, 44, 63, 36, 90, 88};
  EXPECT_EXIT(_exit(draws(Frandom, 8) == expected && draws(Frandom2, 8) == expected ? 0 : 1),
              testing::ExitedWithCode(0), "");
}

TEST(Random, SeededStreamsRepeatAndDoNotDisturbEachOther) {
  FrandomSeed(1);
  Frandom2seed(1);
  EXPECT_THAT(draws(Frandom, 4), ElementsAre(85, 42, 77, 16));
  // A range of 0 gives 0 but still uses up a step: 85 is skipped and 42 comes next.
  EXPECT_EQ(Frandom2(0), 0);
  EXPECT_THAT(draws(Frandom2, 3), ElementsAre(42, 77, 16));
}

TEST(Random, SingleStepsShareTheirStreamsState) {
  FrandomSeed(0);
  Frandom2seed(0);
  // One step from the state that seed 0 leaves: 38746466624780, so both calls return 780. Were the
  // two streams one, Urandom would already show the second step.
  const unsigned long long next = 44180691639ull * 877 + 57377;
  EXPECT_EQ(random(1000), static_cast<int>(next % 1000));
  EXPECT_EQ(Urandom(1000), static_cast<int>(next % 1000));
  EXPECT_EQ(GetFrandomSeed(), next);
}

TEST(Names, CompareUpToAnEnd) {
  EXPECT_EQ(strcmp2("ABC", "abcd"), 0);
  EXPECT_EQ(strcmp2("abcd", "ABC"), 0);
  EXPECT_EQ(strcmp2("ABC", "ABD"), 1);
  EXPECT_EQ(strcmp_careless("ABC", "abcd"), 0);
  // Only the first text may end early here; strcmp2 accepts either one ending first.
  EXPECT_EQ(strcmp_careless("abcd", "ABC"), -1);
}

}  // namespace

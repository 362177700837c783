#include "game/script/new_cycle.h"

#include "game/script/story_fixture.h"

namespace test {
namespace {

using NewCycle = StoryTest;

TEST_F(NewCycle, KeepsOnlyTheLastingFlags) {
  for (const int number : {101, 312, 1433, 2259, 2260, 3205, 3230}) f_on(number);
  comd.gameClears = 99;
  GameClear(0);
  for (const int number : {312, 2259, 3205, 3217, 2807, 2000, 1570}) {
    EXPECT_TRUE(f_get(number)) << number;
  }
  for (const int number : {101, 1433, 2260, 3220, 2042}) EXPECT_FALSE(f_get(number)) << number;
  EXPECT_EQ(comd.gameClears, 99);
}

}  // namespace
}  // namespace test

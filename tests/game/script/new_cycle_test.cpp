/*
 * Checks what GameClear carries into the next cycle. Each test sets flags, calls it once and reads
 * back the flags and campaign counters, which are shared state and so have to be prepared before
 * every call.
 */
#include "game/script/new_cycle.h"

#include "game/rules/campaign/flags.h"
#include "game/script/story_fixture.h"
#include "records/ids/flags.h"

namespace test {
namespace {

using NewCycle = StoryTest;

TEST_F(NewCycle, KeepsOnlyTheLastingFlags) {
  // 2259 and 2260 lie on either side of a boundary: the first is kept and the second cleared. Some
  // flags expected below, such as 2807, are not set here, so GameClear itself turns them on.
  for (const int number : {101, 312, 1433, 2259, 2260, 3205, 3230}) f_on(number);
  // The counter is already at its ceiling and must not go on to 100.
  comd.gameClears = 99;
  GameClear(0);
  for (const int number : {312, 2259, 3205, 3217, 2807, 2000, 1570}) {
    EXPECT_TRUE(f_get(number)) << number;
  }
  for (const int number : {101, 1433, 2260, 3220, 2042}) EXPECT_FALSE(f_get(number)) << number;
  EXPECT_EQ(comd.gameClears, 99);
}

// Vesper's tale is offered after the endings that leave the valley as it should be, and after a
// named ending only once it has been offered before.
TEST_F(NewCycle, OffersTheSecondScenarioUnlessANamedEndingWasSeen) {
  struct Case {
    int ending;
    bool offeredBefore;
    bool offered;
  };
  const Case cases[] = {
      {0, false, true},  // the normal ending sets no flag
      {flag::kBrambleEnding, false, true},
      {flag::kRivalEndingFirst, false, true},
      {flag::kRivalEndingSecond, false, true},
      {flag::kDarkEnding, false, false},
      {flag::kDarkestEnding, false, false},
      {flag::kTrueEnding, false, false},
      {flag::kFennEnding, false, false},
      {flag::kEarlyEnding, false, false},
      {flag::kVesperEnding, false, false},
      {flag::kTrueEnding, true, true},
      {flag::kFennEnding, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "ending flag " << c.ending << ", offered before " << c.offeredBefore);
    // The offer flag outlasts a cycle, so without this sweep an earlier case would count as an
    // offer made before.
    for (int number = 0; number < flag::kCount; ++number) f_off(number);
    if (c.ending != 0) f_on(c.ending);
    if (c.offeredBefore) f_on(flag::kSecondScenarioOffered);
    GameClear(0);
    EXPECT_EQ(f_get(flag::kSecondScenarioOffered), c.offered);
    EXPECT_EQ(bNewScenario != 0, c.offered);
    if (c.ending != 0) {
      EXPECT_FALSE(f_get(c.ending)) << "the ending's flag lasts one cycle";
    }
  }
}

}  // namespace
}  // namespace test

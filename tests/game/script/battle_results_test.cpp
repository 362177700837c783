/*
 * Checks that the shares of one hit, shown over several Battle calls, add up to its whole damage.
 */
#include "game/script/battle_results.h"

#include "game/battle/battle_state.h"
#include "game/script/story_fixture.h"

namespace test {
namespace {

using BattleResults = StoryTest;

TEST_F(BattleResults, SharesAddUpToTheDamage) {
  RESULT result{};
  result.actorCount = result.targetCount = 1;
  result.target[0] = 1;
  result.hit[0] = kHit;
  result.amount[0] = 7;
  EVWK event{};
  EXPECT_EQ(Battle(&event, 151, 151, 50, kShowShare), 1) << "without an action";
  event.result = &result;
  combo.total.Tdamage = 0;
  Battle(&event, 151, 151, 50, kShowShare);
  // Half of 7 rounds down to 3. The second share takes the remaining 4, so rounding loses nothing.
  EXPECT_EQ(combo.total.Tdamage, 3);
  Battle(&event, 151, 151, 50, kShowShare);
  EXPECT_EQ(combo.total.Tdamage, 7);
  EXPECT_EQ(comd.bestHitDamage, 4);
  Battle(&event, 0, 0, 0, kPresentationDone);
  EXPECT_TRUE(result.done);
}

}  // namespace
}  // namespace test

/*
 * Tests how computer-controlled units find reachable panels, choose a plan and turn it into
 * orders. AttackMap must run first, because it fills the reach map from which tact gathers its
 * candidates; commitBestPlan then writes the chosen path, facing and skill into the unit, and
 * queueOrders makes actions of them. A committed plan affects the units that plan after it, so the
 * order of the calls matters.
 */
#include <gmock/gmock.h>

#include <span>

#include "board_fixture.h"
#include "game/battle/ai/orders.h"
#include "game/rules/combat/attack_range.h"
#include "game/rules/unit/skills.h"

namespace {

class Planning : public BoardTest {
 protected:
  static bool planAndCommit(CHARACTER& unit) {
    tact.reset();
    AttackMap(&unit, kUsePathEnds);
    // The planner takes the unit's index, which is its distance from the start of Bchr.
    tact.add(static_cast<int>(&unit - Bchr));
    return commitBestPlan();
  }

  /// Skill 701 as a spell on one panel, of power 100, that reaches `range` panels.
  stcMagicDat& testSpell(int range) {
    stcMagicDat& spell = skillRow(kTestSpell);
    spell.category = kSkillSpell;
    spell.shape = 1;
    spell.range = range;
    spell.power = 100;
    return spell;
  }
  static constexpr int kTestSpell = 701;

  // Leaves a corridor one panel wide, where nobody can walk round anyone. As z is 0, the index
  // into the reach map is simply x.
  void keepOnlyFirstRow() {
    for (auto& column : cubes) {
      for (int z = 1; z < kSize; ++z) column[z].offGroup = 1;
    }
  }
};

TEST_F(Planning, WalkersPassFriendsButNotFoesOrCliffs) {
  keepOnlyFirstRow();
  CHARACTER& walker = fighter(kSideEnemy, 0, 0);
  fighter(kSideEnemy, 1, 0);
  fighter(kSidePlayer, 3, 0);
  AttackMap(&walker, 0);
  // Steps are counted through the friend on panel 1, but the foe on panel 3 closes the way. 255
  // marks what is not reached.
  EXPECT_EQ(std::vector<int>(reachSearch.apos, reachSearch.apos + 5),
            (std::vector{0, 1, 2, 255, 255}));
  // This map adds who is in the way: 253 for the friend one may pass but not stop on, 254 for the
  // foe.
  EXPECT_EQ(std::vector<int>(reachSearch.apos2, reachSearch.apos2 + 5),
            (std::vector{0, 253, 2, 254, 255}));
  walker.pathLen = 1;
  EXPECT_EQ(MoveTo(&walker, 2, 0), -1) << "its only step ends on the friend";

  walker.moveKind = kMoveFloat;
  aposh[5] = -20;
  // Panel 5 rises by 20, just the jump height, and panel 6 by a further 21, one too many. Negative
  // heights are up.
  aposh[6] = -41;
  AttackMap(&walker, 0);
  // For a floater the foe on panel 3 is marked 253, like someone to pass, and the count goes on
  // behind it.
  EXPECT_EQ(std::vector<int>(reachSearch.apos2 + 3, reachSearch.apos2 + 7),
            (std::vector{253, 4, 5, 255}));
}

TEST_F(Planning, TheSecondAttackerQueuesUpBehindTheFirst) {
  keepOnlyFirstRow();
  CHARACTER& target = fighter(kSidePlayer, 0, 0);
  CHARACTER& first = fighter(kSideEnemy, 3, 0);
  CHARACTER& second = fighter(kSideEnemy, 4, 0);
  // Close to the top of a 32-bit int, so even doubling it in int would overflow.
  target.status->hp = target.status->stats[kStatHp] = 2'000'000'000;
  TAChp_reset();
  EXPECT_EQ(planTables.TAChp[0], 120);

  ASSERT_TRUE(planAndCommit(first));
  // From panel 3 to panel 1, beside the target, takes two steps; -90 then faces lower x.
  EXPECT_EQ(first.pathLen, 2);
  EXPECT_EQ(first.pathStep, 1);
  EXPECT_EQ(first.planFacing, -90);
  EXPECT_FALSE(planAndCommit(second)) << "the only panel beside the target is spoken for";

  queueOrders(kSideEnemy);
  // The unit without a plan adds nothing to the queue.
  ASSERT_EQ(actionQueue.actdats, 1);
  EXPECT_EQ(Bres[0].actors[0], 1);
  EXPECT_EQ(Bres[0].target[0], 0);
}

TEST_F(Planning, OnlyAnEagerUnitClosesInFromAfar) {
  fighter(kSidePlayer, 0, 0);
  CHARACTER& enemy = fighter(kSideEnemy, 7, 7);
  TAChp_reset();
  enemy.aiMode = kAiWaiting;
  EXPECT_FALSE(planAndCommit(enemy));
  enemy.aiMode = kAiActing;
  ASSERT_TRUE(planAndCommit(enemy));
  // It walks its full move of 4 although the foe stays out of reach.
  EXPECT_EQ(enemy.pathLen, 4);
  EXPECT_FALSE(enemy.inReach);
}

TEST_F(Planning, ASentryCastsFromWhereItStandsIfItCanPay) {
  ATmap.set();
  testSpell(3).spCost = 5;
  fighter(kSidePlayer, 1, 1);
  CHARACTER& caster = fighter(kSideEnemy, 4, 1);
  caster.aiMode = kAiSentry;
  caster.status->stats[kStatInt] = 100;
  // The target is three panels away, exactly the spell's range, so the sentry need not move.
  add_magic(caster.status, kTestSpell, 1);
  TAChp_reset();
  caster.status->sp = 0;
  EXPECT_FALSE(planAndCommit(caster));

  caster.status->sp = 100;
  ASSERT_TRUE(planAndCommit(caster));
  EXPECT_EQ(caster.planSkill, kTestSpell);
  EXPECT_EQ(caster.pathLen, 0);
  RESULT cast{};
  ASSERT_EQ(
      use_waza(&cast, 1, kTestSpell, caster.planArea, caster.planX, caster.planZ, caster.planRot),
      0);
  // Casting with the planned area, panel and rotation must find the target that the plan was made
  // for.
  EXPECT_EQ(cast.target[0], 0);
}

TEST_F(Planning, AnEagerCasterStandsOnlyWhereItCanGetTo) {
  keepOnlyFirstRow();
  ATmap.set();
  testSpell(1);
  fighter(kSidePlayer, 0, 0);
  fighter(kSideEnemy, 1, 0);
  CHARACTER& caster = fighter(kSideEnemy, 5, 0);
  caster.status->stats[kStatInt] = 100;
  caster.status->sp = 100;
  add_magic(caster.status, kTestSpell, 1);
  TAChp_reset();
  const auto castsFrom = [&] {
    tact.reset();
    AttackMap(&caster, kUsePathEnds);
    tact.use_magic(caster.chrNo, -1, -1);
    std::vector<int> panels;
    for (const Candidate& plan : std::span(tact.candidates, tact.count)) panels.push_back(plan.x);
    return panels;
  };

  // The only panels beside the target are held by a friend, or are not there at all.
  EXPECT_THAT(castsFrom(), testing::IsEmpty());
  Bchr[1].active = 0;
  // With the friend gone, the caster can get from panel 5 to panel 1 in its four steps.
  EXPECT_THAT(castsFrom(), testing::ElementsAre(1));
}

TEST_F(Planning, TheSideStruckSetsTheLeastHitChance) {
  fighter(kSidePlayer, 0, 0);
  CHARACTER& target = fighter(kSideEnemy, 1, 0);
  // So much speed pushes the computed chance below the minimum, and the minimum for the side
  // struck is what remains.
  target.status->stats[kStatSpd] = 1'000'000;
  // The attacker stands at lower x: facing 90 shows it the back, 0 a side and -90 the front.
  for (const auto& [facing, chance] : {std::pair{90, 80}, {0, 40}, {-90, 1}}) {
    target.shownFacing = facing;
    EXPECT_EQ(get_hitper(0, 1), chance) << facing;
  }
}

}  // namespace

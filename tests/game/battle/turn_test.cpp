// The step machines of a turn, each run to its end on a small board.
#include "board_fixture.h"
#include "game/battle/action/execution.h"
#include "game/battle/action/prefetch.h"
#include "game/battle/ai/enemy_phase.h"
#include "game/battle/menu/base_panel.h"
#include "game/battle/scene/battle_mode.h"
#include "game/battle/stage/stage_clear.h"
#include "game/battle/stage/turn_end.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/unit/joining.h"
#include "game/rules/unit/stats.h"
#include "game/units/effects/popups.h"
#include "records/ids/classes.h"
#include "records/ids/flags.h"

namespace {

constexpr int kRed = 0;
constexpr int kGreen = 1;
constexpr int kHp = 1000;

// Fixture for machines that advance a little with each call and keep their place in globals. A
// test sets the board or queues an action, then calls the machine until it reports its end.
class Turn : public BoardTest {
 protected:
  Turn() {
    comd.mapKind = kMapStory;
    comd.turn = 1;
    comd.basePos = comd.gatePos = comd.gate2Pos = {-100, -100};
    ETstep = 0;
    combo.ATcombs = combo.ATcomb_n = combo.ATcomb_b = combo.ATcombH = 0;
    classRow(cls::kGeoSymbol);
  }

  // Base stats are written before the recompute, which derives the working stats from them and
  // refills hp to 1000.
  CHARACTER& sturdy(int side, int x, int z) {
    CHARACTER& unit = fighter(side, x, z);
    unit.status->baseStats[kStatHp] = kHp;
    unit.status->baseStats[kStatAtk] = 100;
    unit.status->baseStats[kStatHit] = 10000;
    unit.status->baseCounters = 0;
    recomputeAndRestore(unit.status);
    get_eef(&unit, 0);
    return unit;
  }

  // The class is changed after sturdy() has computed the stats, so the symbol keeps the fighter's
  // 1000 hp.
  CHARACTER& symbol(int x, int z, int effect) {
    CHARACTER& unit = sturdy(kSideNeutral, x, z);
    unit.status->classId = cls::kGeoSymbol;
    unit.geoSymbol = 1;
    unit.geoEffect = effect;
    return unit;
  }

  void paint(int x, int z, int colour) {
    cubes[x][z].geoFlag = 1;
    cubes[x][z].geoColour = colour;
  }

  /// Paints the cells (0, z) to (3, z), and puts a symbol of the effect on the first.
  void stripe(int z, int colour, int effect) {
    for (int x = 0; x < 4; ++x) paint(x, z, colour);
    symbol(0, z, effect);
    set_GeoCol();
  }

  // Adds one actor and one target to a new action. The reference is to the queued action itself,
  // so a test can set its skill before the run or read its damage afterwards.
  static RESULT& queue(const CHARACTER& actor, const CHARACTER& target) {
    RESULT& action = *queueAction();
    action.actors[action.actorCount++] = actor.chrNo;
    action.target[action.targetCount++] = target.chrNo;
    return action;
  }

  // Takes a step function whose result turns true at the end; the limit turns a machine that hangs
  // into a failure.
  template <class Step>
  static void runUntilDone(Step step) {
    for (int frame = 0; !step(); ++frame) ASSERT_LT(frame, 5000);
  }

  static void execute() {
    runUntilDone([] { return AutoBattle(0); });
  }
};

TEST_F(Turn, DamageIsSharedOnlyWithOthersOnTheColour) {
  stripe(0, kRed, geo::kSharedDamage);
  const CHARACTER& target = sturdy(kSideEnemy, 1, 0);
  const CHARACTER& attacker = sturdy(kSidePlayer, 1, 1);
  queue(attacker, target);
  execute();
  EXPECT_EQ(target.status->hp, kHp) << "no script has applied the blow, and nobody shares it";

  const CHARACTER& first = sturdy(kSideEnemy, 2, 0);
  const CHARACTER& second = sturdy(kSideEnemy, 3, 0);
  actionQueue.actdatn = 0;
  const RESULT& blow = queue(attacker, target);
  execute();
  // With a damage of 1 the halved share would be 0, and the checks below would pass with nothing
  // shared.
  ASSERT_GT(blow.amount[0], 1);
  EXPECT_EQ(first.status->hp, kHp - blow.amount[0] / 2);
  EXPECT_EQ(second.status->hp, first.status->hp);
  EXPECT_EQ(combo.ATcombs, 1);
}

TEST_F(Turn, ASkillWithoutARowIsCancelled) {
  CHARACTER& caster = sturdy(kSidePlayer, 0, 0);
  caster.actState = kPartlyActed;
  queue(caster, sturdy(kSideEnemy, 1, 0)).skillId = 777;
  execute();
  EXPECT_EQ(caster.actState, kNotActed);
}

TEST_F(Turn, AMissingAnimationFileDoesNotHoldUpThePrefetch) {
  RESULT& attack = queue(sturdy(kSidePlayer, 0, 0), sturdy(kSideEnemy, 1, 0));
  InitAutoLoad();
  EXPECT_EQ(RunAutoLoad(0), 1);
  EXPECT_EQ(attack.prefetch, kPrefetched);

  // Emptying the queue makes queueAction() hand out the same place again, where the old
  // kPrefetched mark must not remain.
  actionQueue.actdats = 0;
  EXPECT_EQ(queueAction()->prefetch, kNotRequested) << "the next action in that place";
}

TEST_F(Turn, NeighboursAndTowersJoinAnAttack) {
  f_on(flag::kForceChance);
  CHARACTER& leader = sturdy(kSidePlayer, 1, 1);
  CHARACTER& partner = sturdy(kSidePlayer, 0, 1);
  const CHARACTER& target = sturdy(kSideEnemy, 2, 1);
  queue(leader, target);
  execute();
  EXPECT_EQ(partner.status->teamAttacks, 1);
  EXPECT_EQ(combo.ATcomb_b, (0 + 1) * (1 + 2) * 2);
  EXPECT_FALSE(f_get(flag::kTeamAttack));

  // The partner now rides on the leader, so it joins as part of a tower and not as a neighbour.
  leader.carryIdx = partner.chrNo;
  partner.holderIdx = leader.chrNo;
  actionQueue.actdatn = 0;
  queue(leader, sturdy(kSideEnemy, 3, 1));
  execute();
  EXPECT_EQ(partner.status->towerAttacks, 1);
  EXPECT_EQ(leader.restTurns, 1);
}

TEST_F(Turn, AnEnemyWalksToItsVictimStrikesAndTheTurnComesBack) {
  sturdy(kSidePlayer, 0, 0);
  CHARACTER& enemy = sturdy(kSideEnemy, 4, 0);
  stageStatistics.StatgeDamaged = enemyPhase.TKBmode = 0;
  set_Amode(amode::kEnemyPhase);
  runUntilDone([&] {
    TKBattle();
    // Stands in for the scene, which turns and glides the units and runs the banner out.
    enemy.shownFacing = enemy.facing;
    enemy.cmove();
    enemy.set_panelpos();
    MES_HIDE = MES_HIDE2 = 0;
    return battleMode.Amode != amode::kEnemyPhase;
  });
  // A sum of 1 means (1, 0) or (0, 1), next to the victim at (0, 0); the enemy started four cells
  // away.
  EXPECT_EQ(enemy.cellX + enemy.cellZ, 1);
  EXPECT_GT(stageStatistics.StatgeDamaged, 0);
  EXPECT_EQ(enemy.moveState, kNotMoved);
  EXPECT_EQ(comd.turn, 2);
}

TEST_F(Turn, AColourSpreadsByOneRing) {
  sturdy(kSidePlayer, 7, 7);
  sturdy(kSideEnemy, 7, 6);
  paint(3, 3, kGreen);
  symbol(3, 3, geo::kSpread);
  runUntilDone(EndTurn);
  // geoRowAt() gives the colour plus one and keeps 0 for no panel, so green reads 2. Cell (4, 4)
  // touches (3, 3) only at a corner and stays empty.
  EXPECT_EQ(geoRowAt(3, 4), kGreen + 1);
  EXPECT_EQ(geoRowAt(4, 4), 0);
}

TEST_F(Turn, PanelsWarpRaiseFuseAndClone) {
  stripe(0, 0, geo::kWarp);
  stripe(2, 1, geo::kEnemyLevelUp);
  stripe(4, 2, geo::kFusion);
  stripe(6, 3, geo::kClone);
  const CHARACTER& warped = sturdy(kSidePlayer, 1, 0);
  const CHARACTER& raised = sturdy(kSideEnemy, 1, 2);
  const CHARACTER& one = sturdy(kSideEnemy, 1, 4);
  const CHARACTER& other = sturdy(kSideEnemy, 2, 4);
  // The clone is expected in the slot after the last unit placed, so no unit may be added after
  // this line.
  const CHARACTER& clone = Bchr[sturdy(kSidePlayer, 1, 6).chrNo + 1];
  runUntilDone(EndTurn);

  // The symbol holds (0, 0) and the unit began at 1, so a warp within the stripe ends at 2 or 3.
  EXPECT_GT(warped.cellX, 1);
  EXPECT_EQ(warped.cellZ, 0);
  EXPECT_EQ(raised.status->level, 2);
  EXPECT_EQ(std::max(one.status->level, other.status->level), 2);
  ASSERT_TRUE(clone.active);
  EXPECT_EQ(clone.side, kSideEnemy);
  EXPECT_EQ(clone.cellZ, 6);
  // Three foes again: the fusion took one away and the clone added one.
  EXPECT_EQ(sideCounts.Npcs[kSideEnemy], 3);
}

TEST_F(Turn, AFallenUnitLosesAGreatCharmAtAVictoryButNotAtAGate) {
  STATUS& fallen = *addCharacter(1010, 1);
  itemRow(1615);
  fallen.equipment[1].id = 1615;
  fallen.hp = 0;
  // The gate comes first, because the victory takes the charm away and would leave nothing to
  // check.
  AreaClear2();
  EXPECT_EQ(fallen.equipment[1].id, 1615);
  AreaClear();
  EXPECT_EQ(fallen.equipment[1].id, 0);
  EXPECT_EQ(battleMode.Amode, amode::kVictory);
}

TEST_F(Turn, AnEnemyThatCannotBeCapturedOverrunsTheBase) {
  const STATUS& guard = *addCharacter(1010, 50);
  CHARACTER& thrown = fighter(kSideEnemy, 0, 0);
  baseBout.CCHchr = thrown.chrNo;
  // Read before the invader joins the roster, so it is the index the invader will get.
  baseBout.BPchr = comd.activeCount;
  addCharacter(1010, 1)->side = kSideEnemy;
  comd.basePresent = comd.unitsInBase = 1;
  baseFight.BPmode = baseFight.BPn = baseFight.BPend = 0;
  runUntilDone(BPbattle);
  EXPECT_EQ(guard.hp, 0);
  EXPECT_FALSE(comd.basePresent);
  EXPECT_EQ(comd.activeCount, 1);
  EXPECT_EQ(thrown.status->hp, 1);
}

}  // namespace

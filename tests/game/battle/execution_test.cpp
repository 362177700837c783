/*
 * Runs queued actions and turn effects on the small board: attacks with their counters, poison and
 * panels, the removal of item residents, and shots without an attacking unit. Tests place
 * fighters, fill the queue or the effect tables, then drive the battle by calling AutoBattle or
 * updateShots step by step. Hit points, queue positions and stage statistics show what happened.
 * Much of this state is global, so the tests set the counters they compare.
 */
#include "game/battle/action/execution.h"

#include <algorithm>

#include "board_fixture.h"
#include "game/battle/scene/battle_mode.h"
#include "game/battle/scene/upkeep.h"
#include "game/battle/stage/stage_clear.h"
#include "game/battle/stage/turn_effects.h"
#include "game/battle/symbol/stage_rules.h"
#include "game/rules/job_pool.h"
#include "game/rules/unit/stats.h"
#include "game/units/effects/effect3d.h"
#include "game/units/objects/simple_object.h"
#include "game/units/shots.h"
#include "records/ids/animations.h"

namespace {

class Execution : public BoardTest {
 protected:
  // Appends the actor and the target at the counts of the new action, which then each go up by
  // one.
  static void queueAttack(int actor, int target) {
    RESULT* attack = queueAction();
    attack->actors[attack->actorCount++] = actor;
    attack->target[attack->targetCount++] = target;
  }
};

TEST_F(Execution, ACounterGoesLastAndMissingScriptsDoNotStallTheQueue) {
  // The first attacker has no counters of its own, so it cannot answer the defender's.
  fighter(kSidePlayer, 0, 0).status->counters = 0;
  CHARACTER& defender = fighter(kSideEnemy, 1, 0);
  fighter(kSidePlayer, 5, 5);
  stageStatistics.StageAtks = 254;
  queueAttack(0, 1);
  queueAttack(2, 1);
  AutoBattle(0);
  // The counter goes in at index 2, behind the second attack that was already waiting at index 1.
  ASSERT_EQ(actionQueue.actdats, 3);
  EXPECT_EQ(Bres[2].counterDepth, 1);
  EXPECT_EQ(defender.counterCount, 1);

  AutoBattle(0);
  EXPECT_EQ(stageStatistics.StageAtks, 255);
  EXPECT_EQ(Bchr[0].actState, kActed);
  AutoBattle(0);
  EXPECT_EQ(actionQueue.actdatn, 2) << "the second attacker is out of reach";
  EXPECT_EQ(Bchr[2].actState, kNotActed);
}

TEST_F(Execution, PanelsAndPoisonActAtTheEndOfATurn) {
  CHARACTER& unit = fighter(kSideEnemy, 0, 0);
  // Hit points derive from the base stats, so they are recomputed before the test relies on 100.
  unit.status->baseStats[kStatHp] = 100;
  recomputeAndRestore(unit.status);
  ASSERT_EQ(unit.status->hp, 100);
  unit.status->conditions[kAilmentPoison] = 2;
  unit.defending = 1;
  sufferPoison(unit);
  EXPECT_EQ(unit.status->hp, 89);

  // geoNo selects the row of GEOef, so row 1 holds the effects of the panel under this unit.
  unit.geoNo = 1;
  GEOef[1][0] = 2;
  GEOef[1][1] = 1;
  applyLastingEffects(unit);
  EXPECT_EQ(unit.status->hp, 69);
  EXPECT_EQ(unit.status->conditions[kAilmentPoison], 1);

  GEOef[1][33] = 10;
  unit.status->level = 9990;
  // The panel offers 10 levels, but 9990 + 9 already reaches 9999, so one is cut off.
  EXPECT_EQ(levelsFromPanel(unit), 9);
}

TEST_F(Execution, RemovingAResidentRenumbersTheOthers) {
  comd.mapKind = kMapItemWorld;
  ITEM& item = comd.exploredItem;
  item.habitSlots = floorResidents.AddHbs = 3;
  for (int slot = 0; slot < 3; ++slot) {
    CHARACTER& resident = fighter(kSideNeutral, slot, 0);
    resident.habitKind = item.habits[slot].type = slot + 1;
    resident.status->habitSlot = floorResidents.AddHb[slot] = slot;
  }
  SubAddHobit(&Bchr[0], 1);
  // The first call removes kind 1 and moves the others down to slots 0 and 1. Repeating it for the
  // same unit must change nothing, or kind 2, now in slot 0, would go as well.
  SubAddHobit(&Bchr[0], 1);
  SubAddHobit(&Bchr[2], 1);
  EXPECT_EQ(item.habits[0].type, 2);
  EXPECT_EQ(item.habits[1].type, 0);
  EXPECT_EQ(Bchr[1].status->habitSlot, 0);
}

TEST_F(Execution, AShotWithoutAnAttackerDealsItsOwnPower) {
  constexpr int kStageShot = 100;
  constexpr int kPower = 7;
  CHARACTER& target = fighter(kSidePlayer, 2, 2);
  target.status->baseStats[kStatHp] = 100;
  recomputeAndRestore(target.status);
  CHARACTER& foe = fighter(kSideEnemy, 5, 5);
  foe.status->baseStats[kStatHp] = 100;
  recomputeAndRestore(foe.status);
  target.visible = foe.visible = 1;
  set_Amode(amode::kField);
  stageSymbol.Symchr = kNoUnit;
  stageStatistics.StatgeDamaged = 0;
  // Fires from 5 above the unit, as y grows downwards. The ASSERT leaves just this lambda, not the
  // test.
  const auto fireAt = [](const CHARACTER& unit, int owner, int kind) {
    ASSERT_GE(set_SHOT(owner, kind, kPower, unit.pos.x, unit.pos.y - 5, unit.pos.z, 0, 0, 0, 0), 0);
  };

  // A stage shot when the stage has no symbol unit to strike with.
  fireAt(target, kStageShot, 1);
  updateShots();
  EXPECT_EQ(target.status->hp, 100 - kPower);
  EXPECT_EQ(stageStatistics.StatgeDamaged, kPower);

  // A thrown blast that nobody owns hits whatever side stands in it.
  fireAt(foe, kNoUnit, kShotExplosion);
  // The blast may need several frames to hit; the limit of 60 keeps a miss from looping forever.
  for (int frame = 0; frame < 60 && foe.status->hp == 100; ++frame) updateShots();
  EXPECT_EQ(foe.status->hp, 100 - kPower);
  EXPECT_EQ(stageStatistics.StatgeDamaged, kPower) << "only the party's losses to the stage count";

  // A cannon's shot bursts where it hits, once the gun's delay has passed.
  constexpr int kCannonShot = 100;
  constexpr int kGunDelay = 25;
  target.poseTime = 0;
  gunChoice.SHeftime = kGunDelay;
  fireAt(target, kStageShot, kCannonShot);
  updateShots();
  // Looks through the job pool for the burst. target() gives null for a job holding another type
  // of callable, and the state may be read as stcEffectWork only once the function is known to
  // match.
  const bool delayed = std::ranges::any_of(Work, [](WORK& job) {
    const auto* const run = job.job.target<void (*)(void*)>();
    if (!run || *run != VelEffect_CallBack) return false;
    const stcEffectWork& burst = workState<stcEffectWork>(&job);
    return burst.scene == effect::kExplosion && burst.holdCount == kGunDelay && burst.life > 0;
  });
  EXPECT_TRUE(delayed);
  // The shots are global and would otherwise still be flying in the next test.
  for (SO& shot : SHchr) shot.destroy();
}

}  // namespace

/*
 * Covers what a player's commands do in battle: walking and taking it back, the action queue,
 * partners, the cursor, stealing, bonus points, chests and the base. Allies join through
 * addCharacter, whereas strangers get a record in tk_status directly, and both are then placed on
 * the map. The tests call the command's function by hand, frame by frame where it takes time, and
 * check the unit together with the shared stage counters.
 */
#include <gmock/gmock.h>

#include <cstring>

#include "game/battle/action/gauges.h"
#include "game/battle/action/movement.h"
#include "game/battle/action/partners.h"
#include "game/battle/battle_state.h"
#include "game/battle/menu/base_panel.h"
#include "game/battle/menu/item_menu.h"
#include "game/battle/menu/unit_list.h"
#include "game/battle/scene/command_state.h"
#include "game/battle/stage/chests.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/unit/creation.h"
#include "game/rules/unit/joining.h"
#include "support/data/game_tables.h"

namespace {

using testing::ElementsAre;

class BattleCommands : public GameTablesTest {
 protected:
  BattleCommands() {
    actionQueue.actdats = 0;
    stageScene.itmess = 0;
    stageStatistics.StageMovePanels = 0;
    sceneObjects.Bcp = {};
  }

  static CHARACTER& ally(int x, int z) { return place(addCharacter(1010, 10), x, z); }

  // Adds a row for the class first, because MakeCharacter builds the record from the class.
  CHARACTER& stranger(int classId, int x, int z) {
    classRow(classId);
    STATUS* record = &tk_status[strangers++];
    MakeCharacter(record, classId, 10, kSideEnemy, false);
    return place(record, x, z);
  }

  static void queue(int actor, int followUps = 0) {
    RESULT* action = queueAction();
    action->actors[0] = actor;
    action->followUps = followUps;
  }

  int strangers = 0;
};

TEST_F(BattleCommands, AWalkIsUndoneOnlyWhileItsStartIsFree) {
  CHARACTER& unit = ally(2, 2);
  // The waypoints start at index 1, matching the pathStep of 1 below.
  unit.pathX[1] = 3, unit.pathX[2] = 4;
  unit.pathZ[1] = unit.pathZ[2] = 2;
  unit.pathLen = 2, unit.pathStep = 1;
  unit.comboCount = 3;

  // Returns 0 while the walk goes on and 1 at its end. Here it has just set out for the first
  // waypoint, towards higher x, hence a facing of 90.
  EXPECT_EQ(move_job(0), 0);
  EXPECT_EQ(unit.moveFrames, 15);
  EXPECT_NEAR(unit.facing, 90, 1);
  // Puts the unit on its waypoint at once instead of running the 15 frames.
  unit.pos = unit.moveTarget, unit.moveFrames = 0;
  EXPECT_EQ(move_job(0), 1);
  unit.pos = unit.moveTarget;
  // The middle of cell 4 is 4 * 12 + 6 = 54.
  EXPECT_EQ(unit.pos.x, 54);
  EXPECT_EQ(stageStatistics.StageMovePanels, 2);
  EXPECT_EQ(unit.comboCount, 0);

  unit.moveState = kMoved;
  CHARACTER& squatter = ally(2, 2);
  // Another unit stands on the starting panel, so the walk cannot be taken back until that unit is
  // inactive.
  EXPECT_EQ(cansel_act(0), 0);
  squatter.active = 0;
  EXPECT_EQ(cansel_act(0), 1);
  EXPECT_EQ(unit.cellX, 2);
  // Walking had dropped the combo to 0; undoing it restores the old count and takes the two panels
  // off the stage's total.
  EXPECT_EQ(unit.comboCount, 3);
  EXPECT_EQ(stageStatistics.StageMovePanels, 0);
}

TEST_F(BattleCommands, AFloaterThatRisesOnAWalkLandsAndEndsIt) {
  CHARACTER& unit = ally(2, 2);
  unit.status->moveKind = kMoveFloat;
  unit.pathX[1] = 3;
  unit.pathZ[1] = 2;
  unit.pathLen = 1, unit.pathStep = 1;
  // Sunk under the ground and still sinking, as a walk that let go of the ground leaves it.
  unit.landsOnGround = 0;
  unit.pos.y = 20;
  unit.velocity.y = 3;

  int frames = 0;
  // The limit turns a walk that never ends into a failure instead of a hang.
  while (move_job(0) == 0 && frames < 600) {
    unit.job(nullptr, 0);
    ++frames;
  }
  EXPECT_LT(frames, 600) << "the walk ends";
  EXPECT_NEAR(unit.pos.y, 0, 1) << "on the waypoint's ground";
}

TEST_F(BattleCommands, AnActionLeavesTheQueueWithItsFollowUps) {
  queue(1, 1), queue(5), queue(2), queue(1), queue(3), queue(2);
  // Takes out both actions of actor 1, and actor 5 with the first as its one follow-up, which
  // leaves 2, 3, 2.
  sub_act(1);
  // Removes the first action of actor 2 and keeps the later one.
  EXPECT_EQ(delete_Breset(2), 1);
  ASSERT_EQ(actionQueue.actdats, 2);
  EXPECT_EQ(Bres[0].actors[0], 3);
  EXPECT_EQ(Bres[1].actors[0], 2);
}

TEST_F(BattleCommands, PartnersAreListedFromTheFront) {
  const CHARACTER& attacker = ally(5, 5);
  // Unit 3 is carrying something, so it is in none of the lists.
  ally(5, 6), ally(6, 5), ally(5, 4).carryIdx = 9, ally(4, 5);
  const auto partners = [&](int facing) {
    std::int16_t list[4];
    return std::vector<int>(list, list + getPT(&attacker, list, facing));
  };
  // The list starts at the side faced and goes round by quarter turns. -45 still counts as 0 and
  // starts with unit 1, 45 counts as 90 and starts with unit 2, and -46 counts as -90 and starts
  // with unit 4.
  EXPECT_THAT(partners(-45), ElementsAre(1, 2, 4));
  EXPECT_THAT(partners(45), ElementsAre(2, 4, 1));
  EXPECT_THAT(partners(-46), ElementsAre(4, 1, 2));
}

TEST_F(BattleCommands, TheCursorCyclesOverUnitsBaseAndGates) {
  comd.basePresent = comd.gate2Present = 1;
  comd.basePos = {120, 120}, comd.gate2Pos = {240, 120};
  CHARACTER& unit = ally(2, 2);
  const auto jump = [](int from) {
    const int stop = next_char(from);
    // Sets the cursor down on its goal at once. The calls with -1 name no unit, so where they go
    // next depends on where the cursor is.
    sceneObjects.Bcp.pos = sceneObjects.Bcp.moveTarget;
    return stop;
  };
  EXPECT_EQ(jump(0), kStopBase);
  EXPECT_EQ(jump(-1), kStopGate2);
  EXPECT_EQ(jump(-1), 0);

  // Its only unit is carried, and covers the base: the search must still end.
  unit.pos = {126, 0, 126};
  unit.holderIdx = 1;
  EXPECT_EQ(jump(0), kStopBase);
  // The cursor has not moved: 30 is the middle of cell 2, where the previous jump left it.
  EXPECT_EQ(sceneObjects.Bcp.pos.x, 30);
}

TEST_F(BattleCommands, StealingIsEasiestFromBehind) {
  const CHARACTER& thief = ally(5, 5);
  CHARACTER& target = stranger(1030, 5, 6);
  target.status->equipment[1] = {};
  target.status->equipment[1].id = 1001;
  target.status->equipment[1].rarity = 100;
  // The target stands at higher z than the thief, so facing 0 turns its back, 90 its side and 180
  // its front.
  for (const auto& [facing, chance] : {std::pair{0, 12}, {90, 11}, {180, 10}}) {
    target.shownFacing = facing;
    EXPECT_EQ(thiefITEM(&thief, &target, 1, 20), chance) << facing;
  }
  EXPECT_EQ(thiefITEM(&thief, &target, 4, 20), 0);
}

TEST_F(BattleCommands, BonusPointsRaiseTheGaugeByHundreds) {
  // At 5 a call, 250 points take 50 unfinished calls. They fill two hundreds, for level 2, and
  // leave 50.
  combo.ATcomb_b = 250, victoryGauge.GSpeed = 5;
  int frames = 0;
  while (!add_bonus()) ++frames;
  EXPECT_EQ(frames, 50);
  EXPECT_EQ(comd.bonusLevel, 2);
  EXPECT_EQ(comd.bonusPoints, 50);
}

TEST_F(BattleCommands, AChestOpensForThePlayerOnlyAndItsQueueIsBounded) {
  ally(1, 1);
  CHARACTER& chest = stranger(2400, 2, 1);
  std::strcpy(chest.status->name, "Chest");
  chest.palette = 1;
  chest.defeatedBy = stranger(2070, 3, 1).chrNo;
  EXPECT_EQ(get_TreasureItem(&chest, 1), 0);

  chest.defeatedBy = 0;
  // With the bag and the warehouse full, the treasure has nowhere to go and is reported as lost.
  comd.bagCount = kBagSize, comd.warehouseCount = kWarehouseSize;
  // Opening goes on succeeding after the message queue is full; the surplus messages are dropped.
  for (int i = 0; i < 14; ++i) EXPECT_EQ(get_TreasureItem(&chest, 1), 1);
  EXPECT_EQ(stageScene.itmess, kMaxTreasureMessages);
  EXPECT_EQ(treasureMessages.itmesmode[11], kTreasureLost);
  EXPECT_EQ(treasureMessages.itmes[11], &treasureMessages.missit[11]);
}

TEST_F(BattleCommands, OnlyThoseInsideTheBaseFightThere) {
  const STATUS* waiting = addCharacter(1010, 1);
  STATUS* weapon = addCharacter(2070, 1);
  weapon->wielded = 1;
  // 0 means the unit is in the base. A wielded weapon and a unit already on the map both give -1.
  EXPECT_EQ(tst_base_chr(waiting), 0);
  EXPECT_EQ(tst_base_chr(weapon), -1);
  EXPECT_EQ(tst_base_chr(ally(1, 1).status), -1);
}

}  // namespace

/*
 * Checks the scene around the fighting: the stack of battle modes, the idle timer, key repeat,
 * queued attacks, areas, carried spheres, the base's list and the end of a visit to an item. The
 * first three need no units and step a function frame by frame. The others place units and write
 * to the panel effects and heights, which the fixture clears again afterwards. Return values and
 * shared globals are compared throughout.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/battle/aim/area_survey.h"
#include "game/battle/aim/attack_target.h"
#include "game/battle/battle_state.h"
#include "game/battle/scene/battle_mode.h"
#include "game/battle/scene/battle_scene.h"
#include "game/battle/scene/command_state.h"
#include "game/battle/scene/mode_steps.h"
#include "game/battle/stage/entry.h"
#include "game/battle/stage/gates.h"
#include "game/battle/stage/visit_results.h"
#include "game/map/ground.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/combat/attack_range.h"
#include "game/rules/item/creation.h"
#include "game/rules/unit/creation.h"
#include "game/rules/unit/joining.h"
#include "game/town/item_world/level_up.h"
#include "game/units/grid/geo_panels.h"
#include "game/units/grid/map_cursor.h"
#include "records/ids/flags.h"
#include "support/data/game_tables.h"

namespace {

TEST(BattleMode, CancellingUnwindsTheStackAndThenChangesNothing) {
  set_Amode(amode::kField);
  for (const int mode : {10, 60, 61, 62}) go_Amode(mode);
  // Looks two modes back: from 62 past 61 to 60.
  EXPECT_EQ(old_Amode(2), 60);
  // Returning from the lowest mode stays at 0, the field.
  for (const int expected : {61, 60, 10, 0, 0}) {
    ret_Amode();
    EXPECT_EQ(battleMode.Amode, expected);
  }
  // Twenty modes are more than the stack holds. The newest survive, so the first step back still
  // leads from 20 to 19.
  for (int mode = 1; mode <= 20; ++mode) go_Amode(mode);
  EXPECT_EQ(ret_Amode(), 15);
  EXPECT_EQ(battleMode.Amode, 19);
  // The mode is global, so it is put back for the tests that follow.
  set_Amode(amode::kField);
}

TEST(BattleIdleTimer, SettlesAtSixUntilTheCursorOrTheCameraMoves) {
  sceneObjects.Bcp = {};
  sceneObjects.StopTime = sceneObjects.MAProtT = sceneObjects.MAPzoomT = 0;
  for (int frame = 0; frame < 9; ++frame) B_FassOff();
  EXPECT_EQ(sceneObjects.StopTime, 6);
  // A moving cursor sets the timer to -10, so it takes longer to settle again than after the
  // camera turns, which sets it to 0.
  sceneObjects.Bcp.moveFrames = 3;
  B_FassOff();
  EXPECT_EQ(sceneObjects.StopTime, -10);
  sceneObjects.MAProtT = 2;
  B_FassOff();
  EXPECT_EQ(sceneObjects.StopTime, 0);
  sceneObjects.Bcp = {};
  sceneObjects.MAProtT = 0;
}

TEST(BattleKeyRepeat, StepsAtOnceThenEveryFifthFrameFromTheTwentieth) {
  // Letting go of the direction clears the held time left by earlier calls.
  directionRepeats(kNoDirection);
  std::vector<int> steps;
  for (int frame = 1; frame <= 31; ++frame) {
    if (directionRepeats(kTowardLowX)) steps.push_back(frame);
  }
  EXPECT_EQ(steps, (std::vector{1, 20, 25, 30}));
}

class BattleScene : public GameTablesTest {
 protected:
  BattleScene() { actionQueue.actdats = actionQueue.actdatn = 0; }
  // Units stand on the panel effects in row 1, and some tests raise the ground; both would carry
  // over into the next test.
  ~BattleScene() override {
    actionQueue.actdats = 0;
    std::ranges::fill(GEOef[1], 0);
    std::ranges::fill(aposh, 0);
  }

  CHARACTER& fighter(int classId, int side, int x, int z) {
    // Takes records in order, so the first fighter of a test is Bchr[0] and holderIdx can name
    // units by the order in which they were made.
    STATUS* status = &tk_status[records++];
    MakeCharacter(status, classId, 1, side, false);
    CHARACTER& unit = place(status, x, z);
    unit.pos = {x * 12.0f + 6, 0, z * 12.0f + 6};
    return unit;
  }

  int records = 0;
};

TEST_F(BattleScene, ExtraAttacksAreQueuedOnlyWhileThereIsRoom) {
  fighter(1010, kSidePlayer, 3, 3).geoNo = 1;
  fighter(1010, kSideEnemy, 4, 3);
  GEOef[1][geo::column(geo::kExtraAttack)] = 2;
  queueAttacks(0, 1);
  // The attack itself plus two extra ones from the attacker's panel make three.
  ASSERT_EQ(actionQueue.actdats, 3);
  EXPECT_EQ(Bres[2].target[0], 1);
  EXPECT_EQ(Bres[2].facing, 90);

  // One place is left, so the attack goes in and its extras are dropped.
  actionQueue.actdats = kMaxQueuedActions - 1;
  queueAttacks(0, 1);
  EXPECT_EQ(actionQueue.actdats, kMaxQueuedActions);
}

TEST_F(BattleScene, AnAreaLeavesOutUnitsBeyondItsHeightOrShieldedByThePanel) {
  ATmap.set();
  aimedSkill.MGss = aimedSkill.MGrot = 0;
  aimedSkill.MGhu = aimedSkill.MGhd = 12;
  CHARACTER& caster = fighter(1030, kSidePlayer, 3, 3);
  fighter(1010, kSideEnemy, 4, 3);
  EXPECT_TRUE(surveyArea(caster, 4, 3, false).isUsable());
  // The caster's own panel is a usable aim only when the last argument is true.
  EXPECT_FALSE(surveyArea(caster, 3, 3, false).isUsable());
  EXPECT_TRUE(surveyArea(caster, 3, 3, true).isUsable());

  // Heights are indexed by z * 48 + x, so this raises the enemy's panel at (4, 3). 13 is one above
  // the limit of 12.
  aposh[3 * 48 + 4] = -13;
  EXPECT_TRUE(surveyArea(caster, 4, 3, false).unitBeyondHeight);
  // Exactly 12 is still within reach, so that from here on only the panel's effect can rule the
  // unit out.
  aposh[3 * 48 + 4] = -12;
  caster.geoNo = 1;
  GEOef[1][geo::column(geo::kNoMelee)] = 1;
  const AreaSurvey shielded = surveyArea(caster, 4, 3, false);
  EXPECT_TRUE(shielded.unitShielded);
  EXPECT_FALSE(shielded.isUsable());
}

TEST_F(BattleScene, OnlySpheresOnAPlayerStackAreTakenAlong) {
  classRow(2410);
  fighter(1010, kSidePlayer, 1, 1);
  fighter(1010, kSideEnemy, 2, 2);
  fighter(1010, kSideEnemy, 1, 1).holderIdx = 0;
  fighter(2410, kSideNeutral, 1, 1).holderIdx = 2;
  fighter(2410, kSideNeutral, 2, 2).holderIdx = 1;
  // The first sphere is held by unit 2, which unit 0 of the player holds in turn, so its stack
  // belongs to the player. The other sphere's stack ends at an enemy.
  EXPECT_EQ(collectSpheres(SphereRule::kPlayerStack), 1);
  // Both spheres are held directly by enemies, so going by the carrier finds none.
  EXPECT_EQ(collectSpheres(SphereRule::kOwnCarrier), 0);
}

TEST_F(BattleScene, TheBaseListsWhoeverCanStillComeOut) {
  STATUS* out = addCharacter(10, 1);
  addCharacter(20, 1);
  addCharacter(1010, 1)->hp = 0;
  addCharacter(30, 1);
  place(out, 1, 1);
  const auto listed = [] {
    set_base_chrs();
    return std::vector<int>(baseRoster.Bch, baseRoster.Bch + baseRoster.Bcn);
  };
  // Record 0 is already on the map and record 2 has no hit points left.
  EXPECT_EQ(listed(), (std::vector{1, 3}));
  f_on(flag::kIsoldeStaysBehind);
  EXPECT_EQ(listed(), (std::vector{3}));
  f_on(flag::kSecondStoryDuel);
  // With this flag on as well, record 1 is listed again, but after record 3.
  EXPECT_EQ(listed(), (std::vector{3, 1}));
}

TEST_F(BattleScene, TheLastLevelOfAVisitBringsTheBossBonus) {
  itemRow(201).stats[kStatAtk] = 25;
  ITEM& world = comd.exploredItem;
  MakeItem(&world, 201, 0, 0);
  std::ranges::fill(world.habits, HABIT{});
  world.habitSlots = 2;
  world.baseStats[kStatAtk] = 25;
  visitTally.ITstBoss[0] = visitTally.ITstBoss[1] = 1;
  visitTally.ITstFloor = 2;
  // One call raises one level. False means that more are to come, and the bosses' bonus waits for
  // the last one.
  EXPECT_FALSE(tally::raiseItem(tally::Place::kBattle));
  EXPECT_EQ(world.baseStats[kStatAtk], 25);
  EXPECT_TRUE(tally::raiseItem(tally::Place::kBattle));
  EXPECT_EQ(world.level, 2);
  EXPECT_EQ(world.habitSlots, 3);
  // Three ranks of bosses at 25 x 10 hundredths each.
  EXPECT_EQ(world.baseStats[kStatAtk], 32);
  // 3 * 25 * 10 = 750 hundredths are 7.5 points: 7 go onto the base of 25, and the other 50
  // hundredths are kept here.
  EXPECT_EQ(world.statFractions[kStatAtk], 50);

  std::ranges::fill(visitTally.ITstBoss, 0);
  world.level = 200;
  visitTally.ITstFloor = 9;
  // At level 200 the raising is finished at once, even with nine floors counted.
  EXPECT_TRUE(tally::raiseItem(tally::Place::kBattle));
  EXPECT_EQ(world.level, 200);
}

}  // namespace

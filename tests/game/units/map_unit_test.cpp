/*
 * Puts units into the global unit table from records, from the roster and by class, then checks
 * how they are set up, what they display and how they are released. Other tests ask which cells
 * are free, how the town camera is saved and when a second gate opens. The unit table, map grid
 * and campaign state are shared, so the fixture resets the grid and releases the units around each
 * test. Ground exists where a test has called layGround, and random rolls are fixed by choosing a
 * seed.
 */
#include "game/units/map_unit.h"

#include <gtest/gtest.h>

#include "game/map/map_area.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/unit/joining.h"
#include "game/rules/world_camera.h"
#include "game/units/base_and_gates.h"
#include "game/units/grid/cells.h"
#include "game/units/grid/map_cursor.h"
#include "game/units/objects/sprite_player.h"
#include "game/units/placement.h"
#include "game/units/scene_objects.h"
#include "game/units/unit_render.h"
#include "library/draw/packets.h"
#include "library/random.h"
#include "records/formats/map_unit_record.h"
#include "records/ids/classes.h"
#include "records/ids/flags.h"
#include "records/ids/habits.h"
#include "support/data/game_tables.h"

namespace {

class MapUnit : public GameTablesTest {
 protected:
  MapUnit() {
    VelAnmInit();
    CubeInfo_Set();
  }
  ~MapUnit() override {
    all_char_del(kReleaseEveryUnit);
    // The global grid may still point at this fixture's cubes, so it is set anew before they are
    // destroyed.
    CubeInfo_Set();
  }

  static CHARACTER& partyUnit(int cellX = 2) {
    addCharacter(cls::kWren, 1);
    // Cells are 12 wide, and adding 6 gives the middle: cell 2 is at 2 * 12 + 6 = 30. The unit
    // placed is the roster entry just added, hence the count less one.
    return Bchr[char_addPC(comd.activeCount - 1, cellX * 12 + 6, 0, 30, 0)];
  }

  // Position 25, 35 lies off centre in cell 2 both ways, which spans 24 to 35, so a test can see
  // the unit being centred.
  static CHAR_BUF enemyRecord() {
    return {.classRow = static_cast<std::int16_t>(JOBgetIndex(cls::kWatchman)),
            .level = 3,
            .quarterTurns = 3,
            .x = 25,
            .z = 35,
            .side = kSideEnemy};
  }

  /// Level ground on cells 1 to 5 both ways.
  void layGround() {
    // The remainder runs along one axis and the quotient along the other: i = 7 fills cell 3, 2.
    for (int i = 0; i < 25; ++i) g_aaInfoCube[kMainLayer][1 + i % 5][1 + i / 5] = &cubes[i];
  }

  MF_CUBE cubes[25] = {};
};

TEST_F(MapUnit, ARecordBecomesAUnitInTheMiddleOfItsCell) {
  classRow(cls::kWatchman).skillCount = 1;
  classRow(cls::kWatchman).skillIds[0] = 701;
  classRow(cls::kWatchman).skillLevels[0] = 1;
  CHAR_BUF record = enemyRecord();
  record.spellLevel = 150;
  record.equipment[kWeaponSlot].id = 501;

  ASSERT_EQ(SetChar(&record, 1), 0);
  const CHARACTER& unit = Bchr[0];
  EXPECT_EQ(unit.pos, (WorldPos{30, 0, 30}));
  // Three quarter turns of 90 degrees.
  EXPECT_EQ(unit.facing, 270);
  EXPECT_EQ(unit.status, &tk_status[0]);
  // The record asks for level 150, and 99 is the highest a skill can have.
  EXPECT_EQ(unit.status->skillLevels[0], 99);
  EXPECT_EQ(unit.weaponType, kWeaponGun);
  EXPECT_FALSE(unit.groupHidden[kWeaponGun]);
  EXPECT_TRUE(unit.groupHidden[kWeaponSword]);

  Bchr[0].destroy();
  // Destroying the unit also clears the status entry it used, not just the unit.
  EXPECT_STREQ(tk_status[0].name, "");
}

TEST_F(MapUnit, AppearConditionsFollowTheClearsAndTheWorld) {
  struct Case {
    int condition, clears, stage;
    bool hardWorld, appears;
  };
  // Condition 0 ignores clears and world. Condition 1 wants a stage without clears, and in the
  // hard world one from 1800 on. Condition 3 wants two clears; in the hard world stage 1800 needs
  // none, while 1801 needs one.
  for (const Case c :
       {Case{0, 5, 101, true, true}, Case{1, 0, 101, false, true}, Case{1, 1, 101, false, false},
        Case{1, 0, 1799, true, false}, Case{1, 0, 1800, true, true}, Case{3, 1, 101, false, false},
        Case{3, 2, 101, false, true}, Case{3, 0, 1800, true, true}, Case{3, 0, 1801, true, false},
        Case{3, 1, 1801, true, true}}) {
    CHAR_BUF record = enemyRecord();
    record.appearCondition = c.condition;
    comd.currentStage.clears = c.clears;
    comd.currentStage.id = c.stage;
    (c.hardWorld ? f_on : f_off)(flag::kHardWorld);
    EXPECT_EQ(SetChar(&record, 1) >= 0, c.appears) << c.condition << ' ' << c.stage;
  }
}

// The story-units table names a stage, or every stage, for each role alike.
TEST_F(MapUnit, AStoryRoleForEveryStageHoldsOnEachStage) {
  constexpr int kStage = 101;
  for (const auto& [listedStage, offers] :
       {std::pair{kEveryStoryStage, true}, std::pair{kStage, true}, std::pair{kStage + 1, false}}) {
    const StoryUnitRow rows[] = {{.stage = static_cast<std::int16_t>(listedStage),
                                  .classId = cls::kWatchman,
                                  .role = kStoryWeapon}};
    comd.currentStage.id = kStage;
    const CHAR_BUF record = enemyRecord();
    int index = -1;
    {
      // The inner scope puts the former tables back before the rows they refer to go away.
      ScopedTables tables;
      tables->STORYUNITdat = rows;
      index = SetChar(&record, 1);
    }
    ASSERT_GE(index, 0);
    EXPECT_EQ(Bchr[index].aiMode == kAiWeaponMonster, offers) << listedStage;
    // Frees the unit's place, so the next pass starts on an empty map.
    Bchr[index].destroy();
  }
}

TEST_F(MapUnit, APartyStackInTheWayGoesBackIntoTheBase) {
  CHARACTER& carrier = partyUnit();
  CHARACTER& load = partyUnit();
  // The link has to be set on both sides, carrier and load, to make a stack.
  carrier.carryIdx = load.chrNo;
  load.holderIdx = carrier.chrNo;
  // Set to 0 so that the 2 below counts just the units sent back.
  comd.unitsInBase = 0;
  const CHAR_BUF record = enemyRecord();

  // Index 0 shows that the stack has given up its places in the unit table as well as the cell.
  EXPECT_EQ(SetChar(&record, 1), 0);
  EXPECT_EQ(comd.unitsInBase, 2);
  EXPECT_EQ(SetChar(&record, 1), 1) << "an enemy stays where it is";
}

TEST_F(MapUnit, AFullMapTakesNeitherResidentNorChest) {
  layGround();
  // Stacks the units on one cell, so the table is full while the other ground stays free.
  for (int i = 0; i < kMaxUnits; ++i) char_addTK(cls::kWatchman, kSideEnemy, 1, 6, 0, 6, 0, 0, 0);
  comd.exploredItem.habits[0] = {.value = 1, .type = 1};
  comd.exploredItem.rarityClass = 200;

  EXPECT_EQ(go_HABIT(&comd.exploredItem, 0, 2, 2, 1, 0), -1);
  put_Treasure();
  // Free cells were found, so it was the full unit table, and not a lack of ground, that kept the
  // chest away.
  EXPECT_GT(warposids, 0);
  for (const CHARACTER& unit : Bchr) EXPECT_EQ(unit.status->classId, cls::kWatchman);
}

TEST_F(MapUnit, AilmentsTakeTurnsAndLeaveWithTheirPlayer) {
  CHARACTER& unit = partyUnit();
  unit.status->conditions[kAilmentSleep] = unit.status->conditions[kAilmentAmnesia] = 1;
  for (int frame = 0; frame < 130; ++frame) {
    unit.cond_job(0);
    // Each ailment is shown for 60 frames: frames 0 to 59 give 14, 60 to 119 give 16, and from 120
    // it is 14 again.
    ASSERT_EQ(unit.conditionOverlay.sequence, frame / 60 == 1 ? 16 : 14) << frame;
  }
  // A held unit shows no ailment and must hand its player back rather than keep it unused.
  unit.holderIdx = 5;
  unit.cond_job(0);
  EXPECT_EQ(unit.conditionOverlay.player, nullptr);
}

TEST_F(MapUnit, ReleasingUnitsGivesEveryPlayerBack) {
  addCharacter(cls::kWren, 1)->doomTurns = 12;
  // Two overlays take a player on every map. If a release missed one of them, the loss would add
  // up over the 300 rounds.
  for (int map = 0; map < 300; ++map) {
    CHARACTER& unit = Bchr[char_addPC(0, 6, 0, 6, 0)];
    unit.actState = kActed;
    unit.end_job(0);
    unit.curse_job(0);
    ASSERT_EQ(unit.stateOverlay.sequence, 14) << map;
    ASSERT_EQ(unit.curseOverlay.sequence, 39) << map;
    all_char_del(kReleaseEveryUnit);
  }
}

TEST_F(MapUnit, TheHpBarRunsToItsValueAndSurvivesAMaximumOfZero) {
  Vel2dInit(Vel2d::kDrawLevels);
  gaWorldScreenMtx44 = {};
  // Elements 0, 5, 10 and 15 are the diagonal, which makes this the identity matrix, so world
  // positions pass through unchanged.
  for (int i = 0; i < 4; ++i) gaWorldScreenMtx44.m[5 * i] = 1;
  CHARACTER& unit = partyUnit();
  unit.pos = {100, 100, 48000};
  unit.status->stats[kStatHp] = 100;
  unit.status->hp = 50;
  // The bar goes from 100 to 50 HP in two frames: 75 after the first, three quarters of a width of
  // 78, then 50, half of a width of 54.
  unit.set_RenderHp(100, 2);
  unit.RenderHp(&BWadm, 0);
  EXPECT_EQ(unit.hpBar.cachedWidth, 78 * 3 / 4);
  unit.RenderHp(&BWadm, 0);
  EXPECT_EQ(unit.hpBar.cachedWidth, 54 / 2);

  // The fill is a share of the maximum, so a maximum of 0 must not be divided by; the bar is then
  // empty.
  unit.status->stats[kStatHp] = 0;
  unit.set_RenderHp(50, 0);
  unit.RenderHp(&BWadm, 0);
  EXPECT_EQ(unit.hpBar.cachedWidth, 0);
}

TEST_F(MapUnit, CellTestsWidenFromTheCellToItsNeighbours) {
  layGround();
  partyUnit(2);
  // Position 48 is cell 4, so the gate stands on cell 4, 4 and the unit on cell 2, 2.
  comd.gatePos = {48, 48};
  struct Case {
    int x, z, alone, openAround, emptyAround;
  };
  // Cell 5, 3 is free, but there is no ground beyond it. Cell 3, 3 has ground all round, but the
  // unit stands on a diagonal neighbour. Cell 4, 3 passes every test although the gate is next to
  // it.
  for (const Case c : {Case{48, 0, -1, -1, -1}, Case{2, 2, -1, -1, -1}, Case{4, 4, -1, -1, -1},
                       Case{5, 3, 0, -1, -1}, Case{3, 3, 0, 0, -1}, Case{4, 3, 0, 0, 0}}) {
    EXPECT_EQ(tst_map(c.x, c.z), c.alone) << c.x << ' ' << c.z;
    EXPECT_EQ(tst_map2(c.x, c.z), c.openAround) << c.x << ' ' << c.z;
    EXPECT_EQ(tst_map3(c.x, c.z), c.emptyAround) << c.x << ' ' << c.z;
  }
}

TEST_F(MapUnit, TheTownCameraIsSavedToAnEighthOfATurn) {
  // The nearest multiple of 45 is taken: 80 is 10 from 90, while 62 is 17 from 45 and 28 from 90.
  for (const auto& [yaw, saved] : {std::pair{80, 90}, {-80, -90}, {62, 45}}) {
    BWadm.yawDeg = yaw;
    saveTownCamera();
    EXPECT_EQ(comd.townCameras[0].yaw, saved);
  }
}

/// A seed whose next roll out of 100 is `roll`.
unsigned long long seedRolling(int roll) {
  for (unsigned long long seed = 1;; ++seed) {
    FrandomSeed(seed);
    if (Frandom(100) == roll) return seed;
  }
}

TEST_F(MapUnit, ASecondGateOpensByTheRollOrForAWitnessOfThisFloor) {
  const auto opens = [](int floor, int since, int roll) {
    comd.floor = static_cast<std::uint8_t>(floor);
    comd.floorsSinceGate2 = static_cast<std::uint8_t>(since);
    comd.gate2Present = 0;
    // The search has used up the roll it was looking for, so the same seed is set again to have it
    // come next.
    FrandomSeed(seedRolling(roll));
    const int answer = SetGate2Panel(60, 60);
    EXPECT_EQ(answer, comd.gate2Present) << floor << ' ' << since << ' ' << roll;
    return comd.gate2Present == 1;
  };
  // The chance is the floor number, with the roll equal to it still counting: 40 opens on floor 40
  // and 41 does not. It stops at 50, as floor 60 shows.
  EXPECT_TRUE(opens(40, 3, 40));
  EXPECT_FALSE(opens(40, 3, 41));
  EXPECT_TRUE(opens(60, 3, 50));
  EXPECT_FALSE(opens(60, 3, 51));
  EXPECT_FALSE(opens(40, 2, 0)) << "too soon after the last one";
  EXPECT_FALSE(opens(19, 9, 0)) << "a floor that ends in 9";
  // A refusal leaves the count of floors alone; opening the gate, as below, sets it back to 0.
  EXPECT_EQ(comd.floorsSinceGate2, 9);
  EXPECT_TRUE(opens(50, 3, 0));
  EXPECT_EQ(comd.floorsSinceGate2, 0);
  // The gate is put in the middle of the cell that begins at 60.
  EXPECT_EQ(sceneObjects.Gate2.pos.x, 66);
  EXPECT_EQ(sceneObjects.Gate2.pos.z, 66);

  f_on(flag::kForceChance);
  // The flag overrides all three obstacles at once: the floor, the wait and the roll.
  EXPECT_TRUE(opens(19, 0, 99));
  f_off(flag::kForceChance);

  // A witness of level 10 stands on floor 19: 2 x 10 = 19 + 1.
  comd.exploredItem.habits[7] = {.value = 10'010, .type = habit::kWitness};
  comd.exploredItem.courtFloor = 0;
  EXPECT_TRUE(opens(19, 0, 99));
  EXPECT_EQ(comd.courtGate, 1);
  // Cleared by hand, so the next call does not start with the court gate still marked.
  comd.courtGate = 0;
  comd.exploredItem.courtFloor = 19;
  EXPECT_FALSE(opens(19, 0, 99)) << "the court of this floor was entered already";
  comd.exploredItem.habits[7] = {};
  // The gate belongs to the global scene and would otherwise outlast the test.
  DestroyGate2Panel();
}

}  // namespace

// A small flat map with no picture, for tests of the battle's logic.
#pragma once

#include <cstring>

#include "game/battle/ai/attack_maps.h"
#include "game/battle/ai/planner.h"
#include "game/battle/battle_state.h"
#include "game/map/ground.h"
#include "game/map/map_area.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/unit/creation.h"
#include "game/units/grid/geo_panels.h"
#include "game/units/grid/geometry.h"
#include "support/data/game_tables.h"

// Gives each test a level board of 8 by 8 panels. The globals hold pointers into the fixture's own
// cubes, so the constructor hooks them up and the destructor calls CubeInfo_Set while the cubes
// still exist.
class BoardTest : public GameTablesTest {
 protected:
  static constexpr int kSize = 8;

  BoardTest() {
    for (int x = 0; x < kSize; ++x) {
      for (int z = 0; z < kSize; ++z) g_aaInfoCube[kMainLayer][x][z] = &cubes[x][z];
    }
    // Heights, panel effects, queued actions and plans are shared between tests, so they are
    // cleared before any unit is placed.
    std::memset(aposh, 0, sizeof aposh);
    std::memset(GEOef, 0, sizeof GEOef);
    set_AInpc(0);
    actionQueue.actdats = actionQueue.actdatn = 0;
    tact.reset();
  }
  ~BoardTest() override { CubeInfo_Set(); }

  /// A level-1 fighter with a move of 4 and a jump of 20.
  CHARACTER& fighter(int side, int x, int z) {
    // Records are taken in order, and tests refer to the units by that order: the first fighter is
    // Bchr[0].
    STATUS* record = &tk_status[records++];
    MakeCharacter(record, 1010, 1, side, false);
    CHARACTER& unit = place(record, x, z);
    unit.pos = {middleOfCell(x), 0, middleOfCell(z)};
    unit.moveRange = 4;
    unit.jumpHeight = 20;
    // Units start out eager to act; a test for another mode overwrites this.
    unit.aiMode = kAiActing;
    resetMVN(&unit);
    ++sideCounts.Npcs[side];
    return unit;
  }

  MF_CUBE cubes[kSize][kSize] = {};
  int records = 0;
};

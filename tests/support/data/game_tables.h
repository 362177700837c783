// A blank campaign over a few small game tables in memory, for tests of the rules.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/rules/tables.h"
#include "game/units/map_unit.h"
#include "records/status.h"

/// The tables start with:
///  - classes 10, 20, 30, 1010, 1030 and 1150 (humanoid) and 2070 and 2160 (monsters);
///  - items 101, 201, 401, 501, 541, 701 (weapons), 1001 (armour) and 2002 (food);
///  - skills 201 (sword, taught at mastery level 1), 701, 711, 721, 801 and 2071-2079;
///  - habits 1-8, 21 and 46.
/// A test adds rows, or edits them, through the accessors. The random seed starts at 1.
class GameTablesTest : public testing::Test {
 protected:
  GameTablesTest();
  ~GameTablesTest() override;

  // The row with that id, added if need be. The reference stays valid for the whole test.
  /// A new class has a fixed name, growth 10, aptitudes of 100%, mastery growth 10 (0 from class
  /// 2000, which are monsters), move 4, jump 20, one counter and experience factor 10.
  stcCharacterDat& classRow(int id);
  /// A new item has the category id / 100, the rank id % 100, reach 1 and no stats.
  stcItemDat& itemRow(int id);
  stcMagicDat& skillRow(int id);
  stcHabitDat& habitRow(int id);

  /// Puts a record on the first free map unit, without a visual. It fights on its record's side.
  static CHARACTER& place(STATUS* status, int cellX, int cellZ);

 private:
  /// Put back when the test ends, after the rows below are gone.
  ScopedTables tables_;
  std::vector<stcCharacterDat> classes;
  std::vector<stcItemDat> items;
  std::vector<stcMagicDat> skills;
  std::vector<stcHabitDat> habits;
};

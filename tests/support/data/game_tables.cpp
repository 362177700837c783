/*
 * Fills small rule tables with plain default rows and puts units on an empty map. The accessors
 * share one find-or-add helper, which keeps the rows in the fixture's vectors and points the spans
 * in tables_ at them. The campaign, statuses and map units are globals, so they are cleared both
 * before and after a test.
 */
#include "support/data/game_tables.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "game/rules/campaign/campaign.h"
#include "game/rules/unit/experience.h"
#include "library/random.h"

namespace {

// A fixed ceiling, because growing past it would move the rows and break references that tests
// hold.
constexpr std::size_t kMaxRows = 512;

// Returns the row with this id as it stands, or appends one. The defaults run only for a new row,
// so asking again keeps a test's edits.
template <typename Row>
Row& rowWithId(std::vector<Row>& table, std::span<const Row>& rows, int id, auto setDefaults) {
  const auto found = std::ranges::find(table, id, &Row::id);
  if (found != table.end()) return *found;
  if (table.size() == kMaxRows) throw std::length_error("the test table is full");
  // Reserving the full size at the first row means later additions never reallocate.
  table.reserve(kMaxRows);
  Row& row = table.emplace_back();
  row.id = id;
  std::snprintf(row.name, sizeof row.name, "No. %d", id);
  setDefaults(row);
  // The span keeps its old length when the vector grows, so it is taken again after each new row.
  rows = table;
  return row;
}

void clearCampaign() {
  std::memset(&comd, 0, sizeof comd);
  std::ranges::fill(tk_status, STATUS{});
  std::ranges::fill(Bchr, CHARACTER{});
}

}  // namespace

GameTablesTest::GameTablesTest() {
  clearCampaign();
  set_xp();
  setWMxp();
  FrandomSeed(1);
  for (const int id : {10, 20, 30, 1010, 1030, 1150, 2070, 2160}) classRow(id);
  for (const int id : {101, 201, 401, 501, 541, 701}) itemRow(id).stats[kStatAtk] = 10;
  itemRow(1001).stats[kStatDef] = 10;
  itemRow(2002).stats[kStatHp] = 40;
  stcMagicDat& swordSkill = skillRow(201);
  swordSkill.teachingWeapon = swordSkill.weaponType = kWeaponSword;
  swordSkill.masteryLevel = 1;
  for (int element = 1; element <= kElementCount; ++element) {
    // Element 1 gets skill 701, element 2 gets 711, and so on in steps of ten.
    stcMagicDat& spell = skillRow(691 + 10 * element);
    spell.category = kSkillSpell;
    spell.element = element;
  }
  skillRow(801).category = kSkillHeal;
  for (int id = 2071; id <= 2079; ++id) skillRow(id);
  for (const int id : {1, 2, 3, 4, 5, 6, 7, 8, 21, 46}) habitRow(id);
}

GameTablesTest::~GameTablesTest() { clearCampaign(); }

stcCharacterDat& GameTablesTest::classRow(int id) {
  return rowWithId(classes, tables_->jobdat, id, [id](stcCharacterDat& row) {
    const bool monster = id >= 2000;
    // Rounds down to the class family: 1150 stays 1150, and 2075 would give 2070.
    row.anime = id / 10 * 10;
    row.visualKind = monster ? kVisualMonster : kVisualHumanoid;
    std::ranges::fill(row.statGrowth, 10);
    std::ranges::fill(row.aptitudes, 10);
    std::fill_n(row.masteryGrowth, kWeaponTypeCount, monster ? 0 : 10);
    row.spellGrowth = row.expFactor = row.defeatExp = row.defeatMana = 10;
    row.move = 4;
    row.jump = 20;
    row.counters = row.reach = 1;
  });
}

stcItemDat& GameTablesTest::itemRow(int id) {
  return rowWithId(items, tables_->mitemdat, id, [id](stcItemDat& row) {
    // Item 541 gets category 5 and rank 41; item 1001 gets category 10 and rank 1.
    row.category = id / 100;
    row.rank = id % 100;
    row.reach = 1;
    row.worth = 100;
  });
}

stcMagicDat& GameTablesTest::skillRow(int id) {
  return rowWithId(skills, tables_->magicdat, id, [](stcMagicDat& row) {
    row.category = kSkillPhysical;
    row.power = 100;
    row.spCost = 5;
    row.range = 1;
  });
}

stcHabitDat& GameTablesTest::habitRow(int id) {
  return rowWithId(habits, tables_->HJdat, id,
                   [](stcHabitDat& row) { std::ranges::fill(row.weights, 10); });
}

CHARACTER& GameTablesTest::place(STATUS* status, int cellX, int cellZ) {
  CHARACTER* unit = std::ranges::find(Bchr, 0, &CHARACTER::active);
  if (unit == std::end(Bchr)) throw std::length_error("the map is full");
  *unit = {};
  unit->active = 1;
  unit->chrNo = unit - Bchr;
  unit->status = status;
  unit->side = status->side;
  // classRow is used as a position in the class table, not as an id, so the status must already
  // name an existing row.
  unit->visualKind = gameTables().jobdat[status->classRow].visualKind;
  // Index 0 is a real unit, so an empty link needs its own value.
  unit->holderIdx = unit->carryIdx = kNoUnit;
  unit->cellX = cellX;
  unit->cellZ = cellZ;
  // Half a cell is added to stand the unit in the middle: cell 3 gives 3.5 cell sizes.
  unit->pos = {(cellX + 0.5f) * kCellSize, 0, (cellZ + 0.5f) * kCellSize};
  unit->undoPos = unit->pos;
  return *unit;
}

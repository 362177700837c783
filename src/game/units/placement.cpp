/*
 * Puts units on the map: party members, newly made or saved strangers, residents of items, and
 * treasure chests. A unit takes the first inactive entry of Bchr; a stranger also needs a
 * tk_status record, while a party member points straight into the roster. The shared path is
 * placeInFreeUnit, then a builder that ends in embody, and last the panel position. Failure is
 * reported as -1 when units or records run out. Residents and chests are added as strangers first
 * and then adjusted, so their names, strength and ground height are set afterwards.
 */
#include "game/units/placement.h"

#include <algorithm>
#include <cstring>

#include "game/battle/ai/attack_maps.h"
#include "game/battle/ai/planner.h"
#include "game/map/ground.h"
#include "game/map/map_area.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/item/creation.h"
#include "game/rules/scratch.h"
#include "game/rules/tables.h"
#include "game/rules/unit/creation.h"
#include "game/rules/unit/enemy_outfit.h"
#include "game/rules/unit/joining.h"
#include "game/rules/unit/skills.h"
#include "game/rules/unit/stats.h"
#include "game/town/item_world/level_up.h"
#include "game/units/grid/cells.h"
#include "game/units/grid/geo_panels.h"
#include "game/units/grid/geometry.h"
#include "game/units/map_unit.h"
#include "library/random.h"
#include "records/ids/classes.h"
#include "shell/text/format_text.h"
#include "shell/text/program_text.h"
#include "texts/placement.h"

namespace {

constexpr int kDrawsPerChest = 24;
constexpr int kAllImmunities = 63;
/// Residents outside this range have the look of a character who may be in the party.
constexpr int kLastAnonymousClass = cls::kClover - 1;

// A record counts as free while its name is empty, so nothing is reserved until the builder writes
// a name.
STATUS* unusedEnemyRecord() {
  STATUS* record = std::ranges::find_if(tk_status, [](const STATUS& s) { return !s.name[0]; });
  return record != std::end(tk_status) ? record : nullptr;
}

/// Numbers the first free unit and has `build` fill it.
int placeInFreeUnit(auto build) {
  const int index = firstFreeUnit();
  if (index < 0) return -1;
  CHARACTER& unit = Bchr[index];
  unit.chrNo = index;
  // char_addTK_ and char_addTK2_ fail only for want of a record, before they touch the unit, so it
  // can be offered again.
  if (build(&unit) < 0) return -1;
  // Follows the build, which gives the unit its position.
  unit.set_panelpos();
  return index;
}

/// Makes a unit of the record, standing at a position.
void embody(CHARACTER& unit, STATUS& status, int classId, int side, WorldPos position, int facing) {
  // The record has to be attached first: set_RenderWepon returns at once without one, and
  // copyWeaponKind reads through it.
  unit.status = &status;
  unit.set(classId);
  unit.set_RenderWepon();
  unit.pos = unit.undoPos = position;
  unit.facing = unit.shownFacing = unit.undoFacing = facing;
  unit.facingMode = kFacingFourWay;
  unit.side = side;

  const stcCharacterDat* row = JOBgetAD(classId);
  unit.throwRange = row ? row->throwRange : 0;
  unit.moveRange = status.move;
  unit.jumpHeight = status.jump;
  unit.moveKind = status.moveKind;
  unit.weaponTurns = status.weaponTurns;
  copyWeaponKind(unit);
  unit.hpBar.shown = 1;
  unit.set_RenderHp(status.hp, 0);
}

void meetSurroundings(CHARACTER& unit) {
  get_eef(&unit, 0);
  learn_EGmagics2(&unit);
  resetMVN(&unit);
}

void enterAsStranger(CHARACTER& unit, STATUS& record, int classId, WorldPos position, int facing,
                     int rank) {
  record.rank = rank;
  // Rank 2 turns a base of 100 into 300. The product is formed in 64 bits and capped, and it is
  // written before the recomputation so that the derived values follow from it.
  const std::int64_t baseHp = std::int64_t{record.baseStats[kStatHp]} * (rank + 1);
  record.baseStats[kStatHp] = std::min<std::int64_t>(baseHp, INT32_MAX);
  recomputeAndRestore(&record);

  embody(unit, record, classId, record.side, position, facing);
  unit.homePos.x = position.x;
  unit.homePos.z = position.z;
  unit.groundY = position.y;
  unit.rank = rank;
  // The record must be an element of tk_status, since the index is its distance from the start.
  // Units of the party store their class here instead.
  unit.recordIndex = &record - tk_status;
  meetSurroundings(unit);

  const bool fighter = !cls::isTreasure(classId) && !cls::isGeoSymbol(classId);
  if (comd.mapKind == kMapItemWorld && fighter) ++visitTally.ITstMons;
}

// Active members fill the roster from the front and reserves from the back, so the middle is not
// searched. An active member wins over a reserve of the same class.
const STATUS* partyMemberOfClass(int classId) {
  for (int i = 0; i < comd.activeCount; ++i) {
    if (comd.roster[i].classId == classId) return &comd.roster[i];
  }
  for (int i = kRosterSize - 1; i >= kRosterSize - comd.reserveCount; --i) {
    if (comd.roster[i].classId == classId) return &comd.roster[i];
  }
  return nullptr;
}

void takeStrengthOf(CHARACTER& unit, const STATUS& member) {
  STATUS& status = *unit.status;
  // Replaces the whole record, name included, in the unit's own place in tk_status. The side is
  // therefore put back below, and the caller has to write the name afterwards.
  status = member;
  // The double is none of the party's: its record is freed with it, and it wields no party monster.
  status.side = unit.side;
  status.weaponTurns = 0;
  recomputeAndRestore(&status);
  // Set after the recomputation, so that this value is the one that remains.
  status.immunities = kAllImmunities;
  unit.weaponType = member.weaponType;
  unit.weaponLook = member.weaponLook;
}

// A cell without a cube is refused, as is one that is barred or reserved. Only active units occupy
// a cell; leftovers in free entries do not count.
bool suitsChest(int x, int z) {
  const MF_CUBE* cube = GetCube(kMainLayer, x, z);
  if (!cube || cube->flags & kCubeBarred || isReservedCell(x, z)) return false;
  return std::ranges::none_of(Bchr, [=](const CHARACTER& unit) {
    return unit.active && unit.cellX == x && unit.cellZ == z;
  });
}

void listChestCells() {
  // warposs is the number of cells listed. Both counters restart here, so cells left from an
  // earlier list are not drawn.
  warposs = warposids = 0;
  for (std::uint8_t z = 0; z < kMapCells; ++z) {
    for (std::uint8_t x = 0; x < kMapCells; ++x) {
      if (suitsChest(x, z)) warpos[warposs++] = {x, z};
    }
  }
}

void placeChest(CellPos cell, int level) {
  const int facing = Frandom(4) * 90;
  // The zeros are a provisional position; standOnCell supplies the real cell and height.
  const int index = char_addTK(cls::kChest, kSideNeutral, level, 0, 0, 0, facing, 0, 0);
  if (index < 0) return;
  CHARACTER& chest = Bchr[index];
  // Written after the search for a distinct name, so several chests may share this one.
  formatText(chest.status->name, "%s", GetInProgramText(text::kTreasureChest));
  chest.aiMode = kAiPassive;
  standOnCell(chest, cell.x, cell.z);
}

}  // namespace

void standOnCell(CHARACTER& unit, int cellX, int cellZ) {
  unit.pos.x = middleOfCell(cellX);
  unit.pos.z = middleOfCell(cellZ);
  // The height is looked up at the new x and z, so those must be set first, and the panel position
  // last.
  unit.pos.y = unit.groundY = get_hy(unit.pos.x, unit.pos.z, kAnyLayer);
  unit.set_panelpos();
}

// Does not reserve the entry: until the unit becomes active, another call returns the same index.
int firstFreeUnit() {
  const CHARACTER* unit = std::ranges::find(Bchr, 0, &CHARACTER::active);
  return unit != std::end(Bchr) ? unit - Bchr : -1;
}

void copyWeaponKind(CHARACTER& unit) {
  unit.weaponType = unit.status->weaponType;
  unit.weaponLook = unit.status->weaponLook;
}

int char_addPC(int member, float x, float y, float z, int facing) {
  if (member < 0 || member >= kRosterSize) return -1;
  return placeInFreeUnit([=](CHARACTER* unit) {
    char_addPC_(unit, member, x, y, z, facing);
    return 0;
  });
}

void char_addPC_(CHARACTER* unit, int member, float x, float y, float z, int facing) {
  // A reference and not a copy, so changes to the unit's status during play reach the party's own
  // record.
  STATUS& status = comd.roster[member];
  embody(*unit, status, status.classId, kSidePlayer, {x, y, z}, facing);
  unit->recordIndex = status.classId;
  unit->doomTurns = status.doomTurns;
  meetSurroundings(*unit);
}

int char_addTK(int classId, int side, int level, float x, float y, float z, int facing, int spare,
               int rank) {
  return placeInFreeUnit([=](CHARACTER* unit) {
    return char_addTK_(unit, classId, side, level, x, y, z, facing, spare, rank);
  });
}

int char_addTK_(CHARACTER* unit, int classId, int side, int level, float x, float y, float z,
                int facing, int /*spare*/, int rank) {
  STATUS* record = unusedEnemyRecord();
  if (!record) return -1;
  MakeCharacter(record, classId, level, side, false);
  // Two foes of one name could not be told apart in a message.
  nameApart(*record, [unit](const char* name) {
    // The unit itself is left out, and so are inactive entries, whose old names may be used again.
    return std::ranges::any_of(Bchr, [&](const CHARACTER& other) {
      return &other != unit && other.active && other.status &&
             std::strcmp(other.status->name, name) == 0;
    });
  });
  record->side = side;
  enterAsStranger(*unit, *record, classId, {x, y, z}, facing, rank);
  return 0;
}

int char_addTK2(const STATUS* saved, float x, float y, float z, int facing) {
  return placeInFreeUnit(
      [=](CHARACTER* unit) { return char_addTK2_(unit, saved, x, y, z, facing, 0, saved->rank); });
}

int char_addTK2_(CHARACTER* unit, const STATUS* saved, float x, float y, float z, int facing,
                 int /*spare*/, int rank) {
  STATUS* record = unusedEnemyRecord();
  if (!record) return -1;
  *record = *saved;
  // Each item in use is passed through MakeItem with its own id; empty slots are skipped. The
  // saved record is const, so this and the rank's extra HP change the copy alone.
  for (ITEM& item : record->equipment) {
    if (item.id != 0) MakeItem(&item, item.id, 0, 0);
  }
  enterAsStranger(*unit, *record, record->classId, {x, y, z}, facing, rank);
  return 0;
}

int go_HABIT(const ITEM* item, int entry, int cellX, int cellZ, int level, int classId) {
  if (entry < 0 || entry >= kMaxHabits) return -1;
  const HABIT& resident = item->habits[entry];
  // Leaves its results in the globals INT3 and INT4. They are copied to locals before the calls
  // below, which could overwrite them. A nonzero classId replaces the look but keeps the name.
  getHBst2(&resident);
  if (resident.type == 0) return -1;
  if (classId != 0) INT3 = classId;
  const int look = INT3;
  const int nameOffset = INT4;

  const int facing = (Frandom2(4) - 1) * 90;
  const int index = char_addTK(look, kSideNeutral, level, middleOfCell(cellX), 0,
                               middleOfCell(cellZ), facing, 0, 0);
  if (index < 0) return -1;
  CHARACTER& unit = Bchr[index];
  // Only a look outside the anonymous classes can borrow from the party, and without a member of
  // that class the resident keeps the record made for it.
  if (look < cls::kGenericFirst || look > kLastAnonymousClass) {
    if (const STATUS* member = partyMemberOfClass(look)) takeStrengthOf(unit, *member);
  }

  // The borrowed record may hold a different weapon from the one embody drew.
  unit.set_RenderWepon();
  standOnCell(unit, cellX, cellZ);
  unit.mapLayer = 0;
  unit.poseNo = kPoseIdle;
  unit.aiMode = kAiActing;
  unit.habitKind = resident.type;
  STATUS& status = *unit.status;
  status.bossMark = kMarkResident;
  status.habitSlot = entry;
  // An empty name would mark the record as free.
  if (gameTables().NAMEad && gameTables().NAMEad[nameOffset])
    formatText(status.name, "%s", gameTables().NAMEad + nameOffset);
  const stcHabitDat* habit = HJgetAD(resident.type);
  formatText(status.title, "%s", habit ? habit->name : "");
  // Runs a second time because the call during creation came before the borrowed strength, the
  // ground height and the resident's marks were set.
  get_eef(&unit, 0);
  return index;
}

int put_Treasure() {
  // Must precede the draws, which pick from this list. All chests of one call share the same
  // level.
  listChestCells();
  const int level = RNKtoLV(&comd.exploredItem, comd.floor);
  int chests = Frandom(2);
  chests += Frandom(comd.exploredItem.rarityClass + 1);
  chests += Frandom(comd.floor / 10) / 2;
  for (; chests > 0; --chests) {
    const int cell = drawUnusedCell(kDrawsPerChest);
    // When no unused cell is found, that chest is dropped, so fewer may appear than were rolled.
    if (cell >= 0) placeChest(warpos[cell], level);
  }
  return 1;
}

void learn_EGmagics3(int cellX, int cellZ) {
  set_GeoCol();
  for (CHARACTER& unit : Bchr) {
    // The unit must be active, have a status and a negative carryIdx, and stand beside the given
    // cell.
    if (unit.active && unit.status && unit.carryIdx < 0 && standsBeside(unit, cellX, cellZ)) {
      learn_EGmagic(&unit, 0);
    }
  }
}

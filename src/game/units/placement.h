// Putting units on the map. Each placer takes the first free record of Bchr and returns its index,
// or -1 when Bchr or tk_status is full. Positions are world units and facings degrees.
// Main thread only.
#pragma once

struct CHAR_BUF;
struct CHARACTER;
struct ITEM;
struct STATUS;

/// The first record of Bchr that is not in use, or -1.
int firstFreeUnit();

/// Brings the unit's copies of its weapon type and look up to date with its record.
void copyWeaponKind(CHARACTER& unit);

/// Puts the unit on the ground in the middle of a cell.
void standOnCell(CHARACTER& unit, int cellX, int cellZ);

/// A member of the party, by roster slot.
int char_addPC(int member, float x, float y, float z, int facing);
/// A new unit with a record in tk_status. Its base HP count `rank` + 1 times; `spare` is ignored.
int char_addTK(int classId, int side, int level, float x, float y, float z, int facing, int spare,
               int rank);
/// A copy of a saved unit, with its equipment made anew.
int char_addTK2(const STATUS* saved, float x, float y, float z, int facing);

// The same into a given record. The last two return 0, or -1 with the record untouched.
void char_addPC_(CHARACTER* unit, int member, float x, float y, float z, int facing);
int char_addTK_(CHARACTER* unit, int classId, int side, int level, float x, float y, float z,
                int facing, int spare, int rank);
int char_addTK2_(CHARACTER* unit, const STATUS* saved, float x, float y, float z, int facing,
                 int spare, int rank);

/// A unit of a map's unit file. With `story` 1 its appear condition and the campaign's enemy
/// strength apply, and a party unit on its cell goes back into the base.
int SetChar(const CHAR_BUF* record, int story);

/// The resident in one of the item's slots, as a neutral unit; -1 for an empty slot too. A class
/// other than 0 replaces its own look.
int go_HABIT(const ITEM* item, int entry, int cellX, int cellZ, int level, int classId);

/// Scatters the chests of an item-world floor. Returns 1.
int put_Treasure();

/// Recounts the geo colours and lets the units beside a cell borrow their pupils' spells anew.
void learn_EGmagics3(int cellX, int cellZ);

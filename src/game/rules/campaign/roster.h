// Moving units within the roster, filling the senate, and counting the units on the map. Units name
// each other by slot, and every move keeps those links on the same units. Main thread only.
#pragma once

#include <span>

#include "records/status.h"

/// The party, and the units that have left it but may come back.
std::span<STATUS> activeUnits();
std::span<STATUS> reserveUnits();

/// The first active unit of the class, or null.
STATUS* findActiveUnit(int classId);
/// The hero, or failing that the last active unit; null when there is none.
STATUS* partyLeader();

/// Exchanges two slots. During a battle the map's units follow their records.
void swap_char(int a, int b);
/// Moves the unit in slot `from` to stand before the one now in slot `before`.
void insert_char(int from, int before);
/// Moves an active unit to the reserve.
void leave_char(int slot);

/// One unit changes its slot, and a run of others moves one slot to close the gap or make room.
struct RosterMove {
  int from;
  int to;  ///< kNoRosterSlot drops the unit.
  int runFirst;
  int runLast;  ///< Inclusive. The run may be empty.
  int runShift;
};

/// Moves the records, their own slot numbers and the links in force. The counts are the caller's.
void moveUnits(const RosterMove& move);

/// The keys of sort_char. The greatest comes first, but for the class.
enum RosterOrder {
  kOrderByLevel = 0,
  kOrderByHp = 1,
  kOrderByAtk = 2,
  kOrderByInt = 3,
  kOrderHumansFirst = 4,
  kOrderMonstersFirst = 5,
  kOrderByClass = 10,
};

/// Sorts the active units. Returns 0 when it ran out of time and must be called again, else 1.
int sort_char(int key);

/// Fills the senate from the senator table.
void setOB();
/// Makes a senator in the unit's likeness. Returns its index, or -1 when the senate is full.
int addOB(const STATUS* unit);

/// How many units on the map have not fallen.
int get_chrs(int ignored);
/// Recounts Npcs and NpcsWp.
void get_tks();

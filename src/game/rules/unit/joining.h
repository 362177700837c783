// Units joining and leaving the party, and keeping the stats of those on a map up to date with
// their neighbours' auras. Main thread only.
#pragma once

#include "records/status.h"

struct AO;
struct CHARACTER;

/// Makes a unit at the end of the active roster. Returns null when the roster is full.
STATUS* addCharacter(int classId, int level);
/// Copies a prepared unit there. Returns its slot, or -1 when the roster is full.
int addCharacterST(const STATUS* prepared);

/// Brings a unit back from the reserve. Returns 0, or -1 when that is no reserve slot.
int come_char(int slot);
/// Brings back the first one of the class. Returns its former slot, or -1.
int come_charNo(int classId);
/// Removes an active unit for good.
void delete_char(int slot);

/// Counts the units that may leave the base panel into comd.unitsInBase.
void set_nop();

/// The percentage, -50 to 100, that auras add to the unit's combat stats.
int get_status_boost(const CHARACTER* unit);
/// Works out the unit's move, and copies move and jump to the map unit.
void get_status_mvboost(CHARACTER* unit);
/// The value of the stage rule that acts on the unit when it is of that kind, else 0.
int get_sun_boost(const CHARACTER* unit, int kind);
int get_sun_boost2(const STATUS* unit, int kind);

/// Refreshes every unit on the map.
void get_Statuss();
/// The same, spread over frames: call it until it returns 1.
void get_Statuss_div_init();
int get_Statuss_div();
/// Refreshes one unit (with `force` even if its boost is the same) and its neighbours.
void get_Statuss2(CHARACTER* unit, int force);
/// Refreshes the units beside a cell.
void get_Statuss3(int cellX, int cellZ);

/// Whether the unit is in use, has a record and is not being carried.
bool standsOnMap(const CHARACTER& unit);
/// Whether the unit stands on one of the four cells that touch the given one.
bool standsBeside(const CHARACTER& unit, int cellX, int cellZ);

/// Brings an angle into -180..180.
int set_mu(int degrees);
/// The same, snapped to a right angle.
int set_mu2(int degrees);
/// Turns the unit toward a point, to the nearest 15 degrees, and returns that facing.
int mu_set(AO* unit, float x, float z);

/// Give a map unit a geo colour, or a geo effect, of its own. They return 1.
int set_UnitGeoMaker(CHARACTER* unit, int colour);
int set_UnitGeoEffect(CHARACTER* unit, int effect);

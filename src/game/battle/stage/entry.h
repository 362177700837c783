// The ways into a battle, and its end. The map is loaded and its units are placed already; an entry
// rebuilds the scene's objects, resets the battle state and chooses the first mode.
// Main thread only.
#pragma once

struct CHARACTER;

/// How many units may be out of the base when no rule says otherwise.
inline constexpr int kUsualBaseUnitMax = 10;

/// Once, at boot.
void Battle_Set();

/// A story stage or a floor of the item world.
void Battle_Init();
/// A hidden stage, or a bill's battle by force. The party may be on the map already.
void Battle_Init2();
/// The battle by force of a judgment session: no base panel and no intro.
void Battle_Init3();
/// A battle in a town, with the units where they stand.
void Battle_InitD();

/// Releases the scene's objects and, unless the party is carried over, every unit.
void Battle_Destroy();
/// Parts the party's monsters from their wielders, and takes a charm from each unit that fell.
void standDown();

/// Resets what lasts for one stage and draws its prizes. With `keepUnits` 1 the party stays out.
void AreaStart(int keepUnits);
/// Adds the unit to save_tk_status, if that has room.
void saveUnit(const CHARACTER& unit);
/// Notes the other sides' fighters there, in place of what it held.
void AreaCharSave();

/// Lists the roster units that may leave the base panel in Bch. Returns 1.
int set_base_chrs();
/// Sorts the roster by CommonBaseST, then lists it.
int set_commonchrs();
/// Makes the present order of the roster the one to return to.
void make_commonchrs();

/// Whether the base panel or a gate is present on the cell.
bool holdsBaseOrGate(int x, int z);
/// The steps to a cell by the last reach search; 255 where a unit may not stop.
int get_apos2(int x, int z);

/// Whether the first visit to the item world still has talks to give.
bool isInItemWorldTutorial();

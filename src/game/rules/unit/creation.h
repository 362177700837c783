// Making a unit record from a class, and the small questions about one. Main thread only.
#pragma once

#include <functional>

#include "records/status.h"

struct stcCharacterDat;

/// A row of the class table, by position; all zero when the table has no such row.
const stcCharacterDat& classRowAt(int row);

/// Fills the record as a new, fully rested unit. An unknown class gives the table's first one.
/// A side other than 0 makes an enemy.
void MakeCharacter(STATUS* status, int classId, int level, int side, bool generic);

/// Rolls the base resistances to the elements again.
void MakeCharacterZk(STATUS* status);

/// The element, counted from 0, of the highest base resistance. A tie goes to the later one.
int strongestElement(const STATUS* status);

/// 1 for a monster, or a unit in a monster's form.
int getChrType(const STATUS* status);
/// As getChrType, but the three story monsters count as humanoid and a class answers its own
/// visual kind.
int getChrType2(const STATUS* status);

/// The unit's own flags. A null record, or a number outside 0-63, reads 0 and changes nothing.
int status_f_get(const STATUS* status, int flag);
void status_f_on(STATUS* status, int flag);
void status_f_off(STATUS* status, int flag);

/// Leaves the position of the class's face in the loaded face list in INT5 and its palette in
/// INT6. From 6000 on the argument is a face id. Returns -1 for an unknown class, else 0.
int get_face(int classId);
/// As get_face, but INT5 is the face id itself.
int get_face_NEW(int classId);

/// Carries a unit's career over to its next life.
void getLiveInfo(STATUS* to, const STATUS* from, int resetCrimes);

/// How many bonus points a mentor's base stat is worth to a pupil: at most 5 * grade + 15.
int getMasterAB(int grade, int baseStat);

/// Draws a name that fits its place and that no active unit bears into `name` (64 bytes). Returns
/// its offset in the name table; 0, and `name` is left alone, when the category has no names.
int set_NAME(int category, char* name);
/// When `isBorne` says that another unit bears the unit's drawn name, gives it the next name of
/// the same list that fits and that neither they nor an active unit bear. Draws nothing at random.
void nameApart(STATUS& unit, const std::function<bool(const char*)>& isBorne);

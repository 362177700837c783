// The end of a stage: the party sheds its battle state, and an item loses the residents that were
// not subdued. Main thread only.
#pragma once

struct CHARACTER;
struct STATUS;

/// The stage is won: enters amode::kVictory.
void AreaClear();

/// The floor is left through a gate. The battle mode is the caller's to set.
void AreaClear2();

/// Takes the resident that the unit stands for out of the item; unless `always`, not one that the
/// player subdued. Returns 1 when the unit is such a resident, listed in AddHb or not.
int SubAddHobit(CHARACTER* unit, int always);

/// Closes the holes in the explored item's residents. The slots that name them follow.
void SubAddHobit2();

/// Set and read STATUS::monsterForm.
void Set_UnitTypeChgMon(STATUS* status, int value);
int Judge_UnitTypeChgMon(const STATUS* status);

/// Whether the side that the stage asks the player to defeat is gone, as of the last count.
bool isVictoryRuleMet();

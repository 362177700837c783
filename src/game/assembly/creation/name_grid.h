// A plain grid of letters for the pad alone. The assembly's own screens use clsNameEdit.
// Main thread only.
#pragma once

struct STATUS;

/// One frame of spelling CMname. Returns 1 once the entry has been ended on the last row; a name
/// that is not empty is then the unit's.
int InputName(STATUS* unit, int /*unused*/);

// Stacks of carried units. Main thread only.
#pragma once

struct CHARACTER;

/// Lists the units that the unit carries, from the bottom. Returns their number, negated when the
/// last one listed is of another side.
int getTW(const CHARACTER* unit, short* out);

/// The same, up to the first unit of another side.
int getTW2(const CHARACTER* unit, short* out);

/// The shortcut that lets the unit under the cursor lift or throw.
void setLiftorThrow();

/// The cannon has been used in this battle.
inline int MG902;

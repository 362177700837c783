// Where a unit can walk and whom it may strike. Main thread only.
#pragma once

#include <cstdint>

/// [a][b] is 1 when side a may strike side b.
inline std::uint8_t AInpc[4][4];

/// Steps from the acting unit to each panel, at z * 48 + x; 255 is out of reach.
inline std::uint8_t apos[48 * 48];

struct CHARACTER;

/// Sets the unit's geoNo from the panel under it: that of its cell when `usePanel` is 1, else that
/// of its position.
int get_eef(CHARACTER* unit, int usePanel);

/// Fills AInpc for a mode of hostility.
void set_AInpc(int mode);

/// Fills apos with the steps that the unit needs to each panel.
void AttackMap(CHARACTER* unit, int flags);

/// The facing from the second point toward the first, along the axis on which they differ more.
int getMU(int x1, int z1, int x2, int z2);

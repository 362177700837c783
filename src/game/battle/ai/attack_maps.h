// Where a unit can walk and whom it may strike. Main thread only.
#pragma once

#include <cstdint>

/// [a][b] is 1 when side a may strike side b.
inline std::uint8_t AInpc[4][4];

/// Steps from the acting unit to each panel, at z * 48 + x; 255 is out of reach.
inline std::uint8_t apos[48 * 48];

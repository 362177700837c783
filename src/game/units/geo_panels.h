// The coloured panels of a map, and the effects that act on them. Main thread only.
#pragma once

#include <cstdint>

/// How many symbols give each effect to each colour: [colour + 1][geo::column(effect)].
inline std::uint8_t GEOef[8][48];

/// Works out anew which effects each colour has.
void set_GeoCol();

// The coloured panels of a map, the effects that act on them, and their random layouts.
// Main thread only. The order of random draws is part of the behaviour.
#pragma once

#include <cstdint>

#include "records/ids/geo_effects.h"

inline constexpr int kGeoColours = 8;
/// Tables by colour + 1, where row 0 stands for no panel.
inline constexpr int kGeoRows = kGeoColours + 1;

/// How many symbols give each effect to each colour: [colour + 1][geo::column(effect)].
inline std::uint8_t GEOef[kGeoRows][geo::kCount];
/// How many panels each colour has, and how many colours have any.
inline std::int16_t GEOcol[kGeoColours];
inline int GEOcols;

/// By colour + 1: the sprite and the text that stand for it.
inline constexpr std::int32_t GEOcolIcon[kGeoRows] = {10464, 10458, 10459, 10460, 10461,
                                                      10462, 10463, 10464, 10464};
inline constexpr std::int32_t GEOcolname[kGeoRows] = {349, 350, 351, 352, 353, 354, 355, 356, 357};

/// How often an effect acts on a row, such as a unit's geoNo; 0 for a row that does not exist.
inline int geoEffectCount(int row, int effect) {
  return row >= 0 && row < kGeoRows ? GEOef[row][geo::column(effect)] : 0;
}

/// Works out anew which effects each colour has, and counts the panels.
void set_GeoCol();

/// Lays panels on `coverage` percent of the map and puts new symbols on it, with effects from set
/// 1-6 or, for set 0, any. `placement` 0, 1 and 2 tests cells by tst_map, tst_map2 and tst_map3.
void put_GE(int set, int coverage, int level, int fewColours, int placement);
/// The layout of a generated floor. Returns the set that it drew.
int put_GE2(int /*layer*/, int level, int fewColours, int placement);
/// The layout of a fixed map of the item world, where the enemies carry the effects. Returns 1.
int put_GE3(int fewColours);

// Face pictures. The new skin has a texture for each listed id (a unit's animation + its palette).
// The classic skin has face.dat: an int32 count, a uint16 id each, padding, then for each face an
// EntryHeader and a TXP with a row for each palette.
#pragma once

#include <cstddef>
#include <cstdint>

namespace faces {

inline constexpr int kStandIn = 9999;  ///< Shown for any id that has no face.

struct Range {
  int first, last;
  int step = 1;
};

/// The faces that the new skin loads, in order.
// clang-format off
inline constexpr Range kListed[] = {
    {10, 120, 10}, {140, 140}, {200, 430, 10}, {251, 257}, {291, 296}, {530, 560, 10},
    {1010, 1015}, {1020, 1025}, {1030, 1035}, {1040, 1045}, {1050, 1055}, {1060, 1065},
    {1070, 1076}, {1090, 1095}, {1100, 1105}, {1110, 1115}, {1120, 1125}, {1130, 1135},
    {1140, 1145}, {1150, 1155}, {1160, 1166}, {1170, 1175}, {1180, 1185}, {1190, 1195},
    {1200, 1206},
    {2010, 2015}, {2030, 2035}, {2040, 2045}, {2050, 2055}, {2060, 2065}, {2070, 2076},
    {2090, 2095}, {2120, 2125}, {2130, 2135}, {2140, 2145}, {2150, 2155}, {2160, 2165},
    {2170, 2175}, {2180, 2185}, {2190, 2195}, {2200, 2205}, {2210, 2215}, {2220, 2226},
    {2230, 2236}, {2900, 2907},
    {6002, 6002}, {6013, 6013}, {6040, 6070, 10}, {6200, 6200}, {6300, 6300}, {6320, 6400, 10},
    {6430, 6430}, {6540, 6540}, {7060, 7060}, {kStandIn, kStandIn}};
// clang-format on

constexpr bool isListed(int id) {
  for (const auto& [first, last, step] : kListed) {
    if (id >= first && id <= last && (id - first) % step == 0) return true;
  }
  return false;
}

inline constexpr std::size_t kMostClassic = 101;

/// After the ids of face.dat. It is never 0.
constexpr std::size_t paddingAfter(std::size_t offset) { return 16 - offset % 16; }

struct EntryHeader {
  std::uint32_t textureSize;
  std::uint8_t reserved[12];
};
static_assert(sizeof(EntryHeader) == 16);

}  // namespace faces

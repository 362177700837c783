// Where a unit can walk and whom it may strike. Main thread only. A unit number is an index into
// Bchr. The maps hold the last search only, and go by panelIndex.
#pragma once

#include <array>
#include <cstdint>

#include "game/rules/combat/battle_records.h"
#include "game/rules/unit/geo_panel.h"
#include "records/formats/map.h"

struct CHARACTER;
struct RESULT;
struct stcMagicDat;

// Odds.

/// Fills AInpc for a mode of hostility: 2 and 3 make alliances, any other leaves nearly none.
void set_AInpc(int mode);

/// The chance, 1-99, that unit a hits unit b.
int get_hitper(int a, int b);

/// How readily one class joins another's attack, in percent.
int get_chr_ptper(int classA, int classB);

/// The chance, 0-100, that unit b joins unit a's attack.
int get_ptper(int a, int b);

/// The HitSide from which the attacker strikes, which is also stored in target slot n.
int get_backAT(RESULT* result, const CHARACTER* attacker, const CHARACTER* target, int /*x*/,
               int /*z*/, int n);

// Distances.

struct CellOffset {
  std::int16_t dx;
  std::int16_t dz;
};

inline constexpr int kOffsetRings = 6;

/// How many of xyd's first entries lie within a distance.
constexpr int offsetsWithin(int distance) {
  const int rings = distance < kOffsetRings ? distance : kOffsetRings;
  return 1 + 2 * rings * (rings + 1);
}

/// Offsets by rising distance, each ring from (0, -r) by way of (r, 0). 1-4 are the neighbours.
inline constexpr auto xyd = [] {
  std::array<CellOffset, offsetsWithin(kOffsetRings)> offsets{};
  constexpr CellOffset kEdges[] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
  auto* next = offsets.data() + 1;
  for (int ring = 1; ring <= kOffsetRings; ++ring) {
    CellOffset at = {0, static_cast<std::int16_t>(-ring)};
    for (const CellOffset edge : kEdges) {
      for (int i = 0; i < ring; ++i, at.dx += edge.dx, at.dz += edge.dz) *next++ = at;
    }
  }
  return offsets;
}();
inline constexpr CellOffset kNeighbours[] = {xyd[1], xyd[2], xyd[3], xyd[4]};

constexpr int panelDistance(int x1, int z1, int x2, int z2) {
  return (x1 < x2 ? x2 - x1 : x1 - x2) + (z1 < z2 ? z2 - z1 : z1 - z2);
}
int panelDistance(const CHARACTER& a, const CHARACTER& b);

/// By distance: the greatest and the least difference in height that a weapon bridges.
inline constexpr int ATwd[16] = {12, 12,  24,  36,  48,  60,  72,  84,
                                 96, 108, 120, 120, 120, 120, 120, 120};
inline constexpr int ATwu[16] = {-12, -12,  -24,  -36,  -48,  -60,  -72,  -84,
                                 -96, -108, -120, -120, -120, -120, -120, -120};

/// Whether a difference in height lies between those two.
constexpr bool weaponBridges(int distance, int height) {
  const int entry = distance < 15 ? distance : 15;
  return height >= ATwu[entry] && height <= ATwd[entry];
}

/// Whether the effects of that row keep a unit from striking at the distance.
bool geoForbidsStrike(int geoRow, int distance);

// The reach search.

/// The flags of AttackMap.
enum ReachFlag {
  kIgnorePassable = 2,  ///< Units that can be passed count as absent.
  kUsePathEnds = 4,     ///< The others stand where their planned paths end.
};

/// Searches up to 32 steps around the unit, whatever its move.
void AttackMap(CHARACTER* unit, int flags);

/// Enters the neighbours that the unit reaches from a panel at `step`. Returns 1.
int AM_1(const CHARACTER* unit, int x, int z, int step, int flags);

/// The unit's move after the geo effects of its panel.
int moveRangeOnPanel(const CHARACTER& unit);

// Skills.

/// Whether the skill reaches a height that lies `drop` below its user's; negative is above.
bool skillBridges(const stcMagicDat& row, float drop, float tolerance = 0);

/// Heals and boosts, which may include their user.
bool isSupportSkill(const stcMagicDat& row);

/// Sets `result` up as unit n's skill, with the shape placed on (x, z) and turned `dir` quarters,
/// and turns the unit. Returns 0 when the skill can be used there and has a target, else 1.
int use_waza(RESULT* result, int n, int skill, int shape, int x, int z, int dir);

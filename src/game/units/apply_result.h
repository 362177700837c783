// What an action's result does to its targets, and what their defeat sets off. Main thread only.
#pragma once

#include <cstdint>

struct CHARACTER;
struct RESULT;
struct STATUS;

/// Applies one target slot of the result. The attacker may be null. `force` hurts a unit on a
/// protecting panel too; `noChain` keeps it out of GEOchr. Returns 1 when the target falls by it.
int Attack(CHARACTER* attacker, CHARACTER* target, RESULT* result, int index, int force,
           int noChain);

/// Damages a living unit, or with a negative amount heals it, and shows the number.
void Attack2(CHARACTER* attacker, CHARACTER* target, int amount, int force);

/// The place of a class in comd.Kdat, or -1.
int getKdat(int classId);
/// The class's place in comd.Kdat, where it is entered if need be; -1 when there is no room.
int addKdat(int classId);
/// Counts a monster's defeat for its family.
void KdatST(const STATUS* defeated);

/// A destroyed carrier of a geo effect, whose panels are to change colour.
struct GeoChainEntry {
  std::uint8_t x;
  std::uint8_t z;
  std::uint8_t effect;
  std::uint8_t panelColour;  ///< When it was entered.
  std::uint8_t unit;
  std::int8_t newColour;     ///< -1 removes the panels.
  std::uint8_t startColour;  ///< Of its panel when its turn in the chain comes; 255 for none.
  std::uint8_t killer;       ///< 255 for none.
};

inline constexpr int kMaxGeoChain = 32;
/// The chain of the current action. The battle plays it out and empties it.
struct GeoChainQueue {
  GeoChainEntry GEOchr[kMaxGeoChain];  ///< `GEOchrs` of them count.
  int GEOchrs;
};
inline constinit GeoChainQueue geoChainQueue{};

/// Enters a unit of Bchr that stands on another colour than its own; a symbol vanishes by it.
/// Returns 0, or -1 when the unit starts no chain or the list is full.
int addGEOchr(int unitIndex, int killerIndex);

// The spells of the skill table, by whose places map files name them.
#pragma once

#include <cstdint>

inline constexpr int kFirstListedSpell = 701;
inline constexpr int kLastListedSpell = 899;

/// Their ids, in the table's order.
inline std::int16_t EDmgsel[kLastListedSpell - kFirstListedSpell + 1];
inline std::int16_t EDmgs;

/// Builds the list from the skill table as it is bound now.
void listSpells();

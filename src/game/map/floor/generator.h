// Building a floor of an item's world. Main thread only.
#pragma once

#include <cstdint>

/// 0 on an ordinary floor, 1-5 a boss arena, 6 the hundredth floor.
inline std::int32_t s_Boss;
/// The pirate ship found no place on this floor.
inline bool g_bShipError;

/// The pirate ship that the next floor is asked to have: its slot (0 for none) and its hull.
inline std::int32_t g_iShipWork;
inline std::int32_t g_iShipKind;

/// Developer switches. While g_rdb_on is set, each that is not -1 overrides a choice.
inline int g_rdb_on;
inline int g_rdb_iTown = -1;

struct ITEM;
void FixedRandomMap(ITEM* item, int floor);

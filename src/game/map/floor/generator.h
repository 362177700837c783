// Building a floor of an item's world. Main thread only.
#pragma once

#include <cstdint>

/// 0 on an ordinary floor, 1-5 a boss arena, 6 the hundredth floor.
inline std::int32_t s_Boss;
/// The pirate ship found no place on this floor.
inline bool g_bShipError;

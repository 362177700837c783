// Building a session of the senate.
#pragma once

#include <cstdint>

void MO_Init();

struct stcWish2Dat;

/// The session is about 0 a bill of the first list, 1 one of the second, 2 a judgment.
inline std::uint8_t WStype;

/// 1 when the senate has won the battle by force.
inline std::uint8_t WSwin;

/// The chosen bill of the second list.
inline const stcWish2Dat* CMws2;

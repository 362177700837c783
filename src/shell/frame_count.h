// The count of game frames, which the frame driver keeps.
#pragma once

#include <cstdint>

/// How many frames one update stands for.
inline constexpr int F30 = 1;

/// Game frames so far, made-up ones included.
inline std::uint64_t gu64FrameCnt;

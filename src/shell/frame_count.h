// The count of game frames, which the frame driver keeps.
#pragma once

#include <cstdint>

/// Game frames so far, made-up ones included.
inline std::uint64_t gu64FrameCnt;

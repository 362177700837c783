// Run-length streams (QDRL_16) over repeating units of 1, 2, 3, 4 or 8 bytes.
#pragma once

#include <cstdint>

namespace NRlCnv {

/// The decoded size of a QDRL_16 or QDRL_08 stream, -1 for anything else.
int getDecSize(const void* stream, unsigned streamSize = UINT32_MAX);

/// Fills `dst` with getDecSize bytes and returns 1. Returns 0 for a stream that is cut short, and
/// without writing for anything but QDRL_16.
int decode(const void* stream, void* dst, unsigned streamSize = UINT32_MAX);

/// Encodes into a new block of the program heap. Returns 1, or 0 when there is no memory.
int encode(const void* src, unsigned size, void*& out, unsigned& outSize);

/// How often the `unit` bytes at `src` stand back to back within `size` bytes: 1 to 8,191.
int compareByes(const void* src, int unit, unsigned size);

}  // namespace NRlCnv

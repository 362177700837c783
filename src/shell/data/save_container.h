// Wrapping a block for storage (records/formats/containers/save_container.h). The result is a block
// of the program heap, which the caller frees with GmemHeap_free; on failure it is null and its
// size 0.
#pragma once

#include <cstdint>
#include <span>

namespace NEncrypt {

/// Returns 1, or 0 without memory. Takes six of the game's random numbers.
int encryptMem(void*& out, unsigned& outSize, const void* data, unsigned size);

/// False unless the container is whole. The caller checks that the size is the one it expects.
bool decryptMem(void*& out, unsigned& outSize, const void* data, unsigned size);

/// The same into `out`, for callers that unwrap many blocks of one size: false unless the
/// container holds a block of exactly that size, which `heldSize` gives (0 for a container that
/// is not whole). `out` may be partly written when it fails.
bool decryptInto(std::span<std::uint8_t> out, unsigned& heldSize, const void* data, unsigned size);

}  // namespace NEncrypt

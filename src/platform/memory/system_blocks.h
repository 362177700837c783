// Blocks of the C library, handed out while the program heap has no arena. They are remembered, so
// that a later free can tell them from addresses that are none of ours. The caller does the
// locking.
#pragma once

#include <cstddef>

namespace system_blocks {

void* allocate(std::size_t alignment, std::size_t size);

/// 0 for any other address.
std::size_t sizeOf(const void* block);

/// Ignores any other address.
void free(void* block);

}  // namespace system_blocks

// Giving the pages of a large block back to the system. They take up memory again only when they
// are written to. For blocks of the program heap.
#pragma once

#include <cstddef>

/// For a block whose content no longer matters.
void releasePages(void* block, std::size_t size);

/// Leaves the block filled with zeros.
void zeroAndRelease(void* block, std::size_t size);

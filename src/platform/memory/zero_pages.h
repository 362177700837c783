// Clearing large blocks of which only a part may ever be used.
#pragma once

#include <cstddef>

/// Fills a block of the program heap with zeros. Its whole pages go back to the system, and take
/// up memory again only when they are written to.
void zeroAndRelease(void* block, std::size_t size);

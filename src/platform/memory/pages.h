// Giving pages back to the system. They take up memory again only when they are written to.
#pragma once

#include <cstddef>

/// For a block of the program heap whose content no longer matters.
void releasePages(void* block, std::size_t size);

/// Leaves the block filled with zeros.
void zeroAndRelease(void* block, std::size_t size);

/// For the C library's heap, where the GL driver keeps its textures: a freed block that lies
/// between blocks still in use keeps its pages until this is called. It walks the whole heap, so
/// it is for the moments when a scene has let go of its pictures, not for every frame.
void releaseFreeSystemPages();

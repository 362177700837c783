// IMY images: pixel units coded as literals, recent literals or copies of their neighbours.
// `srcSize` is the number of bytes at `src`, where it is known.
#pragma once

#include <cstdint>

bool imy_isSupported(const void* src, unsigned srcSize = UINT32_MAX);

/// Fills the outputs that are not null. False when `src` is no IMY image.
bool imy_getHdr(const void* src, unsigned* width, unsigned* height, unsigned* bpp,
                unsigned* clutCount, unsigned srcSize = UINT32_MAX);

/// Copies up to `max` palette entries and returns how many the image has.
unsigned imy_getClut(const void* src, unsigned* values, unsigned max);

/// Decodes `height` rows of `pitch` bytes and returns `height`. Returns 0 when the header does not
/// match the request or the pixel stream is damaged.
unsigned imy_decode(void* dst, const void* src, unsigned pitch, unsigned height,
                    unsigned srcSize = UINT32_MAX);

/// Decodes into `rows`, a null-terminated list of blocks of `rowsPerBlock` rows. A 24-bit image
/// must be asked for as 32 bits and becomes opaque. Neighbours outside a block read as zero.
bool imy_readEx(const void* src, unsigned char** rows, unsigned rowsPerBlock, unsigned pitch,
                unsigned height, unsigned bpp, unsigned* palette, unsigned flag,
                unsigned srcSize = UINT32_MAX);

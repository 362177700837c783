// TXP textures. Both sides are powers of two from 16 to 1024; a page of glyphs may be 2048 high.
#pragma once

#include "datagen/core/byte_writer.h"
#include "datagen/core/image/quantise.h"

namespace datagen {

/// In direct 32-bit colour, with the edges bled.
Bytes writeTxp(Image image);

/// Four bits a pixel for palettes of 16 colours, eight for those of 256; a palette is a row.
Bytes writeTxp(const IndexedImage& image);

/// The picture in the top left corner of the smallest texture that holds it.
Image paddedToTexture(const Image& image);

}  // namespace datagen

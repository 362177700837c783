// The TXP texture image: a header, palette entries (0xAARRGGBB), then rows of pixels from the top.
// Four-bit pixels lie two to a byte, the first in the low nibble; direct colour is B, G, R, A.
#pragma once

#include <cstddef>
#include <cstdint>

#include "records/byte_reader.h"

namespace txp {

/// Values of Header::colourCount, which doubles as the pixel format.
inline constexpr std::int16_t kDxt1 = 0;
inline constexpr std::int16_t kDxt3 = 1;
inline constexpr std::int16_t kDxt5 = 2;
inline constexpr std::int16_t kDirectColour = 3;
inline constexpr std::int16_t kFourBit = 16;
inline constexpr std::int16_t kEightBit = 256;

/// Header flag: the palette is used as stored. Without it an alpha of 128 is opaque, and an
/// eight-bit palette has entries 8-15 and 16-23 of every 32 exchanged.
inline constexpr std::uint8_t kFinalPalette = 1;

struct Header {
  std::int16_t width;
  std::uint16_t height;
  std::int16_t colourCount;
  std::uint16_t reserved;
  std::uint16_t paletteWidth;
  std::uint16_t paletteHeight;
  std::uint8_t tag;  ///< Carried into sprite records; nothing interprets it.
  std::uint8_t reservedAfterTag;
  std::uint8_t flags;
  std::uint8_t reservedAfterFlags;

  constexpr std::size_t paletteEntries() const { return std::size_t{paletteWidth} * paletteHeight; }
  constexpr std::size_t pixelOffset() const { return sizeof(Header) + paletteEntries() * 4; }

  constexpr std::size_t pixelBytes() const {
    const auto columns = static_cast<std::size_t>(width);
    const std::size_t blocks = (columns + 3) / 4 * ((height + 3u) / 4);
    if (colourCount == kDxt1) return blocks * 8;
    if (colourCount == kDxt3 || colourCount == kDxt5) return blocks * 16;
    if (colourCount == kDirectColour || colourCount > kEightBit) return columns * height * 4;
    return colourCount <= kFourBit ? (columns * height + 1) / 2 : columns * height;
  }
};
static_assert(sizeof(Header) == 16 && offsetof(Header, flags) == 14);

/// Whether `image` holds a header with usable sizes and everything that it announces.
inline bool isValid(ByteSpan image) {
  ByteReader reader(image);
  const auto header = reader.read<Header>();
  return reader.ok() && header.width > 0 && header.height > 0 && header.height <= INT16_MAX &&
         header.paletteEntries() <= INT16_MAX &&
         reader.holds(header.pixelOffset(), header.pixelBytes());
}

}  // namespace txp

// An uncompressed TGA image: this header, the image id, the colour map if there is one, then the
// rows, from the bottom up unless the descriptor says otherwise. Pixels and colour-map entries are
// blue, green, red and (at 32 bits) alpha.
#pragma once

#include <cstdint>

#pragma pack(push, 1)
struct TgaHeader {
  std::uint8_t idLength;  ///< Bytes of the image id, which lies behind the header.
  std::uint8_t hasColorMap;
  std::uint8_t imageType;
  std::uint16_t colorMapOrigin;
  std::uint16_t colorMapLength;
  std::uint8_t colorMapEntryBits;
  std::uint16_t originX;
  std::uint16_t originY;
  std::uint16_t width;
  std::uint16_t height;
  std::uint8_t pixelBits;
  std::uint8_t descriptor;
};
#pragma pack(pop)
static_assert(sizeof(TgaHeader) == 18);

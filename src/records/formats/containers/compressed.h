// The headers of the three kinds of compressed stream.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace compressed {

inline constexpr std::string_view kContainerMagic = "RWCMP_V1";

enum class Method : std::uint32_t {
  kRunLength = 1,
  kWindow = 2,  ///< Copies from a sliding window with preset content.
  kHuffman = 3,
  kOutputWindow = 4,  ///< Copies from earlier output.
  kZlib = 7,
};

struct ContainerHeader {
  char magic[8];
  Method method;
  std::uint32_t packedSize;  ///< This header included. In bits for Huffman, otherwise in bytes.
  std::uint32_t unpackedSize;
};
static_assert(sizeof(ContainerHeader) == 20);

inline constexpr char kRunLength16Magic[8] = "QDRL_16";
inline constexpr char kRunLength8Magic[8] = "QDRL_08";

struct RunLengthHeader {
  char magic[8];
  std::uint32_t decodedSize;
  std::uint32_t reserved;
};
static_assert(sizeof(RunLengthHeader) == 16);

inline constexpr char kImyMagic[4] = "IMY";
inline constexpr std::uint8_t kImyStored = 0x01;
inline constexpr std::uint8_t kImyWideUnits = 0x02;  ///< Units of 4 bytes rather than 2.
inline constexpr std::uint8_t kImyForeignVariant = 0x84;

/// Followed by the 32-bit palette entries, then the pixel data.
struct ImyHeader {
  char magic[4];
  std::uint32_t reserved0;
  std::uint16_t pitch;  ///< Bytes per row.
  std::uint8_t flags;
  std::uint8_t bitsPerPixel;
  std::uint16_t height;
  std::uint16_t paletteCount;
  std::uint8_t reserved1[16];
};
static_assert(sizeof(ImyHeader) == 32 && offsetof(ImyHeader, height) == 12);

}  // namespace compressed

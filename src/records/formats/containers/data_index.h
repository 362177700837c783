// DATA.DAT and SUB_DATA.DAT: a header, a sorted table of entries, and the entries' bytes.
// Names are upper case. An expanded size of 0 means that the bytes are stored as they are; any
// other marks a chunked image (ChunkedHeader) that expands to that size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "records/formats/containers/name_order.h"

namespace data_index {

inline constexpr std::string_view kPlatformMagic = "PS3FS_V1";
inline constexpr std::string_view kFullMagic = "FAFULLFS";
inline constexpr std::string_view kHandheldMagic = "PSPFS_V1";

inline constexpr std::size_t kNameSize = 40;
/// A file whose words the player reads has its Japanese twin under this name ("ja/start.lzs"),
/// an entry beside the English one, or a loose file in a folder of that name.
inline constexpr std::string_view kJapanesePrefix = "ja/";
/// Where the platform and handheld tables start: they overlay the rest of the header.
inline constexpr std::size_t kShortHeaderSize = 16;
/// How much of a name orders and identifies an entry of the handheld table.
inline constexpr std::size_t kHandheldKeySize = 20;

struct Header {
  char magic[8];
  std::uint32_t count;
  std::uint32_t reserved0;
  std::uint64_t namesOffset;  ///< This field and those below belong to the full format only.
  std::uint32_t namesSize;
  std::uint32_t reserved1;
  std::uint64_t tableOffset;
  std::uint64_t reserved2;
};
static_assert(sizeof(Header) == 48 && offsetof(Header, tableOffset) == 32);

/// Sorted by name as strcmp orders them.
struct PlatformEntry {
  char name[kNameSize];
  std::uint64_t expandedSize;
  std::uint64_t storedSize;
  std::uint64_t offset;
};
static_assert(sizeof(PlatformEntry) == 64);

/// Sorted by compareNameWords over the first kHandheldKeySize bytes.
struct HandheldEntry {
  char name[kNameSize];
  std::uint32_t expandedSize;
  std::uint32_t storedSize;
  std::uint32_t offset;
};
static_assert(sizeof(HandheldEntry) == 52);

/// Sorted by hash.
struct FullEntry {
  std::uint64_t hash;        ///< nameHash of the name.
  std::uint64_t nameOffset;  ///< Of the terminated name, within the name area.
  std::uint64_t expandedSize;
  std::uint64_t storedSize;
  std::uint64_t offset;
  std::uint64_t reserved;
};
static_assert(sizeof(FullEntry) == 48);

constexpr std::uint64_t nameHash(std::string_view upperCaseName) {
  constexpr std::uint64_t kSeed = 0xEFDE70362B8AA354;
  constexpr std::uint64_t kEveryByte = 0x0101010101010101;
  std::uint64_t hash = kSeed ^ (upperCaseName.size() % 256 * kEveryByte);
  for (std::size_t i = 0; i < upperCaseName.size(); ++i) {
    hash ^= std::uint64_t{static_cast<std::uint8_t>(upperCaseName[i])} << (i % 8 * 8);
  }
  return hash;
}

/// Starts a compressed entry. `divCnt` signed 32-bit stream offsets follow, counted from this
/// header; each stream is an IMY image, an RWCMP_V1 container or a QDRL_16 stream.
struct ChunkedHeader {
  std::uint32_t divCnt;
  std::uint32_t divSize;  ///< Expanded bytes per chunk, or kSingleStream.
};
static_assert(sizeof(ChunkedHeader) == 8);

inline constexpr std::uint32_t kSingleStream = 0xFFFFFFFF;

}  // namespace data_index

/// The most bytes that one chunk may expand to.
inline constexpr std::uint32_t GZ_MAX_DIV_SIZE = 0x20000;

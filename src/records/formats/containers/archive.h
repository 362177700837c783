// Archives of named members: the fonts, interface textures, sound banks and credits.
// A flat archive is Header, then the entries. An indexed one has a 16-bit index value for each
// member between the two, padded to four bytes. Entries may stand in any order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace archive {

inline constexpr std::string_view kFlatMagic = "MVARC FL";
inline constexpr std::string_view kIndexedMagic = "MVARCIDX";
inline constexpr std::size_t kNameSize = 40;

struct Header {
  char magic[8];
  std::uint32_t count;
  std::uint32_t reserved;
};
static_assert(sizeof(Header) == 16);

struct Entry {
  char name[kNameSize];  ///< Upper case, padded with zeros.
  std::uint32_t size;
  std::uint32_t offset;  ///< From the start of the archive.
};
static_assert(sizeof(Entry) == 48);

/// Where the entries of an indexed archive start.
constexpr std::size_t indexedEntriesOffset(std::size_t count) {
  return sizeof(Header) + (count + count % 2) * sizeof(std::uint16_t);
}

}  // namespace archive

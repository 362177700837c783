// The VELPACK archive: a header, one entry for each member, then the members' bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace pack {

inline constexpr std::string_view kMagic = "VELPACK";

struct Header {
  char magic[8];         ///< kMagic; the eighth byte is not examined.
  std::uint8_t variant;  ///< Must be 0.
  std::uint8_t reserved[3];
  std::int32_t memberCount;  ///< At least 1.

  bool isValid() const {
    return std::string_view(magic, kMagic.size()) == kMagic && variant == 0 && memberCount > 0;
  }
};
static_assert(sizeof(Header) == 16 && offsetof(Header, memberCount) == 12);

/// The offset of a member that is listed but has no data.
inline constexpr std::uint32_t kAbsent = 0xFFFFFFFF;

/// An entry answers to every name that begins with its own, and the first one wins, so a name that
/// is the beginning of another must be listed after it.
struct Entry {
  char name[32];         ///< NUL-terminated; letter case does not count.
  std::uint32_t offset;  ///< From the start of the pack, or kAbsent.
  std::uint32_t size;
  std::uint32_t reserved;
};
static_assert(sizeof(Entry) == 44 && offsetof(Entry, offset) == 32);

constexpr std::size_t directorySize(std::size_t memberCount) {
  return sizeof(Header) + memberCount * sizeof(Entry);
}

}  // namespace pack

// How the game's table files begin. The rows follow the header and are used in place.
#pragma once

#include <cstdint>

/// Of the tables that the database manager binds.
struct ShortTableHeader {
  std::uint16_t rowCount;
  std::uint16_t reserved;
};

/// Of the others.
struct LongTableHeader {
  std::uint32_t rowCount;
  std::uint32_t reserved;
};

inline constexpr int kNameCategories = 5;

/// Of name.dat. One list of 16-bit offsets for each category follows, then the names that the
/// offsets point into.
struct NameTableHeader {
  std::uint16_t counts[kNameCategories];
};

static_assert(sizeof(ShortTableHeader) == 4 && sizeof(LongTableHeader) == 8);
static_assert(sizeof(NameTableHeader) == 10);

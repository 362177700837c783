// A member of the senate. Part of the save file, so the layout is fixed.
#pragma once

#include <cstddef>
#include <cstdint>

struct OBSTATUS {
  std::int16_t level;
  std::uint16_t classId;
  std::uint16_t sessions;
  std::int16_t timesDefeated;
  std::uint8_t number;  ///< Its row in the senator table, from 1; above 60 it is legendary.
  std::uint8_t voteWeight;
  std::uint8_t rank;
  std::uint8_t taste;      ///< Decides which offerings it likes.
  std::uint8_t fromTable;  ///< 0 for a member made from a unit.
  std::uint8_t seatRow;
  char name[64];
  std::int8_t favour;
  std::uint8_t reserved[17];
};
static_assert(sizeof(OBSTATUS) == 96 && offsetof(OBSTATUS, name) == 14);
static_assert(offsetof(OBSTATUS, favour) == 78);

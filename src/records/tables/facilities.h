// Rows of the tables behind the town's facilities.
#pragma once

#include <cstddef>
#include <cstdint>

/// judgment.dat: an award, or a charge before the court.
struct stcJudgmentDat {
  char name[68];
  std::uint8_t id;  ///< Also says which flag marks it as received.
  std::uint8_t grade;
  std::uint8_t crimes;
  std::uint8_t kind;        ///< What is measured against the threshold.
  std::uint8_t reparation;  ///< 1 an item, 2 money.
  std::uint8_t reservedTerms[19];
  std::int32_t threshold;
  std::uint8_t reserved[32];
};
static_assert(sizeof(stcJudgmentDat) == 128 && offsetof(stcJudgmentDat, threshold) == 92);

/// hospital.dat: a prize, and how much healing earns it.
struct HospitalPrizeRow {
  std::uint16_t reserved;
  std::uint16_t revivals;
  std::uint16_t itemId;
  std::uint16_t padding;
  std::uint32_t hp;
  std::uint32_t sp;
};
static_assert(sizeof(HospitalPrizeRow) == 16);

// The short header leaves the rows on 4-byte boundaries only.
#pragma pack(push, 4)
/// music.dat: a track of the music shop.
struct stcMusicDat {
  std::int64_t price;
  std::int16_t id;
  std::int16_t musicNo;
  std::uint8_t defaultFlags;
  std::uint8_t padding[3];
  char title[44];
  char explanation[132];
};
#pragma pack(pop)
static_assert(sizeof(stcMusicDat) == 192 && offsetof(stcMusicDat, explanation) == 60);

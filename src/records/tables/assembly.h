// Rows of the assembly's tables: bills and senators.
#pragma once

#include <cstddef>
#include <cstdint>

/// wish.dat: a bill that a unit may bring.
struct stcWishDat {
  std::uint16_t cost;
  std::int16_t prizeLevel;
  std::uint16_t kind;
  std::uint8_t rankLimit;  ///< The highest rank of senator that attends.
  std::uint8_t padding;
  std::uint8_t hiddenUntilAffordable;
  std::int8_t favourBonus;
  char name[68];
  char help[178];
};
static_assert(sizeof(stcWishDat) == 256 && offsetof(stcWishDat, help) == 78);

/// Values of stcWish2Dat::subjectSelector; any other is the level of a monster.
enum BillSubject { kSubjectActiveUnit = -1, kSubjectSenator = -2, kSubjectReserveUnit = -3 };

/// wish2.dat: a bill that somebody else brings.
struct stcWish2Dat {
  std::int32_t openingTalk;
  std::int32_t passedTalk;
  std::int32_t lostTalk;
  std::uint16_t subjectId;  ///< A class, or a senator's number.
  std::uint8_t reservedSubject[16];
  std::int16_t subjectSelector;
  std::uint8_t kind;
  std::uint8_t rankLimit;
  std::uint8_t prizeLevel;
  std::uint8_t padding[2];
  std::int8_t favourBonus;
  char name[104];
  char help[178];
};
static_assert(sizeof(stcWish2Dat) == 320 && offsetof(stcWish2Dat, kind) == 32);
static_assert(offsetof(stcWish2Dat, name) == 38 && offsetof(stcWish2Dat, help) == 142);

/// senator.dat.
struct stcSenatorDat {
  std::uint8_t number;
  char name[45];
  std::int16_t classId;
  std::int16_t level;
  std::uint8_t voteWeight;
  std::uint8_t rank;
  std::uint8_t reservedTraits[27];
  std::uint8_t sleepChance;  ///< Percent.
  std::uint8_t amnesiaChance;
  std::uint8_t reserved[15];
};
static_assert(sizeof(stcSenatorDat) == 96 && offsetof(stcSenatorDat, sleepChance) == 79);

/// senator2.dat: row a - 1 belongs to senator a.
struct SenatorInfluenceRow {
  std::int8_t percents[64];  ///< At b - 1: how much of a change in its favour reaches senator b.
};

// Rows of the tables that describe items and their residents.
#pragma once

#include <cstddef>
#include <cstdint>

#include "records/kinds.h"

inline constexpr int kMaxHabitPairs = 63;

/// Which random picks of prizes and of foes' gear may draw an item.
enum ItemPicking : std::uint8_t {
  kPickedAny,
  kPickedNever,           ///< A monster in weapon form, or an item with a story of its own.
  kPickedNotByExactRank,  ///< Not by the picks of one exact rank.
};

/// mitem.dat. Most fields are copied into the ITEM field of the same name.
struct stcItemDat {
  char name[68];
  char description[136];
  std::uint8_t effectKind;
  std::int8_t effectValue;
  std::int8_t rank;
  std::uint8_t reach;
  std::int8_t jumpBonus;
  std::uint8_t palette;
  std::uint8_t criticalRate;
  std::uint8_t masteryKind;
  std::uint8_t symbolType;
  std::uint8_t padding;
  std::int16_t stats[kStatCount];
  std::int16_t id;
  std::int16_t icon;
  std::int16_t category;
  std::int16_t moveBonus;
  std::int16_t firstHabit;  ///< When not 0, it takes the place of the first random resident.
  std::int16_t anime;
  std::int16_t reservedAnime;
  std::int32_t worth;
  std::int16_t leftoverId;     ///< What is left in the bag once it has been used up; 0 for nothing.
  std::uint8_t curesAilments;  ///< Using it ends every ailment.
  std::uint8_t picking;        ///< An ItemPicking: whether random picks may draw it.
  std::uint8_t restoresMana;   ///< Its hp is mana that it gives the unit instead.
  std::uint8_t reserved[3];
};
static_assert(sizeof(stcItemDat) == 256 && offsetof(stcItemDat, effectKind) == 204);
static_assert(offsetof(stcItemDat, id) == 230 && offsetof(stcItemDat, worth) == 244);
static_assert(offsetof(stcItemDat, leftoverId) == 248);

/// habit.dat.
struct stcHabitDat {
  char name[68];
  std::uint8_t weights[kWeightedCategories];
  std::uint8_t padding;
  std::uint8_t valueKind;  ///< The rule, 0-5, by which a new resident gets its level.
  std::int16_t id;
  std::uint8_t reserved[36];
};
static_assert(sizeof(stcHabitDat) == 128 && offsetof(stcHabitDat, id) == 90);

/// HABITCOMB.dat (the chance in percent that two residents wed) and HABITCOMB2.dat (their child's
/// habit). Both list the same habits in the same order.
struct HabitPairRow {
  std::int16_t id;
  std::int16_t with[kMaxHabitPairs];  ///< By the row of the other habit.
};
static_assert(sizeof(HabitPairRow) == 128);

/// thief.dat: something other than an item that can be stolen.
struct stcThiefDat {
  char name[44];
  std::uint8_t kind;  ///< 0-7 are the stats.
  std::uint8_t reserved[19];
};
static_assert(sizeof(stcThiefDat) == 64);

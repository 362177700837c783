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

/// One of a shelf line's choices: an item of `count` ids from `firstId`, drawn after the choice.
/// An empty choice (`firstId` 0) shelves nothing.
struct ShopChoiceRow {
  std::uint16_t firstId;
  std::uint8_t count;
  std::uint8_t weight;  ///< Its share of the line's choice draw.
};
static_assert(sizeof(ShopChoiceRow) == 4);

inline constexpr int kShopChoices = 16;

/// How a shelf line's items grow with the shop's stock level L.
enum ShopGrowth : std::uint8_t {
  kShopGrowthNone,
  kShopGrowthRising,  ///< Offset min(L + a draw below 2L + 3, most).
  kShopGrowthSpread,  ///< Offset a draw below min(L / levelDivisor + levelPlus, most).
  kShopGrowthPrizes,  ///< The bonus gauge's prizes at a level from the item-world item.
};

/// shop.dat: a line of a shop's shelves. A shop's lines follow each other; a visit fills the
/// shelves of the first shop whose flag is set. Each time, a line draws its offset, then one of
/// its choices by weight (when it has more than one), then the choice's own id.
struct ShopLineRow {
  std::uint16_t shopFlag;
  std::uint16_t requiredFlags[2];  ///< Both must be set, where not 0.
  std::uint8_t times;
  std::uint8_t growth;
  std::uint8_t levelDivisor;
  std::int8_t levelPlus;
  std::uint8_t most;
  std::uint8_t rarity;  ///< Passed on to MakeItem.
  std::uint8_t choiceCount;
  std::uint8_t reserved[3];
  ShopChoiceRow choices[kShopChoices];
};
static_assert(sizeof(ShopLineRow) == 80 && offsetof(ShopLineRow, choices) == 16);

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

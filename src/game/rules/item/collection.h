// The item collection: which items the player has ever owned, and in which rarities. The marks are
// comd.itemCollection; the lists that give them their meaning are rebuilt from the item table.
// Main thread only.
#pragma once

#include <cstdint>
#include <span>

#include "records/campaign.h"
#include "records/tables/items.h"

/// The bits of a mark, and of CollectionCategory::forms.
enum CollectionForm { kFormCommon = 1, kFormRare = 2, kFormLegendary = 4, kAllForms = 7 };

inline constexpr int kCollectionGroups = 3;
inline constexpr int kRarityClassCount = 3;

/// The group of a category: weapons, armour and accessories, or the rest.
constexpr int collectionGroupOf(int category) {
  return category < kCategoryArmour ? 0 : category < kCategoryTreasure ? 1 : 2;
}

/// What there is to collect, and the share (0-1) of it that is collected.
struct CollectionTally {
  std::int16_t listedItems;
  std::int16_t collectibleForms;
  std::int16_t itemsWithForm[kRarityClassCount];  ///< By RarityClass.
  float rate;
  float formRates[kRarityClassCount];
};

struct CollectionCategory {
  std::uint8_t forms[kCollectionItems];  ///< The forms in which each item exists.
  std::int16_t ids[kCollectionItems];    ///< 0 keeps the place of an item that is not installed.
  CollectionTally tally;
};

struct ItemCollection {
  CollectionCategory categories[kCollectionCategories];
  CollectionTally groups[kCollectionGroups];
  CollectionTally total;
};

/// What the score keeper shows of the collection.
extern ItemCollection sSKeeperMgr;

/// Rebuilds the lists. Call it once the tables are bound, and after every load.
void gInitItemCollectionData(std::span<const stcItemDat> rows);

/// Marks the item's form as owned, if the item is listed.
void gSetItemCollectionData(const ITEM* item);
/// 1 when the item's form is marked.
int gGetItemCollectionData(const ITEM* item);

/// Recomputes every rate, and comd.itemCollectionPercent.
void gCalcItemCollectionRate();
/// The same; returns the overall rate in percent.
float gGetItemCollectionRate();

/*
 * Lists the items that can be collected, by category, and measures the saved marks in
 * comd.itemCollection against those lists. gInitItemCollectionData clears and refills sSKeeperMgr,
 * counting what exists; marking and asking then find an item's place through the lists, and the
 * rate functions divide the marks by the counts. The lists therefore have to be built before
 * anything is marked or rated. Building also reads the marks, so these must already be in place.
 */
#include "game/rules/item/collection.h"

#include <algorithm>
#include <span>

#include "game/rules/campaign/campaign.h"
#include "game/rules/item/creation.h"
#include "game/rules/tables.h"
#include "records/ids/content_packs.h"
#include "records/ids/items.h"
#include "shell/data/content_packs.h"

ItemCollection sSKeeperMgr;

namespace {

// Classes 0, 1 and 2 give the bits 1, 2 and 4, which must agree with CollectionForm.
constexpr int formOf(int rarityClass) { return 1 << rarityClass; }

/// Some small categories share a list. Returns -1 for an item that belongs in none.
int categoryOf(const stcItemDat& row) {
  if (row.id == item::kExitLantern ||
      (row.category >= kCategoryExit && row.category <= kCategoryCertificate)) {
    return kCategoryThiefTool;
  }
  if (row.category == kCategoryCharm) return kCategoryHeart;
  // The -1 keeps callers from indexing the arrays with a category that they have no room for.
  return row.category >= 0 && row.category < kCollectionCategories ? row.category : -1;
}

bool isInstalled(int itemId) {
  const auto* entry = std::ranges::find(content::kPackItems, itemId, &content::PackItem::itemId);
  // An item that no pack claims counts as installed.
  return entry == std::end(content::kPackItems) || gCheckDlPack(entry->pack);
}

// An item with all forms adds 1 to listedItems and 3 to collectibleForms; a legendary-only one
// adds 1 to each.
void countItem(CollectionTally& tally, int forms) {
  ++tally.listedItems;
  for (int rarityClass = 0; rarityClass < kRarityClassCount; ++rarityClass) {
    if (!(forms & formOf(rarityClass))) continue;
    ++tally.itemsWithForm[rarityClass];
    ++tally.collectibleForms;
  }
}

void listItem(const stcItemDat& row, int category, int index) {
  // Only the legendary form counts for high ranks, because MakeItem makes them legendary unless an
  // exact rarity is asked for.
  const bool singleForm = row.rank > kLastOrdinaryRank || row.id == item::kSingleFormGlasses;
  const std::uint8_t forms = singleForm ? kFormLegendary : kAllForms;
  CollectionCategory& list = sSKeeperMgr.categories[category];
  list.ids[index] = row.id;
  list.forms[index] = forms;
  countItem(list.tally, forms);
  countItem(sSKeeperMgr.groups[collectionGroupOf(category)], forms);
  countItem(sSKeeperMgr.total, forms);
}

/// Null for an item that is not listed.
std::uint8_t* markOf(const ITEM& item) {
  const stcItemDat* row = MITEMgetAD(item.id);
  const int category = row ? categoryOf(*row) : -1;
  if (category < 0) return nullptr;
  const auto& ids = sSKeeperMgr.categories[category].ids;
  const auto* found = std::ranges::find(ids, item.id);
  // The position in the list is also the position of the mark, so both arrays must keep the same
  // order.
  return found == std::end(ids) ? nullptr : &comd.itemCollection[category][found - ids];
}

float shareOf(int owned, int existing) {
  // Where nothing exists the share is complete, which also avoids dividing by zero.
  return existing == 0 ? 1.0f : static_cast<float>(owned) / static_cast<float>(existing);
}

/// Sets the rates of a tally from the marks of the categories that it covers.
template <class Filter>
void rate(CollectionTally& tally, Filter covers) {
  int ownedForms = 0;
  for (int rarityClass = 0; rarityClass < kRarityClassCount; ++rarityClass) {
    int owned = 0;
    for (int category = 0; category < kCollectionCategories; ++category) {
      if (!covers(category)) continue;
      for (const int mark : comd.itemCollection[category])
        owned += (mark & formOf(rarityClass)) != 0;
    }
    tally.formRates[rarityClass] = shareOf(owned, tally.itemsWithForm[rarityClass]);
    ownedForms += owned;
  }
  tally.rate = shareOf(ownedForms, tally.collectibleForms);
}

}  // namespace

void gInitItemCollectionData(std::span<const stcItemDat> rows) {
  // countItem only adds, so a rebuild has to start from zero.
  sSKeeperMgr = {};
  int nextIndex[kCollectionCategories] = {};
  for (const stcItemDat& row : rows) {
    // These two take no place at all, so a change to this test would shift the items after them
    // away from their saved marks.
    if (row.id == item::kUnlistedMonsterWeapon || row.id == item::kUnlistedGlasses) continue;
    const int category = categoryOf(row);
    if (category < 0 || nextIndex[category] == kCollectionItems) continue;
    // An item that is not installed keeps its place, since the saved marks go by position.
    const int index = nextIndex[category]++;
    // A marked item is listed even when its pack is absent, since rate() counts its mark and the
    // total has to include it too.
    if (isInstalled(row.id) || comd.itemCollection[category][index] != 0) {
      listItem(row, category, index);
    }
  }
}

void gSetItemCollectionData(const ITEM* item) {
  // Adds the one bit and leaves marks of other rarities alone.
  if (std::uint8_t* mark = markOf(*item)) *mark |= formOf(RareRank(item->rarity));
}

int gGetItemCollectionData(const ITEM* item) {
  const std::uint8_t* mark = markOf(*item);
  return mark && (*mark & formOf(RareRank(item->rarity)));
}

void gCalcItemCollectionRate() {
  for (int own = 0; own < kCollectionCategories; ++own) {
    rate(sSKeeperMgr.categories[own].tally, [=](int category) { return category == own; });
  }
  for (int group = 0; group < kCollectionGroups; ++group) {
    rate(sSKeeperMgr.groups[group],
         [=](int category) { return collectionGroupOf(category) == group; });
  }
  rate(sSKeeperMgr.total, [](int) { return true; });
  // The cast cuts the fraction off: 99.9 is stored as 99, so 100 means complete.
  comd.itemCollectionPercent = static_cast<std::int32_t>(sSKeeperMgr.total.rate * 100);
}

float gGetItemCollectionRate() {
  gCalcItemCollectionRate();
  return sSKeeperMgr.total.rate * 100;
}

// Adding to, taking from and sorting the lists of items.
#include "game/rules/item/bag.h"

#include <algorithm>
#include <span>

#include "game/rules/campaign/campaign.h"
#include "game/rules/item/collection.h"
#include "records/ids/items.h"

ITEM SHPitem[kShopStockSize];

namespace {

constexpr int kSortModeStep = 1000;
constexpr int kLastSortMode = 2000;
constexpr int kBagExchangeLimit = 1001;
constexpr int kWarehouseExchangeLimit = 3001;

/// Empty for any other list.
std::span<ITEM> slotsOf(int list) { return list == kListShop ? SHPitem : ownedSlots(list); }

// Any list but the shop and the bag gets the warehouse's count. AddItem and SubItem therefore
// return on an empty span before they touch a count.
std::int16_t& countOf(int list) {
  if (list == kListShop) return comd.shopStockCount;
  return list == kListBag ? comd.bagCount : comd.warehouseCount;
}

std::span<ITEM> countedSlots(int list) {
  const std::span<ITEM> slots = slotsOf(list);
  return slots.first(std::clamp<std::ptrdiff_t>(countOf(list), 0, std::ssize(slots)));
}

int findSlot(std::span<const ITEM> slots, int itemId) {
  const auto found = std::ranges::find(slots, itemId, &ITEM::id);
  return found == slots.end() ? -1 : static_cast<int>(found - slots.begin());
}

int rotatedKey(const ITEM& item) {
  constexpr int kMovedBehind = 5000;
  constexpr int kLast = 100000;
  // With a start of 1000, item 1200 keeps its key while item 500 gets 5500 and sorts behind it. An
  // empty slot comes out as 0 or, once moved, as 5000, so both are sent to the end. This needs
  // item ids below 5000.
  const int key = item.id < gs32SortItemType ? item.id + kMovedBehind : item.id;
  return key == 0 || key == kMovedBehind ? kLast : key;
}

/// Returns false when it has stopped at the limit. Equal items end up in the order that these very
/// gaps give them, which the player sees.
template <class Key>
bool shellSort(std::span<ITEM> items, Key keyOf, int exchangeLimit = INT32_MAX) {
  const int count = static_cast<int>(items.size());
  int gap = 1;
  while (gap < count / 3) gap = 3 * gap + 1;
  // 100 items start at gap 40 and go on with 13, 4 and 1.
  for (int exchanges = 0; gap > 0; gap /= 3) {
    for (int start = gap; start < count; ++start) {
      for (int i = start; i >= gap && keyOf(items[i]) < keyOf(items[i - gap]); i -= gap) {
        std::swap(items[i], items[i - gap]);
        // Each exchange is complete, so stopping here loses no item. The next call starts again
        // from the widest gap, on the slots as they now stand.
        if (++exchanges == exchangeLimit) return false;
      }
    }
  }
  return true;
}

}  // namespace

std::span<ITEM> ownedSlots(int list) {
  if (list == kListBag) return comd.bag;
  if (list == kListWarehouse) return comd.warehouse;
  return {};
}

void DestroyItem(ITEM* item) { *item = {}; }

int get_emptyITEMs(int list) {
  if (list < 0) return get_emptyITEMs(kListBag) + get_emptyITEMs(kListWarehouse);
  return static_cast<int>(std::ranges::count(ownedSlots(list), item::kNone, &ITEM::id));
}

int GetItem(int list, int itemId) { return findSlot(ownedSlots(list), itemId); }

int AddItem(int list, const ITEM* item) {
  if (item->id == item::kNone) return -1;
  const int slot = findSlot(slotsOf(list), item::kNone);
  if (slot < 0) return -1;
  slotsOf(list)[slot] = *item;
  ++countOf(list);
  if (list != kListShop) gSetItemCollectionData(item);
  return slot;
}

int SubItem(int list, int slot) {
  const std::span<ITEM> slots = list == kListShop ? countedSlots(list) : ownedSlots(list);
  if (slot < 0 || slot >= std::ssize(slots)) return -1;
  // Refusing an empty slot keeps the count from dropping twice for one item.
  if (list != kListShop && slots[slot].id == item::kNone) return -1;
  DestroyItem(&slots[slot]);
  if (list == kListShop) {
    // ArrangeItem lowers the shop's count itself, and it needs the old count to reach the last
    // item.
    ArrangeItem(list);
  } else {
    --countOf(list);
  }
  return 0;
}

void ArrangeItem(int list) {
  const auto slots = countedSlots(list);
  const auto isEmpty = [](const ITEM& slot) { return slot.id == item::kNone; };
  // remove_if moves the kept items forward in their order but does not clear what lies behind
  // them. With 5 counted slots and 1 hole, the fifth is cleared here and the count becomes 4.
  for (ITEM& vacated :
       std::span(std::remove_if(slots.begin(), slots.end(), isEmpty), slots.end())) {
    DestroyItem(&vacated);
    --countOf(list);
  }
}

void SortItem(int list) {
  if (list != kListShop) shellSort(countedSlots(list), [](const ITEM& item) { return item.id; });
}

int sort_item(int list) {
  const int limit = list == kListBag ? kBagExchangeLimit : kWarehouseExchangeLimit;
  if (!shellSort(ownedSlots(list), rotatedKey, limit)) return 0;
  // Moves on only after a finished sort, because the keys depend on this value and must stay the
  // same from one call to the next until then. It runs 0, 1000, 2000 and back to 0.
  gs32SortItemType = gs32SortItemType >= kLastSortMode ? 0 : gs32SortItemType + kSortModeStep;
  return 1;
}

/*
 * Works out prices and carries out trades on the campaign's money, spending and stock. Both prices
 * start from pr_ItemIno, and a sale pays half of what it returns. Purchases add to the spending,
 * but the rank follows only when raiseShopRank is called.
 */
#include "game/town/facilities/shop/trade.h"

#include <algorithm>

#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/progress.h"
#include "game/rules/item/bag.h"

namespace {

constexpr int kMostCrimesCounted = 33;

}  // namespace

long long pr_ItemIno(long long worth, int direction) {
  const int crimes = std::min(tset_crime(), kMostCrimesCounted);
  const int percent = direction == kBuying ? 100 - crimes : 100 + crimes;
  // The hundreds go apart, so that a worth from a damaged save cannot overflow the product.
  const long long bounded = std::clamp(worth, 0LL, INT64_MAX / 2LL);
  // With 5 crimes, a worth of 1250 bought at 95 percent gives 12 * 95 + 50 * 95 / 100, which is
  // 1140 + 47 = 1187.
  return std::max(bounded / 100 * percent + bounded % 100 * percent / 100, 1LL);
}

std::int64_t buyingPrice(const ITEM& item) { return pr_ItemIno(item.worth, kBuying); }

std::int64_t saleProceeds(const ITEM& item) { return pr_ItemIno(item.worth, kSelling) / 2; }

bool raiseShopRank() {
  const int before = std::clamp<int>(comd.shopRank, 0, kTopShopRank);
  int rank = before;
  while (rank < kTopShopRank && comd.shopSpending >= ShpBonus[rank + 1]) ++rank;
  comd.shopRank = static_cast<std::int8_t>(rank);
  return rank > before;
}

void settlePurchase(int entry) {
  // A reference into the shelf, so SubItem has to come last.
  const ITEM& item = SHPitem[entry];
  TreasureMapCheck(item.id, 0);
  EventItemCheck(item.id, 0);
  const std::int64_t price = buyingPrice(item);
  comd.money -= price;
  comd.shopSpending += price;
  SubItem(kListShop, entry);
}

void sellItem(int list, int slot) {
  const ITEM& item = list == kListBag ? comd.bag[slot] : comd.warehouse[slot];
  TreasureMapCheck(item.id, 1);
  EventItemCheck(item.id, 1);
  gainMoney(saleProceeds(item));
  // The item goes onto the shelf before its slot is emptied, since `item` refers to that slot.
  AddItem(kListShop, &item);
  SubItem(list, slot);
}

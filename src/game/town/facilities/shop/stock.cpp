// What each kind of shop has on its shelves. The order of the draws is part of the behaviour.
#include <algorithm>

#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/item/bag.h"
#include "game/rules/item/creation.h"
#include "game/town/facilities/shop/trade.h"
#include "game/units/stage_bonus.h"
#include "library/random.h"
#include "records/ids/flags.h"
#include "records/ids/items.h"

namespace {

/// Counted from a kind's first item.
constexpr int kBestGearOnSale = 37;

void shelve(int itemId, int rare = 0) {
  ITEM item{};
  MakeItem(&item, itemId, rare, 0);
  AddItem(kListShop, &item);
}

/// `count` items, each one of the `choices` ids from `firstId`.
void shelveSome(int count, int firstId, int choices, int rare = 0) {
  for (int i = 0; i < count; ++i) shelve(firstId + Frandom(choices), rare);
}

int drawGearStep(int level) { return std::min(level + Frandom(2 * level + 3), kBestGearOnSale); }

void stockWeapons(int level) {
  constexpr int kFirstIds[] = {101, 201, 301, 401, 501, 601, 701, 801, 851};
  for (int i = 0; i < 40; ++i) {
    const int step = drawGearStep(level);
    const int kind = Frandom(std::ssize(kFirstIds));
    shelve(kFirstIds[kind] + step);
  }
}

void stockArmour(int level) {
  for (int i = 0; i < 16; ++i) shelve(item::kStarterArmour + drawGearStep(level));
  if (f_get(flag::kShopSellsBelts)) shelveSome(4, item::kBeltFirst, std::min(level, 8));
  if (f_get(flag::kShopSellsShoes)) shelveSome(4, item::kShoesFirst, std::min(level + 3, 7));
  if (f_get(flag::kShopSellsGlasses)) shelveSome(4, item::kGlassesFirst, std::min(level / 2, 4));
  if (f_get(flag::kShopSellsCharms)) {
    shelveSome(4, item::kCharmFirst, std::min(level, 9));
    if (f_get(flag::kSkillInProgress)) shelve(item::kBestStatCharm);
  }
}

void stockSupplies(int level) {
  for (int i = 0; i < 6; ++i) {
    const int step = Frandom(std::min(level + 2, 7));
    const bool drink = Frandom(100) < 40;
    shelve((drink ? item::kDrink : item::kRation) + step);
  }
  shelve(item::kRemedy);
  shelveSome(4, item::kThiefToolFirst, std::min(level, 4));
}

void stockPrizes(int /*level*/) {
  const int rank = comd.exploredItem.rank;
  const int level = std::clamp(rank + rank / 3 + (comd.floor + 1) / 5 + Frandom(2), 1, 70);
  comd.bonusLevel = static_cast<std::uint16_t>(level);
  setBonus(level, kBonusItemsOnly, 1);
  for (int i = 0; i < kBonusPrizes; ++i) AddItem(kListShop, &bonus[i].item);
}

void stockPhones(int /*level*/) {
  constexpr int kIds[12] = {2301, 2302, 2311, 2321, 2331, 2332, 2333, 2334, 2335, 2336};
  for (int i = 0; i < 8; ++i) {
    const int id = kIds[Frandom(std::ssize(kIds))];
    if (id != item::kNone) shelve(id);
  }
}

void stockBribes(int /*level*/) {
  for (int i = 0; i < 8; ++i) {
    if (Frandom(101) > 79) {
      shelveSome(1, item::kSmallBribe, 2);
    } else {
      shelveSome(1, item::kFirecracker, 4);
    }
  }
}

void stockSnacks(int level) { shelveSome(8, item::kManaSnackFirst, std::min(level, 3), 2); }

void stockRareGear(int /*level*/) {
  for (int id = item::kRareGearFirst; id <= item::kRareGearLast; ++id) shelve(id);
  if (f_get(flag::kSkillInProgress)) shelve(item::kRareGearSecret);
}

constexpr struct {
  int flag;
  void (*stock)(int level);
} kShops[] = {
    {flag::kWeaponShop, stockWeapons},   {flag::kArmourShop, stockArmour},
    {flag::kGeneralShop, stockSupplies}, {flag::kPrizeShop, stockPrizes},
    {flag::kPhoneShop, stockPhones},     {flag::kBribeShop, stockBribes},
    {flag::kSnackShop, stockSnacks},     {flag::kRareGearShop, stockRareGear},
};

/// A Shell sort. It is not stable, so its gaps decide the order of items that share an id.
void sortStock() {
  const int count = comd.shopStockCount;
  int gap = 1;
  while (3 * gap + 1 < count / 3) gap = 3 * gap + 1;
  for (; gap > 0; gap /= 3) {
    for (int next = gap; next < count; ++next) {
      for (int at = next; at >= gap && SHPitem[at - gap].id > SHPitem[at].id; at -= gap) {
        std::swap(SHPitem[at - gap], SHPitem[at]);
      }
    }
  }
}

void offerLeftovers() {
  const bool offersKept = f_get(flag::kSpareItemKept) && SHPitem2.id == item::kNone;
  AddItem(kListShop, offersKept ? &comd.keptItem : &SHPitem2);
  SHPitem2.id = comd.keptItem.id = item::kNone;
}

}  // namespace

void setSHPitem() {
  comd.shopStockCount = 0;
  std::ranges::fill(SHPitem, ITEM{});
  const auto* shop =
      std::ranges::find_if(kShops, [](const auto& kind) { return f_get(kind.flag); });
  if (shop != std::end(kShops)) shop->stock(comd.shopStockLevel);
  sortStock();
  offerLeftovers();
}

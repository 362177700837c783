// Filling the shelves from the shop table. The order of the draws is part of the behaviour.
#include <algorithm>
#include <span>

#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/item/bag.h"
#include "game/rules/item/creation.h"
#include "game/rules/tables.h"
#include "game/town/facilities/shop/trade.h"
#include "game/units/stage_bonus.h"
#include "library/random.h"
#include "records/ids/flags.h"
#include "records/ids/items.h"

namespace {

void shelve(int itemId, int rare) {
  ITEM item{};
  MakeItem(&item, itemId, rare, 0);
  AddItem(kListShop, &item);
}

// The level comes from the explored item's rank and the floor. Rank 30 on floor 9 gives 30 + 10 +
// 2 plus a draw of 0 or 1, so 42 or 43, kept within 1 to 70. setBonus must run before the loop,
// which takes its prizes from bonus.
void shelvePrizes() {
  const int rank = comd.exploredItem.rank;
  const int level = std::clamp(rank + rank / 3 + (comd.floor + 1) / 5 + Frandom(2), 1, 70);
  comd.bonusLevel = static_cast<std::uint16_t>(level);
  setBonus(level, kBonusItemsOnly, 1);
  for (int i = 0; i < kBonusPrizes; ++i) AddItem(kListShop, &bonus[i].item);
}

// How far past a choice's first id to go. Rising at level 10 gives 10 plus 0 to 22, cut off at
// line.most. Spread at level 25, with a divisor of 10 and a plus of 2, draws from 4 values, 0 to
// 3. Spread rows need a divisor other than 0. Other kinds of growth make no draw.
int drawOffset(const ShopLineRow& line, int level) {
  switch (line.growth) {
    case kShopGrowthRising: return std::min(level + Frandom(2 * level + 3), int{line.most});
    case kShopGrowthSpread:
      return Frandom(std::min(level / line.levelDivisor + line.levelPlus, int{line.most}));
    default: return 0;
  }
}

// Picks by weight. With weights 5, 3 and 2, a draw of 6 passes the first choice, leaves 1, and
// lands on the second. A single choice uses up no random number, which matters to every draw after
// it.
const ShopChoiceRow& drawChoice(const ShopLineRow& line) {
  const std::span choices(line.choices, line.choiceCount);
  if (choices.size() == 1) return choices[0];
  int total = 0;
  for (const ShopChoiceRow& choice : choices) total += choice.weight;
  int draw = Frandom(total);
  for (const ShopChoiceRow& choice : choices) {
    if (draw < choice.weight) return choice;
    draw -= choice.weight;
  }
  return choices.back();
}

bool isOpen(const ShopLineRow& line) {
  // A 0 marks an unused place in the row and counts as met.
  return std::ranges::all_of(line.requiredFlags, [](int flag) { return flag == 0 || f_get(flag); });
}

void stockLine(const ShopLineRow& line, int level) {
  for (int i = 0; i < line.times; ++i) {
    if (line.growth == kShopGrowthPrizes) {
      shelvePrizes();
      continue;
    }
    // The offset is drawn before the choice, and even when the choice turns out to be empty.
    // Swapping the two or skipping one would change all later stock for the same random sequence.
    const int offset = drawOffset(line, level);
    const ShopChoiceRow& choice = drawChoice(line);
    if (choice.firstId == item::kNone) continue;
    const int pick = choice.count > 1 ? Frandom(choice.count) : 0;
    shelve(choice.firstId + pick + offset, line.rarity);
  }
}

void stockShop(int level) {
  const auto lines = gameTables().SHOPdat;
  const auto open =
      std::ranges::find_if(lines, [](const ShopLineRow& line) { return f_get(line.shopFlag); });
  // The first row whose flag is set decides the shop, and its rows must stand together in the
  // table, since the loop stops at the first other flag. If no flag is set, `open` is the end and
  // the shelf stays bare.
  for (auto line = open; line != lines.end() && line->shopFlag == open->shopFlag; ++line) {
    if (isOpen(*line)) stockLine(*line, level);
  }
}

/// A Shell sort. It is not stable, so its gaps decide the order of items that share an id.
void sortStock() {
  const int count = comd.shopStockCount;
  // The gaps run 1, 4, 13, 40 and so on, and the loop starts from the largest one it allows. For
  // 100 items that is 13, followed by 4 and 1.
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
  // The kept item gets its turn only when SHPitem2 is empty. Both ids are cleared afterwards, so
  // neither is offered again at the next filling.
  const bool offersKept = f_get(flag::kSpareItemKept) && SHPitem2.id == item::kNone;
  AddItem(kListShop, offersKept ? &comd.keptItem : &SHPitem2);
  SHPitem2.id = comd.keptItem.id = item::kNone;
}

}  // namespace

void setSHPitem() {
  comd.shopStockCount = 0;
  std::ranges::fill(SHPitem, ITEM{});
  stockShop(comd.shopStockLevel);
  // The sort comes before the leftovers, which would otherwise be mixed in among the stock by id.
  sortStock();
  offerLeftovers();
}

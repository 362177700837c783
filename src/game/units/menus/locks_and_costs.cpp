#include "game/units/menus/locks_and_costs.h"

#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "records/tables/assembly.h"

namespace {

/// A hold from here on lasts until the game flag above it is set.
constexpr int kHeldUntilFlag = 10000;

/// The kinds of bill whose cost does not come from their row.
enum PricedBill {
  kBetterStock = 1,
  kCheaperStock = 2,
  kStrongerEnemies = 3,
  kWeakerEnemies = 4,
  kMuchStrongerEnemies = 9,
  kFarStrongerEnemies = 12,
};

}  // namespace

int tst_itemHold(const STATUS* status, int slot) {
  const ITEM& worn = status->equipment[slot];
  if (slot == kWeaponSlot && worn.id != 0 && worn.monsterPalette != kNoMonsterPalette) return 1;
  const int hold = static_cast<std::uint16_t>(status->equipmentHolds[slot]);
  return hold >= kHeldUntilFlag ? !f_get(hold - kHeldUntilFlag) : hold != 0;
}

int getWISHcost(const stcWishDat* bill) {
  switch (bill->kind) {
    case kBetterStock: return 10 * comd.shopStockLevel + 10;
    case kCheaperStock:
    case kWeakerEnemies: return 10;
    case kStrongerEnemies: return 50 * comd.enemyStep + 100;
    case kMuchStrongerEnemies: return 250 * (comd.enemyStep + 1);
    case kFarStrongerEnemies: return 500 * (comd.enemyStep + 1);
    default: return bill->cost;
  }
}

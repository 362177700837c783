/*
 * Decides which item categories a slot accepts and whether a slot is locked against change.
 */
#include "game/rules/item/wearing.h"

#include <cstdint>

#include "game/rules/campaign/flags.h"
#include "game/rules/unit/creation.h"
#include "records/status.h"

namespace {

/// A hold from here on lasts until the game flag above it is set.
constexpr int kHeldUntilFlag = 10000;

}  // namespace

bool fitsSlot(const ITEM& item, const STATUS& unit, int slot) {
  if (slot != kWeaponSlot) {
    return item.category >= kCategoryArmour && item.category <= kCategoryKeepsake;
  }
  if (getChrType(&unit)) return item.category == kWeaponMonster;
  return item.category >= kWeaponFist && item.category <= kWeaponStaff;
}

int tst_itemHold(const STATUS* status, int slot) {
  const ITEM& worn = status->equipment[slot];
  // This lock applies even when the slot's hold is 0.
  if (slot == kWeaponSlot && worn.id != 0 && worn.monsterPalette != kNoMonsterPalette) return 1;
  // Read as 16 unsigned bits: 10005 holds until flag 5 is set, 3 holds whatever the flags say.
  const int hold = static_cast<std::uint16_t>(status->equipmentHolds[slot]);
  return hold >= kHeldUntilFlag ? !f_get(hold - kHeldUntilFlag) : hold != 0;
}

#include "game/rules/item/wearing.h"

#include "game/rules/unit/creation.h"
#include "records/status.h"

bool fitsSlot(const ITEM& item, const STATUS& unit, int slot) {
  constexpr int kFirstWornCategory = 10;
  constexpr int kLastWornCategory = 19;
  if (slot != kWeaponSlot) {
    return item.category >= kFirstWornCategory && item.category <= kLastWornCategory;
  }
  if (getChrType(&unit)) return item.category == kWeaponMonster;
  return item.category >= kWeaponFist && item.category <= kWeaponStaff;
}

// Which items a unit can wear.
#pragma once

struct ITEM;
struct STATUS;

/// Whether the item may go into that equipment slot of the unit.
bool fitsSlot(const ITEM& item, const STATUS& unit, int slot);

/// 1 when the equipment slot may not be changed, else 0.
int tst_itemHold(const STATUS* status, int slot);

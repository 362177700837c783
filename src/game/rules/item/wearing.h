// Which items a unit can wear.
#pragma once

struct ITEM;
struct STATUS;

/// Whether the item may go into that equipment slot of the unit.
bool fitsSlot(const ITEM& item, const STATUS& unit, int slot);

// The player's lists of items, and the questions about what the player owns and has cleared.
// Main thread only. A slot whose item id is 0 is empty; the bag and the warehouse may have holes.
#pragma once

#include <span>

#include "records/campaign.h"

enum ItemList { kListBagAndWarehouse = -1, kListBag, kListWarehouse, kListShop };

/// The shop's stock, of comd.shopStockCount items. It is not saved.
extern ITEM SHPitem[kShopStockSize];
/// An item that found no room. The shop offers it once.
inline ITEM SHPitem2;

/// The id from which sort_item starts its order next time: 0, 1000 or 2000.
inline int gs32SortItemType;

/// All slots of the bag or the warehouse; none for another list.
std::span<ITEM> ownedSlots(int list);

void DestroyItem(ITEM* item);

/// How many slots of the bag, the warehouse or both are empty.
int get_emptyITEMs(int list);

/// The first slot of the bag or the warehouse that holds the item, or -1.
int GetItem(int list, int itemId);

/// Copies the item into the first empty slot and returns that, or -1. What the player gets is
/// entered in the collection.
int AddItem(int list, const ITEM* item);

/// Empties a slot; only the shop's stock closes the hole. Returns 0, or -1 for a bad slot.
int SubItem(int list, int slot);

/// Closes the holes among the counted slots, lowering the count by one for each.
void ArrangeItem(int list);

/// Sorts the counted slots of the bag or the warehouse by id.
void SortItem(int list);

/// Sorts the whole bag or warehouse, moves on to the next order and returns 1. Returns 0 when it
/// has done one frame's share of the work: call it again.
int sort_item(int list);

/// Notes that a piece of the treasure map was gained or lost. Other items are ignored. Returns 0.
int TreasureMapCheck(int itemId, int remove);
/// Rebuilds the map's flags from all that is owned. Returns how many different pieces that is.
int TreasureMapCheck2();
/// How many pieces the active units wear and the bag holds.
int TreasureMapCheck3();
/// Notes that an event item was gained or lost. Other items are ignored. Returns 0.
int EventItemCheck(int itemId, int remove);

// Of the story stages that are open: whether all are cleared, whether half are, and the percentage.
int DungeonClearCheck();
int DungeonClearCheckPer();
int DungeonClearRate();

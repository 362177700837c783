// Two rules that the menus ask about.
#pragma once

struct STATUS;
struct stcWishDat;

/// 1 when the equipment slot may not be changed, else 0.
int tst_itemHold(const STATUS* status, int slot);

/// The mana that bringing the bill costs.
int getWISHcost(const stcWishDat* bill);

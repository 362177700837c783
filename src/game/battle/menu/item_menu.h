// The party's bag in battle, and the odds of stealing. Main thread only.
#pragma once

#include "game/battle/menu/menu_state.h"

struct CHARACTER;

enum ItemMenuStep { kBrowseBag, kAskToStore };

/// One frame of amode::kItemList.
void selectItem();

/// The percent chance of stealing from an equipment slot or, from slot 4 on, a stat. `base` is what
/// the tool adds.
int thiefITEM(const CHARACTER* thief, const CHARACTER* target, int slot, int base);

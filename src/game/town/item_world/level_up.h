// Leaving the item world from one of its towns. Main thread only.
#pragma once

#include "game/town/item_world/tally.h"

/// One frame of the tally, which ends in town_mode::kTallyDone.
void ItemLvUp();

// Leaving the item world from one of its towns. Main thread only.
#pragma once

#include "game/town/item_world/tally.h"

/// The step and the timer of the tally's presentation. Entering a town clears them.
inline unsigned char LvStep;
inline short LvTime;

/// One frame of the tally, which ends in town_mode::kTallyDone.
void ItemLvUp();

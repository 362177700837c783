// The gate to the item world: entering an item, and moving and combining residents. It is left
// only through scripts. Main thread only.
#pragma once

struct ITEM;

void IM_Init();
void IM_Main();
inline void IM_Set() {}

/// A measure of the item's strength, by its level and rank.
int getIMip(const ITEM* item);

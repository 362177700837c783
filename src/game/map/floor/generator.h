// Building a floor of an item's world. Main thread only.
// A floor follows from the state of the random numbers alone, so the order of the draws matters,
// even of those whose value is not used.
#pragma once

struct ITEM;

/// Builds the floor, counted from 0, in the main area: ground, base, gates, objects, units, geo
/// panels and the ship. Then it sets the camera and the cursor.
void FixedRandomMap(ITEM* item, int floor);

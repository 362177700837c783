// Items that act on the map at once. The item is slot MGno of the bag, and its user the selected
// unit. Each run function is one frame of a battle mode. Main thread only.
#pragma once

struct CHARACTER;
struct ITEM;

/// comd.bag[MGno].
ITEM& itemInUse();

void runItemTarget();
void runStealChoice();
void runPhoneQuestion();
void runPhoneResult();
void runExitItemQuestion();

/// The unit's equipment with the selected unit's chance to steal each piece, in a window that has
/// room for `rows` rows.
void drawStealChances(CHARACTER& target, int rows);

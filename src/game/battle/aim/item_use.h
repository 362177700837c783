// Items that act on the map at once. The item is slot MGno of the bag, and its user the selected
// unit. Each run function is one frame of a battle mode. Main thread only.
#pragma once

#include <cstdint>

struct CHARACTER;
struct ITEM;

/// What the phone item that was used last does, and for whom.
inline std::uint8_t PhoneEventType;
inline std::uint8_t PhoneEventNo;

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

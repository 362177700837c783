// What the operations that dress actors share with the extended operations. Main thread only.
#pragma once

#include <cstdint>

struct AO;
struct CHARACTER;
struct STATUS;

/// While it is on, a look whose number ends in 3 is the cut-in of its family, in the chosen colour.
inline std::uint8_t sIsCutInAnimeFlag;

/// Gives the object a palette, and shows it.
void recolour(AO& object, int palette);
/// Sets the level to a percentage of that of the item world's current floor, and fills HP and SP.
void raiseToFloorLevel(STATUS& unit, int percent);
/// Shows one of the townsfolk's markers, such as a heart or a book, over the unit.
void showResidentMarker(CHARACTER& unit, int sequence);

// What a sensible player does in town between two battles, through the pad. Each starts and ends
// with the leader free to walk.
#pragma once

#include "support/play/play.h"

namespace test {

void healParty(Play& play);
/// Buys and puts on the weapons, then the armour, that do most for their price, while the money
/// lasts. Everybody keeps to the kind of weapon that they hold.
void outfitParty(Play& play);
/// Heals, outfits and heals the party again, as before each stage of the story. Starts wherever the
/// town is on its way.
void readyParty(Play& play);
/// Saves from the camp menu, in the first row.
void saveInCamp(Play& play);

}  // namespace test

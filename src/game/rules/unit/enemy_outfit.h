// The levels, equipment and spells of generated enemies.
#pragma once

#include "records/status.h"

/// For TKequip2: leave the choice to chance.
inline constexpr int kAnyChoice = -1;

/// A level raised by the campaign's enemy step, 1-9999. getTKlv_ has no upper limit.
int getTKlv(int level);
int getTKlv_(int level);

/// The enemy level on a floor of the item's world, 2-9999. RNKtoLV_ has no upper limit.
int RNKtoLV(const ITEM* item, int floor);
int RNKtoLV_(const ITEM* item, int floor);

/// The equipment rank, 0-60, that goes with a level.
int LVtoRNK(int level);

/// Gives random equipment; `bonus` raises its rank and rarity. Call makestatus afterwards.
void TKequip(STATUS* enemy, int bonus);
/// Fills every slot, the last three from `category`.
void TKequip2(STATUS* enemy, int bonus, int category, int rarity);

/// With `spellChance` percent gives up to three spells; then gives every listed skill a random
/// level.
void TKmagic(STATUS* enemy, int spellChance);

// What changes hands before a vote: gifts from the bag to a senator, and presents from a
// petitioner. The order of random draws is part of the behaviour. Main thread only.
#pragma once

struct CHARACTER;
struct ITEM;

/// One frame of the bag, held out to Bchr[Schr].
void WSmenu2();
/// One frame of the petitioner's prizes.
void WSmenu3();

/// What the item would do to the senator's favour, -8 to 8.
int favourForGift(const CHARACTER& senator, const ITEM& gift);

/// Offers the item in a slot of the bag, with all that comes of it.
void offerGift(CHARACTER& senator, int slot);

/// Spends points of the player's say on a try for one of the prizes.
void askForPrize(int prize);

// The item shop's pages behind its top menu. Private to the shop.
#pragma once

struct ITEM;

void openBuying();
void openSelling();

// One frame of buying, and of selling. False once the player has gone back to the top menu.
bool SHP_mode1();
bool SHP_mode2();

/// Asks about an item, in a window of three lines that grows to the left for a long name.
void drawItemQuestion(int x, int y, int w, const ITEM& item, int question);

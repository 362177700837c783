// The music shop's pages behind its top menu. Private to the shop.
// A page's frame returns false once the player has gone back to the top menu.
#pragma once

#include <cstdint>

#include "records/campaign.h"

/// The rows of the music table that are on sale, and their number.
inline std::int16_t AppearBgmList[kMusicFlagCount];
inline std::int16_t AppearBgmNum;

void openMusicSale();
bool runMusicSale();
/// The list of the tracks on sale.
void DrawMusicShopBuyModeSelect();

/// `owned` is the length of BuyBgmList, at least 1.
void openMusicChoice(int owned);
bool runMusicChoice();

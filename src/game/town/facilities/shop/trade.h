// The item shop's rules: its stock, its prices and the customer's rank. Main thread only.
#pragma once

#include <cstdint>

struct ITEM;

inline constexpr int kTopShopRank = 12;
/// The spending from which each rank is held.
inline constexpr std::int64_t ShpBonus[16] = {
    0,       500,       2'000,     5'000,      15'000,     40'000,      80'000,      200'000,
    500'000, 1'000'000, 3'000'000, 10'000'000, 30'000'000, 100'000'000, 300'000'000, 1'000'000'000};

enum TradeDirection { kBuying, kSelling };

/// A worth as the party's criminal record changes it; at least 1.
long long pr_ItemIno(long long worth, int direction);
std::int64_t buyingPrice(const ITEM& item);
/// What a sale pays.
std::int64_t saleProceeds(const ITEM& item);

/// Brings the rank up to the spending. True when it rose.
bool raiseShopRank();

/// Fills SHPitem for the shop that is open. Items that found no room come last, this once.
void setSHPitem();

/// Pays for an entry of the stock, which the player has been handed, and takes it off the shelf.
void settlePurchase(int entry);
/// Sells a slot of the bag or the warehouse. The item can be bought back while the visit lasts.
void sellItem(int list, int slot);

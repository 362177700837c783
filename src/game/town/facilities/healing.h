// The hospital's rules: what a cure costs, and which prizes are due. Main thread only.
#pragma once

#include <cstdint>
#include <span>

#include "records/item.h"

struct STATUS;

/// What healing the unit costs. `hp` and `sp` get the way to its full values, which may lead down;
/// INT1 and INT2 get what of them counts toward the prizes.
int get_heal_HL(const STATUS* unit, int* hp, int* sp);

std::int64_t healingCost(std::span<const STATUS> units);
/// Heals all of them for money, or none: false when nothing is to be done or money is short.
bool healForMoney(std::span<STATUS> units);

inline constexpr int kMaxListedPrizes = 48;
// The prizes that are due, their rows in the hospital table, and their number.
inline ITEM Sitem[kMaxListedPrizes];
inline std::int16_t Sdat[kMaxListedPrizes];
inline std::int16_t Sitems;

/// Lists the prizes that are due. Those that do not fit wait for a later call.
void Keihinn();
/// Marks a listed prize as received, and closes its gap.
void strikeOffPrize(int entry);

/*
 * Turns a level plus a little luck into a place in a table of rising amounts.
 */
#include "game/rules/item/chest_money.h"

#include <algorithm>
#include <iterator>

#include "library/random.h"

namespace {

/// The last amount holds for all higher levels.
constexpr int kAmounts[] = {
    30,     50,     100,    200,    350,     550,     800,     1100,    1500,    2000,
    2500,   3000,   4000,   5000,   7000,    10000,   15000,   20000,   25000,   30000,
    40000,  50000,  60000,  70000,  80000,   100000,  120000,  150000,  200000,  250000,
    300000, 350000, 400000, 450000, 500000,  550000,  600000,  650000,  700000,  750000,
    800000, 850000, 900000, 950000, 1000000, 1100000, 1200000, 1300000, 1400000, 1500000};

}  // namespace

int chestMoney(int level) {
  // Level 10 gives (30 to 39) / 4, so places 7 to 9 and 1100 to 2000; the clamp keeps extreme
  // levels inside the table.
  const int index = (3 * level + Frandom(10)) / 4;
  return kAmounts[std::clamp<int>(index, 0, std::ssize(kAmounts) - 1)];
}

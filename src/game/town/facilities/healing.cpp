/*
 * Prices and carries out cures, and lists the prizes that the healed totals have earned.
 * healForMoney adds up the price through healingCost and get_heal_HL, takes the money and then
 * heals the units, which raises the campaign's totals. Keihinn compares those totals with the
 * hospital table and fills Sitem and Sdat, which run in parallel. get_heal_HL also leaves results
 * in the shared INT1 and INT2, so they have to be read before its next call.
 */
#include "game/town/facilities/healing.h"

#include <algorithm>
#include <climits>

#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/campaign/score_lock.h"
#include "game/rules/item/creation.h"
#include "game/rules/scratch.h"
#include "game/rules/tables.h"
#include "records/ids/classes.h"
#include "records/ids/flags.h"
#include "records/ids/items.h"

namespace {

constexpr std::int64_t kMaxHealedTotal = 99'999'999'999'999;
constexpr int kMaxRevivals = 99'999'999;
constexpr int kChapters = 13;
constexpr int kLastDiscountedChapter = 5;

int saturated(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

/// Where healing stops: a maximum, changed by the worn item with the lowest such effect.
int fullValue(const STATUS& unit, Stat stat, ItemEffect effect) {
  constexpr int kUnmodified = 100;
  int modifier = kUnmodified;
  for (const ITEM& item : unit.equipment) {
    if (item.id != item::kNone && item.effectKind == effect) {
      modifier = std::min<int>(modifier, item.effectValue);
    }
  }
  // An effect of -30 gives 70 percent and one of 50 gives 150. The floor of 1 percent keeps a
  // strong reduction from reaching zero or below.
  const int percent = modifier == kUnmodified ? 100 : std::max(modifier + 100, 1);
  const int full = saturated(std::int64_t{unit.stats[stat]} * percent / 100);
  return full == 0 ? 1 : full;
}

int currentChapter() {
  // Searches down from the last chapter, so the highest finished one decides even if earlier flags
  // are unset. The result runs from 1 to 14.
  int finished = kChapters;
  while (finished > 0 && !f_get(flag::chapterFinished(finished))) --finished;
  return finished + 1;
}

// At level 10, 90 missing HP and 20 missing SP cost 30 + 40 = 70. With HP at 0 or below that
// becomes (70 + 150) * 2 = 440, and each condition adds 30 after the doubling.
std::int64_t listPrice(const STATUS& unit, int missingHp, int missingSp) {
  std::int64_t cost =
      std::int64_t{2} * missingSp + (missingHp > 0 ? std::max(missingHp / 3, 1) : 0);
  if (unit.hp <= 0) cost = (cost + 15 * unit.level) * 2;
  const auto conditions = kConditionCount - std::ranges::count(unit.conditions, 0);
  return cost + conditions * 3 * unit.level;
}

std::int64_t discounted(std::int64_t cost) {
  const int chapter = currentChapter();
  if (cost <= 0 || chapter > kLastDiscountedChapter) return cost;
  // Chapter 1 charges 50 percent and chapter 5 charges 90. The minimum of 1 keeps rounding from
  // making a cure free, which healForMoney would refuse.
  return std::max<std::int64_t>(cost * (40 + 10 * chapter) / 100, 1);
}

/// A captured unit joins the party once it has been healed.
void winOver(STATUS& unit) {
  unit.side = kSidePlayer;
  if (unit.level > comd.bestCapturedLevel && !gGetSKeeperDataNotSetFlag()) {
    comd.bestCapturedLevel = std::min<int>(unit.level, kMaxLevel);
  }
}

void heal(STATUS& unit) {
  int hp = 0, sp = 0;
  get_heal_HL(&unit, &hp, &sp);
  comd.hospitalHp = std::min(comd.hospitalHp + INT1, kMaxHealedTotal);
  comd.hospitalSp = std::min(comd.hospitalSp + INT2, kMaxHealedTotal);
  // Has to come before HP is raised, since it tells a revival by the old value.
  if (unit.hp <= 0 && cls::family(unit.classId) != cls::kStrawman) {
    comd.hospitalRevivals = std::min(comd.hospitalRevivals, kMaxRevivals - 1) + 1;
  }
  unit.hp += hp;
  unit.sp += sp;
  std::ranges::fill(unit.conditions, 0);
  if (unit.side != kSidePlayer) winOver(unit);
}

bool isEarned(const HospitalPrizeRow& prize) {
  return comd.hospitalRevivals >= prize.revivals && comd.hospitalHp >= prize.hp &&
         comd.hospitalSp >= prize.sp;
}

}  // namespace

int get_heal_HL(const STATUS* unit, int* hp, int* sp) {
  *hp = saturated(std::int64_t{fullValue(*unit, kStatHp, kItemEffectHpCap)} - unit->hp);
  *sp = saturated(std::int64_t{fullValue(*unit, kStatSp, kItemEffectSpCap)} - unit->sp);
  INT1 = std::max(*hp, 0);
  INT2 = std::max(*sp, 0);

  std::int64_t cost = discounted(listPrice(*unit, INT1, INT2));
  if (unit->side != kSidePlayer) cost *= 5;
  if (cls::family(unit->classId) == cls::kPuffcap) {
    // Comes after the fivefold price, so the cap of 1 holds for captured units too, and a cost of
    // 0 stays 0.
    cost = std::min<std::int64_t>(cost, 1);
    INT1 = INT2 = 0;
  }
  return saturated(cost);
}

std::int64_t healingCost(std::span<const STATUS> units) {
  std::int64_t total = 0;
  int hp = 0, sp = 0;
  for (const STATUS& unit : units) total += get_heal_HL(&unit, &hp, &sp);
  return total;
}

bool healForMoney(std::span<STATUS> units) {
  const std::int64_t cost = healingCost(units);
  if (cost < 1 || cost > comd.money) return false;
  comd.money -= cost;
  std::ranges::for_each(units, heal);
  return true;
}

void Keihinn() {
  const int rows = std::min<int>(std::ssize(gameTables().HOSPdat), std::ssize(comd.hospitalPrizes));
  int received = 0;
  Sitems = 0;
  for (int row = 0; row < rows; ++row) {
    if (comd.hospitalPrizes[row]) {
      ++received;
    } else if (isEarned(gameTables().HOSPdat[row]) && Sitems < kMaxListedPrizes) {
      Sdat[Sitems] = static_cast<std::int16_t>(row);
      MakeItem(&Sitem[Sitems++], gameTables().HOSPdat[row].itemId, 1, 0);
    }
  }
  if (received == rows) f_on(flag::kAllHospitalPrizes);
}

void strikeOffPrize(int entry) {
  // The mark needs the table row in Sdat[entry], which the shift below overwrites.
  comd.hospitalPrizes[Sdat[entry]] = 1;
  std::shift_left(Sitem + entry, Sitem + Sitems, 1);
  std::shift_left(Sdat + entry, Sdat + Sitems, 1);
  --Sitems;
}

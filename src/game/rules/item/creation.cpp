// Making an item, and working out its stats.
#include "game/rules/item/creation.h"

#include <algorithm>
#include <cstring>

#include "game/rules/tables.h"
#include "library/random.h"
#include "records/ids/habits.h"
#include "shell/game_config.h"

namespace {

// Of the rarities 0 to 255, 0-7 are legendary, 8-31 rare and the rest common.
constexpr int kLegendaryBelow = 8;
constexpr int kRareBelow = 32;

struct RarityTraits {
  int statPercent;
  int worthPercent;
  std::uint8_t lastFloor;
  std::uint8_t habitSlots;
};
// Indexed by the result of RareRank, so the rows must stay in the order of the RarityClass values.
constexpr RarityTraits kTraitsByRarityClass[] = {
    {100, 100, 29, 4}, {125, 150, 59, 5}, {150, 200, 99, 6}};

/// How many of a thousand legendary, and rare, draws are thrown away.
struct Rejections {
  int legendary;
  int rare;
};
// A legendary draw has to survive both columns: in row 2 half pass the first and half of those the
// second, so a quarter is kept. Row 0 rejects everything that is not common.
constexpr Rejections kRejectionsByRare[] = {
    {1000, 1000}, {1000, 700}, {500, 500}, {250, 250}, {0, 0}};

void copyRow(ITEM& item, const stcItemDat& row) {
  item.id = row.id;
  item.anime = row.anime;
  item.category = static_cast<std::uint8_t>(row.category);
  item.icon = static_cast<std::uint8_t>(row.icon);
  item.moveBonus = static_cast<std::int8_t>(row.moveBonus);
  item.jumpBonus = row.jumpBonus;
  item.rank = row.rank;
  item.reach = row.reach;
  item.effectKind = row.effectKind;
  item.effectValue = row.effectValue;
  item.criticalRate = row.criticalRate;
  item.palette = row.palette;
  item.masteryKind = row.masteryKind;
  item.monsterPalette = kNoMonsterPalette;
  // Copies the characters without a terminator; the bytes after them are zero because MakeItem has
  // cleared the record.
  std::memcpy(item.name, row.name, strnlen(row.name, sizeof row.name));
}

// Has to run before settleResidents, whose draws depend on the rarity and its class.
void applyRarity(ITEM& item, const stcItemDat& row, int rarity) {
  item.rarity = static_cast<std::uint8_t>(rarity);
  item.rarityClass = static_cast<std::uint8_t>(RareRank(item.rarity));
  const RarityTraits& traits = kTraitsByRarityClass[item.rarityClass];
  item.lastFloor = traits.lastFloor;
  item.habitSlots = traits.habitSlots;
  item.specialFloors = item.rarityClass + 1;
  for (int stat = 0; stat < kStatCount; ++stat) {
    // The division drops the fraction: a stat of 15 at 125 percent becomes 18.
    item.baseStats[stat] = row.stats[stat] * traits.statPercent / 100;
  }
}

void settleResidents(ITEM& item, const stcItemDat& row, bool bonus) {
  const int count = Frandom(3) + 1;
  for (int slot = 0; slot < count; ++slot) {
    // Drawn even when firstHabit replaces the result, so the number of random draws does not
    // depend on it.
    int type = HabitJob(&item);
    if (slot == 0 && row.firstHabit != habit::kNone) type = row.firstHabit;
    const std::uint8_t seed = drawHabitSeed();
    const stcHabitDat* kind = type == habit::kNone ? nullptr : HJgetAD(type);
    // Leaves the slot empty, so gaps between residents are possible.
    if (!kind) continue;
    item.habits[slot] = {drawHabitValue(item, kind->valueKind, bonus),
                         static_cast<std::int16_t>(type), seed, 0};
  }
}

int levelledStat(const ITEM& item, const stcItemDat& row, int stat) {
  const std::int64_t percent = 100 + item.statBonus[stat];
  // Base 100 without a bonus stays 100 at level 0; at level 20 it grows to 100 * 100 * 40 / 2000 =
  // 200, and the level itself is added below. The 64-bit product leaves room for large stats.
  const std::int64_t grown = percent * item.baseStats[stat] * (item.level + 20) / 2000;
  if (row.stats[stat] > 0 || item.statBonus[stat] > 0) return static_cast<int>(grown + item.level);
  // A negative stat moves further from zero with the level, and a zero one without a bonus gets no
  // level added.
  return static_cast<int>(row.stats[stat] < 0 ? grown - item.level : grown);
}

void applyResident(ITEM& item, const HABIT& resident) {
  const int level = habitLevel(resident);
  const auto raise = [&](int stat) {
    item.stats[stat] = static_cast<int>(std::int64_t{item.stats[stat]} + level);
  };
  if (resident.type >= habit::kHp && resident.type <= habit::kRes) {
    // Relies on the types from kHp to kRes having the same order as the stats.
    raise(resident.type - habit::kHp);
  } else if (resident.type >= habit::kSetKeyFirst && resident.type <= habit::kSetKeyLast) {
    if (isSubdued(resident)) item.rarityShift = static_cast<std::int8_t>(item.rarityShift + level);
  } else if (const auto* pair =
                 std::ranges::find(habit::kPairedStats, resident.type, &habit::PairedStats::type);
             pair != std::end(habit::kPairedStats)) {
    raise(pair->first);
    raise(pair->second);
  }
}

}  // namespace

int drawHabitValue(const ITEM& item, int valueKind, bool bonus) {
  switch (valueKind) {
    case kValueStatPoints: {
      const unsigned strength = item.rank + 6 + bonus;
      const unsigned roll = Frandom(81) + 40;
      // At rank 10, common and without bonus, strength is 16 and the result lies between 40 * 256
      // * 10 / 20000 = 5 and 120 * 256 * 10 / 20000 = 15.
      return std::max<int>(roll * strength * strength * (2 * item.rarityClass + 10) / 20000, 1);
    }
    case kValueByRank: return item.rank + 5 + bonus;
    case kValueByFifthOfRank: return item.rank / 5 + 1;
    case kValueByRarity: return item.rarityClass + 1;
    // Adding kSubduedBonus is what makes the resident subdued from the start. Lower ranks give
    // higher levels: 7 to 11 at rank 10.
    case kValueSubdued: return Frandom(5) + (40 - item.rank) / 5 + 1 + kSubduedBonus;
    case kValueSmall: return Frandom(3) + 3;
    default: return 0;
  }
}

int RareRank(int rarity) {
  if (rarity < kLegendaryBelow) return kRarityLegendary;
  return rarity < kRareBelow ? kRarityRare : kRarityCommon;
}

int set_rare(int rare) {
  // Narrows the range instead of rejecting: 5 draws below 192, 6 below 128 and 7 below 64, where
  // one in eight is legendary.
  if (rare >= 5 && rare <= 7) return Frandom(64 * (8 - rare));
  if (rare >= kExactRarity) return rare - kExactRarity;

  // Values outside 1 to 4 that get this far use row 0.
  const Rejections rejections = kRejectionsByRare[rare >= 1 && rare <= 4 ? rare : 0];
  while (true) {
    const int rarity = Frandom(256);
    if (rarity >= kRareBelow) return rarity;
    if (rarity < kLegendaryBelow && Frandom(1000) < rejections.legendary) continue;
    if (Frandom(1000) >= rejections.rare) return rarity;
  }
}

int MakeItem(ITEM* item, int itemId, int rare, int bonus) {
  *item = {};
  const stcItemDat* row = MITEMgetAD(itemId);
  if (!row) return -1;

  copyRow(*item, *row);
  // An exact rarity wins over the rule for high ranks.
  const bool alwaysLegendary = row->rank > kLastOrdinaryRank && rare < kExactRarity;
  applyRarity(*item, *row, alwaysLegendary ? Frandom(kLegendaryBelow) : set_rare(rare));
  settleResidents(*item, *row, bonus != 0);
  MakeItemStatus(item);
  item->nameLanguage = item->ownerNameLanguage = static_cast<std::uint8_t>(textLanguage());
  return 0;
}

// Starts again from baseStats, so repeated calls do not pile up. Call it after a change to the
// level, the bonuses or the residents.
void MakeItemStatus(ITEM* item) {
  const stcItemDat* row = MITEMgetAD(item->id);
  if (!row) return;

  for (int stat = 0; stat < kStatCount; ++stat) item->stats[stat] = levelledStat(*item, *row, stat);
  item->rarityShift = 0;
  // Worth counts in twentieths: level 10 with one plain and one subdued resident gives 20 + 10 + 1
  // + 2 = 33, so a rare item with a table worth of 1000 comes to 1500 * 33 / 20 = 2475.
  int twentieths = 20 + item->level;
  for (const HABIT& resident : usableHabits(*item)) {
    if (resident.type == habit::kNone) continue;
    applyResident(*item, resident);
    twentieths += isSubdued(resident) ? 2 : 1;
  }
  const std::int64_t worthPercent = kTraitsByRarityClass[RareRank(item->rarity)].worthPercent;
  item->worth = twentieths * (row->worth * worthPercent / 100) / 20;
}

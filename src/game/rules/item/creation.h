// Making items and their residents, and the item world's random picks of items and enemies.
// Main thread only. The order of random draws is part of the behaviour.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "records/item.h"

struct STATUS;

/// As `rare`: this plus a rarity asks for exactly that rarity.
inline constexpr int kExactRarity = 1000;
/// As the category of getRitem.
inline constexpr int kAnyCategory = -1;

/// Items of a higher rank are always legendary, and are never picked at random.
inline constexpr int kLastOrdinaryRank = 39;

/// Values of stcHabitDat::valueKind: how a new resident gets its level.
enum HabitValueKind {
  kValueStatPoints,
  kValueByRank,
  kValueByFifthOfRank,
  kValueByRarity,
  kValueSubdued,
  kValueSmall,
};

/// The resident slots that an item, const or not, has. Some may be empty.
template <class Item>
auto usableHabits(Item& item) {
  const std::size_t count = item.habitSlots < kMaxHabits ? item.habitSlots : kMaxHabits;
  return std::span(item.habits, count);
}

inline bool isSubdued(const HABIT& habit) { return habit.value >= kSubduedBonus; }

/// Makes a new item; `rare` is as for set_rare, and a `bonus` gives it stronger residents.
/// Returns 0, or -1 with a cleared record when the table has no such item.
int MakeItem(ITEM* item, int itemId, int rare, int bonus);

/// Draws a rarity. 0 gives common ones only, and 1 to 7 ever better odds of a low one.
int set_rare(int rare);
/// The RarityClass of a rarity.
int RareRank(int rarity);

/// Recomputes the stats, the rarity shift and the worth from the level and the residents.
void MakeItemStatus(ITEM* item);

/// Moves the empty resident slots to the back.
void SortItemHabits(ITEM* item);

/// The kind of resident that strengthens a class.
int classHabitOf(int classId);
/// Counts one use. Returns 1 when the item gains its wielder's class habit by it.
int SetJobHabit(const STATUS* wielder, ITEM* item);

/// Draws a kind of resident for the item; 0 when none suits it.
int HabitJob(const ITEM* item);

/// Draws a new resident's value by its HabitValueKind.
int drawHabitValue(const ITEM& item, int valueKind, bool bonus);

/// Draws a new resident's seed.
std::uint8_t drawHabitSeed();

/// The level that a resident counts for, which a subdued one has doubled.
int habitLevel(const HABIT& habit);
/// Returns that level, and leaves it in INT1 and the subdued count in INT2.
int getHBst(const HABIT* habit);
/// Stores the level INT1 and the subdued count INT2. Returns the stored value.
int setHBst(HABIT* habit);
/// Leaves the class that a resident looks like in INT3 and the offset of its name in INT4.
/// Reseeds the second generator.
void getHBst2(const HABIT* habit);

/// A random ordinary item of exactly that rank; item::kScraps when there is none.
int getRitem(int rank, int category);
/// The same for any rank up to that one, and for one category only.
int getRitem2(int rank, int category);

/// A random enemy class: kinds 0-3 are ever stronger monsters, 4-6 ever stronger humans, and 103
/// is kind 3 nearly without humans. Any other kind gives 0.
int getRtk(int kind);
/// A weak monster class, drawn from the second generator.
int getRtk2(int ignored = 0);

/*
 * Moves, combines, pairs and teaches the residents in the slots of items. A resident's value holds
 * its level, plus kSubduedBonus once it is subdued, and setLevel caps the level before putting the
 * two together. Moving and combining finish by closing the gaps and recomputing the item's stats.
 * bearChild and teachResident change only the resident, so the stats follow only after a call of
 * MakeItemStatus.
 */
#include "game/rules/item/resident_care.h"

#include <algorithm>
#include <span>
#include <utility>

#include "game/rules/item/creation.h"
#include "game/rules/tables.h"
#include "records/ids/habits.h"
#include "records/tables/items.h"

namespace {

// A higher level would spill into the part of the value that marks a resident as subdued.
constexpr int kMaxLevel = kSubduedBonus - 1;

int storedLevel(const HABIT& resident) { return resident.value % kSubduedBonus; }

void setLevel(HABIT& resident, int level, bool subdued) {
  resident.value = cappedResidentLevel(resident.type, level) + (subdued ? kSubduedBonus : 0);
}

// Compares addresses first, so both arguments must refer to the slots themselves; a copy would
// match its own original. Types of the set group combine with each other even when they differ.
bool canCombine(const HABIT& a, const HABIT& b) {
  if (&a == &b || a.type == habit::kNone || a.type == habit::kWitness) return false;
  return a.type == b.type || (habit::isInSetGroup(a.type) && habit::isInSetGroup(b.type));
}

void handOverCase(ITEM& from, ITEM& to) {
  // The giver is left without a case, and one that the receiver already had is overwritten.
  to.judgmentRow = std::exchange(from.judgmentRow, 0);
  to.ownerNameLanguage = from.ownerNameLanguage;
  std::ranges::copy(from.ownerName, to.ownerName);
  std::ranges::fill(from.ownerName, '\0');
}

}  // namespace

std::vector<int> residentSlots(const ITEM& item) {
  std::vector<int> slots;
  for (int slot = 0; slot < std::ssize(usableHabits(item)); ++slot) {
    if (item.habits[slot].type != habit::kNone) slots.push_back(slot);
  }
  return slots;
}

int vacantSlot(const ITEM& item) {
  const auto habits = usableHabits(item);
  const auto vacant = std::ranges::find(habits, habit::kNone, &HABIT::type);
  return vacant == habits.end() ? -1 : static_cast<int>(vacant - habits.begin());
}

int countResidents(const ITEM& item, int type) {
  return static_cast<int>(std::ranges::count(usableHabits(item), type, &HABIT::type));
}

int cappedResidentLevel(int type, int level) {
  for (const habit::LevelCap& cap : habit::kLevelCaps) {
    // Beyond keptUpTo the level becomes a fixed value, whatever the excess. The first range that
    // holds the type decides.
    if (cap.types.contains(type)) return level > cap.keptUpTo ? cap.beyond : level;
  }
  return std::min(level, kMaxLevel);
}

void moveResident(ITEM& from, int slot, ITEM& to) {
  // Has to come before the exchange below, which empties the slot and with it the type tested
  // here.
  if (from.habits[slot].type == habit::kWitness) handOverCase(from, to);
  to.habits[vacantSlot(to)] = std::exchange(from.habits[slot], {});
  // Residents behind the slot move up, so slot numbers taken from this item earlier no longer
  // hold.
  SortItemHabits(&from);
  MakeItemStatus(&from);
  MakeItemStatus(&to);
}

bool hasMatchingResidents(const ITEM& item) {
  const auto habits = usableHabits(item);
  return std::ranges::any_of(habits, [&](const HABIT& a) {
    return std::ranges::any_of(habits, [&](const HABIT& b) { return canCombine(a, b); });
  });
}

void combineResidents(ITEM& item) {
  for (HABIT& keeper : usableHabits(item)) {
    for (HABIT& other : usableHabits(item)) {
      if (!canCombine(keeper, other)) continue;
      // Stored levels of 30 and 12 make 42 before the cap. The resident in the earlier slot stays
      // and keeps its type.
      setLevel(keeper, storedLevel(keeper) + storedLevel(other),
               isSubdued(keeper) && isSubdued(other));
      // Emptied at once, so that it cannot be added a second time.
      other = {};
    }
  }
  SortItemHabits(&item);
  MakeItemStatus(&item);
}

Match matchOf(int firstType, int secondType) {
  const GameTables& tables = gameTables();
  // Limits the search to rows that both tables have and that also fit as a column, since the same
  // positions index both.
  const auto rows = tables.HABITCOMBdat.first(std::min(
      {tables.HABITCOMBdat.size(), tables.HABITCOMB2dat.size(), std::size_t{kMaxHabitPairs}}));
  const auto row = std::ranges::find(rows, firstType, &HabitPairRow::id) - rows.begin();
  const auto column = std::ranges::find(rows, secondType, &HabitPairRow::id) - rows.begin();
  if (row == std::ssize(rows) || column == std::ssize(rows)) return {};
  // The first type picks the row and the second the column, so swapping them reads another cell.
  return {tables.HABITCOMBdat[row].with[column], tables.HABITCOMB2dat[row].with[column]};
}

void bearChild(ITEM& item, int slot, int type) {
  HABIT& child = item.habits[slot];
  child.type = static_cast<std::int16_t>(type);
  child.seed = drawHabitSeed();
  const stcHabitDat* row = HJgetAD(type);
  // The item's rank and rarity class shape the level; whatever value the slot held before is
  // replaced.
  child.value = row ? drawHabitValue(item, row->valueKind, false) : 0;
}

void teachResident(HABIT& student, const HABIT& teacher) {
  constexpr int kGreatTeacherAbove = 80;
  const stcHabitDat* row = HJgetAD(student.type);
  // Relies on the three kinds that can learn coming first in HabitValueKind.
  if (!row || row->valueKind > kValueByFifthOfRank) return;
  const int percent = storedLevel(teacher) > kGreatTeacherAbove ? 10 : 5;
  const int level = storedLevel(student);
  // A student at 50 with a teacher at 81 gains 5. At 10 with a teacher at 80, 5 percent rounds
  // down to 0, so the minimum of 1 applies.
  setLevel(student, level + std::max(level * percent / 100, 1), isSubdued(student));
}

// The residents of items: which ones move in, what they count for and what they look like.
#include <algorithm>

#include "game/rules/item/creation.h"
#include "game/rules/scratch.h"
#include "game/rules/tables.h"
#include "library/random.h"
#include "records/id_range.h"
#include "records/ids/classes.h"
#include "records/ids/habits.h"
#include "records/status.h"

namespace {

constexpr int kFirstRankWithClassHabit = 5;
constexpr int kUsesBeforeClassHabit = 35;
constexpr int kResidentNameCategories = 4;

int classOfHabit(int type) {
  const auto* own = std::ranges::find(habit::kOwnHabits, type, &habit::OwnHabit::type);
  // A type outside kOwnHabits encodes its class in tens: kClassBase + 12 stands for class 120.
  return own != std::end(habit::kOwnHabits) ? own->classId : (type - habit::kClassBase) * 10;
}

// The first range that holds the type decides. habitLevel applies this cap after doubling.
int levelCap(int type) {
  if (inAnyRange(habit::kCappedAt100, type)) return 100;
  if (inAnyRange(habit::kCappedAt300, type)) return 300;
  if (inAnyRange(habit::kCappedAt25, type)) return 25;
  return type == habit::kMasteryGain ? 1900 : 19998;
}

// A weight of 0 keeps HabitJob from choosing the row. Types above kClassBase get none here;
// SetJobHabit is what brings in a wielder's class habit.
int weightIn(const ITEM& item, const stcHabitDat& row) {
  const int rarityClass = RareRank(item.rarity);
  if (row.id > habit::kClassBase) return 0;
  if (rarityClass == kRarityCommon && inAnyRange(habit::kNeedRareItem, row.id)) return 0;
  if (rarityClass != kRarityLegendary && inAnyRange(habit::kNeedLegendaryItem, row.id)) return 0;
  // Categories without weights of their own borrow those of category 0.
  return row.weights[item.category < kWeightedCategories ? item.category : 0];
}

}  // namespace

// Eleven draws in a row share each seed, which gives 0 to 255 with equal odds.
std::uint8_t drawHabitSeed() { return static_cast<std::uint8_t>(Frandom(2816) / 11); }

int HabitJob(const ITEM* item) {
  const auto rows = gameTables().HJdat;
  int total = 0;
  for (const stcHabitDat& row : rows) total += weightIn(*item, row);
  // With weights 5, 0 and 3, draws 0-4 take the first row and 5-7 the third. Both loops must see
  // the same weights in the same order.
  int remaining = Frandom(total);
  for (const stcHabitDat& row : rows) {
    remaining -= weightIn(*item, row);
    if (remaining < 0) return row.id;
  }
  return habit::kNone;
}

int habitLevel(const HABIT& habit) {
  const int factor = isSubdued(habit) ? 2 : 1;
  int level = std::max(habit.value % kSubduedBonus * factor, 1);
  // Takes the doubling back for set keys: a subdued one stored at 3 goes to 6 and returns to 3.
  if (habit::kSetKeys.contains(habit.type)) level /= factor;
  return std::min(level, levelCap(habit.type));
}

// INT1 receives the doubled and capped level, whereas setHBst takes INT1 as the stored one.
int getHBst(const HABIT* habit) {
  INT1 = habitLevel(*habit);
  INT2 = habit->value / kSubduedBonus;
  return INT1;
}

int setHBst(HABIT* habit) {
  habit->value = INT2 * kSubduedBonus + INT1;
  return habit->value;
}

void getHBst2(const HABIT* habit) {
  // Seeding from the resident itself makes its name come out the same each time. The draws below
  // depend on their order.
  Frandom2seed(habit->seed + 256 * habit->type);
  const int category = Frandom2(kResidentNameCategories);
  const std::span<const std::uint16_t> names = gameTables().NAMEsad[category];
  const int name = Frandom2(static_cast<int>(names.size()));
  // Runs for class residents too, although the next line then replaces its result.
  INT3 = getRtk2();
  if (habit->type > habit::kClassBase) INT3 = classOfHabit(habit->type);
  INT4 = names.empty() ? 0 : names[name];
}

int classHabitOf(int classId) {
  const auto* own = std::ranges::find(habit::kOwnHabits, classId, &habit::OwnHabit::classId);
  return own != std::end(habit::kOwnHabits) ? own->type : habit::ofClass(classId);
}

// The first 35 uses only count; from the 36th on, each use has a chance until the habit is gained.
int SetJobHabit(const STATUS* wielder, ITEM* item) {
  if (item->hasClassHabit || item->rank < kFirstRankWithClassHabit) return 0;
  // Stops at the top of the byte, since wrapping to 0 would start the wait again.
  if (item->uses < UINT8_MAX) ++item->uses;
  if (item->uses <= kUsesBeforeClassHabit) return 0;

  const auto slots = usableHabits(*item);
  const auto vacancy = std::ranges::find(slots, habit::kNone, &HABIT::type);
  if (vacancy == slots.end()) return 0;

  const int type = classHabitOf(wielder->classId);
  const stcHabitDat* row = HJgetAD(type);
  const int chance = row && item->category < kWeightedCategories ? row->weights[item->category] : 0;
  // A missing row has chance 0 and always leaves here, so row is not null below.
  if (Frandom(100) >= chance) return 0;

  item->hasClassHabit = 1;
  vacancy->type = static_cast<std::int16_t>(type);
  vacancy->seed = drawHabitSeed();
  if (row->valueKind == kValueByRarity) vacancy->value = item->rarityClass + 1;
  return 1;
}

// Residents keep their relative order: A, empty, B, C becomes A, B, C, empty. While there is no
// gap, a slot is swapped with itself.
void SortItemHabits(ITEM* item) {
  const auto slots = usableHabits(*item);
  auto vacancy = slots.begin();
  for (HABIT& slot : slots) {
    if (slot.type != habit::kNone) std::swap(*vacancy++, slot);
  }
}

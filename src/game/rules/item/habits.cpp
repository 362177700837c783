// The residents of items: which ones move in, what they count for and what they look like.
#include <algorithm>

#include "game/rules/id_range.h"
#include "game/rules/item/creation.h"
#include "game/rules/scratch.h"
#include "game/rules/tables.h"
#include "library/random.h"
#include "records/ids/classes.h"
#include "records/ids/habits.h"
#include "records/status.h"

namespace {

constexpr int kFirstRankWithClassHabit = 5;
constexpr int kUsesBeforeClassHabit = 35;
constexpr int kResidentNameCategories = 4;

constexpr IdRange kNeedRareItem[] = {{11, 13}, {26, 26}, {61, 61}, {63, 63}};
constexpr IdRange kNeedLegendaryItem[] = {{62, 62}, {64, 65}, {101, 101}, {111, 111}};

constexpr IdRange kSetKeys = {habit::kSetKeyFirst, habit::kSetKeyLast};
constexpr IdRange kCappedAt100[] = {{21, 26}, kSetKeys, {41, 48}, {111, 112}};
constexpr IdRange kCappedAt300[] = {{61, 63}, {65, 65}};
constexpr IdRange kCappedAt25[] = {{1001, 1012}, {1020, 1040}, {1084, 1084}, {1101, 1120},
                                   {1201, 1224}, {1300, 1300}, {1303, 1304}};

/// The classes that do not share the habit of their family.
struct OwnHabit {
  int classId;
  int type;
};
constexpr OwnHabit kOwnHabits[] = {{cls::kClover, habit::kClover},
                                   {cls::kSable, habit::kSable},
                                   {cls::kLark, habit::kLark},
                                   {cls::kFourthCompanion, habit::kFourthCompanion},
                                   {cls::kFifthCompanion, habit::kFifthCompanion}};

int classOfHabit(int type) {
  const auto* own = std::ranges::find(kOwnHabits, type, &OwnHabit::type);
  return own != std::end(kOwnHabits) ? own->classId : (type - habit::kClassBase) * 10;
}

int levelCap(int type) {
  if (inAnyRange(kCappedAt100, type)) return 100;
  if (inAnyRange(kCappedAt300, type)) return 300;
  if (inAnyRange(kCappedAt25, type)) return 25;
  return type == habit::kMasteryGain ? 1900 : 19998;
}

int weightIn(const ITEM& item, const stcHabitDat& row) {
  const int rarityClass = RareRank(item.rarity);
  if (row.id > habit::kClassBase) return 0;
  if (rarityClass == kRarityCommon && inAnyRange(kNeedRareItem, row.id)) return 0;
  if (rarityClass != kRarityLegendary && inAnyRange(kNeedLegendaryItem, row.id)) return 0;
  return row.weights[item.category < kWeightedCategories ? item.category : 0];
}

}  // namespace

std::uint8_t drawHabitSeed() { return static_cast<std::uint8_t>(Frandom(2816) / 11); }

int HabitJob(const ITEM* item) {
  const std::span rows(HJdat, HJs);
  int total = 0;
  for (const stcHabitDat& row : rows) total += weightIn(*item, row);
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
  if (kSetKeys.contains(habit.type)) level /= factor;
  return std::min(level, levelCap(habit.type));
}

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
  Frandom2seed(habit->seed + 256 * habit->type);
  const int category = Frandom2(kResidentNameCategories);
  const int name = Frandom2(NAMEs[category]);
  INT3 = getRtk2();
  if (habit->type > habit::kClassBase) INT3 = classOfHabit(habit->type);
  INT4 = NAMEs[category] > 0 ? NAMEsad[category][name] : 0;
}

int classHabitOf(int classId) {
  const auto* own = std::ranges::find(kOwnHabits, classId, &OwnHabit::classId);
  return own != std::end(kOwnHabits) ? own->type : habit::kClassBase + classId / 10;
}

int SetJobHabit(const STATUS* wielder, ITEM* item) {
  if (item->hasClassHabit || item->rank < kFirstRankWithClassHabit) return 0;
  if (item->uses < UINT8_MAX) ++item->uses;
  if (item->uses <= kUsesBeforeClassHabit) return 0;

  const auto slots = usableHabits(*item);
  const auto vacancy = std::ranges::find(slots, habit::kNone, &HABIT::type);
  if (vacancy == slots.end()) return 0;

  const int type = classHabitOf(wielder->classId);
  const stcHabitDat* row = HJgetAD(type);
  const int chance = row && item->category < kWeightedCategories ? row->weights[item->category] : 0;
  if (Frandom(100) >= chance) return 0;

  item->hasClassHabit = 1;
  vacancy->type = static_cast<std::int16_t>(type);
  vacancy->seed = drawHabitSeed();
  if (row->valueKind == kValueByRarity) vacancy->value = item->rarityClass + 1;
  return 1;
}

void SortItemHabits(ITEM* item) {
  const auto slots = usableHabits(*item);
  auto vacancy = slots.begin();
  for (HABIT& slot : slots) {
    if (slot.type != habit::kNone) std::swap(*vacancy++, slot);
  }
}

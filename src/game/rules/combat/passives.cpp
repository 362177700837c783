// What a unit's passive skills are worth, and what its other skills cost.
#include <algorithm>
#include <iterator>

#include "game/rules/combat/modifiers.h"
#include "game/rules/item/creation.h"
#include "game/rules/tables.h"
#include "records/ids/class_lists.h"
#include "records/ids/classes.h"
#include "records/ids/skills.h"
#include "records/status.h"

namespace {

constexpr int kMaxClassBoost = 25;
bool needsLowHp(int id) {
  return (id >= skill::kLowHpAtk && id <= skill::kDesperateMove) ||
         (id >= skill::kLowHpCriticalDamage && id <= skill::kLowHpActTwice);
}

/// The passive skills from `first` to `last` are worth base + boost * times / per.
struct PassiveValue {
  int first;
  int last;
  int base;
  int times = 1;
  int per = 1;
};

// clang-format off
constexpr PassiveValue kPassiveValues[] = {
    {1, 1, 25},            {2, 2, 50},            {3, 4, 25},            {5, 8, 50},
    {9, 9, 25},            {10, 12, 50},          {21, 32, 50, -1},      {41, 46, 1, 1, 10},
    {47, 47, 2, 1, 10},    {51, 52, 20},          {53, 53, 50},          {54, 54, 20},
    {55, 55, 100, 2},      {56, 56, 20},          {61, 61, 25},          {62, 68, 20},
    {69, 69, 1, 1, 10},    {71, 78, 50},          {79, 79, 4, 1, 10},    {81, 83, 20},
    {84, 84, 40},          {85, 85, 20},          {86, 86, 25},          {87, 87, 100, 0},
    {90, 90, 1, 0},        {91, 96, 0},           {101, 101, 50, 2},     {102, 103, 50},
    {104, 104, 20, 1, 2},  {105, 105, 25, 1, 2},  {106, 106, 50, 1, 2},  {111, 113, 100, 5},
    {114, 114, 50, 5},     {115, 115, 100, 5},    {116, 116, 75, -1},    {117, 117, 100, 2},
    {121, 121, 20},        {122, 122, 10},        {134, 134, 0, 1, 5},   {141, 144, 20},
    {151, 151, 5, 1, 5},   {152, 152, 2, 1, 10},  {153, 153, 100},       {154, 154, 30, 1, 2},
    {155, 155, 10, 1, 2},  {156, 156, 50},        {157, 157, 10, 1, 10}, {158, 158, 25},
    {159, 159, 1, 1, 10},  {161, 161, 2, 1, 10},  {162, 162, 100},       {163, 164, 5, 1, 5},
    {165, 165, 20},        {166, 166, 3, 1, 10},  {168, 170, 10, 1, 5},  {172, 172, 10, 1, 5},
};
// clang-format on

}  // namespace

int tst_rg(const STATUS* status, int bit) {
  if (bit < 0 || bit >= std::ssize(RGdat)) return 0;
  return (static_cast<std::uint16_t>(status->immunities) & RGdat[bit]) != 0;
}

int tst_skill(const STATUS* status, int id) {
  return static_cast<int>(std::ranges::count(status->passives, id));
}

int getHB_Job_boost2(const STATUS* status) {
  const int ownHabit = classHabitOf(status->classId);
  int levels = 0;
  for (const ITEM& item : status->equipment) {
    if (item.id == 0) continue;
    for (const HABIT& resident : usableHabits(item)) {
      if (resident.type == ownHabit) levels += habitLevel(resident);
    }
  }
  return std::min(levels, kMaxClassBoost);
}

int getHB_Job_boost(const STATUS* status) {
  const int boost = getHB_Job_boost2(status);
  const bool favoured =
      std::ranges::count(cls::kFavouredFamilies, cls::family(status->classId)) != 0;
  return favoured ? boost * 150 / 100 : boost;
}

int passiveSlotsInForce(const STATUS* status) {
  if (!status->weaponTurns) return 1;
  return status->hasSecondPartner ? 3 : 2;
}

int tst_skill_val_(const STATUS* status, int id, std::int64_t hpBase, int slot) {
  if (status->passives[slot] != id) return 0;
  if (hpBase == 0) hpBase = status->stats[kStatHp];
  if (needsLowHp(id) && status->hp > hpBase / 4) return 0;
  for (const auto& [first, last, base, times, per] : kPassiveValues) {
    if (id >= first && id <= last) return base + getHB_Job_boost2(status) * times / per;
  }
  return 0;
}

int tst_skill_val(const STATUS* status, int id, std::int64_t hpBase) {
  int sum = 0;
  for (int slot = 0; slot < passiveSlotsInForce(status); ++slot) {
    sum += tst_skill_val_(status, id, hpBase, slot);
  }
  return sum;
}

int get_magiclv(const STATUS* status, int id) {
  for (int i = 0; i < std::min<int>(status->skillCount, kMaxSkills); ++i) {
    if (status->skillIds[i] == id) return status->skillLevels[i];
  }
  return 0;
}

void set_magicsp_table() {
  for (int level = 0; level < kSpCostLevels; ++level) {
    mglvsp1[level] = 5 * level;
    mglvsp2[level] = 50 * level;
  }
}

int get_magicsp(const STATUS* status, int id, int mult) {
  const stcMagicDat* row = MAGICgetAD(id);
  if (!row) return 0;

  const int level = std::max(get_magiclv(status, id) - 1, 0);
  const bool growsWithArea = !row->fixedCost && mult >= 1 && mult <= 9;
  const int base = row->spCost * (growsWithArea ? mult : 1);
  int cost = (base * (mglvsp1[level] + 100) + mglvsp2[level]) / 100;
  if (id < skill::kSpellFirst || id > skill::kSpellLast) return cost;

  if (tst_skill(status, skill::kSpellReach)) cost = std::max(cost * 150 / 100, 1);
  if (tst_skill(status, skill::kCheaperSpells)) {
    cost = std::max(cost * tst_skill_val(status, skill::kCheaperSpells) / 100, 1);
  }
  return cost;
}

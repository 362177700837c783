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
// Works by ranges of ids, so a skill whose id falls inside one of them takes on the low-HP
// condition.
bool needsLowHp(int id) {
  return (id >= skill::kLowHpAtk && id <= skill::kDesperateMove) ||
         (id >= skill::kLowHpCriticalDamage && id <= skill::kLowHpActTwice);
}

}  // namespace

int tst_rg(const STATUS* status, int bit) {
  if (bit < 0 || bit >= std::ssize(RGdat)) return 0;
  return (static_cast<std::uint16_t>(status->immunities) & RGdat[bit]) != 0;
}

// Ignores weaponTurns and HP, so a skill can be counted here while tst_skill_val gives 0 for it.
int tst_skill(const STATUS* status, int id) {
  return static_cast<int>(std::ranges::count(status->passives, id));
}

// Levels add up over all the equipment before the cap: 12, 9 and 10 make 31, which becomes 25.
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

// The extra half is applied after the cap, so a favoured family can reach 37.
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

// `slot` indexes the passives unchecked, so it must be valid; callers take it from
// passiveSlotsInForce.
int tst_skill_val_(const STATUS* status, int id, std::int64_t hpBase, int slot) {
  if (status->passives[slot] != id) return 0;
  if (hpBase == 0) hpBase = status->stats[kStatHp];
  // Exactly a quarter still qualifies: with a base of 100, 25 HP passes and 26 does not.
  if (needsLowHp(id) && status->hp > hpBase / 4) return 0;
  for (const auto& [ids, base, times, per] : skill::kPassiveValues) {
    // The first range that contains the id decides. A base of 10, a class boost of 25 and a rate
    // of 1 per 2 would give 10 + 12 = 22.
    if (ids.contains(id)) return base + getHB_Job_boost2(status) * times / per;
  }
  return 0;
}

// Copies in several slots add up, where cutPerSlot applies them one after another.
int tst_skill_val(const STATUS* status, int id, std::int64_t hpBase) {
  int sum = 0;
  for (int slot = 0; slot < passiveSlotsInForce(status); ++slot) {
    sum += tst_skill_val_(status, id, hpBase, slot);
  }
  return sum;
}

int get_magiclv(const STATUS* status, int id) {
  // The cap keeps a count above kMaxSkills from reading past the arrays.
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

  // A skill that the unit lacks has level 0 and is priced like level 1.
  const int level = std::max(get_magiclv(status, id) - 1, 0);
  const bool growsWithArea = !row->fixedCost && mult >= 1 && mult <= 9;
  const int base = row->spCost * (growsWithArea ? mult : 1);
  // A cost of 10 over 3 cells at level 10 gives (30 * 145 + 450) / 100 = 48. The sum stays in
  // hundredths until the end, so only one truncation occurs.
  int cost = (base * (mglvsp1[level] + 100) + mglvsp2[level]) / 100;
  if (id < skill::kSpellFirst || id > skill::kSpellLast) return cost;

  // From here on only spells are left. The surcharge comes before the discount, and each
  // truncates: 5 becomes 7, and a value of 50 then makes it 3. Either one leaves a cost of at
  // least 1.
  if (tst_skill(status, skill::kSpellReach)) cost = std::max(cost * 150 / 100, 1);
  if (tst_skill(status, skill::kCheaperSpells)) {
    cost = std::max(cost * tst_skill_val(status, skill::kCheaperSpells) / 100, 1);
  }
  return cost;
}

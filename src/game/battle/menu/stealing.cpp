// The odds of stealing.
#include <algorithm>
#include <cstdlib>

#include "game/battle/ai/planner.h"
#include "game/battle/menu/item_menu.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/combat/modifiers.h"
#include "game/rules/item/creation.h"
#include "game/units/map_unit.h"
#include "records/ids/classes.h"
#include "records/ids/flags.h"
#include "records/ids/skills.h"
#include "records/status.h"

namespace {

constexpr int kBestUntrainedChance = 50;
/// Above this CHARACTER::habitKind a unit cannot be robbed.
constexpr int kLastRobbableKind = 999;

// Only the magpie family can steal stats. A level 40 thief with base 10 against a level 60 target
// has 10 + 80 - 60 = 30 percent.
int statChance(const STATUS& thief, const STATUS& target, int base) {
  if (cls::family(thief.classId) != cls::kMagpie) return 0;
  return std::clamp(base + 2 * thief.level - target.level, 0, kBestChance);
}

/// Percent of the thief's level: nothing from the front, most from behind.
int approachBonus(const CHARACTER& thief, const CHARACTER& target) {
  const int approach = getMU(target.cellX, target.cellZ, thief.cellX, thief.cellZ);
  // Compares the direction from target to thief with the target's facing: a difference of 180
  // earns nothing, 90 earns 10 and 0 earns 20.
  const int angle = std::abs(approach - target.shownFacing);
  if (angle >= 136 && angle <= 224) return 0;
  return angle < 45 ? 20 : 10;
}

int difficultyOf(const ITEM& item) {
  // RareRank must answer 0 to 2 to stay within this table. A rarity of exactly 0 adds 70 on top of
  // its class.
  constexpr int kByRarityClass[] = {0, 10, 30};
  return 3 * item.rank + kByRarityClass[RareRank(item.rarity)] + (item.rarity == 0 ? 70 : 0);
}

bool isOutOfReach(const CHARACTER& target, int slot) {
  const STATUS& status = *target.status;
  return status.equipment[slot].id == 0 || f_get(flag::kNoSpoilsBattle) ||
         (slot == kWeaponSlot && status.weaponTurns) || status.protectedMark ||
         target.habitKind > kLastRobbableKind;
}

}  // namespace

int thiefITEM(const CHARACTER* thief, const CHARACTER* target, int slot, int base) {
  // Both ends of the slot's range are tested before isOutOfReach uses it as an index.
  if (slot >= kEquipmentSlots) return statChance(*thief->status, *target->status, base);
  if (slot < 0 || isOutOfReach(*target, slot)) return 0;

  const int level = thief->status->level;
  const int approach = approachBonus(*thief, *target);
  const int resistance = target->status->level + difficultyOf(target->status->equipment[slot]);
  const int training = tst_skill_val(thief->status, skill::kBetterStealing);
  // Without training, level 100, approach 20, base 30 and resistance 90 give 120 + 15 - 90 = 45.
  if (training < 1) {
    const int chance = level * (100 + approach) / 100 + base / 2 - resistance;
    return std::clamp(chance, 0, kBestUntrainedChance);
  }
  // Training takes the place of the flat 100 percent and the whole base counts. With training 100,
  // the same figures give 120 + 30 + 25 - 90 = 85 before the limits. The chance never falls below
  // 1.
  return std::clamp(level * (training + approach) / 100 + base + 25 - resistance, 1, kBestChance);
}

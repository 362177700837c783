/*
 * Decides the level of generated enemies and what they wear, wield and cast. getTKlv and RNKtoLV
 * raise a level by the campaign's enemy step. TKequip and TKequip2 turn the enemy's level into an
 * equipment rank with a random spread, and TKmagic turns it into a strength that governs spells
 * and skill levels. The record must already have its class, level, stats, growth and resistances,
 * since the draws depend on them.
 */
#include "game/rules/unit/enemy_outfit.h"

#include <algorithm>
#include <array>

#include "game/rules/campaign/campaign.h"
#include "game/rules/item/creation.h"
#include "game/rules/unit/creation.h"
#include "game/rules/unit/experience.h"
#include "game/rules/unit/skills.h"
#include "library/random.h"
#include "records/ids/items.h"
#include "records/ids/skills.h"

namespace {

// The lowest level of each rank from 1 on, in ascending order for the search in LVtoRNK. A level
// below the first entry gives rank 0.
constexpr std::array<std::int16_t, 60> LvRnk{
    1,    3,    6,    10,   15,   20,   25,   30,   35,   40,   45,   50,   55,   60,   65,
    70,   75,   80,   85,   90,   95,   100,  105,  110,  115,  120,  125,  130,  135,  140,
    150,  200,  250,  300,  400,  500,  600,  700,  800,  900,  1000, 1100, 1200, 1300, 1400,
    1500, 1600, 1700, 1800, 1900, 2000, 2100, 2200, 2300, 2400, 2500, 2600, 2700, 2800, 2900};

constexpr int kFirstSpecialRank = 39;
constexpr int kLowestFloorLevel = 2;
constexpr int kWornCategories = 6;
constexpr int kNoElement = 3;
constexpr int kMaxDrawnSkillLevel = 80;

// Rarity modes of MakeItem.
constexpr int kUsualRarity = 4;
constexpr int kBetterRarity = 6;

bool chance(int percent) { return Frandom(100) < percent; }

// At step 5, level 100 becomes 100 * 10 / 5 + 10 = 210; at step 0 it is unchanged. The 64-bit
// parameter keeps the product from overflowing.
int raisedByEnemyStep(std::int64_t level) {
  return static_cast<int>(level * (comd.enemyStep + 5) / 5 + 2 * comd.enemyStep);
}

// The rank is about the draw plus a third of the ceiling. At level 50 without bonus, LVtoRNK gives
// 12 and the ceiling is 13, so ranks run from 5 to 17, and up to 23 with luck.
int drawRank(const STATUS* enemy, int bonus) {
  const int ceiling = bonus + LVtoRNK(enemy->level) + 1;
  const int drawn = Frandom(ceiling);
  const bool lucky = chance(20);
  // Drawn even when it is not used, so the number of draws up to here does not depend on luck.
  const int extra = Frandom(7);
  const int rank = std::min((3 * drawn + ceiling) / 3 + 1 + (lucky ? extra : 0), kFirstSpecialRank);
  // Pulls most results of 38 or 39 back to 37 or 38, so rank 39 stays rare even for the highest
  // levels.
  if (rank >= kFirstSpecialRank - 1 && chance(70)) return kFirstSpecialRank - 2 + Frandom(2);
  return rank;
}

// Armour is also among the six free choices, so it comes up in about 42 percent of draws.
int drawWornCategory() {
  const bool any = chance(70);
  const int offset = Frandom(kWornCategories);
  return kCategoryArmour + (any ? offset : 0);
}

void giveWeapon(STATUS* enemy, int rank, int rarityMode, int monsterWeaponBase) {
  ITEM* weapon = &enemy->equipment[kWeaponSlot];
  if (getChrType(enemy)) {
    MakeItem(weapon, monsterWeaponBase + rank, rarityMode, 0);
    return;
  }
  const int slot = Frandom(kWeaponTypeCount);
  MakeItem(weapon, item::kFistBase * (slot + 1) + rank, rarityMode, 0);
  // Gives the wielder mastery to match: level 10 with growth 20 gets 43 * 22 = 946. The cap is
  // read from WMxp, so setWMxp must have run before.
  enemy->masteryExp[slot] = std::min((4 * enemy->level + 3) * (enemy->masteryGrowth[slot] + 2),
                                     getWMxp(kMaxMasteryLevel));
}

// When the draw yields kScraps the slot is left as it was.
void giveItem(ITEM* slot, int itemId, int rarityMode) {
  if (itemId != item::kScraps) MakeItem(slot, itemId, rarityMode, 0);
}

// Strength below 10 gives 1 tier, 39 gives 2, and 500 or more gives 5.
int spellTiers(int strength) {
  constexpr std::array kThresholds{10, 40, 100, 500};
  return 1 + (std::ranges::upper_bound(kThresholds, strength) - kThresholds.begin());
}

// In 70 percent of cases mostly the strongest element, with a 15 percent chance of none; otherwise
// all elements and none are equally likely.
int drawElement(const STATUS* enemy) {
  if (!chance(70)) return Frandom(kElementCount + 1);
  return chance(15) ? kNoElement : strongestElement(enemy);
}

int drawSpell(const STATUS* enemy, int tiers) {
  const int element = drawElement(enemy);
  const int tier = Frandom(tiers);
  if (chance(20)) return std::min(skill::kHealFirst + Frandom(tiers), skill::kHealLast);
  // Each element owns ten consecutive ids: element 2 with tier 3 is kSpellFirst + 23.
  return skill::kSpellFirst + 10 * element + tier;
}

int drawSkillLevel(int strength) {
  const int level = Frandom(strength / 5);
  const int extra = Frandom(10);
  const bool lucky = chance(5);
  return std::min(level + (lucky ? extra : 0) + 1, kMaxDrawnSkillLevel);
}

}  // namespace

int getTKlv(int level) { return std::min(getTKlv_(level), kMaxLevel); }
int getTKlv_(int level) { return std::max(raisedByEnemyStep(level), 1); }

int RNKtoLV(const ITEM* item, int floor) { return std::min(RNKtoLV_(item, floor), kMaxLevel); }

int RNKtoLV_(const ITEM* item, int floor) {
  const int rank = item->rank;
  const int special = rank == kFirstSpecialRank ? 3000 : 6000;
  const int steepness = rank < kFirstSpecialRank ? (rank + 6) * (rank + 5) : special;
  // The integer division adds 5 for every full ten floors. Rank 4 on floor 25 gives 90 * (25 + 10
  // + 10) / 200 = 20, before the enemy step is applied.
  const int level = steepness * (floor + floor / 10 * 5 + 10) / 200;
  return std::max(raisedByEnemyStep(level), kLowestFloorLevel);
}

int LVtoRNK(int level) { return std::ranges::upper_bound(LvRnk, level) - LvRnk.begin(); }

void TKequip(STATUS* enemy, int bonus) {
  const int rarityMode = bonus ? kBetterRarity : kUsualRarity;
  const int weaponRank = drawRank(enemy, bonus);
  if (chance(70)) {
    // Matters only for monsters, whose weapon family is chosen by the higher of the two stats.
    const bool caster = enemy->stats[kStatAtk] < enemy->stats[kStatInt];
    giveWeapon(enemy, weaponRank, rarityMode,
               caster ? item::kMonsterIntWeaponBase : item::kMonsterAtkWeaponBase);
  }
  for (int slot = kWeaponSlot + 1; slot < kEquipmentSlots; ++slot) {
    if (chance(30)) continue;
    const int rank = drawRank(enemy, bonus);
    const int category = drawWornCategory();
    giveItem(&enemy->equipment[slot], getRitem(rank, category), rarityMode);
  }
}

// Unlike TKequip it skips no slot and does not compare stats for a monster's weapon. A given
// rarity overrides the mode that `bonus` would choose, but `bonus` still raises the rank.
void TKequip2(STATUS* enemy, int bonus, int category, int rarity) {
  const int drawnMode = bonus ? kBetterRarity : kUsualRarity;
  const int rarityMode = rarity == kAnyChoice ? drawnMode : kExactRarity + rarity;
  giveWeapon(enemy, drawRank(enemy, bonus), rarityMode, item::kMonsterAtkWeaponBase);
  for (int slot = kWeaponSlot + 1; slot < kEquipmentSlots; ++slot) {
    const int rank = drawRank(enemy, bonus);
    const int slotCategory = category == kAnyChoice ? drawWornCategory() : category;
    giveItem(&enemy->equipment[slot], getRitem2(rank, slotCategory), rarityMode);
  }
}

void TKmagic(STATUS* enemy, int spellChance) {
  const int spread = Frandom(81);
  const bool gifted = chance(2);
  // Usually 70 to 150 percent of the level, and 270 to 350 percent for the gifted 2 percent.
  const int strength = enemy->level * (spread + (gifted ? 270 : 70)) / 100;
  if (chance(spellChance)) {
    for (int spells = Frandom(3) + 1; spells > 0; --spells) {
      add_magic(enemy, drawSpell(enemy, spellTiers(strength)), 1);
    }
  }
  // Comes after the spells are added, so that those in the list get a random level too.
  for (int index = 0; index < enemy->skillCount; ++index) {
    const int level = drawSkillLevel(strength);
    enemy->skillLevels[index] = level;
    // Keeps the experience in line with the level just set; level 4 needs 25 * 4 * 5 = 500.
    enemy->skillExp[index] = get_mgxp(enemy, enemy->skillIds[index], level);
  }
}

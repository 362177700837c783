// Making one enemy of a generated floor: an ordinary one, the gate's guard or the boss.
#include <algorithm>

#include "game/map/floor/built_floor.h"
#include "game/map/floor/population.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/item/creation.h"
#include "game/rules/tables.h"
#include "game/rules/unit/enemy_outfit.h"
#include "game/rules/unit/monster_forms.h"
#include "game/rules/unit/skills.h"
#include "game/rules/unit/stats.h"
#include "game/units/grid/geometry.h"
#include "game/units/map_unit.h"
#include "game/units/placement.h"
#include "library/random.h"
#include "records/ids/classes.h"
#include "records/ids/flags.h"
#include "records/ids/habits.h"
#include "records/ids/items.h"
#include "records/ids/skills.h"
#include "shell/text/format_text.h"
#include "shell/text/program_text.h"
#include "texts/floors.h"

namespace {

// Values of aiMode.

constexpr int kHighestRank = 40;

bool isTopRank() { return builtFloor.s_pItem->rank >= kHighestRank; }

// The tier grows with depth and rank: floor 85 with an item of rank 32 gives 2 + 2, capped to 3.
// In 40 of 100 draws it moves up by 4 but not past 6, so tiers 2 and 3 both end at 6.
int drawClass(int bossType) {
  int tier = std::min(3, builtFloor.s_floor / 40 + builtFloor.s_pItem->rank / 15);
  if (Frandom(100) < 40) tier = std::min(tier + 4, 6);
  const int classId = getRtk(tier);
  const int category = builtFloor.s_pItem->category;
  // The drawn class gives way just for the last boss of an item whose category lies from 1 to
  // kCategoryKeepsake; for a monster weapon the boss's class is then drawn from a tier of its own.
  if (bossType != kLastFloorBoss || category < 1 || category > kCategoryKeepsake) return classId;
  return category == kWeaponMonster ? getRtk(kSovereignTier) : cls::kItemSovereign;
}

// Without a boss the level is 85 to 115 percent of s_levelEnemy, for the gate's guard 100 to 130.
// With s_levelEnemy at 200, a bossType of 1 gives 1 + 13 * 200 / 10 = 261.
int drawLevel(int bossType, bool guardsGate) {
  const int level =
      bossType ? bossType + (bossType + 12) * builtFloor.s_levelEnemy / 10
               : (85 + Frandom(31) + (guardsGate ? 15 : 0)) * builtFloor.s_levelEnemy / 100;
  // Integer division can bring a level of 1 down to 0, which the clamp lifts again.
  return comd.overLimitLevel > 0 ? kMaxLevel : std::clamp(level, 1, kMaxLevel);
}

/// Some monsters offer themselves as weapons.
void drawWeaponRole(CHARACTER& unit) {
  const int classId = unit.status->classId;
  const bool isMonster = classId >= cls::kDormouse && classId <= cls::kMonsterFamilyLast;
  if (!isMonster || !f_get(flag::kMonsterWeaponsEnabled)) return;
  // The second roll is made once the first has failed, so the chances are 15 in 101 and then 10 in
  // 101 of the rest.
  if (Frandom(101) <= 14) {
    unit.aiMode = kAiWeaponMonster;
  } else if (Frandom(101) <= 9) {
    unit.aiMode = kAiNewWeaponMonster;
  } else {
    return;
  }
  unit.aiWeaponCat = GetMonsterWeaponType(&unit);
  add_magic(unit.status, skill::kBecomeWeapon, 1);
}

/// The next better item of its line. The very best is to be had only in the hard world.
int nextGradeOf(const ITEM& item) {
  // The last two digits are the grade, and monster weapons have a second line that starts at 50:
  // id 189 there has grade 39. Grade 38 moves on to 39 in either world, 39 to 40 in the hard
  // world; a higher one stays as it is.
  const int grade =
      item.id % 100 - (item.category == kWeaponMonster && item.id % 100 >= 50 ? 50 : 0);
  return item.id + (grade <= (f_get(flag::kHardWorld) ? 39 : 38));
}

// A weapon goes to slot 0 and another prize to slot 1, replacing what TKequip put there. Weapons
// and armour come one grade better than the floor's item, later categories as the item itself.
void giveSovereignsPrize(STATUS& boss) {
  const int category = builtFloor.s_pItem->category;
  const bool isWeapon = category >= kCategoryFist && category <= kCategoryMonster;
  if (!isWeapon && (category < kCategoryArmour || category > kCategoryKeepsake)) return;
  const int id =
      category <= kCategoryArmour ? nextGradeOf(*builtFloor.s_pItem) : builtFloor.s_pItem->id;
  if (id >= item::kMapPieceBase && id <= item::kTreasureLast) return;
  ITEM& prize = boss.equipment[isWeapon ? 0 : 1];
  MakeItem(&prize, id, 5, 0);
  MakeItemStatus(&prize);
}

// Changes equipment and base stats, so it has to run after TKequip and before makestatus.
void strengthenSovereign(STATUS& boss) {
  if (builtFloor.s_pItem->floorsCleared < builtFloor.s_floor) giveSovereignsPrize(boss);
  if (!isTopRank()) return;
  // Doubling in 64 bits keeps a large stat from overflowing: 1,500,000,000 ends at 2,147,483,647.
  for (std::int32_t& stat : boss.baseStats) stat = std::min<std::int64_t>(2LL * stat, INT32_MAX);
}

void crown(CHARACTER& boss, int bossType) {
  const bool isHighest = bossType == kLastFloorBoss && isTopRank();
  boss.habitKind = isHighest ? habit::kItemHighSovereign : habit::kBossBase + bossType;
  // Replaces the mode that drawWeaponRole may have given the boss, so this has to come after it.
  boss.aiMode = kAiWaiting;
  boss.status->bossMark = kMarkBoss;
  // A habit without a row leaves the title empty.
  const stcHabitDat* row = HJgetAD(boss.habitKind);
  formatText(boss.status->title, "%s", row ? row->name : "");
}

}  // namespace

// Returns 1, or 0 when no unit could be added. A boss and the guard ignore the cell passed in and
// stand on the ones that chooseSpecialCells noted, so that must have run. A boss type outweighs
// role 1.
int RM_SetChar(int x, int z, int bossType, int role) {
  const bool guardsGate = !bossType && role == 1 && !f_get(flag::kItemWorldTutorial);
  if (bossType || guardsGate) {
    x = bossType ? builtFloor.s_boss_x : builtFloor.s_gate_x;
    z = bossType ? builtFloor.s_boss_z : builtFloor.s_gate_z;
  }
  const int classId = drawClass(bossType);
  const int level = drawLevel(bossType, guardsGate);
  // Taken from the second random stream; the four results are -90, 0, 90 and 180.
  const int facing = 90 * Frandom2(4) - 90;
  const int index = char_addTK(classId, kSideEnemy, level, middleOfCell(x), 0, middleOfCell(z),
                               facing, 0, bossType);
  if (index < 0) return 0;

  CHARACTER& unit = Bchr[index];
  STATUS& status = *unit.status;
  unit.mapLayer = 0;
  unit.gateGuard = guardsGate;
  status.habitSlot = 0;
  standOnCell(unit, x, z);
  unit.aiMode = guardsGate ? kAiSentry : kAiActing;
  if (!guardsGate) drawWeaponRole(unit);

  TKequip(&status, bossType);
  // The guard gets 40 points more than the floor's spell chance, 75 instead of 35.
  TKmagic(&status, builtFloor.s_perEnemyMagic + (guardsGate ? 40 : 0));
  if (bossType == kLastFloorBoss) strengthenSovereign(status);
  makestatus(&status, 0, 0);
  copyWeaponKind(unit);
  // Read after makestatus, so that hp and sp start at the values it has just worked out.
  status.hp = status.stats[kStatHp];
  status.sp = status.stats[kStatSp];

  if (bossType) crown(unit, bossType);
  if (guardsGate) formatText(status.title, "%s", GetInProgramText(text::kGateGuard));
  unit.set_RenderWepon();
  unit.poseNo = kPoseIdle;
  return 1;
}

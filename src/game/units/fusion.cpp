/*
 * Merges two map units into one over several calls. The first call of fus_chsr_st picks the
 * survivor, enlarges it in place and copies it into the caller's record; each later call raises
 * the record by one portion of levels. fus_chsr then writes the record over the survivor's status,
 * adds the other's HP and SP and strikes the other with a blow. fusionWork carries the step and
 * the portions between calls, so one fusion must finish before the next begins.
 */
#include "game/units/fusion.h"

#include <algorithm>

#include "game/rules/campaign/campaign.h"
#include "game/rules/combat/result.h"
#include "game/rules/unit/experience.h"
#include "game/rules/unit/stats.h"
#include "game/units/apply_result.h"
#include "game/units/map_unit.h"
#include "game/units/objects/sprite_player.h"
#include "game/units/results/rewards.h"
#include "records/ids/class_lists.h"
#include "records/ids/classes.h"
#include "records/ids/stages.h"
#include "shell/script_operands.h"

namespace {

constexpr int kMaxSize = 255;
constexpr int kLevelsPerStep = 200;
/// Above the level limit, so many levels make one more size.
constexpr int kLevelsPerSize = 2000;
bool isProtectedInChamber(int classId) {
  return std::ranges::count(cls::kProtectedInChamber, classId) ||
         cls::family(classId) == cls::kPuffcap ||
         (classId >= cls::kChamberGuardFirst && classId <= cls::kChamberGuardLast);
}

bool neverFuses(const CHARACTER& unit) {
  const int classId = unit.status->classId;
  if (unit.status->specialMark || unit.side == kSidePlayer) return true;
  if (cls::isTreasure(classId) || cls::isGeoSymbol(classId) || classId == cls::kMimic) return true;
  if (unit.objectKind != kObjectNone || unit.habitKind != 0) return true;
  if (comd.currentStage.id == stage::kChamber && isProtectedInChamber(classId)) return true;
  return unit.side == kSideNeutral && std::ranges::count(cls::kProtectedWhenNeutral, classId);
}

bool isGeneric(const CHARACTER& unit) { return cls::isGeneric(unit.status->classId); }

// With equal ranks the higher level survives and a tie keeps `a`: levels 50 and 80 give `b`. A `b`
// that guards a gate or is not generic wins whatever the ranks.
CHARACTER& survivorOf(CHARACTER& a, CHARACTER& b) {
  const bool weaker =
      a.rank == b.rank ? a.status->level < b.status->level : isGeneric(a) && a.rank < b.rank;
  return b.gateGuard || !isGeneric(b) || weaker ? b : a;
}

/// Of two senators, the one whom the record was made from.
CHARACTER& ownerOf(const STATUS& record, CHARACTER& a, CHARACTER& b) {
  if (a.senator && b.senator) {
    const bool isA = strcmp3(a.senator->name, record.name) == 0;
    const bool isB = strcmp3(b.senator->name, record.name) == 0;
    // If both names match, or neither does, they decide nothing and the usual choice stands.
    if (isA != isB) return isA ? a : b;
  }
  return survivorOf(a, b);
}

void resize(STATUS& unit, int size) {
  if (size == unit.boostLevel) return;
  for (int stat = 0; stat < kStatCount; ++stat) {
    const std::int64_t value = unit.baseStats[stat];
    // The division comes first and drops the remainder: 105 at size 2 becomes 52 * 3 = 156 at size
    // 3. Size 0 counts as 1. The outer max keeps a stat from shrinking, even one that is above the
    // cap already.
    const std::int64_t scaled = value / std::max<int>(unit.boostLevel, 1) * size;
    unit.stats[stat] = unit.baseStats[stat] =
        std::max(value, std::min<std::int64_t>(scaled, kMaxCombatStat));
  }
  unit.boostLevel = size;
}

// A gain of 450 gives 200, 200 and 50; 400 gives 200, 200 and 0, so there is at least one portion.
// The 128 slots need a gain below 25,600.
void planLevels(int gain) {
  fusionWork.lvups = fusionWork.lvstart = 0;
  for (; gain >= kLevelsPerStep; gain -= kLevelsPerStep)
    fusionWork.lvup[fusionWork.lvups++] = kLevelsPerStep;
  fusionWork.lvup[fusionWork.lvups++] = gain;
}

void prepare(CHARACTER& a, CHARACTER& b, STATUS& record, int multiplier) {
  STATUS& survivor = *survivorOf(a, b).status;
  std::int64_t size = a.status->boostLevel + b.status->boostLevel;
  const std::int64_t level = std::int64_t{a.status->level + b.status->level} * multiplier;
  if (level > kMaxLevel && comd.enemyStep >= kUncappedEnemyStep && comd.overLimit) {
    size += (level - kMaxLevel) / kLevelsPerSize;
  }
  // The live survivor is resized before it is copied, so the record starts with the enlarged stats
  // but still with the old level.
  resize(survivor, static_cast<int>(std::min<std::int64_t>(size, kMaxSize)));
  record = survivor;
  planLevels(static_cast<int>(std::min<std::int64_t>(level, kMaxLevel)) - survivor.level);
}

void redress(CHARACTER& unit) {
  for (int slot = kWeaponFist; slot <= kWeaponStaff; ++slot) {
    unit.set_groupview(slot, 0);
    unit.groupHidden[slot] = 1;
  }
  if (unit.player) unit.player->UpdateGroup();
  unit.set_anmfile4(unit.status->classId);
  unit.set_RenderWepon();
}

void absorb(CHARACTER& survivor, CHARACTER& other) {
  STATUS& status = *survivor.status;
  const auto pooled = [](std::int64_t own, int gained, std::int64_t most) {
    return static_cast<std::int32_t>(std::min(own + gained, most));
  };
  status.hp = pooled(status.hp, other.status->hp, status.stats[kStatHp]);
  status.sp = pooled(status.sp, other.status->sp, status.stats[kStatSp]);
  survivor.set_RenderHp(status.hp, 0);

  RESULT blow{};
  blow.reset();
  // The pooling above must come before the blow, since both read the other's HP.
  blow.amount[0] = other.status->hp;
  Attack(nullptr, &other, &blow, 0, 1, 0);
}

}  // namespace

int tst_fus(const CHARACTER* a, const CHARACTER* b) {
  return neverFuses(*a) || neverFuses(*b) || (!isGeneric(*a) && !isGeneric(*b));
}

int fus_chsr_st(CHARACTER* a, CHARACTER* b, STATUS* record, int multiplier) {
  if (fusionWork.fus_step == 0) {
    prepare(*a, *b, *record, multiplier);
    fusionWork.fus_step = 1;
    return 0;
  }
  // A gain of 450 takes five calls: one to prepare, three for the portions, and one that returns
  // 1.
  if (fusionWork.fus_step != 1 || fusionWork.lvstart >= fusionWork.lvups) return 1;
  record->exp = get_xp(record->classRow, record->level + fusionWork.lvup[fusionWork.lvstart++]);
  makestatus(record, 0, 1);
  return 0;
}

CHARACTER* fus_chsr(CHARACTER* a, CHARACTER* b, const STATUS* record, int /*mode*/) {
  CHARACTER& survivor = ownerOf(*record, *a, *b);
  // Read before absorb, which strikes one of the two.
  const bool guards = a->gateGuard || b->gateGuard;
  *survivor.status = *record;
  refreshUnitStats(survivor);
  redress(survivor);
  absorb(survivor, &survivor == a ? *b : *a);
  if (guards) survivor.aiMode = kAiSentry;
  return &survivor;
}

// Power curves, and the bonuses that an attack gets from the field.
#include "game/rules/combat/modifiers.h"

#include <algorithm>
#include <cstdlib>

#include "game/rules/campaign/campaign.h"
#include "game/rules/combat/battle_records.h"
#include "game/rules/combat/result.h"
#include "game/units/map_unit.h"
#include "library/random.h"
#include "records/formats/map.h"
#include "records/ids/classes.h"
#include "records/ids/skills.h"

namespace {

/// Each repeat of a combo up to the `through`-th adds this bonus.
struct ComboTier {
  int through;
  int bonus;
};
// The tiers must stay in rising order, and the last has no upper end, so that every repeat falls
// into one.
constexpr ComboTier kComboTiers[] = {{10, 10}, {20, 5}, {50, 3}, {80, 2}, {INT32_MAX, 1}};

/// What the upper parts of get_pow2 and get_pow3 have in common.
int flattenedAbove100(int a) {
  // The slope drops from a half to a fifth to a tenth. The pieces meet at 200 for 500 and at 500
  // for 2000, so changing one means shifting the next. Callers handle inputs up to 100 themselves.
  if (a <= 500) return (a - 100) / 2;
  if (a <= 2000) return 200 + (a - 500) / 5;
  return 500 + (a - 2000) / 10;
}

int panelOf(float coordinate) { return static_cast<int>(coordinate) / kCellSize; }

const ITEM& weaponOf(const CHARACTER* unit) { return unit->status->equipment[kWeaponSlot]; }

// The status is tested first because tst_alive2 passes it on to tst_alive, which takes a null
// record as able to act.
bool isLiving(const CHARACTER& unit) { return unit.status && tst_alive2(&unit) != kFallen; }

bool isObject(int classId) {
  return cls::isTreasure(classId) || cls::isStageSymbol(classId) || cls::isGeoSymbol(classId);
}

}  // namespace

// The result never drops below 25. A lead of 700 makes x 800, which flattens to 500 + 150 = 650.
// The sum is widened to 64 bits so that extreme inputs cannot overflow.
int get_pow(int a, int b) {
  const std::int64_t x = std::int64_t{a} - b + 100;
  if (x <= 500) return static_cast<int>(std::max<std::int64_t>(x, 25));
  return static_cast<int>(x <= 1000 ? 500 + (x - 500) / 2 : 750 + (x - 1000) / 5);
}

int get_pow2(int a) { return a <= 100 ? 100 : 100 + flattenedAbove100(a); }

// Runs 100 above get_pow2 once the input passes 100: 300 gives 300 here and 200 there.
int get_pow3(int a) { return a <= 100 ? a + 100 : 200 + flattenedAbove100(a); }

int get_Dpow(int /*ignored*/) { return 100 + comd.devilPower / 10; }

// Two, three and four actors give 10, 20 and 30; any other count gives 0.
int get_party_atkeffect(const RESULT* res) {
  return res->actorCount >= 2 && res->actorCount <= 4 ? 10 * (res->actorCount - 1) : 0;
}

// The acting unit is itself among the actors, so its own skill counts too. A negative value is
// taken as 0 and cannot lower the sum.
int get_party_atkeffect2(const RESULT* res) {
  if (res->actorCount < 2) return 0;
  int bonus = 0;
  for (int i = 0; i < res->actorCount; ++i) {
    bonus += std::max(tst_skill_val(Bchr[res->actors[i]].status, skill::kBoostTeamAttack), 0);
  }
  return bonus;
}

// Pays only while the unit stands on the first cell of its path. A pathStep of 4 and a value of 5
// give 15.
int get_move_atkeffect(const CHARACTER* unit) {
  if (unit->cellX != unit->pathX[0] || unit->cellZ != unit->pathZ[0]) return 0;
  return (unit->pathStep - 1) * tst_skill_val(unit->status, skill::kBoostPerStep);
}

int get_move_atkeffect2(const CHARACTER* unit) {
  const int x = panelOf(unit->pos.x);
  const int z = panelOf(unit->pos.z);
  // A unit still on the panel of its undo position has not moved, and the bounds check that
  // follows protects the index into apos.
  if (x == panelOf(unit->undoPos.x) && z == panelOf(unit->undoPos.z)) return 0;
  if (x < 0 || x >= kMapCells || z < 0 || z >= kMapCells) return 0;
  return tst_skill_val(unit->status, skill::kBoostPerStep) * reachSearch.apos[panelIndex(x, z)];
}

int get_same_atkeffect(const CHARACTER* unit) { return get_same_atkeffect2(unit->comboCount); }

// Each tier pays for the repeats that lie within it: a count of 15 gives 10 * 10 + 5 * 5 = 125. A
// count of 0 or less gives 0.
int get_same_atkeffect2(int count) {
  int sum = 0;
  int counted = 0;
  for (const auto& [through, bonus] : kComboTiers) {
    sum += bonus * (std::clamp(count, counted, through) - counted);
    counted = through;
  }
  return sum;
}

// The draw is made only for a fist, so other weapons leave the random sequence untouched.
int get_fist_atkeffect(const CHARACTER* unit) {
  return weaponOf(unit).category == kWeaponFist ? 50 + Frandom(50) : 0;
}

int get_spear_atkeffect(const CHARACTER* unit) {
  return weaponOf(unit).category == kWeaponSpear ? 2 : 1;
}

// The weapon tests must stay ahead of the draw, or units without a bow would also use up a random
// number.
int get_bow_atkeffect(const CHARACTER* unit) {
  return weaponOf(unit).id != 0 && weaponOf(unit).category == kWeaponBow && Frandom(100) < 25;
}

int get_recive_atkeffect(const CHARACTER* unit) {
  return get_recive_atkeffect2(unit->receiveCount);
}

int get_recive_atkeffect2(int count) { return 20 * std::max(count, 0); }

int get_near_playerunit_skillval(const CHARACTER* unit, int id) {
  int best = 0;
  for (const CHARACTER& other : Bchr) {
    if (!isLiving(other) || other.holderIdx >= 0) continue;
    if (other.status->side != unit->status->side) continue;
    // A distance of exactly 1 leaves out diagonals and the unit itself.
    if (std::abs(other.cellX - unit->cellX) + std::abs(other.cellZ - unit->cellZ) != 1) continue;
    best = std::max(best, tst_skill_val(other.status, id));
  }
  return best;
}

// Treasures and symbols are not counted, even on a hostile side. isLiving must come first, as it
// ensures that there is a status to read the class from.
int get_enemyunit_atkeffect(const CHARACTER* unit, int value) {
  const auto isFoe = [unit](const CHARACTER& other) {
    return isLiving(other) && AInpc[unit->side][other.side] && !isObject(other.status->classId);
  };
  return value * static_cast<int>(std::ranges::count_if(Bchr, isFoe));
}

// Whom the selected unit can attack, lift, or serve as a weapon.
#include <cstdlib>

#include "game/battle/action/landmarks.h"
#include "game/battle/action/partners.h"
#include "game/battle/ai/attack_maps.h"
#include "game/battle/lift/stacks.h"
#include "game/battle/menu/unit_menu.h"
#include "game/battle/scene/command_state.h"
#include "game/map/ground.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/combat/result.h"
#include "game/rules/unit/monster_forms.h"
#include "game/units/grid/geo_panels.h"
#include "records/ids/classes.h"
#include "records/ids/flags.h"

namespace {

/// From this CHARACTER::habitKind on a unit cannot wield a monster.
constexpr int kFirstUnarmableKind = 1000;
constexpr int kWeaponHandOverHeight = 24;

float groundUnder(const AO& unit) { return get_hy(unit.pos.x, unit.pos.z, kAnyLayer); }

// Compares the ground below the two units, not their own heights. The difference is truncated
// after subtracting, unlike in canAttack: grounds at 10.6 and 3.9 give 6 here and 7 there.
int dropTo(const CHARACTER& actor, const CHARACTER& unit) {
  return static_cast<int>(groundUnder(unit) - groundUnder(actor));
}

// The actor's cell is worked out from its position, while canAttack also measures a distance from
// its stored cell. The two can differ when the position has left that cell.
int reachTo(const CHARACTER& actor, const CHARACTER& unit) {
  return panelDistance(cellAt(actor.pos.x), cellAt(actor.pos.z), unit.cellX, unit.cellZ);
}

// Without a tower the status decides. A tower of 4 reaches 5 panels, or 3 under the flag, which
// gives 2 to towers of up to 3.
int attackRange(const CHARACTER& actor, int tower) {
  if (tower < 1) return actor.status->reach;
  if (f_get(flag::kShortTowerReach)) return tower <= 3 ? 2 : 3;
  return tower + 1;
}

// A gun counts while there is no tower; the two classes are bound to a straight line in either
// case.
bool firesStraight(const STATUS& actor, int tower) {
  return (tower < 1 && actor.equipment[kWeaponSlot].category == kWeaponGun) ||
         actor.classId == cls::kSorrel || actor.classId == cls::kBriony;
}

bool canAttack(const CHARACTER& actor, const CHARACTER& unit) {
  const int distance = panelDistance(actor.cellX, actor.cellZ, unit.cellX, unit.cellZ);
  const int drop = static_cast<int>(groundUnder(unit)) - static_cast<int>(groundUnder(actor));
  if (!weaponBridges(distance, drop)) return false;

  const int tower = towerOn(actor);
  const int reach = reachTo(actor, unit);
  if (reach > attackRange(actor, tower)) return false;
  const bool inLine = unit.cellX == actor.cellX || unit.cellZ == actor.cellZ;
  if (firesStraight(*actor.status, tower) && !inLine) return false;
  if (tower >= 1 && geoEffectCount(actor.geoNo, geo::kNoTowerAttack)) return false;
  return !geoForbidsStrike(actor.geoNo, reach);
}

// A distance of 0 passes too, so a unit on the actor's own panel qualifies.
bool isFreeNeighbour(const CHARACTER& actor, const CHARACTER& unit) {
  return tst_alive(unit.status) != kFallen && unit.objectKind <= kObjectCannon &&
         !get_Breset(unit.chrNo) && reachTo(actor, unit) <= 1;
}

// The selected unit is the monster, and the unit tested is the one that would wield it.
bool canArm(const CHARACTER& monster, const CHARACTER& unit) {
  const STATUS& wielder = *unit.status;
  if (!isFreeNeighbour(monster, unit) || wielder.side != monster.status->side) return false;
  if (unit.habitKind >= kFirstUnarmableKind || unit.visualKind != kVisualHumanoid) return false;
  // A wielder that already has a weapon partner can take another if the monster passes
  // Judge_UnitTypeAmd2 and the second place is free.
  if (wielder.weaponTurns && (!Judge_UnitTypeAmd2(&monster) || wielder.hasSecondPartner)) {
    return false;
  }
  return std::abs(dropTo(monster, unit)) <= kWeaponHandOverHeight;
}

bool canLift(const CHARACTER& actor, const CHARACTER& unit) {
  if (!isFreeNeighbour(actor, unit) || geoEffectCount(unit.geoNo, geo::kNoLifting)) return false;
  if (gateLandmark().liesUnder(unit) || gate3Landmark().liesUnder(unit)) return false;
  const int drop = dropTo(actor, unit);
  // The limits differ by direction: a throwRange of 4 allows differences from -32 to 20, both
  // included. Sides are not compared, so friend and foe can be lifted.
  return drop >= -8 * actor.throwRange && drop <= 5 * actor.throwRange;
}

// Lists the slots of other sides first, then those of the actor's side, each in slot order. The
// list needs room for kMaxUnits - 1 entries.
int collect(const CHARACTER& actor, std::int16_t* list,
            bool (*qualifies)(const CHARACTER&, const CHARACTER&)) {
  int count = 0;
  for (const bool ownSide : {false, true}) {
    for (int slot = 0; slot < kMaxUnits; ++slot) {
      const CHARACTER& unit = Bchr[slot];
      if (&unit == &actor || !unit.active || (unit.side == actor.side) != ownSide) continue;
      // A unit that is being held cannot be picked on its own.
      if (unit.holderIdx >= 0 || cls::isStageSymbol(unit.status->classId)) continue;
      if (qualifies(actor, unit)) list[count++] = slot;
    }
  }
  return count;
}

}  // namespace

int towerOn(const CHARACTER& unit) {
  std::int16_t stack[kMaxUnits];
  return getTW(&unit, stack);
}

// Each list is written from its start, and its count tells how many entries are valid. One unit
// can stand in several lists.
void listCandidates(const CHARACTER& actor) {
  attackTargets.ATs = collect(actor, attackTargets.ATsel, canAttack);
  battleMenus.AMDs = collect(actor, battleMenus.AMDsel, canArm);
  battleMenus.NGs = collect(actor, battleMenus.NGsel, canLift);
}

/*
 * Answers questions about the units in Bchr and the action queue Bres. Partners are searched on
 * the four panels around a unit, in an order that depends on its facing. The aiming functions
 * choose a target by different rules and share aimAt, which stores the target and the turret
 * angles. The queue functions rely on the used entries lying together at the front of Bres, with
 * actdats as their count.
 */
#include "game/battle/action/partners.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "game/battle/battle_state.h"
#include "game/battle/scene/mode_steps.h"
#include "game/battle/symbol/symbol_turn.h"
#include "game/map/ground.h"
#include "game/map/map_area.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/unit/creation.h"
#include "game/script/events.h"
#include "game/units/grid/geometry.h"
#include "game/units/menus/info_windows.h"
#include "game/units/objects/simple_object.h"
#include "library/random.h"
#include "records/ids/classes.h"
#include "records/ids/events.h"
#include "records/ids/flags.h"
#include "shell/script_operands.h"

namespace {

constexpr int kMaxPartners = 4;

// A unit that carries or is carried cannot join; towers are gathered separately.
bool canJoin(const CHARACTER& attacker, const CHARACTER& unit) {
  if (!unit.active || unit.side != attacker.side || tst_alive(unit.status) == kFallen) return false;
  if (unit.objectKind != kObjectNone || unit.holderIdx >= 0 || unit.carryIdx >= 0) return false;
  const int classId = unit.status->classId;
  return !unit.geoSymbol && !cls::isStageSymbol(classId) && !cls::isTreasure(classId);
}

WorldPos wayBetween(const AO& from, const AO& to) {
  return {to.pos.x - from.pos.x, to.pos.y - from.pos.y, to.pos.z - from.pos.z};
}

// With kNoUnit only the stored target is cleared, and the turret keeps its angles.
int aimAt(CHARACTER& unit, int target) {
  unit.aimedUnit = target;
  if (target == kNoUnit) return kNoUnit;
  const WorldPos way = wayBetween(unit, Bchr[target]);
  unit.turretTargetYaw = getR(way.x, way.z);
  // The subtraction makes level zero: a target at the same height gives 90 - 90 = 0.
  unit.turretTargetPitch = getR(std::sqrt(way.x * way.x + way.z * way.z), way.y) - 90;
  return target;
}

int nearestOpponent(const CHARACTER& unit) {
  int nearest = kNoUnit;
  // Distances are squared, so a target 10,000 units away or farther is not found. On a tie the
  // lower slot wins.
  float least = 100'000'000;
  for (int slot = 0; slot < kMaxUnits; ++slot) {
    if (!Bchr[slot].active || Bchr[slot].side == unit.side) continue;
    const WorldPos way = wayBetween(unit, Bchr[slot]);
    // Heights grow downward, so the offset makes a target 10 units higher count as level.
    const float distance = way.x * way.x + (way.y + 10) * (way.y + 10) + way.z * way.z;
    if (distance < least) {
      least = distance;
      nearest = slot;
    }
  }
  return nearest;
}

int drawColourUnderCursor(int y, int (*drawWindow)(int x, int y, int colour)) {
  const MF_CUBE* cube =
      GetCube(kMainLayer, cellAt(sceneObjects.Bcp.pos.x), cellAt(sceneObjects.Bcp.pos.z));
  // With no colour to show, y comes back unchanged and the next window takes this place.
  return cube && cube->geoFlag ? drawWindow(19, y, cube->geoColour) + 4 : y;
}

/// The end of the queue when the unit has no action in it.
RESULT* firstActionOf(int actor) {
  return std::find_if(Bres, Bres + actionQueue.actdats,
                      [=](const RESULT& action) { return action.actors[0] == actor; });
}

int drawSceneVariant(int kind) {
  constexpr int kKindWithThreeVariants = 4;
  // Drawn before the flags are looked at, so forcing a variant leaves the use of random numbers
  // unchanged. If several flags are set, the highest variant wins.
  const int drawn = kind == kKindWithThreeVariants ? Frandom(3) : Frandom(100) < 50;
  if (f_get(flag::kForceVariant3)) return 2;
  if (f_get(flag::kForceVariant2)) return 1;
  return f_get(flag::kForceVariant1) ? 0 : drawn;
}

}  // namespace

int quarterOfFacing(int facing) {
  // Each quarter includes its lower bound: -45 gives 0, 45 gives 1, 135 gives 2 and -135 gives 3.
  if (facing < -135 || facing >= 135) return 2;
  if (facing < -45) return 3;
  return facing < 45 ? 0 : 1;
}

// The list needs room for kMaxPartners entries. A facing of 90 starts at offset (1, 0) and goes on
// with (0, -1), (-1, 0) and (0, 1).
int getPT(const CHARACTER* unit, std::int16_t* list, int facing) {
  constexpr struct { int dx, dz; } kAround[] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};

  int count = 0;
  for (int turn = 0; turn < std::ssize(kAround); ++turn) {
    const auto& offset = kAround[(quarterOfFacing(facing) + turn) % std::ssize(kAround)];
    const int x = cellAt(unit->pos.x) + offset.dx;
    const int z = cellAt(unit->pos.z) + offset.dz;
    for (int slot = 0; slot < kMaxUnits && count < kMaxPartners; ++slot) {
      const CHARACTER& other = Bchr[slot];
      if (cellAt(other.pos.x) == x && cellAt(other.pos.z) == z && canJoin(*unit, other)) {
        list[count++] = slot;
      }
    }
  }
  return count;
}

int rotmah(CHARACTER* unit) {
  if (unit->outOfPlay) return 0;
  // The pitch is limited only when there is a target; otherwise the old angle is left alone.
  const int target = aimAt(*unit, nearestOpponent(*unit));
  if (target != kNoUnit)
    unit->turretTargetPitch = std::clamp(unit->turretTargetPitch, -30.0f, 60.0f);
  return target;
}

void aimAtParty(CHARACTER& unit) {
  int nearest = kNoUnit;
  for (const CHARACTER& other : Bchr) {
    if (!isPickable(other) || other.side != kSidePlayer || tst_alive2(&other) == kFallen) continue;
    if (nearest == kNoUnit || cellDistance(unit, other) < cellDistance(unit, Bchr[nearest])) {
      // chrNo serves as the index into Bchr when the next candidate is compared. An equally near
      // unit does not replace the first.
      nearest = other.chrNo;
    }
  }
  aimAt(unit, nearest);
}

int rotmah2(CHARACTER* unit) {
  if (unit->outOfPlay) return 0;
  // Negative entries and inactive units are passed over. If none is left, the stored aim is
  // cleared too.
  for (int i = 0; i < symbolTurn.SendTarget2s; ++i) {
    const int target = symbolTurn.SendTarget2[i];
    if (target >= 0 && Bchr[target].active) return aimAt(*unit, target);
  }
  return aimAt(*unit, kNoUnit);
}

int pr_DF(int y) { return drawColourUnderCursor(y, RenderGeoCol); }
int pr_DF2(int y) { return drawColourUnderCursor(y, RenderGeoCol2); }

int get_Breset(int actor) { return firstActionOf(actor) != Bres + actionQueue.actdats; }

int delete_Breset(int actor) {
  RESULT* action = firstActionOf(actor);
  if (action == Bres + actionQueue.actdats) return 0;
  // Closes the gap to keep the queue in order. Removing entry 1 of 3 moves entry 2 down, and the
  // last place, now unused, is reset.
  std::copy(action + 1, Bres + actionQueue.actdats, action);
  Bres[--actionQueue.actdats].reset();
  return 1;
}

// Counts the idle entries and subtracts them, so any non-zero value of active means a shot in
// flight.
int get_ShotN() { return kMaxShots - std::ranges::count(SHchr, 0, &SO::active); }

// Kind 4, variant 2 and number 3 make base + 420003, to which the unit's look is added. A weapon
// type below kWeaponFist counts as kWeaponFist.
int getCNO(const CHARACTER* unit, int kind, int number) {
  // What is added to the first scene's event for the unit's look.
  constexpr int kPerWeaponType = 100;
  constexpr int kAnyMonster = kWeaponMonster * kPerWeaponType;
  constexpr int kBorrowedFamily = 2220;

  const STATUS& status = *unit->status;
  const int scene =
      event::kTeamAttackBase + kind * 100000 + drawSceneVariant(kind) * 10000 + number;
  if (!getChrType(&status)) {
    return scene + kPerWeaponType * std::max<int>(status.weaponType, kWeaponFist);
  }
  const bool borrows = status.classId == cls::kStrawmanBorrower;
  const int own = scene + (borrows ? kBorrowedFamily : cls::family(status.classId));
  // A monster family without an event of its own falls back to the scene shared by all monsters.
  return ev_test(own) < 0 ? scene + kAnyMonster : own;
}

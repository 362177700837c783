/*
 * Decides where a thrown unit may come down, and sends it on from catcher to catcher. judgeThrow
 * gathers the objections of occupant, panels and flight line in one verdict and prepares a fusion
 * in fusionDue. Once a throw is released, startThrowPath must reset throwPoints before
 * GetReceiveCb is used, since each pass on appends a point there and each pass back steps down the
 * same list. Passes go by similar rules to the first throw, but answer yes or no without a remark.
 */
#include "game/battle/lift/throw_path.h"

#include <algorithm>
#include <span>

#include "game/battle/action/partners.h"
#include "game/battle/ai/attack_maps.h"
#include "game/battle/lift/stacks.h"
#include "game/battle/menu/base_panel.h"
#include "game/battle/scene/battle_mode.h"
#include "game/battle/scene/command_state.h"
#include "game/battle/scene/mode_steps.h"
#include "game/map/ground.h"
#include "game/map/map_area.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/progress.h"
#include "game/rules/combat/result.h"
#include "game/rules/unit/joining.h"
#include "game/units/fusion.h"
#include "game/units/grid/cells.h"
#include "game/units/grid/geo_panels.h"
#include "game/units/grid/geometry.h"
#include "game/units/map_unit.h"
#include "game/units/scene_objects.h"

namespace {

struct Cell {
  int x;
  int z;
};

bool liesOn(bool present, GroundPoint panel, Cell cell) {
  // The position is compared only for a panel that is present, so a leftover position of an absent
  // one matches no cell.
  return present && cellAt(panel.x) == cell.x && cellAt(panel.z) == cell.z;
}

bool isBase(Cell cell) { return liesOn(comd.basePresent, comd.basePos, cell); }

bool isExitGate(Cell cell) {
  return liesOn(comd.gatePresent, comd.gatePos, cell) ||
         liesOn(comd.gate3Present, comd.gate3Pos, cell);
}

bool isRoomGate(Cell cell) {
  return liesOn(comd.gate2Present, comd.gate2Pos, cell) ||
         liesOn(comd.gate4Present, comd.gate4Pos, cell);
}

/// Such a unit belongs to its map: neither the base nor a gate takes it.
bool isLocked(const CHARACTER& unit) {
  return unit.status->bossMark != kMarkOrdinary || unit.status->protectedMark || unit.eventNo ||
         unit.geoSymbol;
}

bool baseRefuses(const CHARACTER& unit) {
  if (isLocked(unit) || isScenery(unit) || unit.carryIdx >= 0) return true;
  if (unit.side == kSideNeutral || unit.habitKind || unit.gateGuard || unit.objectKind) return true;
  // A unit of another side needs a free roster slot, counted over active and reserve members
  // together. The player's own units skip this test.
  return unit.side != kSidePlayer && comd.activeCount + comd.reserveCount >= kRosterSize;
}

bool isCaptureForbidden(const CHARACTER& unit) {
  return unit.side != kSidePlayer && comd.mapKind == kMapAssembly;
}

bool wouldFuse(const CHARACTER& thrown, const CHARACTER& top) {
  // The thrown unit must belong to another side and carry nothing; tst_fus answers 0 for a pair
  // that fuses.
  return thrown.side != kSidePlayer && thrown.carryIdx < 0 && tst_fus(&thrown, &top) == 0;
}

/// An ally holds what lands on it; a monster only catches when it stands alone.
bool wouldCatch(const CHARACTER& top) {
  if (top.side != kSidePlayer) return false;
  return top.visualKind == kVisualHumanoid || (top.holderIdx < 0 && Judge_UnitTypeReceive(&top));
}

bool isServant(const CHARACTER& unit) { return Judge_UnitTypeGrunt(unit.status, 0); }

/// Point `step` of `steps` on the line from the unit to `end`, in whole world units.
GroundPoint alongFlight(const CHARACTER& from, GroundPoint end, int step, int steps) {
  // Conversion to int drops the fraction: from 10 to 30 in 3 steps the points are 16, 23 and 30.
  const int x = from.pos.x + (end.x - from.pos.x) * step / steps;
  const int z = from.pos.z + (end.z - from.pos.z) * step / steps;
  return {static_cast<float>(x), static_cast<float>(z)};
}

const MF_CUBE* cubeUnder(GroundPoint point) {
  return GetCube(kMainLayer, cellAt(point.x), cellAt(point.z));
}

bool barsThrows(const MF_CUBE& cube) {
  return cube.geoFlag && geoEffectCount(cube.geoColour + 1, geo::kNoEntry);
}

bool risesTooHigh(const CHARACTER& thrower, GroundPoint point) {
  // Heights grow downward, so higher ground makes the rise larger. The limit comes from the full
  // range, not the chosen distance: with range 4 it is 15, so ground up to 14 + 15 = 29 units
  // above the thrower's still passes.
  const float rise = thrower.groundY - kHoldHeight - get_hy(point.x, point.z, kAnyLayer);
  return rise > 3 * thrower.throwRange + 3;
}

void refuse(ThrowVerdict& verdict, ThrowRemark remark) {
  // A later refusal replaces the remark of an earlier one, and nothing sets allowed back to true.
  // The order of the checks therefore decides which text the player sees.
  verdict.remark = remark;
  verdict.allowed = false;
}

void judgeOccupant(ThrowVerdict& verdict, const CHARACTER& thrown, Cell cell) {
  CHARACTER* const bottom = unitUnderThrow(thrown, cell.x, cell.z);
  if (!bottom) return;
  if (bottom->carryIdx >= 0) fusionDue.fus_lv = 2;
  CHARACTER& top = topOfStack(*bottom);
  verdict.landsOn = &top;
  // unitUnderThrow leaves out the thrown unit as the bottom one, but a stack that still holds it
  // can end in it. The address test keeps it from fusing with itself.
  if (&top != &thrown && wouldFuse(thrown, top)) {
    prepareFusion(thrown, top);
  } else if (!wouldCatch(top)) {
    refuse(verdict, kThrowBlocked);
  }
  // An occupied base cell forbids the throw without a remark of its own, so the help bar keeps
  // what was chosen before.
  if (isBase(cell)) verdict.allowed = false;
  if (get_Breset(bottom->chrNo) || get_Breset(top.chrNo)) refuse(verdict, kThrowTargetBusy);
  if (isServant(thrown)) refuse(verdict, kThrowBlocked);
}

void judgePanels(ThrowVerdict& verdict, const CHARACTER& thrown, Cell cell) {
  // A cell outside the map has no cube and is refused here; judgeFlight merely skips its cube
  // tests for such points.
  if (!GetCube(kMainLayer, cell.x, cell.z)) refuse(verdict, kThrowBlocked);
  if (isBase(cell)) {
    if (baseRefuses(thrown)) refuse(verdict, kThrowNotIntoBase);
    if (isCaptureForbidden(thrown)) verdict.allowed = false;
  }
  if (!isExitGate(cell) && !isRoomGate(cell)) return;
  if (isLocked(thrown) || thrown.gateGuard) refuse(verdict, kThrowNotIntoGate);
  if (isScenery(thrown)) refuse(verdict, isRoomGate(cell) ? kThrowNotIntoBase : kThrowNotIntoGate);
}

/// Of several obstacles the last one is remarked on.
void judgeFlight(ThrowVerdict& verdict, const CHARACTER& thrower, GroundPoint aim) {
  const int distance = thrower.throwDistance;
  // One point is tested for each cell of distance. Step 0 is left out, being where the thrower
  // stands.
  for (int step = 1; step <= distance; ++step) {
    const GroundPoint point = alongFlight(thrower, aim, step, distance);
    if (const MF_CUBE* cube = cubeUnder(point)) {
      if (barsThrows(*cube)) refuse(verdict, kThrowBarred);
      if (risesTooHigh(thrower, point)) refuse(verdict, kThrowTooHigh);
      // Footing matters only where the unit comes down, so cells that it merely flies over may be
      // closed ground.
      if (step == distance && !isOpenGround(cellAt(point.x), cellAt(point.z)))
        refuse(verdict, kThrowNoFooting);
    }
    // Refusing with kThrowPlain forbids the throw and also wipes the remark of an earlier
    // obstacle.
    if (standsOn(thrower, point)) refuse(verdict, kThrowPlain);
  }
}

bool hasCaughtAlready(const CHARACTER& unit) {
  // With receives at 2 the first three entries are searched. The cap keeps the span inside the
  // array when the list is full, and entries not yet filled hold kNoUnit.
  const std::span catchers(throwPoints.receivelid,
                           std::min(throwPoints.receives + 1, kMaxThrowPoints));
  return std::ranges::find(catchers, unit.chrNo) != catchers.end();
}

/// The unit of that stack which takes a passed unit, or null when none does.
CHARACTER* takerOfPass(CHARACTER& bottom, const CHARACTER& thrown) {
  CHARACTER& top = topOfStack(bottom);
  if (get_Breset(bottom.chrNo) || get_Breset(top.chrNo) || isServant(thrown)) return nullptr;
  return wouldFuse(thrown, top) || wouldCatch(top) ? &top : nullptr;
}

bool panelTakesPass(const CHARACTER& thrown, Cell cell) {
  if (get_hyq(cell.x, cell.z) == 0 || !isOpenGround(cell.x, cell.z)) return false;
  if (isBase(cell) && (baseRefuses(thrown) || isCaptureForbidden(thrown))) return false;
  return !(isExitGate(cell) || isRoomGate(cell)) || !(isLocked(thrown) || isScenery(thrown));
}

bool isPassClear(const CHARACTER& catcher, GroundPoint end, int distance) {
  for (int step = 1; step <= distance; ++step) {
    const GroundPoint point = alongFlight(catcher, end, step, distance);
    // Stops at the first obstacle, as there is no remark to choose. Footing is not tested, because
    // panelTakesPass has done that for the end cell.
    if (standsOn(catcher, point)) return false;
    const MF_CUBE* cube = cubeUnder(point);
    if (cube && (barsThrows(*cube) || risesTooHigh(catcher, point))) return false;
  }
  return true;
}

/// `taker` is null for a flight to the ground.
void launchPass(const CHARACTER& catcher, CHARACTER& thrown, const CHARACTER* taker,
                GroundPoint end, int distance) {
  fusionDue.fus_lv = 1;
  thrown.poseTime = throwPoseFrames(distance);
  // The thrower's pose is lengthened by each pass, so that it lasts through the whole chain: a
  // pass over 3 cells adds 45 frames.
  selectedUnit().poseTime += throwPoseFrames(distance);
  if (!taker) {
    thrown.Jmove(end.x, get_hy(end.x, end.z, kAnyLayer), end.z, throwArc(catcher.throwRange),
                 flightFrames(distance));
    return;
  }
  if (wouldFuse(thrown, *taker)) prepareFusion(thrown, *taker);
  const float height = taker->pos.y - kHoldHeight;
  thrown.Jmove(end.x, height, end.z, -height - 3 * catcher.throwRange + 6, flightFrames(distance));
}

void addThrowPoint(GroundPoint point, int distance) {
  // There is no bounds check here: passOn refuses a full list beforehand, and startThrowPath
  // empties it first. Both arrays are written at the same index before the count moves on.
  throwPoints.receivexz[throwPoints.receives] = point;
  throwPoints.receivelen[throwPoints.receives++] = distance;
}

/// Takes the longest throw straight ahead that works.
bool passOn(CHARACTER& catcher, CHARACTER& thrown) {
  catcher.facing = set_mu2(catcher.facing);
  if (throwPoints.receives >= kMaxThrowPoints) return false;
  // Turns the facing into a step of one cell: 90 gives +x, -90 gives -x, 0 gives +z and anything
  // else -z.
  const int dx = catcher.facing == 90 ? 1 : catcher.facing == -90 ? -1 : 0;
  const int dz = dx != 0 ? 0 : catcher.facing == 0 ? 1 : -1;
  for (int distance = catcher.throwRange; distance >= 1; --distance) {
    const Cell cell{cellAt(catcher.pos.x) + distance * dx, cellAt(catcher.pos.z) + distance * dz};
    const CHARACTER* taker = nullptr;
    if (CHARACTER* bottom = unitUnderThrow(thrown, cell.x, cell.z)) {
      taker = takerOfPass(*bottom, thrown);
      // An occupied cell is passed over for a shorter distance when nobody there takes the unit,
      // when it lies on the base, or when its bottom unit has caught already. Without that last
      // test two catchers could throw to each other until the list is full.
      if (!taker || hasCaughtAlready(*bottom) || isBase(cell)) continue;
    }
    const GroundPoint end{middleOfCell(cell.x), middleOfCell(cell.z)};
    if (!panelTakesPass(thrown, cell) || !isPassClear(catcher, end, distance)) continue;
    launchPass(catcher, thrown, taker, end, distance);
    addThrowPoint(end, distance);
    return true;
  }
  return false;
}

void passBack(const CHARACTER& catcher, CHARACTER& thrown) {
  // The count is lowered first and then names the point to fly to. At 0 it stays there, which is
  // the thrower's own place.
  throwPoints.receives = std::max(throwPoints.receives - 1, 0);
  const GroundPoint end = throwPoints.receivexz[throwPoints.receives];
  const Cell cell{cellAt(end.x), cellAt(end.z)};
  CHARACTER* bottom = unitUnderThrow(thrown, cell.x, cell.z);
  // The catcher itself does not count as a taker, nor does a stack that refuses; in both cases the
  // flight goes to the ground.
  const bool onUnit = bottom && bottom != &catcher && get_hyq(cell.x, cell.z) != 0;
  launchPass(catcher, thrown, onUnit ? takerOfPass(*bottom, thrown) : nullptr, end,
             throwPoints.receivelen[throwPoints.receives]);
}

}  // namespace

CHARACTER* unitUnderThrow(const CHARACTER& thrown, int x, int z) {
  for (CHARACTER& unit : Bchr) {
    // Units that are fallen or not pickable do not occupy a cell for a throw. Among several
    // matches the lowest index in Bchr wins.
    if (&unit == &thrown || !isPickable(unit) || tst_alive2(&unit) == kFallen) continue;
    if (cellAt(unit.pos.x) == x && cellAt(unit.pos.z) == z) return &unit;
  }
  return nullptr;
}

void prepareFusion(const CHARACTER& thrown, const CHARACTER& other) {
  fusionDue.fus_on = 1;
  fusionWork.fus_step = 0;
  fusionDue.fus_id[0] = thrown.chrNo;
  fusionDue.fus_id[1] = other.chrNo;
}

ThrowVerdict judgeThrow(const CHARACTER& thrower, const CHARACTER& thrown, GroundPoint aim) {
  // A point just off the map's low edges would otherwise truncate onto its first cells.
  const Cell cell{aim.x < 0 ? -1 : cellAt(aim.x), aim.z < 0 ? -1 : cellAt(aim.z)};
  ThrowVerdict verdict;
  // Cleared on each judgement, or a fusion prepared for the cell aimed at before would still be
  // due after the aim has moved away.
  fusionDue.fus_on = 0;
  fusionDue.fus_lv = 1;
  judgeOccupant(verdict, thrown, cell);
  judgePanels(verdict, thrown, cell);
  judgeFlight(verdict, thrower, aim);
  return verdict;
}

void startThrowPath(GroundPoint from, GroundPoint to, int distance) {
  // Clears the catchers of the previous throw, which hasCaughtAlready would otherwise find again.
  std::ranges::fill(throwPoints.receivelid, kNoUnit);
  throwPoints.receivemode = kPassOn;
  throwPoints.receives = 0;
  addThrowPoint(from, distance);
  addThrowPoint(to, distance);
}

int GetReceiveCb(CHARACTER* catcher, CHARACTER* thrown, int* x, int* z) {
  if (throwPoints.receivemode == kPassBack) {
    passBack(*catcher, *thrown);
  } else if (!passOn(*catcher, *thrown)) {
    // Leaves x and z untouched, so they hold an end only after a result of 1.
    return 0;
  }
  // passBack leaves receives on the index of the goal, while passOn has already counted past it:
  // after a pass on that brings receives to 3, the goal is entry 2.
  const GroundPoint end =
      throwPoints.receivexz[throwPoints.receivemode == kPassBack ? throwPoints.receives
                                                                 : throwPoints.receives - 1];
  *x = end.x;
  *z = end.z;
  return 1;
}

void followFlight(const CHARACTER& thrown, int facing) {
  throwUnderWay.CCHchrS = unitSelection.Schr;
  // The base fight reads the same field as the intruder's index into Bchr, so it must name the
  // unit in flight.
  baseBout.CCHchr = thrown.chrNo;
  throwUnderWay.CCHmu = facing;
  throwUnderWay.CCHn = 0;
  // Shifted by one, because 0 is the mode without a followed unit: unit 0 gives 1.
  sceneObjects.CameraMode = thrown.chrNo + 1;
  set_Amode(amode::kThrowFlight);
}

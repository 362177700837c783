// Taking back what a unit did in this turn.
#include <algorithm>

#include "game/battle/action/landmarks.h"
#include "game/battle/action/movement.h"
#include "game/battle/ai/attack_maps.h"
#include "game/battle/battle_state.h"
#include "game/battle/scene/mode_steps.h"
#include "game/rules/unit/joining.h"
#include "game/rules/unit/skills.h"
#include "game/rules/unit/stats.h"
#include "game/units/grid/geo_panels.h"
#include "game/units/placement.h"
#include "records/ids/classes.h"
#include "shell/debug_switches.h"

namespace {

/// A cell from which a unit is nobody's neighbour.
constexpr int kNowhere = -50;

// Whether a unit that another one holds keeps its panel occupied.
enum class Carried { kBlock, kDoNotBlock };

bool isTakenFrom(const CHARACTER& claimant, const WorldPos& place, Carried carried) {
  return std::ranges::any_of(Bchr, [&](const CHARACTER& unit) {
    if (&unit == &claimant || !unit.active || cls::isStageSymbol(unit.status->classId))
      return false;
    if (carried == Carried::kDoNotBlock && unit.holderIdx >= 0) return false;
    return cellAt(unit.pos.x) == cellAt(place.x) && cellAt(unit.pos.z) == cellAt(place.z);
  });
}

// Call it while pos still names the panel being left: the cell is moved away first, then the
// surroundings of the old panel are worked out again.
void withdraw(CHARACTER& unit) {
  if (unit.side == kSidePlayer)
    stageStatistics.StageMovePanels =
        std::max(0, stageStatistics.StageMovePanels + 1 - unit.pathStep);
  unit.moveBonus = 0;
  unit.cellX = unit.cellZ = kNowhere;
  get_Statuss3(cellAt(unit.pos.x), cellAt(unit.pos.z));
  learn_EGmagics3(cellAt(unit.pos.x), cellAt(unit.pos.z));
}

// Restores the receive streak but not the combo streak, which cansel_mv puts back itself.
void putAt(CHARACTER& unit, const WorldPos& place, int facing) {
  unit.pos = place;
  unit.cellX = cellAt(place.x);
  unit.cellZ = cellAt(place.z);
  unit.shownFacing = unit.facing = facing;
  unit.receiveCount = unit.receiveSave;
}

void meetNeighbours(CHARACTER& unit) {
  get_Statuss2(&unit, 0);
  learn_EGmagics2(&unit);
}

void returnToBase(CHARACTER& unit) {
  // Needs the unit's position, so it comes before destroy().
  withdraw(unit);
  // Cleared before makestatus, so that the status is built without the boost.
  unit.statBoost = 0;
  makestatus(unit.status, 0, 0);
  unit.destroy();
  ++comd.unitsInBase;
  sendCursorTo(baseLandmark().centre(), 10);
  stageStatistics.StageUnitUess = std::max(0, stageStatistics.StageUnitUess - 1);
}

void putLoadBack(CHARACTER& carrier) {
  CHARACTER& load = Bchr[carrier.carryIdx];
  const bool wasLiftedHere =
      load.liftOrigin.x == carrier.pos.x && load.liftOrigin.z == carrier.pos.z;
  // A load whose lift began where the carrier now stands stays in its hands, as does a caught one.
  if (wasLiftedHere || load.caught) return;

  putAt(load, load.liftOrigin, load.liftFacing);
  load.liftedMark = 0;
  // Both ends of the link are cut together; otherwise one unit would still count as carrying or
  // carried.
  load.holderIdx = carrier.carryIdx = kNoUnit;
  load.landsOnGround = 1;
  load.hpBar.shown = 1;
  load.DefaultMv(0);
  carrier.DefaultMv(0);
  // Comes after putAt, because the neighbours depend on the new cell.
  meetNeighbours(load);
}

}  // namespace

int cansel_mv(int n) {
  if (n < 0) return 0;
  CHARACTER& unit = Bchr[n];
  // A unit from the base goes back there, so its start panel need not be free.
  if (unit.fromBase) {
    returnToBase(unit);
    return 1;
  }
  // Tested before anything changes, so a refusal leaves the unit as it was.
  if (isTakenFrom(unit, unit.undoPos, Carried::kBlock)) return 0;

  withdraw(unit);
  putAt(unit, unit.undoPos, unit.undoFacing);
  unit.comboCount = unit.comboSave;
  get_eef(&unit, 0);
  meetNeighbours(unit);
  moveCursorTo(unit, 10);
  return 1;
}

void sub_act(int n) {
  for (int i = 0; i < actionQueue.actdats;) {
    // After a removal i stays put, because the next entry has moved into its place.
    if (Bres[i].actors[0] != n) {
      ++i;
      continue;
    }
    // Never reaches past the end of the queue. An action at 1 with 2 follow-ups in a queue of 5
    // removes 3 entries and leaves 2.
    const int removed = std::min(1 + Bres[i].followUps, actionQueue.actdats - i);
    std::copy(Bres + i + removed, Bres + actionQueue.actdats, Bres + i);
    actionQueue.actdats -= removed;
  }
}

int cansel_at(int n) {
  if (n < 0) return 0;
  CHARACTER& unit = Bchr[n];
  if (unit.defending) {
    unit.defending = 0;
    unit.counterCount = std::max(0, unit.counterCount - 2);
  }
  sub_act(n);
  if (unit.carryIdx >= 0) putLoadBack(unit);
  set_GeoCol();
  return 1;
}

int cansel_act(int n) {
  if (n < 0) return 0;
  CHARACTER& unit = Bchr[n];
  if (MUGEN) unit.actState = kNotActed;
  // Refuses before undoing anything if the load could not return to its place. Units held by
  // others do not block it.
  if (unit.carryIdx >= 0) {
    const WorldPos& origin = Bchr[unit.carryIdx].liftOrigin;
    if (unit.throwLock || isTakenFrom(unit, origin, Carried::kDoNotBlock)) return 0;
  }

  int undone = 0;
  // The action goes first, so that the load is put down before its carrier moves back.
  if (unit.actState == kPartlyActed && cansel_at(n)) {
    unit.actState = kNotActed;
    unit.DefaultMv(0);
    undone = 1;
  }
  // A completed action keeps the move from being undone. If the start panel is taken, an action
  // already undone still makes the result 1.
  if (unit.moveState == kMoved && unit.actState != kActed && cansel_mv(n)) {
    unit.moveState = kNotMoved;
    unit.DefaultMv(0);
    sceneObjects.StopTime = -15;
    undone = 1;
  }
  return undone;
}

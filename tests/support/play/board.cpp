/*
 * Answers a scenario's questions about the loaded map from the game's live tables: who stands
 * where, who is nearest, and how a walker gets from cell to cell. The unit queries scan Bchr
 * afresh on each call, so an index should be looked up again after the map changes.
 * WalkingDistances instead floods the grid once when it is built and answers from that table,
 * which does not follow later changes.
 */
#include "support/play/board.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <string_view>

#include <gtest/gtest.h>

#include "game/battle/ai/attack_maps.h"
#include "game/battle/battle_state.h"
#include "game/battle/scene/mode_steps.h"
#include "game/map/map_area.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/world_camera.h"
#include "game/units/grid/cells.h"
#include "game/units/grid/geometry.h"
#include "game/units/map_unit.h"
#include "game/units/placement.h"
#include "records/formats/map.h"
#include "records/ids/classes.h"

namespace test {

bool inView(const CHARACTER& unit) {
  return unit.active &&
         std::hypot(BWadm.focus[0] - unit.pos.x, BWadm.focus[2] - unit.pos.z) <= kFramed;
}

Cell cellOf(const AO& object) { return {cellAt(object.pos.x), cellAt(object.pos.z)}; }
Cell baseCell() { return {cellAt(comd.basePos.x), cellAt(comd.basePos.z)}; }
int distance(Cell a, Cell b) { return panelDistance(a.x, a.z, b.x, b.z); }

std::vector<int> unitsOf(int side) {
  std::vector<int> units;
  for (int i = 0; i < kMaxUnits; ++i) {
    const CHARACTER& unit = Bchr[i];
    // The side and the hit points are tested after isPickable, and scenery is dropped last, so the
    // result holds indices in rising order.
    if (isPickable(unit) && unit.side == side && unit.status->hp > 0 && !isScenery(unit)) {
      units.push_back(i);
    }
  }
  return units;
}

int nearestFoe(int unit) {
  const auto away = [&](int foe) { return distance(cellOf(Bchr[unit]), cellOf(Bchr[foe])); };
  const std::vector<int> foes = unitsOf(kSideEnemy);
  // Among foes equally near, the lowest index wins. With no foes the iterator is the end and must
  // not be read.
  const auto nearest = std::ranges::min_element(foes, {}, away);
  return nearest == foes.end() ? kNoUnit : *nearest;
}

int unitOfClass(int classId) {
  for (int i = 0; i < kMaxUnits; ++i) {
    // Hit points are not looked at, so a fallen unit that is still active is found too.
    if (Bchr[i].active && Bchr[i].status && Bchr[i].status->classId == classId) return i;
  }
  return kNoUnit;
}

int baseRowOf(int classId) {
  for (int row = 0; row < baseRoster.Bcn; ++row) {
    // Bch holds indices into comd.roster, so the row returned is a place in the base's list and
    // not a roster index.
    if (comd.roster[baseRoster.Bch[row]].classId == classId) return row;
  }
  ADD_FAILURE() << "class " << classId << " waits in the base";
  return 0;
}

void standFacingEast(CHARACTER& unit, Cell cell) {
  constexpr int kEast = 90;
  standOnCell(unit, cell.x, cell.z);
  unit.facing = kEast;
  // Comes last because it works from the unit as it now stands.
  get_eef(&unit, 0);
}

std::vector<std::string> namesReadTwice() {
  std::vector<std::string> names;
  for (const CHARACTER& unit : Bchr) {
    // The town shows no panel beside that spot.
    if (!unit.active || !unit.status || unit.status->classId == cls::kTownSpot) continue;
    // One side is a string_view, so the text is compared and not the pointers.
    if (std::string_view(unit.status->name) == unit.status->title) {
      names.emplace_back(unit.status->name);
    }
  }
  return names;
}

// Searches breadth first from all goals at once, so the first count a cell receives is its
// smallest. Goals must lie on the grid, because they index steps_ unchecked.
WalkingDistances::WalkingDistances(const std::vector<Cell>& goals, float climb,
                                   const std::vector<Cell>& obstacles)
    : climb_(climb), steps_(kMapCells * kMapCells, kCutOff) {
  std::deque<Cell> frontier(goals.begin(), goals.end());
  for (const Cell goal : goals) steps_[panelIndex(goal.x, goal.z)] = 0;
  for (; !frontier.empty(); frontier.pop_front()) {
    const Cell here = frontier.front();
    for (const CellOffset offset : kNeighbours) {
      const Cell next{here.x + offset.dx, here.z + offset.dz};
      // The step is tested from next toward here, the way the walker will go, though the search
      // runs outward. Only the cell being left must be open ground, so a goal may itself be
      // closed. Cells off the grid also read kCutOff and are turned away by canStep.
      if (from(next) != kCutOff || !canStep(next, here) || std::ranges::count(obstacles, next)) {
        continue;
      }
      steps_[panelIndex(next.x, next.z)] = from(here) + 1;
      frontier.push_back(next);
    }
  }
}

int WalkingDistances::from(Cell cell) const {
  return isOnGrid(cell.x, cell.z) ? steps_[panelIndex(cell.x, cell.z)] : kCutOff;
}

Cell WalkingDistances::stepFrom(Cell cell) const {
  Cell best = cell;
  for (const CellOffset offset : kNeighbours) {
    const Cell next{cell.x + offset.dx, cell.z + offset.dz};
    // A smaller count proves that next is on the grid, which canStep needs before it reads the
    // ground there. Equal counts keep the neighbour found first.
    if (from(next) < from(best) && canStep(cell, next)) best = next;
  }
  return best;
}

bool WalkingDistances::canStep(Cell from, Cell to) const {
  return isOnGrid(from.x, from.z) && isOpenGround(from.x, from.z) &&
         std::abs(groundOfCell(from.x, from.z).y - groundOfCell(to.x, to.z).y) <= climb_;
}

}  // namespace test

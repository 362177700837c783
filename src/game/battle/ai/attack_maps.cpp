/*
 * Works out which panels a unit can reach and in how many steps. AttackMap clears both maps,
 * stamps the panels of other units and special places into apos2, and only then spreads outward
 * from the unit, ring by ring, through AM_1. Afterwards apos holds the step count of each panel
 * reached, while apos2 holds the same count except where a unit that can be passed keeps its mark.
 * The stamps have to come first, because the search reads them to know where to stop.
 */
#include "game/battle/ai/attack_maps.h"

#include <algorithm>
#include <span>

#include "game/battle/battle_state.h"
#include "game/battle/symbol/stage_rules.h"
#include "game/map/ground.h"
#include "game/map/map_area.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/tables.h"
#include "game/rules/unit/joining.h"
#include "game/rules/unit/stats.h"
#include "game/units/grid/cells.h"
#include "game/units/grid/geo_panels.h"
#include "game/units/grid/geometry.h"
#include "game/units/map_unit.h"
#include "records/ids/classes.h"
#include "records/ids/flags.h"

namespace {

constexpr int kLongestSearch = 32;

// Positions off the grid are dropped here, so callers may pass the cell of any unit or place
// unchecked.
void mark(int x, int z, PanelMark value) {
  if (isOnGrid(x, z)) reachSearch.apos2[panelIndex(x, z)] = value;
}

void mark(GroundPoint at, PanelMark value) { mark(cellAt(at.x), cellAt(at.z), value); }

void markOtherUnits(const CHARACTER& walker, int flags) {
  const PanelMark passable = flags & kIgnorePassable ? kUnreached : kPassableUnit;
  for (const CHARACTER& other : Bchr) {
    if (&other == &walker || !standsOnMap(other)) continue;
    if (cls::isStageSymbol(other.status->classId)) continue;
    // Only a walker is stopped, and only by units of another side. Other kinds of movement pass
    // over everyone.
    const bool blocks = walker.moveKind == kMoveWalk && other.side != walker.side;
    const PanelMark value = blocks ? kBlockingUnit : passable;
    if (flags & kUsePathEnds) {
      // The entry at pathLen is the last of the path. Enemy planning needs this, as plans are
      // committed before anyone walks.
      mark(other.pathX[other.pathLen], other.pathZ[other.pathLen], value);
    } else {
      mark(other.cellX, other.cellZ, value);
    }
  }
}

/// The panels on which the stage rule is about to bring enemies back are kept free.
void markRevivalPanels() {
  const int row = ruleTable.SunWeatherTableEf[0];
  if (f_get(flag::kNoStageRules) || row < 0 || row >= std::ssize(gameTables().omen2dat)) return;
  if (gameTables().omen2dat[row].id != rule::kFoesReturn) return;
  for (const SavedUnit& saved : std::span(savedUnits.save_tk_status, savedUnits.save_tks)) {
    mark(saved.cellX, saved.cellZ, kBlockingUnit);
  }
}

// For units with the greatest move no path is searched: ground and height are ignored and each
// unmarked panel counts as 0 steps away. Marked panels stay kUnreached in apos.
void reachEveryFreePanel() {
  if (comd.gatePresent) mark(comd.gatePos, kBlockingUnit);
  for (int panel = 0; panel < kMapCells * kMapCells; ++panel) {
    if (reachSearch.apos2[panel] == kUnreached)
      reachSearch.apos[panel] = reachSearch.apos2[panel] = 0;
  }
}

void searchFrom(CHARACTER& unit, int flags) {
  if (unit.side != kSidePlayer) {
    if (comd.basePresent) mark(comd.basePos, kBlockingUnit);
    if (comd.gate2Present) mark(comd.gate2Pos, kPassableUnit);
  }
  // The cell is worked out from the position and stored in the unit itself. If that is off the
  // grid too, the maps stay without any reached panel.
  if (!isOnGrid(unit.cellX, unit.cellZ)) {
    unit.cellX = cellAt(unit.pos.x);
    unit.cellZ = cellAt(unit.pos.z);
  }
  reachSearch.aposs = 0;
  if (!isOnGrid(unit.cellX, unit.cellZ)) return;

  const int start = panelIndex(unit.cellX, unit.cellZ);
  // This overwrites any mark on the unit's own panel, and 0 keeps AM_1 from ever entering it
  // again.
  reachSearch.apos[start] = reachSearch.apos2[start] = 0;
  AM_1(&unit, unit.cellX, unit.cellZ, 1, flags);
  int next = 0;
  for (int step = 2; step <= kLongestSearch && next < reachSearch.aposs; ++step) {
    // ringEnd is fixed before the ring is walked, since AM_1 appends the next ring to the same
    // list. On open, flat ground step 1 enters 4 panels, step 2 handles entries 0-3 and adds 8,
    // and step 3 handles entries 4-11.
    for (const int ringEnd = reachSearch.aposs; next < ringEnd; ++next) {
      AM_1(&unit, reachSearch.aposx[next], reachSearch.aposz[next], step, flags);
    }
  }
}

}  // namespace

int panelDistance(const CHARACTER& a, const CHARACTER& b) {
  return panelDistance(a.cellX, a.cellZ, b.cellX, b.cellZ);
}

bool geoForbidsStrike(int geoRow, int distance) {
  // Distance 0, a unit's own panel, is never forbidden.
  return distance >= 1 && geoEffectCount(geoRow, distance == 1 ? geo::kNoMelee : geo::kNoRanged);
}

int moveRangeOnPanel(const CHARACTER& unit) {
  int range = unit.moveRange;
  if (const int up = geoEffectCount(unit.geoNo, geo::kMoveUp))
    range = std::min(range + up, kMaxMove);
  // Lowering comes after raising and stops at 1: a range of 2 with three such effects gives
  // max(-1, 1) = 1.
  if (const int down = geoEffectCount(unit.geoNo, geo::kMoveDown))
    range = std::max(range - down, 1);
  return range;
}

void AttackMap(CHARACTER* unit, int flags) {
  std::ranges::fill(reachSearch.apos, kUnreached);
  std::ranges::fill(reachSearch.apos2, kUnreached);
  markOtherUnits(*unit, flags);
  if (flags != 0 && unit->side != kSidePlayer) markRevivalPanels();
  if (unit->moveRange >= kMaxMove) {
    reachEveryFreePanel();
  } else {
    searchFrom(*unit, flags);
  }
}

int AM_1(const CHARACTER* unit, int x, int z, int step, int /*flags*/) {
  const int height = aposh[panelIndex(x, z)];
  for (const auto [dx, dz] : kNeighbours) {
    const int nextX = x + dx;
    const int nextZ = z + dz;
    if (!isOpenGround(nextX, nextZ)) continue;
    const int next = panelIndex(nextX, nextZ);
    // kUnreached must be greater than any step for this to let new panels in. As rings come in
    // rising order, a panel once entered is refused later and is listed only once.
    if (reachSearch.apos[next] <= step || reachSearch.apos2[next] == kBlockingUnit) continue;
    // One-sided: with a jumpHeight of 24, going from 60 to 36 passes and from 60 to 35 does not,
    // but any rise in the value is allowed.
    if (height - aposh[next] > unit->jumpHeight) continue;
    reachSearch.apos[next] = step;
    if (reachSearch.apos2[next] != kPassableUnit) reachSearch.apos2[next] = step;
    reachSearch.aposx[reachSearch.aposs] = nextX;
    reachSearch.aposz[reachSearch.aposs++] = nextZ;
  }
  return 1;
}

// The geo effects that change the map between turns: spreading colours, warps and clones.
#include <algorithm>

#include "game/battle/ai/attack_maps.h"
#include "game/battle/scene/mode_steps.h"
#include "game/battle/stage/turn_effects.h"
#include "game/map/ground.h"
#include "game/map/map_area.h"
#include "game/map/panels.h"
#include "game/rules/campaign/roster.h"
#include "game/rules/combat/result.h"
#include "game/rules/unit/joining.h"
#include "game/rules/unit/monster_forms.h"
#include "game/units/grid/cells.h"
#include "game/units/grid/geo_panels.h"
#include "game/units/placement.h"
#include "game/units/results/rewards.h"
#include "library/random.h"
#include "records/ids/classes.h"
#include "shell/text/format_text.h"
#include "shell/text/program_text.h"
#include "texts/battle_menus.h"

namespace {

constexpr int kSpreadReach = 24;
constexpr int kWarpTries = 999;
constexpr int kCloneTries = 1000;
constexpr int kMostUnitsForCloning = 23;
constexpr int kCloneEffect = 15;

/// Calls visit(cube, distance) for the cells around the symbol that can take a panel.
template <class Visit>
void forCellsAround(const CHARACTER& symbol, Visit visit) {
  // The window is a square around the symbol and may hang over the map's edge; cells without a
  // cube are passed by.
  for (int z = symbol.cellZ - kSpreadReach; z <= symbol.cellZ + kSpreadReach; ++z) {
    for (int x = symbol.cellX - kSpreadReach; x <= symbol.cellX + kSpreadReach; ++x) {
      MF_CUBE* cube = GetCube(kMainLayer, x, z);
      if (cube && !isReservedCell(x, z))
        visit(*cube, panelDistance(x, z, symbol.cellX, symbol.cellZ));
    }
  }
}

void spreadFrom(const CHARACTER& symbol) {
  // Geo rows count from 1, with 0 for none, while cubes store colours from 0.
  const int colour = symbol.geoNo - 1;
  int ring = kMapCells;
  forCellsAround(symbol, [&](const MF_CUBE& cube, int distance) {
    // Finds the nearest distance at which some cell is bare or has another colour. If the cells at
    // distance 1 are done and one at 2 is not, ring becomes 2. The starting value stays when
    // nothing is left to paint.
    if (!cube.geoFlag || cube.geoColour != colour) ring = std::min(ring, distance);
  });
  if (ring == kMapCells) return;
  forCellsAround(symbol, [&](MF_CUBE& cube, int distance) {
    if (distance > ring) return;
    // A bare cell gets flag 1, and a higher flag already there is kept.
    cube.geoFlag = std::max<std::uint8_t>(cube.geoFlag, 1);
    cube.geoColour = colour;
  });
  // The drawn panels are built from the cubes, so they are made anew once the colours have
  // changed.
  ClearEffectPanel();
  MakeEffectPanel();
}

// The model must be alive, on the map and on the symbol's own colour. Symbols, treasures and map
// objects are ruled out, as is a unit with a habitKind.
bool canBeCloned(const CHARACTER& unit, const CHARACTER& symbol) {
  return &unit != &symbol && standsOnMap(unit) && tst_alive(unit.status) != kFallen &&
         !cls::isStageSymbol(unit.status->classId) && !cls::isTreasure(unit.status->classId) &&
         unit.geoNo == symbol.geoNo && !unit.geoSymbol && unit.objectKind == kObjectNone &&
         unit.habitKind == 0;
}

void copyRecord(CHARACTER& clone, const CHARACTER& model) {
  STATUS& record = *clone.status;
  record = *model.status;
  // A roster unit's partners stay with it, and its links mean nothing to an enemy.
  const bool fromRoster = record.side == kSidePlayer;
  // The side is looked at before it is overwritten below. A roster unit's borrowed weapon is taken
  // from the copy, and an enemy's clone keeps the weapon turns of its model.
  if (fromRoster && record.weaponTurns) ResetMonsterWeapon_(&record);
  clone.weaponTurns = fromRoster ? 0 : model.weaponTurns;
  record.side = kSideEnemy;
  record.bossMark = kMarkOrdinary;
  record.habitSlot = -1;
  // Without this the clone would still name the model's mentor and roster slot as its own.
  record.mentor = record.rosterSlot = kNoRosterSlot;
  formatText(record.name, "%s", GetInProgramText(text::kCloneName));
}

void placeClone(const CHARACTER& model, int x, int z) {
  const WorldPos at = groundOfCell(x, z);
  // One of four facings: -90, 0, 90 or 180 degrees.
  const int facing = Frandom2(4) * 90 - 90;
  const int index = char_addTK(model.status->classId, kSideEnemy, model.status->level, at.x, at.y,
                               at.z, facing, 0, model.rank);
  // No slot was free for the clone, so nothing is placed and nothing needs undoing.
  if (index < 0) return;
  CHARACTER& clone = Bchr[index];
  clone.aiMode = kAiActing;
  clone.aiModeTimer = 0;
  // The record made by char_addTK is replaced whole by the model's. Stats, weapon kind, move range
  // and the HP bar are derived from it, so they have to follow this line.
  copyRecord(clone, model);
  refreshUnitStats(clone);
  if (clone.status->monsterForm != 0) reset_UnitMonster(clone.status);
  copyWeaponKind(clone);
  clone.moveRange = clone.status->move;
  clone.jumpHeight = clone.status->jump;
  clone.set_RenderHp(clone.status->hp, 0);
  clone.set_RenderWepon();
  clone.poseNo = kPoseIdle;
  playEffectOver(clone, kCloneEffect, 4, 120);
}

// Draws slots at random until one qualifies, which gives each suitable unit the same chance. The
// limit on tries ends the search when none does, and then the symbol makes no clone.
const CHARACTER* drawModel(const CHARACTER& symbol) {
  for (int tries = 0; tries < kCloneTries; ++tries) {
    const CHARACTER& unit = Bchr[Frandom(kMaxUnits)];
    if (canBeCloned(unit, symbol)) return &unit;
  }
  return nullptr;
}

void cloneOnColourOf(const CHARACTER& symbol) {
  const CHARACTER* model = drawModel(symbol);
  for (int tries = 0; model && tries < kCloneTries; ++tries) {
    const int x = Frandom(kMapCells);
    const int z = Frandom(kMapCells);
    // The cell must be free as well as of the symbol's colour. If 1000 draws miss, as on a colour
    // that is fully occupied, no clone appears this turn.
    if (tst_map(x, z) == 0 && geoRowAt(x, z) == symbol.geoNo) return placeClone(*model, x, z);
  }
}

}  // namespace

// Symbols act in slot order on the live map, so where two reach the same cell the later one's
// colour stays.
void spreadGeoColours() {
  for (const CHARACTER& unit : Bchr) {
    if (unit.geoEffect != geo::kSpread || unit.geoNo == 0 || tst_alive2(&unit) != kAbleToAct)
      continue;
    if (cls::isGeoSymbol(unit.status->classId)) spreadFrom(unit);
  }
}

void listWarpCells() {
  warposs = warposids = 0;
  for (std::uint8_t z = 0; z < kMapCells; ++z) {
    for (std::uint8_t x = 0; x < kMapCells; ++x) {
      const int row = geoRowAt(x, z);
      if (row == 0 || !geoEffectCount(row, geo::kWarp)) continue;
      // Occupied cells are judged once, before any unit moves. A cell that a unit leaves by
      // warping therefore does not become a target in the same turn.
      const bool taken = std::ranges::any_of(Bchr, [=](const CHARACTER& unit) {
        return unit.active && unit.cellX == x && unit.cellZ == z;
      });
      if (!taken) warpos[warposs++] = {x, z};
    }
  }
}

// Symbols, carried units and the fallen stay where they are.
void warpUnit(CHARACTER& unit) {
  if (!geoEffectCount(unit.geoNo, geo::kWarp) || unit.geoSymbol || unit.holderIdx >= 0) return;
  if (tst_alive(unit.status) == kFallen) return;
  for (int tries = 0; tries < kWarpTries; ++tries) {
    const int drawn = drawUnusedCell(1);
    // The list mixes colours, so a cell of another colour is passed over and another drawn. A unit
    // for which no cell turns up keeps its place.
    if (drawn < 0 || geoRowAt(warpos[drawn].x, warpos[drawn].z) != unit.geoNo) continue;
    unit.pos = groundOfCell(warpos[drawn].x, warpos[drawn].z);
    unit.groundY = unit.pos.y;
    // The cell has to be set from the new position before get_eef, so that the effects fetched are
    // those of the new panel.
    unit.set_panelpos();
    get_eef(&unit, 0);
    return;
  }
}

void cloneUnits() {
  for (const CHARACTER& unit : Bchr) {
    if (!unit.active || unit.geoEffect != geo::kClone || unit.geoNo == 0) continue;
    if (cls::isStageSymbol(unit.status->classId)) continue;
    // Checked again before each symbol, as the one before may have added a unit. With 23 units one
    // more clone is allowed; with 24 the rest of the symbols are skipped too.
    if (get_chrs(0) > kMostUnitsForCloning) return;
    cloneOnColourOf(unit);
  }
}

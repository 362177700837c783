/*
 * Counts which geo effects act on which panel colours, and lays out random panels, symbols and
 * effect carriers. set_GeoCol derives the tables GEOef and GEOcol and each cube's noEntry from the
 * units and cubes as they stand, so it has to run again after either changes. The layouts first
 * remove the old symbols, then lay panels, then place symbols or turn enemies into carriers. Cell
 * tests during placement read noEntry, which is why layPanels recounts before it returns.
 */
#include "game/units/grid/geo_panels.h"

#include <algorithm>
#include <span>

#include "game/battle/ai/attack_maps.h"
#include "game/map/ground.h"
#include "game/map/map_area.h"
#include "game/map/panels.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/world_camera.h"
#include "game/units/grid/cells.h"
#include "game/units/grid/geometry.h"
#include "game/units/map_unit.h"
#include "game/units/objects/sprite_player.h"
#include "game/units/placement.h"
#include "game/units/portraits.h"
#include "library/random.h"
#include "records/ids/classes.h"

namespace {

constexpr int kPanelMark = 100;
constexpr int kPlacementTries = 999;
/// What examining a symbol starts.
constexpr int kSymbolEvent = 4'700'000;
constexpr int kSymbolEventArgument = 3;
/// The marker over an enemy that carries an effect, plus its colour.
constexpr int kCarrierMarker = 41;

/// The effects of the symbol sets 1 to 6; a list ends at its first kNone.
constexpr int kSymbolSets[6][6] = {
    {geo::kHarm},
    {geo::kMoreExperience, geo::kMoreMoney},
    {geo::kAttackUp, geo::kDefenceDown, geo::kExtraAttack},
    {geo::kHeal, geo::kAttackDown, geo::kDefenceUp, geo::kEvasion},
    {geo::kEnemyBoost, geo::kEnemyGreatBoost, geo::kClone, geo::kHarmPlayerSide},
    {geo::kNoSkills, geo::kWarp, geo::kNoEntry, geo::kNoLifting, geo::kNoColourChange,
     geo::kInvincible},
};

/// The unit itself, or whoever stands at the bottom of the tower that it is in.
const CHARACTER& bearerOf(const CHARACTER& unit) {
  // Follows the holders down; the height limit ends the walk even if the links form a ring.
  const CHARACTER* bearer = &unit;
  for (int height = 0; height < kMaxUnits && bearer->holderIdx >= 0; ++height) {
    bearer = &Bchr[bearer->holderIdx];
  }
  return *bearer;
}

// Colours outside the tables are left out: colour 7 uses row 8, the last of the nine.
bool hasCountedPanel(const MF_CUBE& cube) { return cube.geoFlag && cube.geoColour < kGeoColours; }

void countEffects() {
  for (auto& row : GEOef) std::ranges::fill(row, 0);
  for (const CHARACTER& unit : Bchr) {
    // An effect outside this range has no column in GEOef.
    if (!unit.active || unit.geoEffect <= geo::kNone || unit.geoEffect > geo::kCount) continue;
    // A carried unit acts on the panel under its tower, so the cell is taken from the bottom unit.
    const CHARACTER& bearer = bearerOf(unit);
    const MF_CUBE* const cube = GetCube(kMainLayer, bearer.cellX, bearer.cellZ);
    if (cube && hasCountedPanel(*cube)) ++GEOef[cube->geoColour + 1][geo::column(unit.geoEffect)];
  }
}

void countPanels() {
  std::ranges::fill(GEOcol, 0);
  for (int z = 0; z < kMapCells; ++z) {
    for (int x = 0; x < kMapCells; ++x) {
      MF_CUBE* const cube = GetCube(kMainLayer, x, z);
      if (!cube) continue;
      const bool counted = hasCountedPanel(*cube);
      if (counted) ++GEOcol[cube->geoColour];
      // Needs the finished GEOef, so countEffects must run first. Setting it on each cube also
      // reopens cells whose effect has gone.
      cube->noEntry = counted && geoEffectCount(cube->geoColour + 1, geo::kNoEntry) != 0;
    }
  }
  GEOcols = static_cast<int>(std::ranges::count_if(GEOcol, [](int count) { return count > 0; }));
}

/// The cube on a cell, if a layout may change its panel.
MF_CUBE* layoutCube(int x, int z) {
  MF_CUBE* const cube = GetCube(kMainLayer, x, z);
  return cube && !(cube->flags & (kCubeBarred | kCubeHasObject)) ? cube : nullptr;
}

void removeSymbols() {
  for (CHARACTER& unit : Bchr) {
    if (unit.active && unit.status && cls::isGeoSymbol(unit.status->classId)) unit.destroy();
  }
}

// A nonzero `fewColours` gives 3 to 6 colours, zero gives 1 to 6.
int drawColourCount(int fewColours) { return fewColours ? 3 + Frandom(4) : 1 + Frandom(6); }

// Two times in five the coverage is 80 to 100 percent, two in five 30 to 80, and one in five
// nothing.
int drawCoverage() {
  const int roll = Frandom(100);
  if (roll < 40) return 80 + Frandom(21);
  return roll < 80 ? 30 + Frandom(51) : 0;
}

/// Returns how many of the new panels remain.
int layPanels(int coverage, int colours) {
  int laid = 0;
  for (int x = 0; x < kMapCells; ++x) {
    for (int z = 0; z < kMapCells; ++z) {
      MF_CUBE* const cube = layoutCube(x, z);
      if (!cube) continue;
      cube->geoFlag = Frandom(100) < coverage ? kPanelMark : 0;
      if (!cube->geoFlag) continue;
      // The colour is drawn just for cubes that get a panel, so the number of draws depends on the
      // rolls before.
      cube->geoColour = Frandom(colours);
      ++laid;
    }
  }
  for (const GroundPoint& reserved : {comd.basePos, comd.gatePos, comd.gate2Pos}) {
    MF_CUBE* const cube = GetCube(kMainLayer, cellAt(reserved.x), cellAt(reserved.z));
    // Testing geoFlag also keeps `laid` right when two of the reserved points share a cell, since
    // the first pass has cleared it.
    if (!cube || !cube->geoFlag) continue;
    cube->geoFlag = 0;
    --laid;
  }
  set_GeoCol();
  return laid;
}

// Draws again until the effect is allowed, which leaves the others equally likely. At least one
// effect up to kLastRandom must not be barred, or the loop would not end.
int drawEffectExcept(std::initializer_list<int> barred) {
  while (true) {
    const int effect = 1 + Frandom(geo::kLastRandom);
    if (std::ranges::find(barred, effect) == barred.end()) return effect;
  }
}

int drawSymbolEffect(int set, bool wandering) {
  if (set >= 1 && set <= std::ssize(kSymbolSets)) {
    const auto& effects = kSymbolSets[set - 1];
    // For set 6, which has no kNone, find returns the end and the length is six.
    const auto length = static_cast<int>(std::ranges::find(effects, geo::kNone) - effects);
    // Each effect covers seven of the numbers drawn: with three effects the draw is 0 to 20, and
    // 13 gives index 1.
    const int effect = effects[Frandom(7 * length) / 7];
    // A kNoEntry from set 6 is not used; it falls through to the general draw, as set 0 does.
    if (effect != geo::kNoEntry) return effect;
  }
  // kNone is a mere filler for symbols that don't wander, since the draw starts at 1.
  return drawEffectExcept(
      {geo::kNoEntry, geo::kStageClear, geo::kGameOver, wandering ? geo::kDeathblow : geo::kNone});
}

/// Symbol 0 has no colour: its fall removes panels.
void colourSymbol(CHARACTER& symbol, int number) {
  if (symbol.player) symbol.player->SetPal(number, -1, kWholeSprite);
  // Symbol 1 gets colour 0, symbol 2 colour 1, and symbol 0 gets -1.
  symbol.paintColour = number - 1;
  symbol.palette = symbol.status->palette = symbol.status->facePalette = number;
  const std::span faces(WFno, WFs);
  const auto face = std::ranges::find(faces, cls::kGeoSymbol);
  if (face != faces.end()) symbol.status->face = face - faces.begin();
}

void addSymbol(int x, int z, int number, int set, int level) {
  // True for 90 to 100, so 11 times in 101.
  const bool wandering = Frandom(101) > 89;
  const int facing = 90 * Frandom2(4) - 90;
  const int index = char_addTK(wandering ? cls::kWanderingGeoSymbol : cls::kGeoSymbol, kSideNeutral,
                               level, middleOfCell(x), 0, middleOfCell(z), facing, 0, 0);
  // When no unit could be added, the draw for the effect is left out too.
  if (index < 0) return;
  CHARACTER& symbol = Bchr[index];
  symbol.pos.y = symbol.groundY = get_hy(symbol.pos.x, symbol.pos.z, kAnyLayer);
  symbol.eventNo = kSymbolEvent;
  symbol.eventArgs[0] = kSymbolEventArgument;
  if (wandering) {
    symbol.aiMode = kAiRoamingCaster;
    symbol.poseNo = 0;
  }
  symbol.geoEffect = drawSymbolEffect(set, wandering);
  colourSymbol(symbol, number);
}

void scatterSymbol(int number, int set, int level, int placement) {
  const auto test = placement == 0 ? tst_map : placement == 1 ? tst_map2 : tst_map3;
  for (int attempt = 0; attempt < kPlacementTries; ++attempt) {
    const int x = Frandom(kMapCells);
    const int z = Frandom(kMapCells);
    if (test(x, z) != 0) continue;
    const MF_CUBE* const cube = GetCube(kMainLayer, x, z);
    if (cube && !(cube->flags & kCubeHasObject)) addSymbol(x, z, number, set, level);
    // The first cell that passes the test ends the search, even if an object on it kept the symbol
    // away. When all tries fail, the symbol is left out.
    return;
  }
}

/// The party must be able to leave its base.
void clearTrapsAroundBase() {
  for (int dz = -1; dz <= 1; ++dz) {
    for (int dx = -1; dx <= 1; ++dx) {
      MF_CUBE* const cube = layoutCube(cellAt(comd.basePos.x) + dx, cellAt(comd.basePos.z) + dz);
      if (!cube || !cube->geoFlag) continue;
      const int row = cube->geoColour + 1;
      if (geoEffectCount(row, geo::kWarp) || geoEffectCount(row, geo::kNoEntry)) {
        // noEntry is cleared by hand, because no recount follows in put_GE2 and the cell would
        // stay closed.
        cube->geoFlag = cube->noEntry = 0;
      }
    }
  }
}

bool mayCarryEffect(const CHARACTER& unit) {
  return unit.active && unit.status && unit.side != kSidePlayer && unit.habitKind == 0 &&
         unit.gateGuard == 0 && !cls::isTreasure(unit.status->classId) &&
         unit.aiMode != kAiNewWeaponMonster && unit.aiMode != kAiWeaponMonster;
}

void showAsCarrier(CHARACTER& unit) {
  unit.center();
  unit.aiMode = kAiActing;
  unit.facingMode = kFacingFourWay;
  unit.poseNo = kPoseIdle;
  unit.muki(&BWadm);
  if (unit.player) unit.player->RenderPlay(0);
  showWantedSequence(unit, false, 0);

  unit.end_obj_set();
  // Read after end_obj_set; without a player there is no marker to show.
  Anm::clsPlayManager3D* const marker = unit.stateOverlay.player;
  if (!marker) return;
  // Colour 3, for example, shows sequence 44.
  unit.stateOverlay.sequence = kCarrierMarker + unit.paintColour;
  marker->RenderPlay(0);
  marker->SetSeq(unit.stateOverlay.sequence, false, 0);
  marker->SetView(true);
  marker->UpdateGroup();
}

void makeCarrier(CHARACTER& unit) {
  unit.paintColour = Frandom(5);
  unit.geoEffect = drawEffectExcept({geo::kNoEntry, geo::kDeathblow, geo::kSpread, geo::kStageClear,
                                     geo::kGameOver, geo::kMoreMana});
  unit.paintOn = unit.randomGeoMark = 1;
  // A unit without a sprite still gets its colour and effect, but no picture is touched.
  if (unit.kind == kBoundSprite) showAsCarrier(unit);
  get_eef(&unit, 0);
}

}  // namespace

void set_GeoCol() {
  countEffects();
  countPanels();
}

void put_GE(int set, int coverage, int level, int fewColours, int placement) {
  removeSymbols();
  const int colours = drawColourCount(fewColours);
  // With `fewColours` there are as many symbols as colours; otherwise their number is drawn
  // separately and may differ.
  const int symbols = fewColours ? colours : 1 + Frandom(6);
  // Without panels no symbols are placed; the tables are up to date already.
  if (layPanels(coverage, colours) <= 0) return;
  for (int number = 0; number < symbols; ++number) scatterSymbol(number, set, level, placement);
  // The count in layPanels came before the new symbols, so their effects are added now.
  set_GeoCol();
}

int put_GE2(int /*layer*/, int level, int fewColours, int placement) {
  const int set = Frandom(100) < 80 ? 0 : 1 + Frandom(6);
  const int coverage = drawCoverage();
  put_GE(set, coverage, level, fewColours, placement);
  // Relies on the effect counts that put_GE has just made, and has to come before the panels are
  // drawn anew below.
  clearTrapsAroundBase();
  for (CHARACTER& unit : Bchr) get_eef(&unit, 0);
  ClearEffectPanel();
  MakeEffectPanel();
  return set;
}

int put_GE3(int fewColours) {
  const int coverage = drawCoverage();
  removeSymbols();
  const int colours = drawColourCount(fewColours);
  layPanels(coverage, colours);
  for (CHARACTER& unit : Bchr) {
    if (mayCarryEffect(unit)) makeCarrier(unit);
  }
  return 1;
}

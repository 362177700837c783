/*
 * Plays the queued geo colour changes as a state machine that stepGeoChain advances each frame. An
 * entry collects its cells, recolours them one by one while striking the units on them, then
 * repaints what is left of its colour and pauses before the next. GEOmode holds the state, CMtime
 * counts down the waits, and GEOchrn is both the place in the queue and the base of score and
 * damage. GEOchrs is read anew each frame, so entries appended during play get their turn.
 * Clearing the map's last panel can end the chain early, with a blow to the units that are not the
 * player's.
 */
#include "game/battle/action/geo_chain.h"

#include <algorithm>
#include <bitset>
#include <span>

#include "game/battle/ai/attack_maps.h"
#include "game/battle/battle_state.h"
#include "game/battle/scene/command_state.h"
#include "game/battle/scene/mode_steps.h"
#include "game/map/ground.h"
#include "game/map/map_area.h"
#include "game/map/panels.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/scratch.h"
#include "game/rules/unit/joining.h"
#include "game/rules/world_camera.h"
#include "game/units/apply_result.h"
#include "game/units/effects/starters.h"
#include "game/units/grid/geo_panels.h"
#include "game/units/grid/geometry.h"
#include "game/units/grid/map_cursor.h"
#include "game/units/map_unit.h"
#include "game/units/scene_objects.h"
#include "game/units/sound.h"
#include "library/draw/sprites.h"
#include "library/legacy_pad.h"
#include "library/sound/front_end.h"
#include "records/ids/animations.h"
#include "records/ids/classes.h"
#include "records/ids/sounds.h"
#include "shell/draw/depths.h"
#include "shell/draw/numbers.h"
#include "shell/draw/skin_draw.h"
#include "shell/draw/system_textures.h"
#include "shell/draw/windows.h"
#include "shell/game_config.h"

namespace {

// Stands for "no panel" in int colours; kNone does so in the bytes of an entry, and the two never
// compare equal.
constexpr int kNoColour = -1;
/// In a byte of a GeoChainEntry.
constexpr int kNone = 255;
constexpr int kMaxScore = 9999;
constexpr int kMaxChangeTotal = 99'999'999;
constexpr int kBonusPerClearedColour = 20;

/// The colour of the effect on a panel that takes each colour; the last also serves for none.
constexpr float GeoEFcol[][3] = {
    {1, 0.22f, 0.31f}, {0.53f, 1, 0.03f}, {0.22f, 0.375f, 1}, {1, 0.78f, 0.156f},
    {1, 0.25f, 1},     {0.25f, 1, 1},     {1, 1, 1},          {1, 1, 1},
};
constexpr unsigned kWhiteEffect = 7;

/// A wait or a lifetime, which the option for fast effects halves.
int paced(int frames) { return comd.fastEffects ? frames / 2 : frames; }

// Meaningful only while GEOchrn is below GEOchrs, which stepGeoChain checks before it runs a step.
GeoChainEntry& currentEntry() { return geoChainQueue.GEOchr[geoChain.GEOchrn]; }

/// What each panel of the current entry scores.
int chainLength() { return geoChain.GEOchrn + 1; }

// A level 10 symbol in the third entry deals (2 * 10 + 3) * 3 = 69. Without a status the level
// counts as 0.
int chainDamage() {
  const STATUS* symbol = Bchr[currentEntry().unit].status;
  return (2 * (symbol ? symbol->level : 0) + 3) * chainLength();
}

int colourAt(int x, int z) {
  const MF_CUBE* cube = GetCube(kMainLayer, x, z);
  return cube && cube->geoFlag ? cube->geoColour : kNoColour;
}

/// A wall's panel only changes with the rest of its colour, at the end of an entry.
int chainColourAt(int x, int z) {
  const MF_CUBE* cube = GetCube(kMainLayer, x, z);
  return cube && !(cube->flags & kCubeBarred) ? colourAt(x, z) : kNoColour;
}

// kNoColour removes the panel. The stored colour then becomes 0, which is also a real colour, so
// readers must test geoFlag first, as colourAt does.
void paint(int x, int z, int colour) {
  MF_CUBE* cube = GetCube(kMainLayer, x, z);
  if (!cube) return;
  cube->geoFlag = colour != kNoColour;
  cube->geoColour = std::max(colour, 0);
}

void showCell(int x, int z) {
  moveCursorTo(groundOfCell(x, z), paced(30));
  BWadm.zoom(kZoomFar, paced(30));
}

void playEffect(int effectId, WorldPos at, const int* colour, int scale, int life) {
  const float position[] = {at.x, at.y, at.z, 1};
  const int scales[] = {scale, scale, scale};
  ef_call(effectId, position, kNoRotation, colour, 0, scales, comd.fastEffects ? 200 : 100, 0, 0,
          paced(life));
}

// Does no bounds check. The array has room because the spiral visits a cell at most once and skips
// the centre, which startEntry adds itself.
void addCell(int x, int z) {
  geoChain.GEOpos[geoChain.GEOposs++] = {static_cast<std::uint8_t>(x),
                                         static_cast<std::uint8_t>(z)};
}

/// Walks a square spiral around a cell, wide enough to cover the map from any of its corners.
void collectCells(int x, int z, int colour) {
  // The first ring takes 1 + 2 + 2 + 3 = 8 cells, starting at z + 1, and each later ring adds 2 to
  // every leg, so the second takes 16. Cells are thus recorded from the centre outward, the order
  // in which they change. `colour` must not be kNoColour: positions without a cube report that
  // value and would be collected too.
  struct Leg {
    int dx;
    int dz;
    int length;
  };
  constexpr Leg kLegs[] = {{1, 0, 1}, {0, -1, 2}, {-1, 0, 2}, {0, 1, 3}};
  ++z;
  for (int growth = 0; growth < 2 * kMapCells; growth += 2) {
    for (const Leg leg : kLegs) {
      for (int step = 0; step < leg.length + growth; ++step, x += leg.dx, z += leg.dz) {
        if (chainColourAt(x, z) == colour) addCell(x, z);
      }
    }
  }
}

void startEntry() {
  GeoChainEntry& entry = currentEntry();
  const int colour = chainColourAt(entry.x, entry.z);
  entry.startColour = colour == kNoColour ? kNone : colour;
  geoChain.GEOposs = geoChain.GEOposn = 0;
  // The entry's own cell is always listed, even without a panel, so GEOposs is at least 1 and the
  // divisions below never meet zero.
  addCell(entry.x, entry.z);
  // When the panel already has the new colour, only this one cell is played.
  if (colour != kNoColour && colour != entry.newColour) collectCells(entry.x, entry.z, colour);

  geoChain.GEOx = geoChain.GEOz = 0;
  for (const CellPos cell : std::span(geoChain.GEOpos, geoChain.GEOposs)) {
    geoChain.GEOx += cell.x;
    geoChain.GEOz += cell.z;
  }
  // Integer mean, rounded down: x values of 2, 3 and 5 give 3.
  geoChain.GEOx /= geoChain.GEOposs;
  geoChain.GEOz /= geoChain.GEOposs;
  sceneObjects.CSmode = kHideCursor | kHideUnitInfo;
  sharedClocks.CMtime = paced(60);
  showCell(geoChain.GEOx, geoChain.GEOz);
  geoChain.GEOmode = kGeoRecolour;
}

// Returns the camera to the unit of the first entry and sets the pace for paying out ATcomb_b.
// Emptying the queue only zeroes its count, so slot 0 can still be read afterwards.
void finishChain() {
  set_GeoCol();
  geoChain.GEOsc = 0;
  geoChainQueue.GEOchrs = 0;
  sceneObjects.CSmode = 0;
  const CHARACTER& first = Bchr[geoChainQueue.GEOchr[0].unit];
  moveCursorTo(WorldPos{first.pos.x, first.groundY, first.pos.z}, 20);
  BWadm.zoom(comd.cameraDistance, 20);
  sceneObjects.StopTime = -30;
  // Larger sums are paid faster: 250 points give speed 3, and from 400 on it is 5.
  victoryGauge.GSpeed = std::clamp(combo.ATcomb_b / 100 + 1, 1, 5);
}

// The wait shrinks by a frame every four cells: 15 for the first, 13 for the ninth, never below 6.
// Fast effects start at 5 and stop at 3. The last cell gets a long wait before the entry closes.
int waitAfterCell() {
  if (geoChain.GEOposn == geoChain.GEOposs - 1) return paced(60);
  const int haste = geoChain.GEOposn / 4;
  return comd.fastEffects ? std::max(3, 5 - haste) : std::max(6, 15 - haste);
}

void scoreCell(int killer) {
  // Each panel is worth the entry's position, so one in the third entry scores 3. This cap does
  // not limit ATcomb_b.
  geoChain.GEOsc = std::min(geoChain.GEOsc + chainLength(), kMaxScore);
  combo.ATcomb_b += chainLength();
  comd.bestGeoChain = std::max(comd.bestGeoChain, geoChain.GEOsc);
  // The score above counts even without a killer; only the personal and stage totals need one.
  if (killer == kNoUnit || !Bchr[killer].status) return;

  std::uint32_t& total = Bchr[killer].status->geoChainTotal;
  total = std::min<std::uint32_t>(total + chainLength(), kMaxChangeTotal);
  if (Bchr[killer].side == kSidePlayer) {
    stageStatistics.StageGeoPanels =
        std::min(stageStatistics.StageGeoPanels + chainLength(), INT16_MAX);
  }
}

// Geo symbols lose all their hit points and remember the killer. The surveyor family and the geo
// spirit take no damage, yet still get the sound and the hit pose.
void strikeUnitsOn(CellPos cell, int killer) {
  for (CHARACTER& unit : Bchr) {
    if (!standsOnMap(unit) || cellAt(unit.pos.x) != cell.x || cellAt(unit.pos.z) != cell.z)
      continue;
    SndSe_Play(se::kGeoDamage, 110, 0);
    const int classId = unit.status->classId;
    if (cls::isGeoSymbol(classId)) {
      unit.defeatedBy = killer;
      Attack2(nullptr, &unit, unit.status->hp, 1);
    } else if (cls::family(classId) != cls::kSurveyor && classId != cls::kGeoSpirit) {
      Attack2(nullptr, &unit, chainDamage(), 1);
    }
    unit.poseNo = action::kGeoHit;
    unit.poseTime = paced(10);
  }
}

void recolourNextCell() {
  const GeoChainEntry& entry = currentEntry();
  const int killer = entry.killer < kMaxUnits ? entry.killer : kNoUnit;
  const CellPos cell = geoChain.GEOpos[geoChain.GEOposn];
  const WorldPos ground = groundOfCell(cell.x, cell.z);
  // Both the wait and the cell are taken from GEOposn, so it must not advance until the end of
  // this function.
  sharedClocks.CMtime = waitAfterCell();
  scoreCell(killer);

  // Compared as unsigned, so a negative or too large colour lands on the white row instead of
  // outside the table.
  const float* tint = GeoEFcol[std::min<unsigned>(entry.newColour, kWhiteEffect)];
  int colour[] = {100, 100, 100, 100};
  // The tint scales a base of 100 and is cut to an int: 0.25 gives 25. The fourth channel stays at
  // 100.
  for (int channel = 0; channel < 3; ++channel) colour[channel] *= tint[channel];
  playEffect(effect::kGeoPanelChange, ground, colour, 100, 60);
  SndSe_Play(se::kHitMedium, 64, 0);
  paint(cell.x, cell.z, entry.newColour);
  moveCursorTo(ground, paced(10));
  sceneObjects.Bcp.groundY = ground.y;
  strikeUnitsOn(cell, killer);
  ++geoChain.GEOposn;
}

void celebrateClearedMap() {
  std::bitset<kNone + 1> colours;
  for (const GeoChainEntry& entry : std::span(geoChainQueue.GEOchr, geoChainQueue.GEOchrs))
    colours.set(entry.startColour);
  // Counts distinct starting colours without kNone: entries that began on 0, 2, 0 and no panel
  // make 2, worth 40 points.
  geoChain.GEOclr = colours.reset(kNone).count();
  combo.ATcomb_b += kBonusPerClearedColour * geoChain.GEOclr;

  const GeoChainEntry& last = geoChainQueue.GEOchr[geoChainQueue.GEOchrs - 1];
  showCell(last.x, last.z);
  WorldPos above = groundOfCell(last.x, last.z);
  above.y -= 20;
  playEffect(effect::kGeoClear, above, kFullColour, 150, 210);
  sharedClocks.CMtime = paced(210);
  SEplay(se::kGeoClearRise);
  DelaySE(se::kGeoClearBurst, SE_VOL, 0, 25);
  DelaySE(se::kGeoClearChime, 90, 0, 30);
  DelaySE(se::kGeoClearFinish, SE_VOL, 0, 70);
}

// Unlike the spiral, this sweep uses colourAt and so reaches the panels on barred cubes. An entry
// that began without a panel holds kNone, not kNoColour, so bare cells are left alone.
void closeEntry() {
  const GeoChainEntry& entry = currentEntry();
  for (int z = 0; z < kMapCells; ++z) {
    for (int x = 0; x < kMapCells; ++x) {
      if (colourAt(x, z) == entry.startColour) paint(x, z, entry.newColour);
    }
  }
  // Comes after the repainting, so that it works from the final colours.
  for (CHARACTER& unit : Bchr) {
    if (unit.active) get_eef(&unit, 0);
  }
  // Both resets must precede celebrateClearedMap, which may set a colour count and a long wait of
  // its own.
  geoChain.GEOclr = 0;
  sharedClocks.CMtime = 0;
  if (!hasGeoPanels()) celebrateClearedMap();
  geoChain.GEOmode = kGeoAfterEntry;
}

void runRecolour() {
  sharedClocks.CMtime -= g_pause_incframe;
  if (sharedClocks.CMtime > 0) return;
  // The entry closes only after the last cell's wait has run out, since GEOposn reaches GEOposs
  // one wait earlier.
  geoChain.GEOposn < geoChain.GEOposs ? recolourNextCell() : closeEntry();
}

void runAfterEntry() {
  sharedClocks.CMtime -= g_pause_incframe;
  // Zero still waits here, unlike in runRecolour, so the step is held while g_pause_incframe is 0.
  if (sharedClocks.CMtime >= 0) return;
  geoChain.GEOmode = kGeoNextEntry;
  if (geoChain.GEOclr == 0) {
    ++geoChain.GEOchrn;
    return;
  }
  // The blows come before GEOchrn moves, because chainDamage reads the current entry and its
  // position.
  for (CHARACTER& unit : Bchr) {
    if (standsOnMap(unit) && unit.side != kSidePlayer) Attack2(nullptr, &unit, chainDamage(), 1);
  }
  // Skips all remaining entries, including those that the blows may just have added.
  geoChain.GEOchrn = geoChainQueue.GEOchrs;
}

}  // namespace

// Counts panels on barred cubes too, so one left on a wall keeps the map from being cleared.
bool hasGeoPanels() {
  for (int z = 0; z < kMapCells; ++z) {
    for (int x = 0; x < kMapCells; ++x) {
      if (colourAt(x, z) != kNoColour) return true;
    }
  }
  return false;
}

int GEOjob() {
  ClearEffectPanel();
  MakeEffectPanel();
  // Drawn before the step, while GEOchrn still names an entry; past the end there is no chain
  // length to show.
  if (geoChain.GEOchrn < geoChainQueue.GEOchrs) pr_GEOsc();
  return stepGeoChain();
}

int stepGeoChain() {
  // Reached one frame after the last entry ends, or at once with an empty queue. Resetting GEOmode
  // lets the next chain begin with startEntry.
  if (geoChain.GEOchrn >= geoChainQueue.GEOchrs) {
    geoChain.GEOmode = kGeoNextEntry;
    finishChain();
    return 1;
  }
  switch (geoChain.GEOmode) {
    case kGeoNextEntry: startEntry(); break;
    case kGeoRecolour: runRecolour(); break;
    default: runAfterEntry(); break;
  }
  return 0;
}

// Ignores its two arguments. Only the old skin uses classicCell, the source rectangle in StatTex;
// the new one finds its picture by sprite id.
void pr_GEOsc(int, int) {
  struct Box {
    int x, y, w, h;
  };
  struct Piece {
    int sprite;
    int depth;
    Box place;
    Box classicCell;
  };
  const bool newSkin = isNewSkin();
  const Piece pieces[] = {
      {sprite::kGeoScoreFrame, kPopupDepth, {-2, -1, 136, 125}, {0, 164, 136, 60}},
      {sprite::kGeoChainFrame,
       kPopupDepth,
       newSkin ? Box{346, 166, 135, 108} : Box{345, 164, 135, 108},
       {136, 164, 120, 48}},
      {sprite::kGeoScoreLabel, kPopupTextDepth, {10, 5, 56, 20}, {261, 216, 112, 40}},
      {sprite::kGeoChainLabel, kPopupTextDepth, {414, 245, 56, 20}, {400, 216, 112, 40}},
  };
  for (const auto& [id, depth, at, cell] : pieces) {
    if (newSkin) {
      NEW_UI::draw_Texture(id, at.x, at.y, depth, at.w, at.h, COL_W, kMenuLevel);
    } else {
      sp_renderP(&StatTex, COL_W, at.x, at.y, depth, at.w, at.h, cell.x, cell.y, cell.w, cell.h, 0,
                 kMenuLevel);
    }
  }
  print6(70, 20, kPopupTextDepth, COL_W, geoChain.GEOsc, 100, kMenuLevel);
  print6(394, newSkin ? 229 : 227, kPopupTextDepth, COL_W, chainLength(), 100, kMenuLevel);
}

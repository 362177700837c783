/*
 * Small building blocks for the battle modes: moving cursor and camera, marking targets and
 * ranges, timing held directions and changing a unit's turn state. Many of them work directly on
 * global scene state such as the cursor Bcp, the camera BWadm and comd, so their effect outlasts
 * the mode that called them. Positions become cells through cellAt and return through middleOfCell
 * plus the ground height. A smaller y is higher up, which is why heights and lifts are subtracted.
 */
#include "game/battle/scene/mode_steps.h"

#include <algorithm>
#include <cstdlib>

#include "game/battle/ai/attack_maps.h"
#include "game/battle/scene/command_state.h"
#include "game/map/ground.h"
#include "game/map/map_area.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/combat/modifiers.h"
#include "game/rules/unit/joining.h"
#include "game/rules/unit/skills.h"
#include "game/rules/unit/stats.h"
#include "game/rules/world_camera.h"
#include "game/script/script.h"
#include "game/units/effects/popups.h"
#include "game/units/effects/starters.h"
#include "game/units/grid/cells.h"
#include "game/units/grid/geo_panels.h"
#include "game/units/grid/geometry.h"
#include "game/units/grid/map_cursor.h"
#include "game/units/map_unit.h"
#include "game/units/objects/anim_object.h"
#include "game/units/placement.h"
#include "game/units/results/rewards.h"
#include "game/units/scene_objects.h"
#include "library/anim/play_manager_3d.h"
#include "library/random.h"
#include "records/campaign.h"
#include "records/formats/map.h"
#include "records/ids/classes.h"
#include "records/ids/geo_effects.h"
#include "records/ids/skills.h"
#include "shell/debug_switches.h"
#include "shell/user_buttons.h"

namespace {

constexpr int kNeutral = 128;
/// AddPanelT hides the range panels up to this count.
constexpr int kLastHiddenPanelFrame = 2;
constexpr int kRepeatStart = 20;
constexpr int kRepeatEnd = 24;
/// A cell that has no neighbours on any map.
constexpr int kOffMap = -50;

}  // namespace

// Schr is not checked here, so it must hold a valid index. The reference stays with that array
// slot even if Schr changes afterwards.
CHARACTER& selectedUnit() { return Bchr[unitSelection.Schr]; }

void stopCursor() {
  sceneObjects.Bcp.velocity.x = 0;
  sceneObjects.Bcp.velocity.z = 0;
}

void consumeInput() {
  keyreset();
  stopCursor();
}

void moveCursorTo(const WorldPos& point, int frames) {
  sceneObjects.Bcp.moveto(point.x, point.y, point.z, frames);
}

void lookAt(const WorldPos& point, int frames) {
  moveCursorTo(point, frames);
  BWadm.move(point.x, point.y, point.z, frames);
}

void moveCursorTo(const AO& unit, int frames) { moveCursorTo(unit.pos, frames); }
void lookAt(const AO& unit, int frames) { lookAt(unit.pos, frames); }

int pulse() { return std::abs(GFT - 30); }

void showMarker(int marker, const AO& unit, float lift) {
  AO& object = sceneObjects.Bcur[marker];
  object.active = 1;
  object.setview(1);
  // The integer division makes the marker bob in whole steps, from 6 above groundY at pulse 30
  // down to 0.
  object.pos = {unit.pos.x, unit.groundY - pulse() / 5 - lift, unit.pos.z};
}

void hideMarkers() {
  for (AO& marker : sceneObjects.Bcur) {
    marker.setview(0);
    marker.active = 0;
  }
}

void tintAsTarget(AO& unit) {
  // At pulse 30 this gives red 218 and green and blue 68; at pulse 0 all three are back at 128.
  const int b = pulse();
  unit.color(kNeutral + 3 * b, kNeutral - 2 * b, kNeutral - 2 * b, kNeutral, 0);
}

void clearTint(AO& unit) { unit.color(kNeutral, kNeutral, kNeutral, kNeutral, 0); }

// Counts 0, 1, 2 and comes to rest at 3. A negative value is left alone, so it never starts the
// count.
void tickPanelDelay() {
  if (aimedSkill.AddPanelT >= 0 && aimedSkill.AddPanelT <= kLastHiddenPanelFrame)
    ++aimedSkill.AddPanelT;
}

void markRange(const AO& unit, int range, bool straight, int panelKind) {
  const int x = cellAt(unit.pos.x);
  const int z = cellAt(unit.pos.z);
  for (int dz = -range; dz <= range; ++dz) {
    // The row narrows as dz grows, which makes a diamond: range 2 gives rows of 1, 3, 5, 3 and 1
    // cells, 13 in all, or 9 with `straight`. The unit's own cell is included.
    const int across = range - std::abs(dz);
    for (int dx = -across; dx <= across; ++dx) {
      if (straight && dx != 0 && dz != 0) continue;
      if (isOnGrid(x + dx, z + dz)) set_mapf(x + dx, z + dz, panelKind);
    }
  }
}

bool directionRepeats(int direction) {
  if (direction == kNoDirection) {
    aimedSkill.mukey = 0;
    return false;
  }
  // True at counts 1 and 20; after 24 the count returns to 20, so a held direction repeats every
  // fifth call. Only kNoDirection resets it, so changing direction without a gap continues the
  // same count.
  if (++aimedSkill.mukey > kRepeatEnd) aimedSkill.mukey = kRepeatStart;
  return aimedSkill.mukey == 1 || aimedSkill.mukey == kRepeatStart;
}

int facingOfDirection(int direction) {
  constexpr int kFacings[] = {180, -90, 0, 90};
  // The mask keeps the index inside the table for any value, so kNoDirection would get a facing
  // too; callers must filter it out first.
  return kFacings[direction & 3];
}

bool isPickable(const CHARACTER& unit) {
  return standsOnMap(unit) && !cls::isStageSymbol(unit.status->classId);
}

bool isScenery(const CHARACTER& unit) {
  return cls::isGeoSymbol(unit.status->classId) || cls::isTreasure(unit.status->classId);
}

// With MUGEN on, neither state changes. A unit that has not moved keeps its move state, so acting
// first does not use up the move.
void commitAction(CHARACTER& unit) {
  if (MUGEN) return;
  unit.actState = kActed;
  if (unit.moveState == kMoved) unit.moveState = kMoveFixed;
}

bool isScriptRunning() { return script.talkOpen || script.runningEvents > 0; }

int cellDistance(const AO& a, const AO& b) {
  return std::abs(cellAt(a.pos.x) - cellAt(b.pos.x)) + std::abs(cellAt(a.pos.z) - cellAt(b.pos.z));
}

bool standsOn(const AO& object, const GroundPoint& point) {
  return cellAt(object.pos.x) == cellAt(point.x) && cellAt(object.pos.z) == cellAt(point.z);
}

WorldPos groundOfCell(int x, int z) {
  return {middleOfCell(x), get_hy(middleOfCell(x), middleOfCell(z), kAnyLayer), middleOfCell(z)};
}

WorldPos groundOfPanel(const GroundPoint& corner) {
  return groundOfCell(cellAt(corner.x), cellAt(corner.z));
}

void refreshEquippedUnit(CHARACTER& unit) {
  refreshUnitStats(unit);
  copyWeaponKind(unit);
  unit.set_RenderWepon();
  unit.set_RenderHp(unit.status->hp, 0);
}

// The unit is put off the map for the length of the four calls, so that both its own effects and
// those around the old cell are worked out as if it had gone. The cell is restored at the end,
// because only the walk itself may change it.
void leaveCell(CHARACTER& unit) {
  const int x = unit.cellX;
  const int z = unit.cellZ;
  unit.cellX = unit.cellZ = kOffMap;
  get_Statuss2(&unit, 0);
  learn_EGmagics2(&unit);
  get_Statuss3(x, z);
  learn_EGmagics3(x, z);
  unit.cellX = x;
  unit.cellZ = z;
}

int drawExtraAction(const CHARACTER& unit) {
  if (unit.carryIdx >= 0) return 0;
  const int roll = Frandom(100);
  // With a skill value of 30, a roll of 29 succeeds and 30 fails.
  return roll < tst_skill_val(unit.status, skill::kLowHpActTwice, 0);
}

void restartSequence(AO& object) {
  if (object.player) object.player->SetFrame(0);
}

void playEffectOver(const AO& object, int effect, float height, int life, int scale, int speed) {
  const float position[] = {object.pos.x, object.pos.y - height, object.pos.z, 1};
  const int scales[] = {scale, scale, scale};
  ef_call(effect, position, kNoRotation, kFullColour, 0, scales, speed, 0, 0, life);
}

void showNumberOver(const AO& object, int style, long long value, float height) {
  const float position[] = {object.pos.x, object.pos.y - height, object.pos.z, 1};
  damage(style, value, position, 0, &BWadm);
}

void restoreCameraDistance() {
  // old_defaultZ must hold the wanted distance before this is called.
  comd.cameraDistance = old_defaultZ;
  BWadm.zoom(comd.cameraDistance, 10);
  cameraChange.TowerT = 0;
}

void restoreFieldCamera() {
  restoreCameraDistance();
  // At any other distance the pitch stays as it is. Yaw and roll are passed back unchanged, so the
  // player's view direction is kept.
  if (comd.cameraDistance != kZoomFar && comd.cameraDistance != kZoomNear) return;
  const float pitch = comd.cameraDistance == kZoomFar ? kFarPitch : kStandardPitch;
  BWadm.rot(pitch, BWadm.ang[kYaw], BWadm.ang[kRoll], 10);
}

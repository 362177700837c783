/*
 * Runs one frame of the battle scene and keeps the idle timer StopTime. Battle_Main first settles
 * the camera and the unit under the cursor, so that the mode's handler works on this frame's
 * selection, and then updates and draws the rest. The steps share sceneObjects, unitSelection and
 * battleMode instead of passing values along, which makes their order matter. A waiting geo chain
 * or bonus gauge takes over after the handler has run, and the test for the battle's end comes
 * after units, actors and shots have been updated.
 */
#include "game/battle/scene/battle_scene.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/battle/action/gauges.h"
#include "game/battle/action/geo_chain.h"
#include "game/battle/battle_state.h"
#include "game/battle/scene/battle_mode.h"
#include "game/battle/scene/command_state.h"
#include "game/battle/scene/mode_steps.h"
#include "game/battle/scene/mode_table.h"
#include "game/battle/scene/upkeep.h"
#include "game/battle/stage/results.h"
#include "game/map/ground.h"
#include "game/map/map_area.h"
#include "game/map/map_render.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/combat/result.h"
#include "game/rules/scratch.h"
#include "game/rules/unit/joining.h"
#include "game/rules/world_camera.h"
#include "game/units/apply_result.h"
#include "game/units/base_and_gates.h"
#include "game/units/effects/popups.h"
#include "game/units/grid/cells.h"
#include "game/units/grid/geometry.h"
#include "game/units/grid/map_cursor.h"
#include "game/units/map_unit.h"
#include "game/units/objects/anim_object.h"
#include "game/units/scene_objects.h"
#include "game/units/unit_render.h"
#include "library/anim/play_manager_3d.h"
#include "library/draw/packets.h"
#include "library/draw/sprites.h"
#include "library/legacy_pad.h"
#include "library/model/math.h"
#include "records/ids/classes.h"
#include "records/ids/flags.h"
#include "records/ids/pad.h"
#include "records/ids/skills.h"
#include "records/kinds.h"
#include "shell/draw/background.h"
#include "shell/draw/colors.h"
#include "shell/draw/depths.h"
#include "shell/draw/fade.h"
#include "shell/draw/windows.h"
#include "shell/input/pad.h"
#include "shell/mouse/touch_manager.h"
#include "shell/text/draw_text.h"
#include "shell/text/text_width.h"
#include "shell/user_buttons.h"

namespace {

constexpr int kStillFrames = 6;
/// What StopTime drops to when the cursor moves.
constexpr int kMovingWait = -10;
constexpr int kBackgroundLevel = 6;
constexpr int kLastTowerFrame = 11;

// CameraMode names the object by range: the cursor, 1 to kMaxUnits for a unit's index plus one, or
// an actor from kFirstFollowedActor on. In the unit range, 3 means Bchr[2]. Null leaves the camera
// without a new target.
const AO* followedObject() {
  if (battleMode.Amode == amode::kFreeCamera) return nullptr;
  if (sceneObjects.CameraMode == kFollowCursor)
    return touchManager().gestures & gesture::kSteering ? nullptr : &sceneObjects.Bcp;
  if (sceneObjects.CameraMode >= 1 && sceneObjects.CameraMode <= kMaxUnits)
    return &Bchr[sceneObjects.CameraMode - 1];
  const int actor = sceneObjects.CameraMode - kFirstFollowedActor;
  return actor >= 0 && actor < kMaxActorsInScene ? &sceneObjects.Dchr[actor] : nullptr;
}

void updateCamera() {
  if (const AO* object = followedObject()) {
    // The ground, so that neither the cursor's bob nor a jump rocks the picture.
    BWadm.move(object->pos.x, object->groundY, object->pos.z, kFollowFrames);
  }
  BWadm.job();
  rotsprite_set(&BWadm);
}

bool isUnderCursor(const CHARACTER& unit) {
  return isPickable(unit) && unit.cellX == cellAt(sceneObjects.Bcp.pos.x) &&
         unit.cellZ == cellAt(sceneObjects.Bcp.pos.z);
}

void pickUnitUnderCursor() {
  unitSelection.Achr = unitSelection.STchr = kNoUnit;
  if (battleMode.Amode != amode::kField) unitSelection.OldSTchr = kNoUnit;
  // Achr has already been cleared, so no unit is selected while the queue runs.
  if (battleMode.Amode == amode::kExecute || battleMode.Amode == amode::kExecuteQuietly) return;
  for (int i = 0; i < kMaxUnits; ++i) {
    // There is no break: of several units on the cell, the one with the highest index is kept.
    if (isUnderCursor(Bchr[i])) unitSelection.Achr = unitSelection.STchr = i;
  }
}

void toggleGeoDisplay() {
  if (battleMode.Amode == amode::kItemList || battleMode.Amode == amode::kVictory ||
      battleMode.Amode == amode::kVisitResults)
    return;
  if (MES_HIDE || !pressed(pad::kSelect)) return;
  keyreset();
  geoEffectsShown.EEF_on_old = geoEffectsShown.EEF_on = !geoEffectsShown.EEF_on;
}

void startPendingChain() {
  if (MES_HIDE || battleMode.Amode != amode::kField) return;
  // The chain goes first. Both wait for the field mode, so the gauge can follow once the chain's
  // mode has given way to it.
  if (geoChainQueue.GEOchrs > 0) {
    geoChain.GEOchrn = 0;
    set_Amode(amode::kGeoChain);
  } else if (combo.ATcomb_b > 0) {
    set_Amode(amode::kBonusGauge);
  }
}

void updatePanels() {
  JobBasePanel();
  JobGatePanel();
  JobGate2Panel();
  JobGate3Panel();
  JobGate4Panel();
  if (comd.raidEventClass) sceneObjects.Ship.job_(&BWadm, 0);
}

void updateCursor() {
  sceneObjects.Bcp.job_(&BWadm, 0);
  // Keeps the height from before this update. B_FassOff compares it with pos.y to notice a cursor
  // that has stepped to a panel of another height.
  sceneObjects.Bcp.homePos.y = sceneObjects.Bcp.pos.y;
  sceneObjects.Bcp.set_panelpos();
  if (battleMode.Amode == amode::kGeoChain) return;
  sceneObjects.Bcp.groundY = get_hyq(sceneObjects.Bcp.cellX, sceneObjects.Bcp.cellZ);
  // INT1 is a shared global, so it is read directly after get_hyq, before anything else can write
  // to it.
  sceneObjects.Bcp.mapLayer = INT1;
  sceneObjects.Bcp.pos.y =
      sceneObjects.Bcp.groundY - (battleMode.Amode == amode::kCannon ? 0 : pulse() / 5);
}

/// The pointer's sequences: a lantern that hangs over a unit's head, or just over an empty panel.
enum PointerSequence { kOverPanel = 0, kOverUnit = 1 };

void hangPointer() {
  // The pointer faces no way, so its sequence is chosen here rather than by its pose.
  if (sceneObjects.Bcp.wantedSequence != kOverPanel && sceneObjects.Bcp.wantedSequence != kOverUnit)
    return;
  sceneObjects.Bcp.wantedSequence =
      std::ranges::any_of(Bchr, isUnderCursor) ? kOverUnit : kOverPanel;
}

/// Whether `front` stands between `back` and the eye, close enough to cover it.
bool hides(const CHARACTER& front, const CHARACTER& back) {
  constexpr float kReach = 2.5f * kCellSize;
  constexpr float kHalfWidth = 0.75f * kCellSize;
  if (!front.visible) return false;
  float eyeX = BWadm.eye.x - BWadm.focus[kAxisX];
  float eyeZ = BWadm.eye.z - BWadm.focus[kAxisZ];
  const float length = std::hypot(eyeX, eyeZ);
  // An eye straight above the focus gives no direction on the ground, and the division below needs
  // a length other than 0.
  if (length == 0) return false;
  eyeX /= length;
  eyeZ /= length;
  const float dx = front.pos.x - back.pos.x;
  const float dz = front.pos.z - back.pos.z;
  // The offset is split into a part toward the eye and a part across it. With the eye along +z, a
  // unit one cell nearer and half a cell aside gives 1 and 0.5 cells, within 2.5 and 0.75, so it
  // hides the other. One on the same spot gives 0 and does not.
  const float toward = dx * eyeX + dz * eyeZ;
  return toward > 0 && toward < kReach && std::abs(dx * eyeZ - dz * eyeX) < kHalfWidth;
}

/// A unit that stands in front of the one under the cursor is drawn see-through meanwhile, so
/// that the player sees whom they point at. Nothing is seen through while actions are carried out.
void seeThroughToPointedUnit() {
  constexpr int kFull = 128;
  constexpr int kSeeThrough = 48;
  constexpr int kFadeFrames = 4;
  const CHARACTER* pointed =
      unitSelection.Achr != kNoUnit && !isScriptRunning() ? &Bchr[unitSelection.Achr] : nullptr;
  for (int i = 0; i < kMaxUnits; ++i) {
    CHARACTER& unit = Bchr[i];
    const bool faded = pointed && &unit != pointed && unit.active && hides(unit, *pointed);
    // Only a change starts a fade; without this test color would be called anew in every frame of
    // the fade.
    if (faded == seenThrough[i]) continue;
    seenThrough[i] = faded;
    if (unit.active) unit.color(kFull, kFull, kFull, faded ? kSeeThrough : kFull, kFadeFrames);
  }
}

void drawCursor(int depth) {
  // Both run for a hidden cursor too, so that units faded earlier get their full colour back.
  hangPointer();
  seeThroughToPointedUnit();
  const bool shown = !(sceneObjects.CSmode & kHideCursor);
  if (shown) {
    if (sceneObjects.Bcp.player)
      sceneObjects.Bcp.player->SetPos(sceneObjects.Bcp.pos.x, sceneObjects.Bcp.pos.y,
                                      sceneObjects.Bcp.pos.z, 0);
    chr_render(&sceneObjects.Bcp, depth + kCursorDepthOffset);
  }
  SetCsRender(shown && sceneObjects.Bcp.visible);
  if (!shown || !sceneObjects.Bcp.visible) return;
  sceneObjects.Bcp.shadowWidth = sceneObjects.Bcp.shadowDepth =
      battleMode.Amode == amode::kGeoChain ? 0 : 2.5f;
  CS_Set(sceneObjects.Bcp.cellX, sceneObjects.Bcp.cellZ);
}

/// This family has a passive skill that depends on being the last one left.
void refreshLastUnit() {
  // The same condition makes canSend refuse the last unit. It is tested every frame, so the status
  // follows as soon as the others are gone.
  if (isScriptRunning() || sideCounts.Npcs[kSidePlayer] != 1 || comd.unitsInBase != 0) return;
  for (CHARACTER& unit : Bchr) {
    if (tst_alive2(&unit) == kFallen || unit.side != kSidePlayer) continue;
    if (cls::family(unit.status->classId) == cls::kLampmaster) get_Statuss2(&unit, 0);
  }
}

void drawSkillName() {
  if (stageScene.MGname[0] == '\0' || MES_HIDE) return;
  // isAttacker guards the index: once the queue is done, actdatn no longer points at a waiting
  // action.
  const bool covered = isAttacker() && std::ranges::count(skill::kScreenCoveringSkills,
                                                          Bres[actionQueue.actdatn].skillId);
  const int width = GetStrWidth(stageScene.MGname);
  // Centres the window, which is 16 wider than the text, on a screen 480 wide: a text of 100
  // starts the window at 182 and ends it at 298.
  const int x = (464 - width) / 2;
  draw_window(x, 12, covered ? kCoveredSkillNameDepth : kSkillNameDepth, width + 16, 23,
              kMenuLevel);
  draw_mj(x + 8, 17, kSkillNameTextDepth, MjCol, stageScene.MGname, kMenuLevel);
}

/// The prize list beside an actor: a world actor is projected onto the screen, a 2D one already
/// stands on it.
void drawPrizesBeside(const AO& actor) {
  float x = actor.pos.x;
  float y = actor.pos.y;
  if (!actor.screenLayer) {
    const VEC4 projected =
        getCalcVec2(gaWorldScreenMtx44, {actor.pos.x, actor.pos.y, actor.pos.z, 1});
    // A point level with the eye or behind it has no place on the screen, and dividing by such a w
    // would fail or mirror it.
    if (projected.w <= 0) return;
    x = projected.x / projected.w;
    y = projected.y / projected.w;
  }
  B_bonus(static_cast<int>(x), static_cast<int>(y), 1, comd.bonusLevel + 1, 0);
}

void drawBonusAtActor() {
  if (!f_get(flag::kBonusGaugeAtActor) || sceneMarks.BonusPosChr < 0 ||
      sceneMarks.BonusPosChr >= kMaxActorsInScene)
    return;
  drawPrizesBeside(sceneObjects.Dchr[sceneMarks.BonusPosChr]);
}

bool isCameraStepping() { return sceneObjects.MAProtT != 0 || sceneObjects.MAPzoomT != 0; }

}  // namespace

void applyKeyRepeat() {
  if (gs32VblStep == 1) setKeyRepeat(20, 5);
  if (gs32VblStep > 1) setKeyRepeat(10, 3);
}

int unitDrawDepth() {
  if (comd.cameraDistance == kZoomFar) return 97;
  return BWadm.dist > 1000.0f ? 65 : 201;
}

void drawMapBackground() {
  if (mapBackdrop.BGmode != 0 && spBGon) {
    int colour[4];
    for (int i = 0; i < 4; ++i) colour[i] = std::min(255, static_cast<int>(bgf.current[i] * 128));
    specialBG(mapBackdrop.BGmode, colour, 0);
  } else if (mapBackdrop.BGmode != 0 || BGno < 0) {
    BGrender(true);
  }
  // Drawn over the special background if both are set; a BGno at or above kScriptBackgrounds draws
  // no picture here.
  if (BGno >= 0 && BGno < kScriptBackgrounds) {
    Vel2d::RenderSplit(&bg2d[BGno], ColorBytes(COL_W), 0, BWadm.get_viby(), 0, 480, 272, 0, 0, 480,
                       272, kBackgroundLevel, Vel2d::kBlendUnchanged);
  }
}

void Battle_Main() {
  clear_mapf();
  CubeInfo_Clear_Col();
  // Taken before updateCamera, so it rests on the distance as the last frame left it, and cursor,
  // units and actors share one value.
  const int depth = unitDrawDepth();
  stopCursor();
  updateCamera();
  pickUnitUnderCursor();
  toggleGeoDisplay();
  applyKeyRepeat();

  runBattleMode();
  startPendingChain();

  rotjobI(&BWadm);
  drawMapBackground();
  updatePanels();
  updateCursor();
  drawCursor(depth);
  cameraChange.TowerT = std::min(cameraChange.TowerT + 1, kLastTowerFrame);
  updateUnits(depth);
  updateActorsAndMarkers(depth);
  updateShots();
  if (sharedClocks.Pcombt > 0) --sharedClocks.Pcombt;

  judgeBattleEnd();
  refreshLastUnit();
  drawSkillName();
  drawBonusAtActor();
}

void B_FassOff() {
  const bool changedHeight =
      std::abs(static_cast<int>(sceneObjects.Bcp.pos.y - sceneObjects.Bcp.homePos.y)) > 5;
  const bool moving = sceneObjects.Bcp.moveFrames != 0 || sceneObjects.Bcp.velocity.x != 0 ||
                      sceneObjects.Bcp.velocity.z != 0;
  // Movement counts only while StopTime is above 0, so the drop to -10 is not repeated at each
  // step of a moving cursor; a change of height counts at any value. The minimum keeps a longer
  // wait: after B_FassOffWait(30) the value stays at -30 instead of rising to -10.
  if (changedHeight || (sceneObjects.StopTime > 0 && moving)) {
    sceneObjects.StopTime = std::min(sceneObjects.StopTime, kMovingWait);
  } else {
    sceneObjects.StopTime = std::min(sceneObjects.StopTime + 1, kStillFrames);
  }
  if (isCameraStepping()) sceneObjects.StopTime = 0;
}

void B_FassOff2() {
  sceneObjects.StopTime = std::min(sceneObjects.StopTime + 1, kStillFrames);
  // Unlike in B_FassOff, a wait still below 0 is left to run while the camera turns or zooms.
  if (sceneObjects.StopTime > 0 && isCameraStepping()) sceneObjects.StopTime = 0;
}

void B_FassOffWait(int n) { sceneObjects.StopTime = -n; }

int isAttacker() { return actionQueue.actdatn < actionQueue.actdats; }

TurnedVector rotxy(float angle, float x, float y) {
  // The result is copied out of the globals at once, since the next turn writes over them.
  turnOffset(x, y, angle);
  return {STX, STY};
}

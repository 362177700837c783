/*
 * Lets the player pick a destination for the selected unit and then carries the unit there.
 * runMoveTarget checks the cell under the cursor against the reach search, saves what an undo
 * needs and enters kWalk, either with a path or with an immediate placement. runUnitWalk then
 * advances the unit each frame until it has arrived, renews its effects, returns to the field and
 * deals with a base panel or gate. Both work on the unit that Schr selects, so Schr must not
 * change during the walk.
 */
#include "game/battle/scene/move_target.h"

#include <cmath>
#include <cstdlib>
#include <utility>

#include "game/battle/action/movement.h"
#include "game/battle/action/partners.h"
#include "game/battle/ai/attack_maps.h"
#include "game/battle/ai/planner.h"
#include "game/battle/battle_state.h"
#include "game/battle/scene/battle_mode.h"
#include "game/battle/scene/battle_scene.h"
#include "game/battle/scene/command_state.h"
#include "game/battle/scene/mode_steps.h"
#include "game/battle/stage/gates.h"
#include "game/map/ground.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/unit/joining.h"
#include "game/rules/unit/skills.h"
#include "game/rules/unit/stats.h"
#include "game/rules/world_camera.h"
#include "game/units/grid/cells.h"
#include "game/units/grid/geometry.h"
#include "game/units/grid/map_cursor.h"
#include "game/units/map_unit.h"
#include "game/units/menus/name_panels.h"
#include "game/units/objects/anim_object.h"
#include "game/units/scene_objects.h"
#include "game/units/sound.h"
#include "records/formats/map.h"
#include "records/ids/animations.h"
#include "records/ids/sounds.h"
#include "records/kinds.h"
#include "shell/debug_switches.h"
#include "shell/input/pad.h"
#include "shell/text/program_text.h"
#include "texts/battle_scene.h"
#include "ui/widgets/widgets.h"

namespace {

bool isCursorOnBase() { return comd.basePresent && standsOn(sceneObjects.Bcp, comd.basePos); }

// The step counts lie row by row, so x and z must be on the grid.
int stepsTo(int x, int z) { return reachSearch.apos2[z * kMapCells + x]; }

bool mayMoveTo(const CHARACTER& unit, int x, int z, int range) {
  // With range 5, a cell 5 steps away passes and one 6 steps away does not. The unit's own cell is
  // refused as well.
  if (!isOpenGround(x, z) || stepsTo(x, z) > range || cellDistance(unit, sceneObjects.Bcp) == 0)
    return false;
  // Entering the base is open only to a unit that has not acted yet.
  return !isCursorOnBase() || unit.actState == kNotActed;
}

void placeAtOnce(CHARACTER& unit, const WorldPos& goal) {
  // Moves the combo count into comboSave and clears it, whereas receiveCount below is copied and
  // kept.
  unit.comboSave = std::exchange(unit.comboCount, 0);
  unit.moveBonus = 0;
  unit.receiveSave = unit.receiveCount;
  unit.pathLen = unit.pathStep = 0;
  unit.moveto(goal.x, goal.y, goal.z, 0);
  // Even without a path the unit passes through kWalk, because arrival on the base or a gate is
  // handled there.
  go_Amode(amode::kWalk);
}

void startWalk(CHARACTER& unit, int x, int z, int range) {
  unit.pathLen = range;
  if (MoveTo(&unit, x, z) != 0) return;
  unit.pathStep = 1;
  // The offset of 1 keeps unit 0 apart from 0, the value that runUnitWalk sets on arrival.
  sceneObjects.CameraMode = unitSelection.Schr + 1;
  go_Amode(amode::kWalk);

  const WorldPos goal = groundOfCell(x, z);
  moveCursorTo(goal, 5);
  unit.landsOnGround = 0;
  unit.poseNo = action::kWalk;
  // The unit turns only if the goal is more than half a cell away; closer than that, the direction
  // would say little.
  if (std::abs(goal.x - unit.pos.x) + std::abs(goal.z - unit.pos.z) > kCellSize / 2) {
    unit.facing = getMU(goal.x, goal.z, unit.pos.x, unit.pos.z);
  }
  leaveCell(unit);
}

void confirmMove(CHARACTER& unit, int range) {
  const int x = cellAt(sceneObjects.Bcp.pos.x);
  const int z = cellAt(sceneObjects.Bcp.pos.z);
  if (!mayMoveTo(unit, x, z, range)) {
    SEplay(se::kRefuse);
    return;
  }
  SEplay(se::kAccept);
  // Position and facing are saved before the move starts, since both branches below may change
  // them.
  unit.undoPos = unit.pos;
  unit.undoFacing = unit.facing;
  unit.stepsWalked = stepsTo(x, z);
  // The unit's own cell was refused above, so 0 here means another cell that costs no steps.
  if (unit.stepsWalked == 0) {
    placeAtOnce(unit, groundOfCell(x, z));
  } else {
    startWalk(unit, x, z, range);
  }
  if (!MUGEN && unit.moveState == kNotMoved) unit.moveState = kMoved;
}

/// The text for the panel under the cursor; 0 for plain ground.
int panelHelp() {
  // The base is asked first, so its text wins over that of a gate on the same cell.
  if (isCursorOnBase()) return text::kBasePanelHelp;
  switch (gateUnder(sceneObjects.Bcp)) {
    case FloorGate::kNone: break;
    case FloorGate::kNextFloor: return text::kGateHelp;
    case FloorGate::kSkip: return text::kSkipGateHelp;
    case FloorGate::kRoom: return comd.courtGate ? text::kCourtGateHelp : text::kRoomGateHelp;
    case FloorGate::kSecondRoom: return text::kSecondRoomGateHelp;
  }
  return 0;
}

void drawMoveHelp() {
  const int help = panelHelp();
  const bool helpOnTop = help != 0 && unitSelection.Achr != kNoUnit;
  if (help != 0) (helpOnTop ? pr_help2 : pr_help)(GetInProgramText(help));
  if (unitSelection.Achr != kNoUnit) RenderName(15, 177, &Bchr[unitSelection.Achr], 0, 0);
  render_DM(helpOnTop ? 40 : 12);
  pr_DF(12);
}

void enterBase(CHARACTER& unit) {
  // Both states go into the status record before destroy, so that they outlast the unit on the
  // map.
  unit.status->savedActState = unit.actState;
  unit.status->savedMoveState = unit.moveState;
  makestatus(unit.status, 0, 0);
  unit.destroy();
  ++comd.unitsInBase;
}

}  // namespace

void runMoveTarget() {
  CHARACTER& unit = selectedUnit();
  rotjob(&BWadm, 1);
  MovePoint(&BWadm, &sceneObjects.Bcp, 0);
  const int range = moveRangeOnPanel(unit);
  // The cursor and the range are brought up to date before the confirm key is looked at, so the
  // choice is judged by this frame's values.
  set_movef(range);

  if (sceneObjects.MAProtT == 0 && PAD::isMovePointDecision(&sceneObjects.Bcp)) {
    consumeInput();
    confirmMove(unit, range);
  }
  if (PAD::isCancel()) {
    consumeInput();
    SEplay(se::kCancel);
    ret_Amode();
    moveCursorTo(unit, 10);
    sceneObjects.StopTime = -15;
    B_FassOff2();
  } else {
    B_FassOff();
  }
  drawMoveHelp();
}

void runUnitWalk() {
  CHARACTER& unit = selectedUnit();
  const bool pathDone = move_job(unitSelection.Schr) == 1;
  sceneObjects.StopTime = 0;
  // Arrival needs both a finished path and no frames left of the last movement.
  if (!pathDone || unit.moveFrames != 0) return;

  if (unit.side == kSidePlayer) {
    stageStatistics.StageLastHeight = std::abs(get_hyq(cellAt(unit.pos.x), cellAt(unit.pos.z)));
  }
  unit.landsOnGround = 1;
  unit.poseNo = kPoseIdle;
  get_eef(&unit, 0);
  // The counterpart of leaveCell: auras and lent spells are worked out again for the new cell.
  get_Statuss2(&unit, 0);
  learn_EGmagics2(&unit);
  // Set before the base and gate steps, so that a mode chosen during them would not be overwritten
  // here.
  set_Amode(amode::kField);
  sceneObjects.CameraMode = 0;

  if (comd.basePresent && standsOn(unit, comd.basePos)) {
    enterBase(unit);
  } else {
    enterGate(unit, SphereRule::kPlayerStack);
  }
}

/*
 * Lets the player place a skill's area on the map and queues the skill once it is confirmed. Each
 * frame runSkillArea steers the caster or the cursor, marks the panels, and passes on to aimBlink
 * for kBlink or to aimArea for other skills. The Aim of that frame collects what each step finds,
 * so steering must come before marking, and marking before the answer is judged. aimedSkill keeps
 * the rotation, the area size and the panel and glide counts between frames. A cancel or an
 * accepted confirm leaves the mode through stopAiming, while a refused confirm stays in it.
 */
#include "game/battle/aim/skill_area.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "game/battle/action/partners.h"
#include "game/battle/ai/attack_maps.h"
#include "game/battle/ai/planner.h"
#include "game/battle/aim/area_survey.h"
#include "game/battle/battle_state.h"
#include "game/battle/scene/battle_mode.h"
#include "game/battle/scene/battle_scene.h"
#include "game/battle/scene/command_state.h"
#include "game/battle/scene/mode_steps.h"
#include "game/battle/stage/entry.h"
#include "game/map/ground.h"
#include "game/map/map_area.h"
#include "game/map/panels.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/combat/modifiers.h"
#include "game/rules/combat/result.h"
#include "game/rules/tables.h"
#include "game/rules/unit/experience.h"
#include "game/rules/unit/joining.h"
#include "game/rules/unit/skills.h"
#include "game/rules/unit/stats.h"
#include "game/rules/world_camera.h"
#include "game/units/effects/starters.h"
#include "game/units/grid/cells.h"
#include "game/units/grid/geo_panels.h"
#include "game/units/grid/geometry.h"
#include "game/units/grid/map_cursor.h"
#include "game/units/map_unit.h"
#include "game/units/menus/forecasts.h"
#include "game/units/menus/name_panels.h"
#include "game/units/objects/anim_object.h"
#include "game/units/scene_objects.h"
#include "game/units/sound.h"
#include "library/legacy_pad.h"
#include "library/sound/front_end.h"
#include "records/campaign.h"
#include "records/formats/map.h"
#include "records/ids/animations.h"
#include "records/ids/geo_effects.h"
#include "records/ids/mouse_areas.h"
#include "records/ids/pad.h"
#include "records/ids/skills.h"
#include "records/ids/sounds.h"
#include "records/kinds.h"
#include "records/tables/skills.h"
#include "shell/debug_switches.h"
#include "shell/draw/windows.h"
#include "shell/game_config.h"
#include "shell/input/pad.h"
#include "shell/text/draw_text.h"
#include "shell/text/program_text.h"
#include "shell/text/text_width.h"
#include "shell/user_buttons.h"
#include "texts/battle_scene.h"
#include "ui/input/area_layout.h"
#include "ui/input/mouse_areas.h"
#include "ui/widgets/widgets.h"

namespace {

/// From this value on, apos2 holds marks instead of step counts.
constexpr int kFirstOccupancyMark = 200;
// While CmdImpossible has this value, steerCaster does not let the caster walk.
constexpr int kMoveBanned = ')';
constexpr int kStepFrames = 5;
// Values of AddPanelT.
constexpr int kPanelsShown = -1;
// Counts from 0 to this one leave the range and the area unmarked; kPanelsShown and higher counts
// mark them.
constexpr int kLastHiddenFrame = 2;

/// How the skill is aimed in this frame.
struct Aim {
  int skillId = 0;
  /// A heal or a boost: it may take in the caster, and allies need no warning.
  bool friendly = false;
  // Set for categories up to kSkillSpell; drawAreaHelp then shows the attack forecast.
  bool forecast = false;
  bool walking = false;
  // Set by steerCaster alone, so it stays false when the cursor is steered.
  bool onForbiddenCell = false;
  bool outOfRange = false;
  // The cell under the cursor, filled in by markArea together with outOfRange.
  int x = 0;
  int z = 0;
};

// With a range below 1 the player steers the caster instead of the cursor, and the cursor glides
// along with it.
bool isCentred() { return aimedSkill.MGlen < 1; }
bool isStraight() { return aimedSkill.MGlentype == 1 || aimedSkill.MGlentype == 2; }

void setStickMode(int mode) { tk752_set_key_analog_mode(mode, 100); }

// Clears the marked panels and restarts the delay at count. The panels return when the count
// passes kLastHiddenFrame or is set to kPanelsShown.
void hidePanels(int count) {
  clear_mapf();
  aimedSkill.AddPanelT = count;
}

void refreshForNewCell(CHARACTER& caster, int keepSpells) {
  get_eef(&caster, 0);
  get_Statuss();
  learn_EGmagics(keepSpells);
}

bool standsOnForbiddenCell(const CHARACTER& caster) {
  const int x = cellAt(caster.pos.x);
  const int z = cellAt(caster.pos.z);
  // The grid test guards the array index and has to stay in front. Marks from kFirstOccupancyMark
  // on count as forbidden; a cell without a cube does not.
  if (!isOnGrid(x, z) || reachSearch.apos2[z * kMapCells + x] >= kFirstOccupancyMark) return true;
  const MF_CUBE* cube = GetCube(kMainLayer, x, z);
  return cube && cube->noEntry;
}

bool canStillMove(const CHARACTER& caster) {
  return caster.moveState == kNotMoved && !caster.status->conditions[kAilmentParalysis];
}

// Caster and cursor get the same goal and the same number of frames, so the cursor stays on the
// caster during the glide.
void glideCaster(CHARACTER& caster, const WorldPos& goal) {
  caster.moveto(goal.x, goal.y, goal.z, kStepFrames);
  moveCursorTo(goal, kStepFrames);
}

void walkCaster(CHARACTER& caster) {
  // A step sets the count to 6, and each later frame here lowers it by one. It is found at 1 six
  // frames after the step, when the five-frame glide is over, and the stats are refreshed for the
  // new cell. Another step before that starts the count again.
  if (aimedSkill.MGmvcnt == 1) refreshForNewCell(caster, 1);
  if (aimedSkill.MGmvcnt > 0) --aimedSkill.MGmvcnt;
  const int range = moveRangeOnPanel(caster);
  if (aimedSkill.AddPanelT < 1) hidePanels(1);
  if (aimedSkill.AddPanelT > kLastHiddenFrame) set_movef(range);

  const int direction = MovePoint2(&BWadm, true);
  B_FassOff();
  if (!directionRepeats(direction)) return;
  // Each comparison is 0 or 1, so the cell changes by at most one: from x 7, kTowardHighX leads to
  // 8 and kTowardLowX to 6.
  const int x = cellAt(caster.pos.x) + (direction == kTowardHighX) - (direction == kTowardLowX);
  const int z = cellAt(caster.pos.z) + (direction == kTowardHighZ) - (direction == kTowardLowZ);
  // The limit applies to the cell's step count in the reach search, not to the steps taken while
  // aiming, so walking back and forth uses up no range.
  if (get_apos2(x, z) > range) return;
  glideCaster(caster, groundOfCell(x, z));
  aimedSkill.MGmvcnt = kStepFrames + 1;
}

void turnCaster(CHARACTER& caster, bool onForbiddenCell) {
  // A higher count, as walking leaves it, first clears the walking panels and restarts at 0; a
  // count of 1 or less goes straight to the shown state.
  if (aimedSkill.AddPanelT <= 1) {
    aimedSkill.AddPanelT = kPanelsShown;
  } else {
    hidePanels(0);
  }
  // A glide that was started anew in each frame would never end.
  if (onForbiddenCell && caster.moveFrames == 0) {
    glideCaster(caster, groundOfCell(cellAt(aimedSkill.Ocpx), cellAt(aimedSkill.Ocpz)));
    // With the count at 1, the next walkCaster call refreshes the stats at once.
    aimedSkill.MGmvcnt = 1;
  }

  int direction = MovePoint2(&BWadm, true);
  // The pad has priority; the mouse is asked for a direction only when the pad gives none.
  if (direction == kNoDirection) direction = PAD::getMouseCharaMuki(&caster, &BWadm);
  if (direction == kNoDirection) return;
  // The area's rotation is the opposite of the direction, wrapped to 0 to 3: direction 3 gives 5 &
  // 3, which is 1.
  aimedSkill.MGrot = (direction + 2) & 3;
  const int facing = facingOfDirection(direction);
  // exchange stores the new facing and returns the old one, so the panels are cleared only when
  // the caster really turned.
  if (std::exchange(caster.facing, facing) != facing) hidePanels(0);
}

void steerCaster(CHARACTER& caster, Aim& aim) {
  setStickMode(2);
  // Taken before this frame's step, so it describes the cell where the caster stood when the frame
  // began.
  aim.onForbiddenCell = standsOnForbiddenCell(caster);
  aim.walking = PAD::isPadPress(pad::kSquare) && canStillMove(caster) &&
                stageScene.CmdImpossible != kMoveBanned;
  if (aim.walking) {
    walkCaster(caster);
  } else {
    turnCaster(caster, aim.onForbiddenCell);
  }
}

void steerCursor() {
  TOUCH_EVENT::setMouseEventMagicMuki();
  MovePoint(&BWadm, &sceneObjects.Bcp, 0);
  if ((pressed(pad::kSquare) || clicked(mouse_area::kSkillTurnShape)) && aimedSkill.MGss > 0) {
    SEplay(se::kShift);
    aimedSkill.MGrot = (aimedSkill.MGrot + 1) % 4;
    // The click on the button must not also confirm.
    keyreset();
  }
  B_FassOff();
}

/// A centred area has nothing to point at, so any click confirms it.
bool confirmed() {
  constexpr int kCursorFrames = 10;
  return isCentred() ? PAD::isOK() : PAD::isAimDecision(&sceneObjects.Bcp, kCursorFrames);
}

void markArea(const CHARACTER& caster, Aim& aim) {
  aim.x = cellAt(sceneObjects.Bcp.pos.x);
  aim.z = cellAt(sceneObjects.Bcp.pos.z);
  const bool inLine = aim.x == cellAt(caster.pos.x) || aim.z == cellAt(caster.pos.z);
  // Straight skills also need the cursor in the caster's row or column: from (4, 4) the cell (6,
  // 4) can be aimed at, but (6, 5) is out of range however large MGlen is.
  aim.outOfRange =
      cellDistance(caster, sceneObjects.Bcp) > aimedSkill.MGlen || (isStraight() && !inLine);
  // outOfRange is already set at this point, because a confirm is judged by it even while the
  // panels are hidden.
  if (aimedSkill.AddPanelT != kPanelsShown && aimedSkill.AddPanelT <= kLastHiddenFrame) return;
  markRange(caster, aimedSkill.MGlen, isStraight(), kPanelRed);
  set_attackf(aimedSkill.MGss, aimedSkill.MGrot, aim.x, aim.z,
              aim.outOfRange ? kPanelYellow : kPanelLightBlue);
}

// Runs for confirm and cancel alike, before the answer is judged. The keys are cleared so that the
// same press is not read twice, and cursor and caster are centred because either may be in the
// middle of a glide. After a refused confirm steerCaster sets stick mode 2 again in the next
// frame.
void takeAnswer(CHARACTER& caster) {
  setStickMode(1);
  keyreset();
  sceneObjects.Bcp.center();
  caster.center();
}

void stopAiming() {
  setStickMode(1);
  aimedSkill.AddPanelT = kPanelsShown;
  TOUCH_EVENT::resetMouseEventMagicMuki();
}

// The skill that takes its caster to a cell at once.

bool isBlinkBlocked(const CHARACTER& caster, const Aim& aim) {
  // The base panel and both gates are never a goal, even when they are empty.
  for (const GroundPoint& panel : {comd.basePos, comd.gatePos, comd.gate2Pos}) {
    if (standsOn(sceneObjects.Bcp, panel)) return true;
  }
  if (!isOpenGround(aim.x, aim.z) || !isWithinSkillHeight(caster, aim.x, aim.z)) return true;
  // The caster is not excepted, so its own cell is blocked too.
  return std::ranges::any_of(Bchr, [&](const CHARACTER& unit) {
    return unit.active && unit.cellX == aim.x && unit.cellZ == aim.z;
  });
}

void blink(CHARACTER& caster, const Aim& aim) {
  // With MUGEN set the action is not marked as spent, but the SP are still taken.
  if (!MUGEN) caster.actState = kActed;
  caster.status->sp -= get_magicsp(caster.status, skill::kBlink, 1);
  mgxp_get(caster.status, skill::kBlink);
  makestatus(caster.status, 0, 0);
  leaveCell(caster);

  const WorldPos goal = groundOfCell(aim.x, aim.z);
  caster.moveto(goal.x, goal.y, goal.z, 0);
  caster.home();
  caster.set_panelpos();
  // Comes after the move, since the refresh is meant for the cell the caster now stands on.
  refreshForNewCell(caster, 0);

  constexpr int kDim[4] = {50, 50, 50, 50};
  const float position[] = {goal.x, goal.y - 5, goal.z, 1};
  ef_call(effect::kBlink, position, kNoRotation, kDim, 0, kFullScale, 100, 0, 0, 120);
  SndSe_Play(se::kBlink, 64, 35000);
  set_Amode(amode::kField);
  stopAiming();
}

void aimBlink(CHARACTER& caster, const Aim& aim) {
  const bool blocked = isBlinkBlocked(caster, aim);
  if (confirmed()) {
    takeAnswer(caster);
    if (aim.onForbiddenCell || aim.outOfRange || blocked) {
      SEplay(se::kRefuse);
    } else {
      blink(caster, aim);
    }
  }
  // Out of range takes priority over a blocked cell in the help line; either one refuses the
  // confirm.
  const int help = blocked ? text::kBlinkBlocked : text::kBlinkHere;
  pr_help2(GetInProgramText(aim.outOfRange ? text::kBlinkOutOfRange : help));
  if (!PAD::isCancel()) return;
  SEplay(se::kCancel);
  moveCursorTo(caster, 15);
  sceneObjects.StopTime = unitSelection.Achr == unitSelection.Schr ? -15 : -30;
  ret_Amode();
  stopAiming();
}

// Every other skill.

int quadrantOf(int facing) {
  // Facings are expected from -180 to 180: 0 gives 0, 90 gives 1, -90 gives 3, and both 180 and
  // -180 fall through to 2. An angle of 270 would also give 2, not 3.
  if (facing >= -45 && facing <= 44) return 0;
  if (facing >= 45 && facing <= 134) return 1;
  return facing >= -135 && facing <= -46 ? 3 : 2;
}

void faceArea(CHARACTER& caster, const AreaSurvey& area) {
  if (isCentred()) return;
  // When the area's first cell is the caster's own there is no direction to turn to, so the old
  // facing stays.
  if (area.firstX == cellAt(caster.pos.x) && area.firstZ == cellAt(caster.pos.z)) return;
  caster.facing =
      getMU(middleOfCell(area.firstX), middleOfCell(area.firstZ), caster.pos.x, caster.pos.z);
}

void fillAction(RESULT& entry, const CHARACTER& caster, const Aim& aim, const AreaSurvey& area) {
  entry.actorCount = 1;
  entry.actors[0] = unitSelection.Schr;
  entry.skillId = aim.skillId;
  entry.facing = isCentred() ? 0 : caster.facing;
  // Area sizes count from 0 but this argument from 1: size 0 passes 1, size 2 passes 3.
  entry.spCost = get_magicsp(caster.status, aim.skillId, aimedSkill.MGss + 1);
  entry.areaSize = aimedSkill.MGss;
  entry.areaRotation = quadrantOf(caster.facing);
  const WorldPos point = groundOfCell(area.firstX, area.firstZ);
  entry.aimX = point.x;
  entry.aimY = point.y;
  entry.aimZ = point.z;
  entry.targetCount = area.targetCount;
  for (int i = 0; i < area.targetCount; ++i) {
    entry.target[i] = area.targets[i];
    // The check keeps cellUnit from being written past its end; a unit on a later cell is still
    // listed in target.
    if (area.targetCells[i] < kMaxTargets) entry.cellUnit[area.targetCells[i]] = area.targets[i];
  }
}

/// A caster that walked while it aimed has spent its move.
void settleWalk(CHARACTER& caster) {
  if (caster.moveState != kNotMoved) return;
  caster.comboSave = caster.comboCount;
  caster.receiveSave = caster.receiveCount;
  // A caster that is back on its starting cell counts as not having walked and keeps its combo
  // count and move bonus.
  if (standsOn(caster, {caster.undoPos.x, caster.undoPos.z})) return;
  caster.comboCount = 0;
  caster.moveBonus = get_move_atkeffect2(&caster);
}

void queueSkill(CHARACTER& caster, const Aim& aim, const AreaSurvey& area) {
  if (!MUGEN) caster.actState = kPartlyActed;
  // Used without a null test because confirmArea has just checked that the queue has room.
  RESULT& entry = *queueAction();
  fillAction(entry, caster, aim, area);
  caster.planSkillLv = aimedSkill.MGss;
  // Has to run while moveState is still kNotMoved, as it returns at once otherwise; the state is
  // changed further down.
  settleWalk(caster);
  refreshForNewCell(caster, 0);

  // Two kExtraAttack effects and one extra action make three copies, so four entries in all. The
  // copies are taken from the finished entry, and one that finds the queue full is dropped.
  const int repeats = geoEffectCount(caster.geoNo, geo::kExtraAttack) + drawExtraAction(caster);
  for (int i = 0; i < repeats; ++i) {
    if (RESULT* copy = queueAction()) *copy = entry;
  }

  const float walked =
      std::abs(caster.pos.x - caster.undoPos.x) + std::abs(caster.pos.z - caster.undoPos.z);
  // Walks shorter than half a cell are ignored, so a small offset within the starting cell does
  // not use up the move.
  if (walked > kCellSize / 2 && caster.moveState == kNotMoved) caster.moveState = kMoved;
  caster.planArea = aimedSkill.MGss;
  caster.planX = aim.x;
  caster.planZ = aim.z;
  caster.planRot = aimedSkill.MGrot;
  caster.planFromX = cellAt(caster.pos.x);
  caster.planFromZ = cellAt(caster.pos.z);
}

void confirmArea(CHARACTER& caster, const Aim& aim, const AreaSurvey& area) {
  takeAnswer(caster);
  // Tested before faceArea, so a refusal here leaves the caster's facing alone. The second test
  // comes after the turn.
  if (aim.onForbiddenCell || aim.outOfRange) return SEplay(se::kRefuse);
  faceArea(caster, area);
  if (!area.isUsable() || actionQueue.actdats >= kMaxQueuedActions) return SEplay(se::kRefuse);
  SEplay(se::kAccept);
  queueSkill(caster, aim, area);
  set_Amode(amode::kField);
  stopAiming();
}

void cancelArea(CHARACTER& caster) {
  takeAnswer(caster);
  SEplay(se::kCancel);
  // Walking while aiming is undone by putting the caster back at once, with its stats refreshed
  // for the old cell. A move made before aiming stays.
  if (caster.moveState == kNotMoved) {
    caster.moveto(caster.undoPos.x, caster.undoPos.y, caster.undoPos.z, 0);
    caster.set_panelpos();
    refreshForNewCell(caster, 0);
  }
  // Measured after the caster was put back, so it is the cursor's real way home: more than 4 cells
  // take 15 frames, fewer take 10.
  const int distance = cellDistance(caster, sceneObjects.Bcp);
  if (distance > 0) {
    moveCursorTo(caster, distance > 4 ? 15 : 10);
    sceneObjects.StopTime = distance > 4 ? -25 : -15;
  }
  ret_Amode();
  stopAiming();
}

/// Why the skill cannot be used like this; 0 when it can.
int problemText(const Aim& aim, const AreaSurvey& area) {
  // The order of the tests is the priority of the messages; out of range comes last and shows only
  // when nothing else is wrong.
  const bool noTarget = area.targetCount == 0;
  if (area.placementOccupied) return text::kAreaOccupied;
  if (noTarget && area.unitBeyondHeight) return text::kTargetBeyondHeight;
  // A shielded unit keeps the area from being called empty. It falls through the placement tests
  // and ends at kTargetShielded if they all pass.
  if (noTarget && !area.unitShielded) return text::kAreaEmpty;
  if (area.badHeight) return text::kAreaBeyondHeight;
  if (area.offMap) return text::kAreaOffMap;
  if (area.badPlacement) return text::kAreaNeedsRoom;
  if (noTarget) return text::kTargetShielded;
  return aim.outOfRange ? text::kAreaOutOfRange : 0;
}

void drawNote(int textId, int textX, int y, const int* colour) {
  // The right edge stays at 461 whatever textX is: a text at 300 gets a window from 292 that is
  // 169 wide.
  draw_window(textX - 8, y, kWindowDepth, 469 - textX, 23, kMenuLevel);
  draw_mj(textX, y + 5, kTextDepth, colour, GetInProgramText(textId), kMenuLevel);
}

// Makes the text end at 453, 8 short of the window's right edge.
int rightAligned(int textId) { return 453 - GetStrWidth(GetInProgramText(textId)); }

void drawHint(int textId, int y) {
  drawNote(textId, isJapanese() ? 379 : rightAligned(textId), y, MjCol);
}

void drawAreaHelp(CHARACTER& caster, const Aim& aim, AreaSurvey& area) {
  const int problem = problemText(aim, area);
  if (problem) pr_help2(GetInProgramText(problem));
  render_DM(problem ? 40 : 12);
  if (aim.walking) pr_DF(problem ? 40 : 12);
  if (!problem && aim.forecast) {
    pr_ATKinfo(20, 12, &caster, area.targets, area.targetCount, caster.moveState == kNotMoved);
  }

  bool hitsAlly = false;
  for (int i = 0; i < area.targetCount; ++i) {
    tintAsTarget(Bchr[area.targets[i]]);
    hitsAlly |= Bchr[area.targets[i]].side == kSidePlayer;
  }
  const bool warn = hitsAlly && !aim.friendly;
  if (warn) drawNote(text::kAllyInArea, rightAligned(text::kAllyInArea), 147, MjColr);
  // The ally warning takes the place at 147, so the hint moves up to 119.
  const int hintY = warn ? 119 : 147;
  if (isCentred()) {
    if (canStillMove(caster)) drawHint(text::kWalkCasterHint, hintY);
  } else if (aimedSkill.MGss > 0 && aimedSkill.MGlentype == 0) {
    // The clickable button is rebuilt at the hint's height, so it follows when the warning pushes
    // the hint up.
    TOUCH_EVENT::reMakeMouseEventMagicMuki(hintY);
    drawHint(text::kTurnAreaHint, hintY);
  }
}

void aimArea(CHARACTER& caster, const Aim& aim) {
  // Last frame's targets may have left the area.
  for (CHARACTER& unit : Bchr) {
    if (isPickable(unit) && tst_alive(unit.status) != kFallen) clearTint(unit);
  }
  AreaSurvey area = surveyArea(caster, aim.x, aim.z, aim.friendly);
  if (confirmed()) {
    confirmArea(caster, aim, area);
  } else if (PAD::isCancel()) {
    cancelArea(caster);
  } else {
    drawAreaHelp(caster, aim, area);
  }
}

}  // namespace

void runSkillArea() {
  CHARACTER& caster = selectedUnit();
  rotjob(&BWadm, 1);
  tickPanelDelay();
  Aim aim;
  aim.skillId = caster.status->skillIds[aimedSkill.MGno];
  // A skill without a table row keeps both flags false: allies are warned about and no forecast is
  // drawn.
  if (const stcMagicDat* row = MAGICgetAD(aim.skillId)) {
    aim.friendly = row->category == kSkillHeal || row->category == kSkillBoost;
    aim.forecast = row->category <= kSkillSpell;
  }
  get_eef(&caster, 0);
  get_Statuss2(&caster, 0);

  if (isCentred()) {
    steerCaster(caster, aim);
  } else {
    steerCursor();
  }
  if (unitSelection.Achr != kNoUnit) RenderName(15, 177, &Bchr[unitSelection.Achr], 0, 0);
  markArea(caster, aim);

  if (aim.skillId == skill::kBlink) {
    aimBlink(caster, aim);
  } else {
    aimArea(caster, aim);
  }
}

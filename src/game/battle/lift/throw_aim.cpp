/*
 * Runs the aiming of a throw, one frame at each call of runThrowAim. The aim lives in the
 * thrower's own facing and throwDistance: steering changes them, aimOf turns them into a point on
 * the map, and judgeThrow says whether the held unit may come down there. An accepted throw opens
 * the list of throw points, launches the held unit and hands over to the flight mode through
 * followFlight. Cancelling goes back by ret_Amode.
 */
#include "game/battle/lift/lift_modes.h"

#include <algorithm>
#include <cmath>

#include "game/battle/action/partners.h"
#include "game/battle/lift/stacks.h"
#include "game/battle/lift/throw_path.h"
#include "game/battle/scene/battle_mode.h"
#include "game/battle/scene/battle_scene.h"
#include "game/battle/scene/command_state.h"
#include "game/battle/scene/mode_steps.h"
#include "game/map/ground.h"
#include "game/map/panels.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/world_camera.h"
#include "game/units/grid/cells.h"
#include "game/units/grid/geometry.h"
#include "game/units/grid/map_cursor.h"
#include "game/units/map_unit.h"
#include "game/units/scene_objects.h"
#include "game/units/sound.h"
#include "library/legacy_pad.h"
#include "library/sound/front_end.h"
#include "records/ids/flags.h"
#include "records/ids/sounds.h"
#include "shell/draw/windows.h"
#include "shell/game_config.h"
#include "shell/input/pad.h"
#include "shell/mouse/touch_manager.h"
#include "shell/text/draw_text.h"
#include "shell/text/format_text.h"
#include "shell/text/program_text.h"
#include "shell/text/text_width.h"
#include "texts/panels.h"
#include "texts/tactics.h"
#include "ui/menu_steps.h"
#include "ui/widgets/menu_parts.h"
#include "ui/widgets/widgets.h"

namespace {

constexpr int kReleaseFrame = 21;
constexpr int kWindowRight = 453;

void drawThrowLine(int x, int y, int width, int label, int format, int value) {
  char number[32];
  DrawStr1Str2Justification(x, y, kTextDepth, width, MjCol, GetInProgramText(label),
                            formatText(number, GetInProgramText(format), value));
}

void drawThrowWindow(const CHARACTER& thrower) {
  char widest[32];
  formatText(widest, GetInProgramText(text::kStepsFormat), 99);
  // Outside Japanese the width is measured with 99 steps, so the window keeps its size while the
  // distance gains or loses a digit.
  const int width =
      isJapanese() ? 90 : GetStrWidth(GetInProgramText(text::kThrowDistance)) + GetStrWidth(widest);
  const int x = kWindowRight - width;
  const int distance = thrower.throwDistance;
  draw_window(x - 8, 49, kWindowDepth, width + 16, 40, kMenuLevel);
  drawThrowLine(x, 54, width, text::kThrowDistance, menu::stepsFormat(distance), distance);
  // Each step adds 3 to the height shown: a distance of 4 gives 3 * 4 + 17 = 29.
  drawThrowLine(x, 71, width, text::kThrowHeight, text::kHeightValue, 3 * distance + 17);
}

void drawCatcherRange() {
  // Achr may be negative, so it is tested before it indexes Bchr.
  if (!f_get(flag::kMonsterWeaponsEnabled) || unitSelection.Achr < 0) return;
  const CHARACTER& catcher = Bchr[unitSelection.Achr];
  if (catcher.visualKind != kVisualMonster || catcher.status->side != kSidePlayer) return;
  char line[64];
  formatText(line, GetInProgramText(text::kPassRange), catcher.throwRange);
  const int width = GetStrWidth(line);
  draw_window(kWindowRight - width - 8, 94, kWindowDepth, width + 16, 23, kMenuLevel);
  draw_mj(kWindowRight - width, 99, kTextDepth, MjCol, line, kMenuLevel);
}

/// Forward lengthens the throw and backward shortens it; any other direction turns the thrower.
void steer(CHARACTER& thrower) {
  int direction = MovePoint2(&BWadm, true);
  // The pad goes first; the mouse is asked for a direction when the pad gives none.
  const bool byPad = direction != kNoDirection;
  if (!byPad) {
    direction = PAD::getMouseCharaThrow(&sceneObjects.Bcp, &thrower, &BWadm);
    if (direction != kNoDirection) touchManager().gestures |= gesture::kSteering;
  }
  if (!directionRepeats(direction)) return;

  const int turn = wrapDegrees(facingOfDirection(direction) - thrower.facing);
  if (turn == 0) {
    // The distance stays between 1 and throwRange. Backward at distance 1 fails the test below and
    // ends in set_keymu, so the thrower turns round instead.
    if (byPad && thrower.throwDistance < thrower.throwRange) ++thrower.throwDistance;
  } else if ((turn == 180 || turn == -180) && thrower.throwDistance > 1) {
    --thrower.throwDistance;
  } else {
    set_keymu(&thrower, direction);
  }
}

GroundPoint aimOf(const CHARACTER& thrower) {
  // Facing 0 looks along +z and 90 along +x. At facing 90 and distance 3 the aim lies three cells
  // further along x, with z unchanged.
  const float angle = thrower.facing * kDegreesToRadians;
  const float reach = kCellSize * thrower.throwDistance;
  return {thrower.pos.x + reach * std::sin(angle), thrower.pos.z + reach * std::cos(angle)};
}

void release(CHARACTER& thrower, CHARACTER& thrown, GroundPoint aim, const CHARACTER* landsOn) {
  const int distance = thrower.throwDistance;
  const WorldPos end = groundOfCell(cellAt(aim.x), cellAt(aim.z));
  // The thrower's own place becomes the first point of the path and the landing the second, so a
  // unit passed back can return as far as the thrower.
  startThrowPath({thrower.pos.x, thrower.pos.z}, {end.x, end.z}, distance);
  SEplay(se::kAccept);
  sceneObjects.Bcp.center();

  commitAction(thrower);
  delete_Breset(thrower.chrNo);
  poseCarrying(thrower, kReleaseFrame);
  thrower.poseTime = throwPoseFrames(distance);

  // Heights grow downward, so subtracting kHoldHeight puts the unit above its new carrier: a
  // carrier at -10 gives -24.
  const float height = landsOn ? landsOn->pos.y - kHoldHeight : end.y;
  // The arc follows the thrower's range, the duration the distance chosen: range 4 gives an arc of
  // 18, and 3 cells take 30 frames.
  thrown.Jmove(end.x, height, end.z, throwArc(thrower.throwRange), flightFrames(distance));
  thrown.undoPos = end;
  thrown.undoFacing = thrown.facing;
  thrown.landsOnGround = 0;
  thrown.liftedMark = 0;
  set_Nagerare(&thrown);
  if (thrown.moveState == kMoved) thrown.moveState = kMoveFixed;

  SndVoice_RandomPlay(thrower.status->classId, 128, voice::kKindThrow);
  SndSe_Play(se::kThrow, SE_VOL, 41000);
  // Both ends of the link are cut together, so that neither unit still counts the other as held or
  // holder.
  thrower.carryIdx = thrown.holderIdx = kInFlight;
  followFlight(thrown, thrower.facing);
  tk752_set_key_analog_mode(1, 100);
}

void cancelAim(const CHARACTER& thrower) {
  answerInput(se::kCancel);
  moveCursorTo(thrower, 5);
  sceneObjects.StopTime = -15;
  B_FassOff2();
  tk752_set_key_analog_mode(1, 100);
  ret_Amode();
}

}  // namespace

void runThrowAim() {
  CHARACTER& thrower = selectedUnit();
  // A thrower with empty hands has a negative carryIdx, which must not index Bchr below.
  if (thrower.carryIdx < 0) return cancelAim(thrower);
  CHARACTER& thrown = Bchr[thrower.carryIdx];

  pr_DF(12);
  rotjob(&BWadm, 1);
  render_DM(12);
  drawThrowWindow(thrower);
  drawCatcherRange();

  steer(thrower);
  // At distance 0 the aim would be the thrower's own cell and judgeFlight would test no step at
  // all.
  thrower.throwDistance = std::max<int>(thrower.throwDistance, 1);
  pr_cch(&thrower);
  const GroundPoint aim = aimOf(thrower);
  moveCursorTo(WorldPos{aim.x, get_hy(aim.x, aim.z, kAnyLayer), aim.z}, 5);
  // Judged in every frame, not just on confirming, because the help bar needs the remark and a due
  // fusion must follow the aim.
  const ThrowVerdict verdict = judgeThrow(thrower, thrown, aim);

  if (PAD::isOK()) {
    consumeInput();
    if (verdict.allowed) {
      release(thrower, thrown, aim, verdict.landsOn);
    } else {
      SEplay(se::kRefuse);
    }
  }
  if (cancelPressed()) {
    cancelAim(thrower);
  } else {
    B_FassOff();
  }
  // The remark is an offset into consecutive texts, so ThrowRemark and those texts must keep the
  // same order: kThrowTooHigh, being 4, shows the fifth.
  pr_help(GetInProgramText(text::kThrowHelp + verdict.remark));
}

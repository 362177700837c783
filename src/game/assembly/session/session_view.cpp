/*
 * Draws one frame of the chamber and the panels that lie over it. updateChamber paints the
 * background first, then steps and draws the cursor, the active units and the scripts' actors, all
 * from one base depth read at the start of the frame. The remaining entry points put flat windows
 * at fixed screen positions and take their numbers from the session's shared records, such as
 * ballot for the tally and seats for the player's opinion. Nothing here moves the session on; the
 * mode in sessionStep is only read, to decide whether HP bars appear.
 */
#include "game/assembly/session/session_view.h"

#include <string>

#include "game/assembly/senate/senator_list.h"
#include "game/assembly/session/chamber.h"
#include "game/assembly/session/vote.h"
#include "game/battle/action/partners.h"
#include "game/battle/scene/battle_scene.h"
#include "game/battle/scene/mode_steps.h"
#include "game/battle/scene/upkeep.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/world_camera.h"
#include "game/units/menus/name_panels.h"
#include "game/units/scene_objects.h"
#include "game/units/unit_render.h"
#include "library/anim/play_manager_3d.h"
#include "shell/draw/numbers.h"
#include "shell/draw/windows.h"
#include "shell/text/draw_text.h"
#include "shell/text/format_text.h"
#include "shell/text/program_text.h"
#include "shell/text/text_width.h"
#include "texts/name_entry.h"
#include "texts/session.h"
#include "ui/widgets/widgets.h"

namespace {

constexpr int kGaugeWidth = 300;

void updateCursor(int depth) {
  sceneObjects.Bcp.job_(&BWadm, 0);
  sceneObjects.Bcp.set_panelpos();
  // groundY keeps the plain floor height while pos.y swings with pulse(). The session's camera
  // follows groundY, so it stays steady while the cursor bobs.
  sceneObjects.Bcp.groundY = chamberFloor(sceneObjects.Bcp.pos.x, sceneObjects.Bcp.pos.z).y;
  sceneObjects.Bcp.pos.y = sceneObjects.Bcp.groundY - pulse() / 5;
  if (!sceneObjects.Bcp.player) return;
  // The flag in CSmode overrides the cursor's own visibility. SetView has to run before the return
  // below, or the player would never be told to hide.
  const bool hidden = sceneObjects.CSmode & kHideCursor;
  sceneObjects.Bcp.player->SetView(sceneObjects.Bcp.visible && !hidden);
  if (hidden) return;
  sceneObjects.Bcp.player->SetPos(sceneObjects.Bcp.pos.x, sceneObjects.Bcp.pos.y,
                                  sceneObjects.Bcp.pos.z, 0);
  chr_render(&sceneObjects.Bcp, depth + kCursorDepthOffset);
}

void updateUnit(CHARACTER& unit, int baseDepth) {
  if (unit.objectKind != kObjectNone) rotmah(&unit);
  unit.groundY = chamberFloor(unit.pos.x, unit.pos.z).y;
  // A nonzero result ends the unit's frame: no panel position, no drawing and no HP bar.
  if (unit.job(&BWadm, 0)) return;
  if (unit.holderIdx >= 0) followCarrier(unit);
  unit.set_panelpos();
  // The depth that chr_render returns, not baseDepth, goes on to cond_job and the HP bar.
  const int depth = chr_render(&unit, baseDepth);
  unit.cond_job(depth);
  // Until the vote the bars would all show the same side.
  if (sessionStep.WSmode != session_mode::kWalk && sessionStep.WSmode != session_mode::kMenu)
    unit.RenderHp(&BWadm, depth);
}

void drawTally(int x, int label, int points) {
  draw_mj(x, 209, kTextDepth, COL_W, GetInProgramText(label), kMenuLevel);
  // The number's x moves 15 pixels per digit: on the left side 7 points are printed at 19 + 105 +
  // 15 = 139, and 120 points at 169.
  const int digits = static_cast<int>(std::to_string(points).size());
  print4(x + 105 + 15 * digits, 208, kTextDepth, COL_W, points, 100, kMenuLevel);
}

/// White on a dark strip, above the unit's panel.
void drawNote(const char* note) {
  // The strip starts 8 pixels left of the text, and the 16 added to the width leave the same
  // margin on the right.
  draw_box(19, 153, kWindowDepth, GetStrWidth(note) + 16, 21, COL_BL);
  draw_mj(27, 156, kTextDepth, COL_W, note, kMenuLevel);
}

}  // namespace

void updateChamber() {
  const int depth = unitDrawDepth();
  drawMapBackground();
  updateCursor(depth);
  for (CHARACTER& unit : Bchr) {
    if (unit.active) updateUnit(unit, depth);
  }
  updateActorsAndMarkers(depth);
}

void drawSessionTitle(const char* title) {
  if (*title == '\0') return;
  DrawStrWindow(240, 12, -1, kWindowDepth, kTextDepth, MjCol, kMenuLevel, 'c', 't', {title});
}

void drawVoteBoard() {
  draw_box(0, 202, kWindowDepth, 480, 80, COL_BL);
  drawTally(19, text::kAyes, ballot.CMyes);
  drawTally(259, text::kNays, ballot.CMno);
  const int total = ballot.CMyes + ballot.CMno;
  // Before the first vote both counts are zero, and the second gauge's start divides by the total.
  if (total <= 0) return;
  RenderGauge3(90, 233, kTextDepth, kGaugeWidth, ballot.CMyes, total, COL_GAUGE2);
  // The nays begin where the ayes end. With 30 ayes and 10 nays that is 90 + 300 * 30 / 40 = 315.
  // Multiplying first matters, as 30 / 40 alone would be 0 in integers.
  RenderGauge3(90 + kGaugeWidth * ballot.CMyes / total, 233, kTextDepth, kGaugeWidth, ballot.CMno,
               total, COL_GAUGE1);
}

void drawDefeatShade() {
  constexpr int kShade[4] = {64, 0, 0, 128};
  draw_box(0, 0, kWindowDepth - 100, 480, 273, kShade);
}

void pr_MOstatus(int unit) {
  if (unit < 0) return pr_help(GetInProgramText(text::kChamberHelp));
  const CHARACTER& shown = Bchr[unit];
  if (!shown.active) return;
  // Nobody has voted yet.
  RenderName(15, 175, &shown, 0, /*noMarker=*/1);
  if (isPetition() && shown.status->classId == comd.heroClass) {
    char note[128];
    drawNote(formatText(note, "%s%s%d%s", GetInProgramText(text::kOpinionLabel),
                        GetInProgramText(text::kNameFiller), seats.UserOpinion,
                        GetInProgramText(text::kOpinionUnit)));
  }
  if (!shown.senator) return;
  // Sleep hides drunkenness when a senator has both, and 0 stands for no note.
  const int ailment = isAsleep(shown)  ? text::kSenatorAsleep
                      : isDrunk(shown) ? text::kSenatorDrunk
                                       : 0;
  if (ailment) drawNote(GetInProgramText(ailment));
  // A note takes the place at 153, so the favour moves up to 131.
  pr_GNst(19, ailment ? 131 : 153, shown.sessionFavour, 0, 0);
}

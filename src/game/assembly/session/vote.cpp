/*
 * Runs the session frame by frame as a state machine over sessionStep.WSmode. MO_Main moves the
 * camera, finds the unit under the cursor, lets runMode carry out the current mode and then draws
 * the result. From the walk the player opens the menu, a senator's offerings or the petitioner's
 * prizes. The vote passes from the player to the attendees, one at a time, and on to the legendary
 * senators' acts, after which closeVote takes over. During the attendees' vote ballot.WScase holds
 * the next one's place, and WStime paces the votes.
 */
#include "game/assembly/session/vote.h"

#include "game/assembly/assembly.h"
#include "game/assembly/session/ballot.h"
#include "game/assembly/session/chamber.h"
#include "game/assembly/session/legendary.h"
#include "game/assembly/session/offerings.h"
#include "game/assembly/session/outcome.h"
#include "game/assembly/session/session_view.h"
#include "game/battle/scene/battle_scene.h"
#include "game/battle/scene/command_state.h"
#include "game/battle/scene/mode_steps.h"
#include "game/map/map_area.h"
#include "game/rules/world_camera.h"
#include "game/script/script.h"
#include "game/units/effects/popups.h"
#include "game/units/grid/geometry.h"
#include "game/units/grid/map_cursor.h"
#include "game/units/scene_objects.h"
#include "library/legacy_pad.h"
#include "records/ids/sounds.h"
#include "shell/input/pad.h"
#include "shell/mouse/touch_manager.h"
#include "ui/menu_steps.h"

namespace {

/// A vote is cast when WStime reaches the first; the next one's wait starts from the second.
constexpr int kVoteTime = 60;
// Starting from 40 leaves a wait of 20 until the next vote.
constexpr int kAfterVoteTime = 40;

void updateCamera() {
  // Steering by touch stops the camera from following the cursor, but not from following a unit
  // chosen through CameraMode.
  const bool dragged = touchManager().gestures & gesture::kSteering;
  const AO* followed =
      sceneObjects.CameraMode == kFollowCursor && !dragged ? &sceneObjects.Bcp : nullptr;
  // CameraMode counts units from 1, so 5 follows Bchr[4].
  if (sceneObjects.CameraMode > 0 && sceneObjects.CameraMode <= kMaxUnits)
    followed = &Bchr[sceneObjects.CameraMode - 1];
  if (followed) BWadm.move(followed->pos.x, followed->groundY, followed->pos.z, kFollowFrames);
  BWadm.job();
  rotsprite_set(&BWadm);
}

void pickUnitUnderCursor() {
  // Reset each frame, so an empty cell leaves no unit selected. If several units match the cell,
  // the highest index wins.
  unitSelection.Achr = kNoUnit;
  for (int i = 0; i < kMaxUnits; ++i) {
    if (standsOnCell(Bchr[i], cellAt(sceneObjects.Bcp.pos.x), cellAt(sceneObjects.Bcp.pos.z)))
      unitSelection.Achr = i;
  }
}

void openMenu(int mode, int sound) {
  answerInput(sound);
  assembly::openingCursors.sy = assembly::openingCursors.sy_ = 0;
  sessionStep.WSmode = mode;
}

/// Returns whether it took the input.
bool approach(CHARACTER& unit) {
  // The petitioner is recognised by the cell it stands on, not by its unit.
  const bool petitioner =
      isPetition() && standsOnCell(unit, cellAt(kPetitionerX), cellAt(kPetitionerZ));
  if ((!unit.senator && !petitioner) || !PAD::isCharaMenu(&sceneObjects.Bcp, &unit)) return false;
  // Achr is found anew every frame; Schr keeps the unit whose menu is being opened.
  unitSelection.Schr = unitSelection.Achr;
  openMenu(unit.senator ? session_mode::kOffering : session_mode::kPrizes, se::kAccept);
  return true;
}

void runWalk() {
  rotjob(&BWadm, 1);
  pr_MOstatus(unitSelection.Achr);
  drawSessionTitle(sessionTitle());
  // Input waits until the map has finished zooming and turning, while the panels above are still
  // drawn.
  if (sceneObjects.MAPzoomT != 0 || sceneObjects.MAProtT != 0) return;
  // The unit under the cursor gets the input first. Only if it declines can the general menu open,
  // and only without a menu does the cursor move.
  if (unitSelection.Achr != kNoUnit && approach(Bchr[unitSelection.Achr])) return;
  if (PAD::isMenu()) {
    ballot.WScase = 0;
    return openMenu(session_mode::kMenu, se::kCursor);
  }
  MovePoint(&BWadm, &sceneObjects.Bcp, 0);
}

bool isTimeToVote() {
  // The counter stops growing once it has reached kVoteTime, and the result stays true until a
  // caller sets WStime back.
  if (sessionStep.WStime < kVoteTime) sessionStep.WStime += g_pause_incframe;
  return sessionStep.WStime >= kVoteTime;
}

void runOwnVote() {
  if (!isTimeToVote()) return;
  castPlayersVote();
  sessionStep.WStime = kAfterVoteTime;
  sessionStep.WSmode = session_mode::kSenatorsVote;
}

void runSenatorsVote() {
  if (!isTimeToVote()) return;
  // Tested after the wait, so the last vote is also shown for its full time before the acts begin.
  if (ballot.WScase >= attendance.CMtn) {
    sessionStep.WSmode = session_mode::kLegendaryActs;
    return;
  }
  // The place advances before the checks below, so an attendee without a seat is passed over and
  // not tried again.
  const int attendee = ballot.WScase++;
  CHARACTER* senator = seatedAttendee(attendee);
  // WStime is left at its limit here, so the next attendee's turn comes in the very next frame.
  if (!senator) return;
  sessionStep.WStime = kAfterVoteTime;
  // A legendary senator casts no vote at this point. The unit is queued to act once the attendees
  // are through.
  if (isLegendary(*senator)) return queueLegend(seats.WScaschr[attendee]);
  castSenatorsVote(*senator);
}

void runLegendaryActs() {
  // Called every frame until it reports that the acts are over.
  if (job_LengendSenatorEvent()) closeVote();
}

void runOpeningTalk() {
  constexpr int kFrames = 45;
  if (script.talkOpen) return;
  // In a petition the legends are announced only after the opening talk has closed; the cursor and
  // camera moves below are then left out.
  if (isPetition() && legendaryActs.LegendSenators > 0) return announceLegend(0);
  moveCursorTo(chamberCentre(), kFrames);
  sceneObjects.Bcp.setview(1);
  BWadm.zoom(kZoomNear, kFrames);
  sessionStep.WSmode = session_mode::kWalk;
}

void runLegendAnnounced() {
  if (!MES_HIDE) startLegendEntrance();
}

void runLegendEnters() {
  if (hasLegendEntered()) sessionStep.WSmode = session_mode::kWalk;
}

void runMode() {
  // There is no default on purpose of the modes: under kHandedOver no case matches, so the session
  // idles while an event or a talk decides what follows.
  switch (sessionStep.WSmode) {
    case session_mode::kOpeningTalk: return runOpeningTalk();
    case session_mode::kLegendAnnounced: return runLegendAnnounced();
    case session_mode::kLegendEnters: return runLegendEnters();
    case session_mode::kWalk: return runWalk();
    case session_mode::kMenu: return WSmenu();
    case session_mode::kOffering: return WSmenu2();
    case session_mode::kPrizes: return WSmenu3();
    case session_mode::kOwnVote: return runOwnVote();
    case session_mode::kSenatorsVote: return runSenatorsVote();
    case session_mode::kLegendaryActs: return runLegendaryActs();
    case session_mode::kAnnouncement: return runAnnouncement();
    case session_mode::kForceChoice: return runForceChoice();
    case session_mode::kBattleRunUp: return runBattleRunUp();
    case session_mode::kBattleStart: return runBattleStart();
    case session_mode::kAfterBattle: return runAfterBattle();
    case session_mode::kResult: return runResult();
    case session_mode::kClosingTalk: return runClosingTalk();
    case session_mode::kGameOver: return runSessionGameOver();
  }
}

// The tally also stays up during the announcement, except when a battle by force has decided the
// session.
bool isVoteShown() {
  return sessionStep.WSmode == session_mode::kSenatorsVote ||
         sessionStep.WSmode == session_mode::kLegendaryActs ||
         (sessionStep.WSmode == session_mode::kAnnouncement && !sessionOutcome.BattleSolution);
}

}  // namespace

void MO_Main() {
  CubeInfo_Clear_Col();
  stopCursor();
  updateCamera();
  // Has to precede runMode, since the walk shows the panel of this unit and opens its menu.
  pickUnitUnderCursor();
  applyKeyRepeat();
  runMode();
  rotjobI(&BWadm);
  // Asked after runMode, so a mode entered in this frame already decides whether the board is
  // drawn.
  if (isVoteShown()) {
    drawVoteBoard();
    drawSessionTitle(sessionTitle());
  }
  updateChamber();
}

/*
 * Runs one frame of the menu in which the player opens a vote, casts one or leaves the chamber.
 * WSmenu picks the rows once, lets readInput move the cursor and act on it, then draws the same
 * rows. Rows are text ids, so choose does not depend on their positions. The cursor in
 * openingCursors and the mouse list are shared with the force choice that follows a lost vote.
 */
#include "game/assembly/assembly.h"
#include "game/assembly/session/ballot.h"
#include "game/assembly/session/chamber.h"
#include "game/assembly/session/vote.h"

#include <span>

#include "game/battle/scene/mode_steps.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/world_camera.h"
#include "game/script/script.h"
#include "game/units/grid/map_cursor.h"
#include "game/units/scene_objects.h"
#include "records/ids/sounds.h"
#include "shell/draw/windows.h"
#include "shell/game_config.h"
#include "shell/input/pad.h"
#include "shell/text/draw_text.h"
#include "shell/text/program_text.h"
#include "shell/text/text_width.h"
#include "texts/session.h"
#include "ui/input/mouse_areas.h"
#include "ui/menu_steps.h"
#include "ui/widgets/list_cursor.h"
#include "ui/widgets/widgets.h"

namespace {

using assembly::openingCursors;

/// A row is known by its text.
using Rows = std::span<const int>;

constexpr int kList = mouse_list::kVoteChoices;
using window_layout::kRightEdge;
constexpr int kFirstRowY = 45;

Rows menuRows() {
  static constexpr int kAsSponsor[] = {text::kStartVote, text::kLeaveChamber};
  static constexpr int kAsSenator[] = {text::kVoteYes, text::kVoteNo, text::kLeaveChamber};
  // The player votes as a senator only on a petition, and only with some say in UserOpinion, which
  // stagePetition sets.
  return isPetition() && seats.UserOpinion != 0 ? Rows(kAsSenator) : Rows(kAsSponsor);
}

int menuWidth(Rows rows) {
  // The first row alone sets the width, with 8 pixels of margin on either side.
  return isJapanese() ? 136 : GetStrWidth(GetInProgramText(rows[0])) + 16;
}

bool isZoomedOut() { return comd.cameraDistance == kZoomFar; }

void zoomBackIn() {
  comd.cameraDistance = kZoomNear;
  BWadm.zoom(kZoomNear, 10);
  BWadm.rot(kStandardPitch, BWadm.ang[kYaw], 0, 10);
  sceneObjects.StopTime = -20;
}

void voteAsSenator(Vote vote) {
  openVote();
  sessionStep.WSmode = session_mode::kOwnVote;
  // 1 stands for no and 0 for yes. The player's unit takes the matching side until closeVote puts
  // it back.
  seats.UserOpinionType = vote == Vote::kNo;
  if (CHARACTER* player = playerInSeat()) player->side = sideOf(vote);
}

void choose(int row) {
  switch (row) {
    case text::kStartVote:
      openVote();
      sessionStep.WSmode = session_mode::kSenatorsVote;
      break;
    case text::kVoteYes: voteAsSenator(Vote::kYes); break;
    case text::kVoteNo: voteAsSenator(Vote::kNo); break;
    default: closeSession(); returnFromChamber();
  }
}

void readInput(Rows rows) {
  const int count = static_cast<int>(rows.size());
  if (!script.talkOpen && !TOUCH_EVENT::isCreateList(kList)) {
    const int width = menuWidth(rows);
    TOUCH_EVENT::createList(kList, kRightEdge - width, kFirstRowY, width, kListRowHeight, count,
                            count);
  }
  if (pressed(pad::kUp | pad::kDown)) stepCursor(openingCursors.sy, count);
  TOUCH_EVENT::selectCom(kList, openingCursors.sy, assembly::openingCursors.sy_);

  if (PAD::isCancel()) {
    answerInput(se::kCancel);
    sessionStep.WSmode = session_mode::kWalk;
  } else if (pressed(pad::kConfirm) || TOUCH_EVENT::isListClick(kList)) {
    answerInput(isZoomedOut() ? se::kRefuse : se::kAccept);
    // From the far zoom a confirm only brings the camera back. The mode stays kMenu, and the
    // player has to confirm again to choose.
    if (isZoomedOut()) return zoomBackIn();
    choose(rows[openingCursors.sy]);
  }
  // The force choice uses this same list id and makes its list only if none exists, so a list left
  // behind here would keep the wrong place and rows.
  if (sessionStep.WSmode != session_mode::kMenu) TOUCH_EVENT::resetList(kList);
}

void draw(Rows rows) {
  const int count = static_cast<int>(rows.size());
  const int x = kRightEdge - menuWidth(rows);
  draw_window(x, 40, kWindowDepth, menuWidth(rows), count * kListRowHeight + 6, kMenuLevel);
  for (int i = 0; i < count; ++i) {
    draw_mj(x + 8, kFirstRowY + i * kListRowHeight, kTextDepth, MjCol, GetInProgramText(rows[i]),
            kMenuLevel);
  }
  yubi(x + 8, kFirstRowY + openingCursors.sy * kListRowHeight, kTextDepth);
  const int voteHelp = isZoomedOut() ? text::kZoomInFirst : text::kStartVoteHelp;
  pr_helpZ(GetInProgramText(rows[openingCursors.sy] == text::kLeaveChamber ? text::kLeaveChamberHelp
                                                                           : voteHelp));
}

}  // namespace

void WSmenu() {
  const Rows rows = menuRows();
  readInput(rows);
  draw(rows);
}

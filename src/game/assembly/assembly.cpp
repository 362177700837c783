/*
 * Runs the assembly one frame at a time. CM_Main looks at CMmode in the shared visit state and
 * calls the matching screen, so whatever changes CMmode picks the next screen. CM_Init or CM_Init2
 * has to come first, as a CMmode of 0 matches no screen. Sessions are prepared by go_MO, which
 * clears the votes, makes the chamber the current stage and calls the event that leads in.
 */
#include "game/assembly/assembly.h"

#include <algorithm>

#include "game/assembly/creation/class_unlocks.h"
#include "game/assembly/creation/creation.h"
#include "game/assembly/creation/dismissal.h"
#include "game/assembly/model_view.h"
#include "game/assembly/naming.h"
#include "game/assembly/senate/bill_choice.h"
#include "game/assembly/senate/senator_list.h"
#include "game/assembly/session/setup.h"
#include "game/assembly/session/vote.h"
#include "game/battle/battle_state.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/world_camera.h"
#include "game/script/events.h"
#include "game/town/walk/idle_time.h"
#include "game/units/portraits.h"
#include "game/units/scene_objects.h"
#include "library/draw/packets.h"
#include "records/ids/events.h"
#include "records/ids/flags.h"
#include "records/ids/stages.h"
#include "shell/draw/background.h"
#include "shell/draw/colors.h"
#include "ui/input/mouse_areas.h"

using namespace assembly;
using namespace assembly_mode;

namespace {

constexpr int kUnitsThatMayGoOut = 10;
constexpr int kItemWorldBackdrop = 1;

void resetCursors() { openingCursors = {}; }

void registerMouseAreas() {
  TOUCH_EVENT::resetMouseEvent();
  TOUCH_EVENT::addMouseEventAssembry();
  TOUCH_EVENT::addMouseEventMenu();
}

// CM_Main has already chosen both arguments, so a screen that changes CMmode still gets its own
// backdrop in this frame, and the new mode's screen first runs in the next.
void runOver(int picture, void (*screen)()) {
  screen();
  specialBG(picture, COL_W, 0);
}

}  // namespace

void CM_Init() {
  // Has to precede the assignments to `visit` below, which it would otherwise wipe out.
  assemblyState.visit = {};
  NewJob();
  resetCursors();
  assemblyState.visit.CMmode = kSponsorList;
  baseRoster.BaseUnitMax = kUnitsThatMayGoOut;
  listUnlockedClasses();
  listKnownSenators();

  Vel2dSetCamera(&MCWadm.camera);
  AnmObj_Setlens(MCWadm.lens);
  resetCamera();
  bindMarker(sceneObjects.Bcp, kPointerModel);
  bindMarker(sceneObjects.Base, kPedestalModel);

  assemblyState.visit.CMmap_no = stage::kChamber;
  assemblyState.visit.CMsttype = 0;
  // A copy taken at opening: a later change of the flag does not reach it by itself.
  assemblyState.visit.CMstmode = f_get(flag::kItemWorldTown);
  Wbgno = -1;
  registerMouseAreas();
}

void CM_Init2() {
  resetCursors();
  assemblyState.visit.CMmode = kSponsorList;
  assemblyState.visit.CMmap_no = stage::kSecondChamber;
  // This does not set CMmode itself. CM_Main runs the session only once the mode is kSession.
  go_MO(assemblyState.visit.CMmap_no, 1);
  Wbgno = -1;
}

void CM_Main() {
  constexpr int kHall = backdrop::kAssembly;
  constexpr int kStudio = backdrop::kSecondHolder;

  MCWadm.job();
  rotsprite_set(&MCWadm);
  switch (assemblyState.visit.CMmode) {
    case kSponsorList: runOver(kHall, CM_job3); break;
    case kBillList: runOver(kHall, CM_job31); break;
    case kSecondBillList: runOver(kHall, CM_job33); break;
    case kClassChoice:
      runOver(kStudio, CM_job1);
      C_FassOff2();
      break;
    case kGradeChoice: runOver(kStudio, CM_job11); break;
    case kNameEntry: runOver(kStudio, runNewUnitNaming); break;
    case kBonusPoints: runOver(kStudio, CM_job14); break;
    case kConfirmation: runOver(kStudio, CM_job15); break;
    case kSenatorList: runOver(kStudio, CM_job50); break;
    case kRenameUnit: runOver(kStudio, runUnitRenaming); break;
    case kDismissal: runOver(kStudio, [] { CM_job311(); }); break;
    case kRenameItem:
      specialBG(kItemWorldBackdrop, COL_W, 0);
      runItemRenaming();
      break;
    case kSession: MO_Main(); break;
    default: break;
  }
}

int CM_Getmode() { return assemblyState.visit.CMmode; }

void returnToSponsorList() {
  assemblyState.visit.CMmode = kSponsorList;
  registerMouseAreas();
}

void go_MO(int stageId, int otherWayIn) {
  // Cleared before the stage is looked up, so the old count is gone even when no stage matches and
  // no event starts.
  sessionStep.WStime = ballot.WScase = 0;
  ballot.CMyes = ballot.CMno = ballot.CMyes2 = ballot.CMno2 = 0;

  const DUNGEON* chamber = std::ranges::find(comd.stages, stageId, &DUNGEON::id);
  if (chamber == std::end(comd.stages)) return;
  // The row is the distance from the start of the table: a match at comd.stages[3] gives 3. If two
  // rows share an id, the first one wins.
  comd.currentStageRow = chamber - comd.stages;
  comd.currentStage = *chamber;
  ev_call(otherWayIn ? event::kEnterChamberSecond : event::kEnterChamber, nullptr);
}

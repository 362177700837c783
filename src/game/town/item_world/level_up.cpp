/*
 * Runs the tally in a town as a state machine kept in townState.visit.LvStep. It opens the tally,
 * raises the item level by level while visitTally.ITstFloor is above 0, then waits for a
 * confirmation. The last step brings the item home and reloads the town.
 */
#include "game/town/item_world/level_up.h"

#include "game/rules/campaign/campaign.h"
#include "game/script/events.h"
#include "game/town/town.h"
#include "library/legacy_pad.h"
#include "library/sound/front_end.h"
#include "records/ids/events.h"
#include "records/ids/sounds.h"
#include "shell/input/pad.h"
#include "shell/user_buttons.h"
#include "ui/menu_steps.h"

namespace {

enum Step : unsigned char { kStart, kShowing, kLeaving };

void start() {
  tally::open();
  townState.visit.LvTime = tally::kOpeningWait;
  townState.visit.LvStep = kShowing;
}

void countLevels() {
  if (PAD::isOK()) {
    keyreset();
    tallyShown.ITclrT = tally::kHurriedStep;
  }
  townState.visit.LvTime -= g_pause_incframe;
  if (townState.visit.LvTime > 0) return;
  // Refilled from ITclrT, so a press of OK shortens this wait and those after it.
  townState.visit.LvTime = tallyShown.ITclrT;
  tally::showLevelStep(tally::Place::kTown);
}

void awaitConfirmation() {
  // The last level's wait must run out before a press counts.
  if (townState.visit.LvTime > 0) {
    townState.visit.LvTime -= g_pause_incframe;
    return;
  }
  if (PAD::isOK()) {
    answerInput(se::kAccept);
    SndBgm_SetVol(BGM_VOL, 30);
    townState.visit.LvStep = kLeaving;
  }
  tally::warnIfStorageFull();
}

void show() {
  tally::draw(tally::Place::kTown);
  if (visitTally.ITstFloor > 0) {
    countLevels();
  } else {
    awaitConfirmation();
  }
}

void leave() {
  // Written before bringItemHome hands the item on.
  comd.exploredItem.floorsCleared = comd.floor;
  tally::bringItemHome();
  ev_call(event::kReloadTown, nullptr);
  set_Tmode(town_mode::kTallyDone);
}

}  // namespace

void ItemLvUp() {
  switch (townState.visit.LvStep) {
    case kStart: start(); break;
    case kShowing: show(); break;
    case kLeaving: leave(); break;
    default: break;
  }
}

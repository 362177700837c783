/*
 * Closes a visit to the item world over many frames. The start step stores the floor count, opens
 * the tally and sets the countdown CMtime; later frames show one level step per wait while
 * ITstFloor is above zero. After that, OK with the countdown at 0 calls the town event.
 */
#include "game/battle/stage/visit_results.h"

#include <algorithm>

#include "game/battle/scene/battle_mode.h"
#include "game/battle/scene/command_state.h"
#include "game/battle/stage/stage_clear.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/item/creation.h"
#include "game/script/events.h"
#include "game/town/item_world/tally.h"
#include "game/units/sound.h"
#include "library/legacy_pad.h"
#include "library/sound/front_end.h"
#include "records/ids/events.h"
#include "records/ids/flags.h"
#include "records/ids/sounds.h"
#include "shell/input/pad.h"

namespace {

void leaveItemWorld() {
  SEplay(se::kAccept);
  tally::bringItemHome();
  f_off(flag::kItemWorldTown);
  set_Amode(amode::kScripted);
  ev_call(event::kReloadTown, nullptr);
}

}  // namespace

void runVisitResultsStart() {
  comd.exploredItem.floorsCleared = comd.floor;
  MakeItemStatus(&comd.exploredItem);
  SndBgm_SetVol(40, 30);
  SEplay(se::kFanfare);
  tally::open();
  AreaClear2();
  sharedClocks.CMtime = tally::kOpeningWait;
  set_Amode(amode::kVisitResults);
}

void runVisitResults() {
  tally::draw(tally::Place::kBattle);
  // Stopping at 0 matters for the equality test at the end: 1 less 2 frames gives 0, not -1.
  sharedClocks.CMtime = std::max(sharedClocks.CMtime - g_pause_incframe, 0);

  if (visitTally.ITstFloor > 0) {
    // OK shortens the next wait to be loaded, not one that is still running.
    if (PAD::isOK()) tallyShown.ITclrT = tally::kHurriedStep;
    if (sharedClocks.CMtime > 0) return;
    sharedClocks.CMtime = tallyShown.ITclrT;
    return tally::showLevelStep(tally::Place::kBattle);
  }
  tally::warnIfStorageFull();
  if (sharedClocks.CMtime == 0 && PAD::isOK()) leaveItemWorld();
}

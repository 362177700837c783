// all_reset: from anywhere in the game back to a clean slate for the title screen.
#include <algorithm>

#include "game/battle/battle_state.h"
#include "game/battle/stage/entry.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/kept_options.h"
#include "game/rules/job_pool.h"
#include "game/script/effect_slots.h"
#include "game/script/events.h"
#include "game/script/extended/extended.h"
#include "game/script/script.h"
#include "game/script/services.h"
#include "game/town/stage_gate.h"
#include "game/town/town.h"
#include "game/units/effects/popups.h"
#include "game/units/effects/starters.h"
#include "game/units/objects/simple_object.h"
#include "game/units/portraits.h"
#include "game/units/scene_objects.h"
#include "library/anim/anim.h"
#include "library/draw/packets.h"
#include "library/legacy_pad.h"
#include "library/model/works.h"
#include "library/pack/lzss_pack.h"
#include "library/sound/front_end.h"
#include "shell/debug_switches.h"
#include "shell/draw/background.h"
#include "shell/draw/windows.h"
#include "shell/user_buttons.h"
#include "shell/voice_mode.h"

namespace {

constexpr int kAllDrawLevels = -1;

void stopEverything() {
  set_FsaaLevel(1);
  // A reset may come while the game is paused, so the pause is undone in all three places before
  // anything is torn down.
  g_pause = 0;
  g_pause_incframe = 1;
  VelAnmSetPause(false);
  ev_cancel();
  ef_call2D_run();
  reset_Effectflag();
  WorkFreeAll(kAllJobGroups);
  // The scenes give their animation objects back while those are still theirs.
  Battle_Destroy();
  ITown_Destroy();
  for (SO& shot : SHchr) shot.destroy();
  // The general resets come after the scenes and the shots are destroyed, since these still refer
  // to their own animation objects until then.
  VelAnmResetAll();
  Vel2dReset(kAllDrawLevels);
  Vel3D_Reset();
}

void resetSwitches() {
  init_UserButton();
  keyreset();
  KEYstop = 0;
  MES_HIDE = MES_HIDE2 = 0;
  std::ranges::fill(MES_LINE, 0);
  mapBackdrop.BGmode = 0;
  BGno = -1;
  spBGon = 1;
  Gbgm = -1;
  // Without this, a loan from the game just left could be given back into the next one.
  forgetLoans();
  sceneObjects.CSmode = sceneObjects.EDITMODE = SAVE_JOB = ATmode = Dtype = 0;
  script.windowY = kWindowYHidden;
  script.windowSpeed = 0;
  // Undoes what use_subject_face set, which nothing else here would clear.
  script.facePaletteOverride = -1;
  comd.keepsParty = 0;
  for (STATUS& enemy : tk_status) enemy.name[0] = '\0';
  set_window_pal(kLightWindows);
}

void releasePictures() {
  DemoMem_Release();
  std::ranges::fill(bg2don, 0);
  gReleaseVolatileAnimeAll();
  gCutinLzsPack.ReleaseAllFile();
}

}  // namespace

// Events, jobs and scenes stop first, so that none of them works on campaign data or pictures that
// the later steps clear. A script can come here through reset_game, and its own event is cancelled
// on the way.
void all_reset() {
  stopEverything();
  resetCampaignButOptions(0);
  resetSwitches();
  releasePictures();
}

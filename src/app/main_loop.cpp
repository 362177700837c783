/*
 * Sets the game up once, then runs it one frame per call of MainLoop. The set-up loads the boot
 * data first and stops there if that fails; rules, drawing, globals and scenes follow. A frame
 * resets the per-frame state, restarts flagged events, reads the pad and runs the scene for Mmode,
 * and only then runs the jobs and draws. The scene may change Mmode, and the drawing later in the
 * same frame already sees the new value. Once gameAborted is set, a frame ends before jobs,
 * drawing and sound.
 */
#include "app/main_loop.h"

#include <algorithm>

#include "app/boot_binding.h"
#include "app/developer/debug_viewers.h"
#include "app/mode_dispatch.h"
#include "engine/compat/system.h"
#include "game/battle/battle_state.h"
#include "game/battle/stage/entry.h"
#include "game/map/map_loading.h"
#include "game/map/map_render.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/combat/attack_range.h"
#include "game/rules/combat/modifiers.h"
#include "game/rules/job_pool.h"
#include "game/rules/spell_list.h"
#include "game/rules/unit/experience.h"
#include "game/rules/world_camera.h"
#include "game/script/effect_slots.h"
#include "game/script/events.h"
#include "game/script/script.h"
#include "game/script/services.h"
#include "game/town/title.h"
#include "game/town/town.h"
#include "game/units/effects/effect3d.h"
#include "game/units/menus/item_panels.h"
#include "game/units/menus/status/status_screen.h"
#include "game/units/portraits.h"
#include "game/units/sound.h"
#include "library/draw/frame.h"
#include "library/draw/packets.h"
#include "library/legacy_pad.h"
#include "library/model/pools.h"
#include "library/model/works.h"
#include "library/pack/volatile_region.h"
#include "library/random.h"
#include "library/sound/front_end.h"
#include "records/ids/flags.h"
#include "shell/curve_path.h"
#include "shell/data/boot_data.h"
#include "shell/debug_switches.h"
#include "shell/draw/background.h"
#include "shell/draw/depths.h"
#include "shell/draw/fade.h"
#include "shell/draw/window_texture.h"
#include "shell/draw/windows.h"
#include "shell/game_mode.h"
#include "shell/game_window.h"
#include "shell/input/pad.h"
#include "shell/user_buttons.h"
#include "ui/screens/movie_screen.h"

namespace {

constexpr int kModelWorks = 128;
constexpr int kTalkWindowRestY = 224;
// Index of the one factor that resets to 0 instead of 1.
constexpr int kLastGainFactor = 7;
// The ids of the two video memories, which the map module only stores.
constexpr int MAIN_VRAM = 0;
constexpr int COL_VRAM = 1;

/// The values of VelZsort3D_ZSort.
enum DepthSortPass {
  // The values do not follow the drawing order; drawMap and drawScene decide that by the order of
  // their calls.
  kEffectList0 = -2,
  kEffectList1 = -3,
  kEffectList2 = -4,
  kEffectList3 = 1,
  kEffectList4 = -5,
  kMapPass5 = -1,
  kMapPass6 = 0,
  kMapPass7 = 2,
};

// The zero is written after the fill, so it holds for any count. With a count of 7 the fill covers
// indexes 0 to 6, and index 7 then becomes 0.
void resetGainFactors(int count) {
  std::fill_n(XPGET, count, 1);
  XPGET[kLastGainFactor] = 0;
}

bool loadBootData() {
  Vel3dInitialize(kModelWorks);
  Vel2dSetCamera(&BWadm.camera);
  MapAllocDisplayListMemory();
  // A failure returns at once, so the steps below can count on the first load having succeeded.
  if (!first_loading()) return false;
  Vel3D_Mem_Init_All();
  if (!MainLoop_SetInitData()) return false;
  SCRIPT::sOpenScriptPack();
  gOpenMapPack();
  return true;
}

void setUpRules() {
  DebugSet();
  setKeyRepeat();
  set_xp();
  setWMxp();
  set_magicsp_table();
}

void setUpDrawing() {
  set_FsaaLevel(1);
  set_window_pal(0);
  AnmObj_Init();
  AnmObj_Mode(0);
  AnmObj_Setlens(BWadm.lens);
  DemoMem_Init();
  setBG();
  window.set();
  Vram_Boot_Init();
  VelMap_Boot_Init(MAIN_VRAM, COL_VRAM);
}

void resetGameGlobals() {
  Mmode = game_mode::kTitleEntry;
  MUGEN = 0;
  RISmode = 0;
  script.windowY = kTalkWindowRestY;
  script.windowSpeed = 0;
  RenderSTmode = 1;
  std::ranges::fill(Fade_col, 255);
  Bnoise = 0;
  geoEffectsShown.EEF_on = 1;
  SAVE_JOB = 0;
  spBGon = 1;
  ATmode = 0;
}

void setUpScenes() {
  ATmap.set();
  Battle_Set();
  ITown_Set();
  Title_Set();
  set_BGrender();
  listSpells();
}

void setOpeningCamera() {
  BWadm.set();
  Vel3dSetBillBoardMatrix(&BWadm.rotMtx, &BWadm.yawMtx);
  BWadm.rot(-0.7853982f, 5.4977875f, 0, 1);
  BWadm.move(300, 0, 300, 1);
  BWadm.zoom(1200, 1);
}

/// The flags stay set: such an event does not start again while it is running.
void keepFlagEventsRunning() {
  // Both ends of the range are included. The event number is the flag number plus the fixed
  // offset, so the two ranges must stay parallel.
  for (int number = flag::kAutoEventFirst; number <= flag::kAutoEventLast; ++number) {
    if (f_get(number)) ev_call(number + flag::kAutoEventOffset, nullptr);
  }
}

void runJobs() {
  // A pause holds the faders, effect flags and magic frames still, while works, curves and the
  // script go on.
  if (!g_pause) {
    for (FADECOL* fader : {&mojif, &mapf, &gatef, &bgf}) fader->job();
    job_Effectflag();
    gUpdateMagicActionFrame();
  }
  gResetScriptRunCount();
  WorkMain();
  Job_BSpline();
  script.job();
}

// Both ends are drawn: 4 and 6 give levels 4, 5 and 6.
void drawLevels(int first, int last) {
  for (int level = first; level <= last; ++level) Vel2dDrawLevel(level);
}

void drawMap() {
  const ProfileScope profile("MapRender");
  MapRender(&BWadm, 0, nullptr);
  // Pass 0 above takes no colour; the later passes take the current value of the map's fader.
  // Effect list 0 goes between passes 2 and 3.
  for (const int pass : {1, 2}) MapRender(&BWadm, pass, mapf.current);
  VelZsort3D_ZSort(kEffectList0);
  for (const int pass : {3, 4, 8}) MapRender(&BWadm, pass, mapf.current);
}

/// Objects are drawn in the order queued, so this decides how blended ones cover each other.
void drawScene() {
  VelGraphicsPacketEntry();
  // Levels 0 to 9 are drawn here, with the map and the sorted passes between them. Levels 10 and
  // 11 are left to drawOverlays, which draws them after the fade.
  drawLevels(0, 1);
  drawMap();
  drawLevels(2, 3);
  for (const int pass : {kEffectList1, kMapPass5, kMapPass6}) VelZsort3D_ZSort(pass);
  drawLevels(4, 6);
  for (const int pass : {kEffectList2, kEffectList3, kMapPass7, kEffectList4}) {
    VelZsort3D_ZSort(pass);
  }
  drawLevels(7, 9);
}

void drawOverlays() {
  // runMovie changes Mmode in the frame in which it finalizes the movie, so this test keeps a
  // finished movie from being rendered.
  if (Mmode == game_mode::kMovie) UI_MOVIE::clsMovieTask::s_singleton->render();
  fade_job();
  if (su8SuspendFlag) drawBlackScreen(kSuspendDepth, 11);
  drawLevels(10, 11);
}

}  // namespace

void MainLoop_Init() {
  gs8NowLoading = 1;
  resetGainFactors(kLastGainFactor);
  // An abort returns here with gs8NowLoading still 1 and the boot loading mode not set.
  if (!loadBootData()) return abortGame();
  setUpRules();
  setUpDrawing();
  resetGameGlobals();
  setUpScenes();
  setOpeningCamera();
  WorkInit();
  EffectInit();
  init_UserButton();
  Init_BSpline();
  gs8NowLoading = 0;
  // Replaces the title entry that resetGameGlobals wrote, so the first frame opens the loading
  // screen, which leads on to the title.
  Mmode = game_mode::kBootLoadingEntry;
}

void MainLoop() {
  VelGraphicsReset();
  DB_MODE = 0;
  // The factors start afresh each frame, so whatever changes one must do so again in every frame
  // where it should count.
  resetGainFactors(kGainMoney + 1);
  Frandom(0);
  keepFlagEventsRunning();
  PAD::updatePad();
  if (!gameAborted) runGameMode();
  // The scene may just have found the game tables unusable.
  if (gameAborted) return;

  runJobs();
  drawScene();
  drawOverlays();
  BGMplayEx();
  TimeCount();
  Snd_Main();
  VelGraphicsNextFrame();
}

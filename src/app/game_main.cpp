/*
 * Starts, steps and ends the game in two nested layers. The outer functions create the singletons
 * before the inner layer starts and release them after it has ended, so the inner code can use
 * them throughout its life. The inner functions set up files, graphics, volatile memory and sound
 * use around the main loop, and can also be driven alone.
 */
#include "app/game_main.h"

#include "app/main_loop.h"
#include "engine/compat/system.h"
#include "engine/graphics/device.h"
#include "engine/graphics/draw_list.h"
#include "game/map/map_loading.h"
#include "game/rules/portrait_textures.h"
#include "game/rules/world_camera.h"
#include "game/script/script.h"
#include "library/anim/anim.h"
#include "library/anim/texture_cache.h"
#include "library/draw/frame.h"
#include "library/draw/packets.h"
#include "library/legacy_pad.h"
#include "library/model/lights.h"
#include "library/pack/lzss_pack.h"
#include "library/pack/pack.h"
#include "library/pack/streaming_banks.h"
#include "library/sound/sound_object.h"
#include "platform/input/pad_manager.h"
#include "platform/singleton.h"
#include "shell/achievements.h"
#include "shell/data/boot_data.h"
#include "shell/data/databases.h"
#include "shell/data/load_manager.h"
#include "shell/data/sound_files.h"
#include "shell/data/ui_textures.h"
#include "shell/draw/background.h"
#include "shell/draw/system_textures.h"
#include "shell/game_config.h"
#include "shell/mouse/touch_manager.h"
#include "shell/mouse/touch_registry.h"
#include "shell/scratch_buffer.h"
#include "shell/text/draw_text.h"
#include "shell/text/font.h"
#include "shell/text/glyph_lookup.h"
#include "ui/save/save_menu.h"
#include "ui/screens/boot_loading.h"
#include "ui/screens/controls_help.h"
#include "ui/screens/credits.h"
#include "ui/screens/event_skip.h"
#include "ui/screens/movie_screen.h"
#include "ui/screens/name_entry.h"
#include "ui/screens/settings.h"

namespace {

// Waits for the load to end, so the singletons created after this one can count on finished
// tables.
void loadPortTables() {
  createSingleton<clsDatabaseManager>("clsDatabaseManager");
  databases().initialize();
  databases().load();
  clsLoadManager::s_singleton->WaitLoad();
}

// The settings are not created here and must already exist, since the cursor's line reads them.
void createSingletons() {
  loadPortTables();
  createSingleton<CPadMgr>("CPadMgr")->init();
  createSingleton<CSoundFileMgr>("CSoundFileMgr");
  createSingleton<clsTextureManager>("clsTextureManager");
  createSingleton<clsAnimeTextureManager>("clsAnimeTextureManager");
  createSingleton<clsFontManager>("clsFontManager")->load();
  createSingleton<clsTouchManager>("clsTouchManager");
  createSingleton<clsTouchDataManager>("clsTouchDataManager");
  createSingleton<NSavedata::CSavedataMenu>("CSavedataMenu");
  createSingleton<UI_CONFIG::clsConfigTask>("clsConfigTask");
  createSingleton<UI_MOVIE::clsMovieTask>("clsMovieTask");
  createSingleton<STAFF_ROLL::clsStaffRollTask>("clsStaffRollTask");
  createSingleton<OPERATION_HELP::clsOperationHelpTask>("clsOperationHelpTask");
  createSingleton<clsNameEdit>("clsNameEdit")->setTableFont();
  createSingleton<clsSkipConfirmation>("clsSkipConfirmation");
  createSingleton<clsCursorShow>("clsCursorShow")->setActive(gameConfig().isMouse());
  createSingleton<clsStartLoadTask>("clsStartLoadTask");
}

/// clsTouchDataManager stays: the screens remove their mouse areas through it as they go.
void releaseSingletons() {
  // The settings go first, so nothing released below may still read them.
  releaseSingleton<CGameConfig>("CGameConfig");
  releaseSingleton<clsFontManager>("clsFontManager");
  releaseSingleton<CSoundFileMgr>("CSoundFileMgr");
  releaseSingleton<clsTextureManager>("clsTextureManager");
  releaseSingleton<clsAnimeTextureManager>("clsAnimeTextureManager");
  releaseSingleton<clsTouchManager>("clsTouchManager");
  releaseSingleton<CPadMgr>("CPadMgr");
  // Has to run while the manager exists, as `databases()` reaches the tables through it.
  databases().finalize();
  releaseSingleton<clsDatabaseManager>("clsDatabaseManager");
  releaseSingleton<NSavedata::CSavedataMenu>("CSavedataMenu");
  releaseSingleton<UI_CONFIG::clsConfigTask>("clsConfigTask");
  releaseSingleton<UI_MOVIE::clsMovieTask>("clsMovieTask");
  releaseSingleton<STAFF_ROLL::clsStaffRollTask>("clsStaffRollTask");
  releaseSingleton<OPERATION_HELP::clsOperationHelpTask>("clsOperationHelpTask");
  releaseSingleton<clsNameEdit>("clsNameEdit");
  releaseSingleton<clsStartLoadTask>("clsStartLoadTask");
  releaseSingleton<clsSkipConfirmation>("clsSkipConfirmation");
  releaseSingleton<clsCursorShow>("clsCursorShow");
}

void releaseTextures() {
  // The last frame's packets still hold theirs.
  Vel2dReset(Vel2d::kAllLevels);
  Anm::ReleaseAnimeTexture();
  ReleaseWFTexture();
  ReleaseBUTexture();
  ReleaseBgTexture();
  ReleaseSYSTexture();
  VelFont_Release();
}

}  // namespace

// The inner start comes last because the main loop's set-up may use any singleton and the graphics
// settings made here.
void GameMain_Initialize() {
  createSingletons();
  // With an interval of 1 a swap waits for the display's vertical refresh; with 0 it does not
  // wait.
  g_pGraMgr->setSwapInterval(gameConfig().isVSync() ? 1 : 0);
  // Hands over the matrix's address, so later changes to the matrix need no further call.
  g_pGraZObjMgr->worldProj = &gaPerspectiveMtx44;
  GameMain_Initialize_QR482C();
}

// Runs twice in a pass that makes up a late frame, so anything counted in here follows game
// frames, not displayed pictures.
void GameMain_Update() {
  STEAM::steamUpdate();
  GameMain_Update_QR482C();
}

// Undoes the start from the inside out: the inner layer still needs the singletons while it closes
// down, and the boot data goes last.
void GameMain_Finalize() {
  GameMain_Finalize_QR482C();
  releaseSingletons();
  releaseBootData();
}

// File access comes first and the main loop last, after everything it draws with or loads through.
// Volatile memory is locked only once it has been initialized.
void GameMain_Initialize_QR482C() {
  VelFile_Init();
  gPadInitialize();
  VelGraphicsInitialize();
  ScratchAddrInit();
  VelLight::Initialize();
  VolatileMem_Initialize();
  VolatileMem_Lock();
  MainLoop_Init();
}

// Input, files, sound and volatile memory are brought up to date before MainLoop, so the game sees
// this frame's state. MainLoop has to stay between the begin and the end of the scene, since it
// does the drawing.
void GameMain_Update_QR482C() {
  if (gsProfile.enabled) _MarkTickProfile();
  VelFontDebugReset();
  gPadUpdate();
  VelFile_Main();
  gpcSound->mLoopSeMain();
  VelGraphicsBeginScene();
  VolatileMem_Main();
  MainLoop();
  VelGraphicsEndScene(true);
  // Goes up after the main loop, so the first frame still sees the starting value. Frames made up
  // without being drawn count as well.
  ++gu64FrameCnt;
  // Cleared for the next frame; with eight bits, the count would wrap to 0 at 256.
  gu8DrawCnt = 0;
}

// Textures go before the packs, and file access closes last, the reverse of its place at the
// start.
void GameMain_Finalize_QR482C() {
  releaseTextures();
  gCloseMapPack();
  SCRIPT::sCloseScriptPack();
  gCutinLzsPack.AllRelease();
  gcDLFsDrm.Finalize();
  gpcSound->mExitSound();
  VelSound::clsSound::mDeleteInstance();
  // Cleared once the sound instance is deleted, so the pointer does not outlive it. The calls
  // through it have to come before.
  gpcSound = nullptr;
  // Pairs with the lock taken at the start, and precedes the release of the memory itself.
  VolatileMem_UnLock();
  VolatileMem_Finalize();
  VelFile_Exit();
}

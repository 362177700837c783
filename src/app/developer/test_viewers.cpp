/*
 * Holds separate try-outs, each with its own state kept between calls: an animation viewer, a bare
 * run of the inner game frame, a scene with one effect, and a small step machine. The viewer and
 * the scene make their objects on first use and hold them until they are told to stop or finalize.
 * The step machine keeps its next step as a function pointer, and null means idle.
 */
#include "app/developer/test_viewers.h"

#include <utility>

#include "app/game_main.h"
#include "game/rules/world_camera.h"
#include "game/units/grid/map_cursor.h"
#include "library/anim/anim.h"
#include "library/anim/play_manager_3d.h"
#include "library/model/render.h"
#include "library/model/works.h"
#include "library/pack/streaming_banks.h"
#include "records/ids/animations.h"
#include "records/ids/pad.h"
#include "shell/data/boot_data.h"
#include "shell/draw/fade.h"
#include "shell/input/pad.h"

namespace {

// `running` and `object` change separately: a viewer that has just been started has no object
// until the next AnimeTest.
struct AnimationViewer {
  bool running = false;
  Anm::clsPlayManager3D* object = nullptr;
} viewer;

void showTestAnimation() {
  constexpr int kTestAnimation = 9983;
  viewer.object = VelAnm_NewObject();
  // On failure the pointer stays null, so AnimeTest tries again in the next frame.
  if (!viewer.object) return;
  viewer.object->animeNo = kTestAnimation;
  viewer.object->SetDrawLevel(5);
  viewer.object->RenderPlay(0);
  viewer.object->SetView(true);
  viewer.object->camera = &BWadm.camera;
  viewer.object->SetPos(250, 200, 10, 0);
  viewer.object->SetScreenScale(1, 1, 0);
}

int testWork = kNoWork;

void setUpTestScene() {
  constexpr int kTestTexture = 20;
  if (!first_loadingVM()) return;
  fade_off();
  BWadm.rot(0, 0, 0, 0);
  testWork = Vel3dGetWork(0, effect::kBattleFlash);
  Vel3dSetWorkPosition(testWork, 0, 0, 0);
  Vel3dSetWorkTexture(testWork, kTestTexture);
  BWadm.move(0, 0, 0, 0);
  BWadm.zoom(700, 0);
}

enum class NetAnswer { kFailed = -1, kNothing, kBusy, kBegun, kDone, kFinished };

NetAnswer beginNetConfig() { return NetAnswer::kBegun; }
NetAnswer runNetConfig() { return NetAnswer::kNothing; }
NetAnswer finishNetConfig() { return NetAnswer::kFinished; }

struct NetConfig {
  NetAnswer (*step)() = nullptr;
  int mode = 0;
} netConfig;

}  // namespace

namespace ANIME_TEST {

void SetAnimeTest(bool running) {
  viewer.running = running;
  // The pointer is cleared in the same statement, so a later start makes a new object instead of
  // using the deleted one.
  if (!running) VelAnm_DelObject(std::exchange(viewer.object, nullptr));
}

bool AnimeTest() {
  if (!viewer.running) return false;
  if (!viewer.object) showTestAnimation();
  if (viewer.object && PAD::isPadPress(pad::kDpadDown, false)) viewer.object->SkipJump();
  return true;
}

void AnimeLoad() {
  constexpr int kBank = 15;
  VolatileMem_LoadAnime(kBank, kBank, "anm8161.dat");
  VolatileMem_Wait(kBank);
}

}  // namespace ANIME_TEST

void TestGame() {
  static bool started = false;
  // The exchange yields the old value, so only the first call initializes, and every call updates.
  if (!std::exchange(started, true)) GameMain_Initialize_QR482C();
  GameMain_Update_QR482C();
}

void TestGame_Task() {
  static bool started = false;
  if (!std::exchange(started, true)) setUpTestScene();
  BWadm.job();
  rotsprite_set(&BWadm);
  rotjob(&BWadm, 0);
  rotjobI(&BWadm);
  Vel3dWorkUpdate(testWork);
  Vel3dWorkRender(testWork);
}

void TestGame_Finalize() { Vel3dReleaseWork(std::exchange(testWork, kNoWork)); }

int gNetConfigModuleWorkInit(int mode) {
  // A second start is refused before anything is written, which leaves the running step and its
  // mode as they were.
  if (netConfig.step) return -1;
  netConfig = {beginNetConfig, mode};
  return 0;
}

// Each call runs one step and picks the one for the next call. After beginNetConfig answers
// kBegun, the call returns 2 and runNetConfig is next. kDone and kFailed both lead to
// finishNetConfig, and its kFinished clears the step and returns 1.
int gNetConfigModuleWork() {
  constexpr int kEnded = 1;
  constexpr int kWorking = 2;
  if (!netConfig.step) return 0;
  switch (netConfig.step()) {
    case NetAnswer::kBegun: netConfig.step = runNetConfig; return kWorking;
    case NetAnswer::kBusy: return kWorking;
    case NetAnswer::kDone:
    case NetAnswer::kFailed: netConfig.step = finishNetConfig; return kWorking;
    case NetAnswer::kFinished: netConfig.step = nullptr; return kEnded;
    case NetAnswer::kNothing: break;
  }
  return -1;
}

bool gNetConfigModuleWorkIsRunning() { return netConfig.step != nullptr; }

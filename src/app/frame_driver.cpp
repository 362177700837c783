/*
 * Drives one pass of the program, from the engine's services through input and the game frame to
 * the swap. The end of each pass measures its lateness and leaves the verdict in the device, where
 * the next pass reads it to decide on an extra game frame. Camera positions are noted before the
 * game moves them and blended afterwards, so the game update must lie between those two steps.
 */
#include "app/frame_driver.h"

#include <array>
#include <utility>

#include "app/game_main.h"
#include "engine/graphics/device.h"
#include "engine/graphics/draw_list.h"
#include "engine/graphics/ortho_camera.h"
#include "engine/graphics/textures/texture.h"
#include "engine/sound/sound_manager.h"
#include "library/anim/texture_cache.h"
#include "platform/file/file_manager.h"
#include "platform/input/devices.h"
#include "platform/input/pad_manager.h"
#include "platform/memory/deferred_free.h"
#include "platform/memory/pages.h"
#include "platform/memory/program_heap.h"
#include "shell/data/load_manager.h"
#include "shell/game_mode.h"
#include "shell/game_window.h"
#include "shell/mouse/touch_manager.h"

namespace {

constexpr int kCameras = 2;

struct CameraView {
  float zoom, scrollX, scrollY;
};
using CameraViews = std::array<CameraView, kCameras>;

// Returns copies, because the game changes the cameras in place and blendCameras needs the old
// values.
CameraViews cameraViews() {
  CameraViews views;
  for (int i = 0; i < kCameras; ++i) {
    const COrthoCamera& camera = g_pOrthoCameraMgr->cameras[i];
    views[i] = {camera.zoom, camera.scrollX, camera.scrollY};
  }
  return views;
}

void setCameras() {
  for (COrthoCamera& camera : g_pOrthoCameraMgr->cameras) camera.set();
}

/// Smooths the cameras: each goes only half of the way that the game moved it.
void blendCameras(const CameraViews& before) {
  // The result is stored in the camera, so the next pass starts from it. If the game asks for 120
  // each time from 100, the passes show 110, 115, 117.5 and so on.
  const auto halfWay = [](float from, float to) { return from + (to - from) * 0.5f; };
  for (int i = 0; i < kCameras; ++i) {
    COrthoCamera& camera = g_pOrthoCameraMgr->cameras[i];
    camera.scrollX = halfWay(before[i].scrollX, camera.scrollX);
    camera.scrollY = halfWay(before[i].scrollY, camera.scrollY);
    camera.set();
    g_pOrthoCameraMgr->setZoom(i, halfWay(before[i].zoom, camera.zoom));
  }
}

/// The game mode in which the last pass ran.
int lastMode = -1;

void pumpServices() {
  g_pFileMgr->run(false);
  g_delayFreeMgr.run();
  // A scene lets go of its pictures and objects when the game mode changes.
  if (std::exchange(lastMode, Mmode) != Mmode) {
    releaseFreeSystemPages();
    GmemHeap_releaseFreePages();
  }
  g_pGraTexMgr->run();
  g_pSndMgr->run();
  clsLoadManager::s_singleton->Update();
}

void makeUpLateFrame(float step) {
  // Keeps this frame's additions out of the draw list. It must be off again before the regular
  // frame, which would otherwise add nothing to draw.
  g_pGraZObjMgr->ignoreAdds = true;
  CPadMgr::s_singleton->run_for_syoriOchi();
  clsTouchManager::s_singleton->update(step);
  GameMain_Update();
  g_pFileMgr->run(false);
  g_pGraZObjMgr->ignoreAdds = false;
}

void relayoutWindow() {
  // An inactive device drops the request instead of keeping it for later.
  if (!g_pGraMgr->isActive()) {
    g_gameWindow.relayoutRequested = false;
    return;
  }
  g_gameWindow.changeWindowSizeFreeScale();
  ClientArea::setDisplayModeOrigin(ClientArea::instance().mode);
  ClientArea::setDisplayMode(kDisplayCurrent);
  gameConfig().save_();
}

void presentFrame() {
  g_pGraTexMgr->run2();
  g_pGraZObjMgr->draw();
  setCameras();
  g_pGraMgr->drawEnd();
  g_pGraMgr->swapBufferRq();
}

}  // namespace

bool Lateness::endFrame(std::int64_t now) {
  constexpr std::int64_t kCatchUpLimit = 2 * kFrameLength;
  // Early frames count as negative and offset late ones. With frames of 1.5 lengths the sum goes
  // 0.5, 1, 1.5, so the third one asks for a make-up frame and leaves 0.5.
  sum_ += now - lastAccounting_ - kFrameLength;
  lastAccounting_ = now;
  if (sum_ <= kFrameLength) return false;
  sum_ -= kFrameLength;
  // A frame of 10 lengths leaves 9, then 8 after the one made up, and the rest is dropped. One of
  // 4 leaves exactly 2, which is kept and made up later.
  if (sum_ > kCatchUpLimit) sum_ = 0;
  return true;
}

void FrameLoop::runPass() {
  CGraMgr& device = *g_pGraMgr;
  g_gameWindow.audioHold = false;
  clsCursorShow::s_singleton->update();
  const std::int64_t start = CPerformCnt::get();
  // Elapsed time in frames: 1.0 when the passes are exactly one frame length apart.
  const float step = static_cast<float>(start - previousStart_) / kFrameLength;
  previousStart_ = start;

  pumpServices();
  // Taken before any make-up frame, so the blend halves the movement of both game frames together.
  const CameraViews viewsBefore = cameraViews();
  setCameras();
  if (!device.skipFrame_ && device.lateFrames_ > 0) makeUpLateFrame(step);

  CPadMgr::s_singleton->run();
  clsTouchManager::s_singleton->update(step);
  clsAnimeTextureManager::s_singleton->update();
  if (g_gameWindow.relayoutRequested) relayoutWindow();

  device.drawStart();
  if (isDrawAccepted()) g_pGraZObjMgr->swapBuffer();
  GameMain_Update();
  inputDevices().sampleJoysticks();
  clsTouchManager::s_singleton->render();
  blendCameras(viewsBefore);
  presentFrame();

  const bool held = device.skipFrame_ || device.swapHold_;
  // While held, `endFrame` is not called and its clock stands still. The first free frame then
  // accounts for the whole hold, which the catch-up limit cuts short.
  device.lateFrames_ = !held && lateness_.endFrame(CPerformCnt::get());
}

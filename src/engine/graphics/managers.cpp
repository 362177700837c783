/*
 * Starts the graphics managers on a window, device first, and releases them again, the device
 * excepted. The texture manager starts ahead of the managers that follow it and is released last.
 */
#include "engine/graphics/managers.h"

#include "engine/graphics/device.h"
#include "engine/graphics/display_list.h"
#include "engine/graphics/draw_list.h"
#include "engine/graphics/ortho_camera.h"
#include "engine/graphics/outline.h"
#include "engine/graphics/primitives.h"
#include "engine/graphics/textures/palette.h"
#include "engine/graphics/textures/texture.h"

void createGraphicsManagers(GLFWwindow* window) {
  constexpr int kCameras = 2;
  CGraMgr::create(window);
  grGlWrapInit();
  CGraTexMgr::create();
  CGraClutMgr::create();
  CGraZObjMgr::create();
  COrthoCameraMgr::create(kCameras);
  CDisplayList::sInit();
  // This and CGraDraw::init() record display lists, so CDisplayList::sInit() has to come first.
  NGraMisc::graMiscInit();
  CGraDraw::init();
}

void releaseGraphicsManagers() {
  CDisplayList::sTerm();
  COrthoCameraMgr::release();
  CGraZObjMgr::release();
  // A queued upload holds a view, and the view its palette.
  if (g_pGraTexMgr) g_pGraTexMgr->dropUploads();
  CGraClutMgr::release();
  CGraTexMgr::release();
}

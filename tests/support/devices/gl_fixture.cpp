#include "support/devices/gl_fixture.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include "engine/graphics/device.h"
#include "engine/graphics/draw_list.h"
#include "engine/graphics/managers.h"
#include "engine/graphics/textures/texture.h"
#include "platform/angle_tables.h"
#include "platform/clock.h"
#include "platform/memory/deferred_free.h"
#include "platform/memory/program_heap.h"

namespace test {
namespace {

/// An X server restarts when its last client leaves, and refuses the next one for a moment. So this
/// tries again, and the connection is kept from test to test.
bool connectToDisplay() {
  for (int attempt = 0; attempt < 30; ++attempt) {
    if (glfwInit()) return true;
    Sleep(100);
  }
  return false;
}

}  // namespace

void GlFixture::SetUp() {
  ASSERT_TRUE(connectToDisplay()) << "no display; run under xvfb-run";
  window_ = glfwCreateWindow(kWindowWidth, kWindowHeight, "test", nullptr, nullptr);
  ASSERT_NE(window_, nullptr);
  glfwMakeContextCurrent(window_);
  glewExperimental = GL_TRUE;
  ASSERT_EQ(glewInit(), static_cast<GLenum>(GLEW_OK));

  ownsHeap_ = !GmemHeap_isInitialized();
  if (ownsHeap_) GmemHeap_init();
  NMisc::initMisc();
  CTaskMgr::create();
  createGraphicsManagers(window_);
  CGraZObjMgr::s_enableDepthTest_ = true;
}

void GlFixture::TearDown() {
  if (g_pGraMgr) {
    releaseGraphicsManagers();
    CGraMgr::release();
    CTaskMgr::release();
    // Both lists must be empty before the heap goes.
    g_delayFreeMgr.run();
    g_delayFreeMgr.run();
  }
  if (ownsHeap_) GmemHeap_term();
  glfwDestroyWindow(window_);
}

void GlFixture::beginFrame() {
  g_delayFreeMgr.run();
  g_pGraTexMgr->run();
  g_pGraMgr->drawStart();
  CGraMgr::fitViewport(kWindowWidth, kWindowHeight);
  if (isDrawAccepted()) g_pGraZObjMgr->swapBuffer();
}

void GlFixture::endFrame() {
  g_pGraTexMgr->run2();
  g_pGraZObjMgr->draw();
  g_pGraMgr->drawEnd();
}

Screenshot GlFixture::drawFrame(const std::function<void()>& update) {
  beginFrame();
  update();
  endFrame();
  return takeScreenshot();
}

}  // namespace test

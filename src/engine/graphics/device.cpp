/*
 * Keeps one device in g_pGraMgr and turns the requests left in its public fields into frame state
 * at fixed points. create() needs a current context, because it builds the shaders and questions
 * the driver. A frame then runs through drawStart, the drawing calls, drawEnd and swapBufferRq.
 * drawStart settles whether the frame is skipped and whether the device moves to another window,
 * and isDrawAccepted passes the result on to the drawing code. Window changes arrive through GLFW
 * callbacks and update the stored sizes and the iconified flag.
 */
#include "engine/graphics/device.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <algorithm>
#include <cstring>

#include "engine/graphics/shaders.h"
#include "platform/clock.h"
#include "platform/input/devices.h"
#include "platform/log.h"

CGraMgr* g_pGraMgr = nullptr;
float sDepthOffsetRate = 100;

namespace {

bool s_intelGpu = false;
bool s_amdGpu = false;
bool s_nvidiaGpu = false;

const char* driverString(GLenum name) {
  const GLubyte* text = glGetString(name);
  // glGetString returns null without a current context or for a name the context rejects. The
  // empty string lets callers compare, search and print the result without a test.
  return text ? reinterpret_cast<const char*>(text) : "";
}

template <typename Function>
void loadEntryPoint(Function& entry, const char* name) {
  // GLEW's function names are macros for pointer variables, so this overwrites what GLEW loaded.
  // The lookup needs a current context and yields null for an unknown function.
  entry = reinterpret_cast<Function>(glfwGetProcAddress(name));
}

void setDepthOffsetRate(float rate) {
  sDepthOffsetRate = rate;
  err_printf("sDepthOffsetRate : %f\n", rate);
}

void identifyVendor(const char* vendor) {
  s_intelGpu = std::strcmp(vendor, "intel") == 0;
  s_amdGpu = std::strcmp(vendor, "ati technologies inc.") == 0;
  s_nvidiaGpu = std::strcmp(vendor, "nvidia") == 0;
  if (s_intelGpu) {
    err_printf("###warning### >>>> Running On Intel iGPU!!! <<<<\n");
    setDepthOffsetRate(400);
  }
  if (s_amdGpu) setDepthOffsetRate(100);
  if (s_nvidiaGpu) setDepthOffsetRate(200);
}

void loadBufferEntryPoints() {
  loadEntryPoint(glGenBuffers, "glGenBuffers");
  loadEntryPoint(glIsBuffer, "glIsBuffer");
  loadEntryPoint(glBindBuffer, "glBindBuffer");
  loadEntryPoint(glBufferData, "glBufferData");
  loadEntryPoint(glBufferSubData, "glBufferSubData");
  loadEntryPoint(glMapBuffer, "glMapBuffer");
  loadEntryPoint(glUnmapBuffer, "glUnmapBuffer");
  loadEntryPoint(glDeleteBuffers, "glDeleteBuffers");
  if (!glGenBuffers) err_printf("OpenGL Extension NotFound...\nNot Support glGenBuffers...\n");
}

void selectColorProgram() {
  g_graOpenGlShader.setShader(CGraOpenGLShader::VP_COLOR, CGraOpenGLShader::FP_COLOR);
}

void setFrameStates() {
  for (const GLenum state : {GL_ALPHA_TEST, GL_DEPTH_TEST, GL_BLEND, GL_POLYGON_OFFSET_FILL,
                             GL_POLYGON_OFFSET_LINE, GL_POLYGON_OFFSET_POINT}) {
    glEnable(state);
  }
  glFrontFace(GL_CW);
  // With the buffer cleared to 0, the larger depth wins.
  glDepthFunc(GL_GEQUAL);
  // Maps the near plane to 1 and the far plane to 0, so nearer means larger: a normalized z of
  // -0.5 becomes a depth of 0.75. This, the GL_GEQUAL test and the clear to 0 depend on each other
  // and must change together.
  glDepthRange(1, 0);
}

}  // namespace

void CGraMgr::create(GLFWwindow* window) {
  auto* device = new CGraMgr;
  device->initDevice(window);
  grGlWrapInit();
  if (std::strstr(driverString(GL_EXTENSIONS), "WGL_EXT_swap_control")) {
    loadEntryPoint(device->swapIntervalExt_, "wglSwapIntervalEXT");
    if (device->swapIntervalExt_) device->swapIntervalExt_(1);
  }
  // Published last, so the window callbacks and isDrawAccepted ignore the device until it is
  // complete.
  g_pGraMgr = device;
}

void CGraMgr::release() {
  if (!g_pGraMgr) return;
  // Must come before uninitDevice, which detaches the context that glFinish waits on.
  glFinish();
  g_pGraMgr->uninitDevice();
  delete g_pGraMgr;
  g_pGraMgr = nullptr;
}

void CGraMgr::initDevice(GLFWwindow* window) {
  window_ = window;
  watchWindow(window);
  g_graOpenGlShader.init();
}

void CGraMgr::watchWindow(GLFWwindow* window) {
  // Every pad query wants to know this, and asking the window costs a trip to the display server.
  iconified_ = glfwGetWindowAttrib(window, GLFW_ICONIFIED) != 0;
  glfwGetWindowSize(window, &client_.width, &client_.height);
  glfwGetFramebufferSize(window, &picture_.width, &picture_.height);
  // An iconified window can report 0 by 0, which becomes 1 by 1 here and in the callbacks. The two
  // sizes can differ: on a display scaled by 2, a client area of 1280 by 720 may have a picture of
  // 2560 by 1440.
  client_ = {std::max(client_.width, 1), std::max(client_.height, 1)};
  picture_ = {std::max(picture_.width, 1), std::max(picture_.height, 1)};
  // GLFW takes plain function pointers, so the lambdas capture nothing and reach the device
  // through g_pGraMgr. Comparing the window drops events of one that switchContext has left.
  glfwSetWindowIconifyCallback(window, [](GLFWwindow* changed, int iconified) {
    if (g_pGraMgr && g_pGraMgr->window_ == changed) g_pGraMgr->iconified_ = iconified != 0;
  });
  glfwSetWindowSizeCallback(window, [](GLFWwindow* changed, int width, int height) {
    if (g_pGraMgr && g_pGraMgr->window_ == changed) {
      g_pGraMgr->client_ = {std::max(width, 1), std::max(height, 1)};
    }
  });
  glfwSetFramebufferSizeCallback(window, [](GLFWwindow* changed, int width, int height) {
    if (g_pGraMgr && g_pGraMgr->window_ == changed) {
      g_pGraMgr->picture_ = {std::max(width, 1), std::max(height, 1)};
    }
  });
}

void CGraMgr::uninitDevice() {
  g_graOpenGlShader.term();
  glfwMakeContextCurrent(nullptr);
}

void CGraMgr::drawStart() {
  if (lateRequest_ > 0) {
    // Requests do not add up: with 3 updates owed, a request for 2 changes nothing and one for 5
    // raises the debt to 5.
    lateFrames_ = std::max(lateFrames_, lateRequest_);
    lateRequest_ = 0;
  }
  if (holdFrame_) return;
  // Copied once, so a request made during a frame takes effect at the next start. A held frame
  // returns above and keeps the previous decision; a skipped one leaves a window switch pending.
  skipFrame_ = skipRequest_;
  if (skipFrame_) return;

  ready_ = true;
  swapHold_ = false;
  if (switchRequest_) switchContext();
  selectColorProgram();
  if (outputOff_) return;

  clearPicture();
  setFrameStates();
  fitViewport(picture_.width, picture_.height);
}

void CGraMgr::switchContext() {
  switchRequest_ = false;
  // Moving to the same window would only tear down and rebuild the shaders. Otherwise the order
  // matters: the programs are deleted in the old context, and initDevice needs the new one to be
  // current.
  if (window_ == pendingWindow_) {
    err_printf("#######レンダリングコンテキスト破壊回避######");
  } else if (window_) {
    uninitDevice();
    glfwMakeContextCurrent(pendingWindow_);
    initDevice(pendingWindow_);
  }
}

void CGraMgr::clearPicture() const {
  const auto channel = [&](int shift) {
    // For 0xFF800040 the channels are 255, 128, 0 and 64, which gives red 1, green about 0.5, blue
    // 0 and alpha about 0.25.
    return static_cast<float>(clearColor_ >> shift & 0xFF) / 255;
  };
  glClearColor(channel(24), channel(16), channel(8), channel(0));
  // glClear obeys the depth mask, so a mask left off by the last frame would keep the old depths.
  glDepthMask(GL_TRUE);
  glClearDepth(0);
  glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void CGraMgr::fitViewport(int pictureWidth, int pictureHeight) {
  const Viewport view = letterbox(pictureWidth, pictureHeight);
  glViewport(view.x, view.y, view.width, view.height);
  glScissor(view.x, view.y, view.width, view.height);
}

void CGraMgr::drawEnd() {
  if (!skipFrame_) glPixelTransferi(GL_MAP_COLOR, GL_FALSE);
}

void CGraMgr::swapBufferRq() {
  // A skipped or held frame returns before the wait and the event poll, so neither happens for it.
  if (skipFrame_ || swapHold_) return;
  // The joysticks keep no events, so they are looked at around each long wait of the frame.
  inputDevices().sampleJoysticks();
  // Counted from the end of the wait, so that a late frame does not shorten the next one.
  CPerformCnt::waitUntil(nextSwap_);
  nextSwap_ = CPerformCnt::get() + kFrameLength;

  inputDevices().sampleJoysticks();
  // The frame that asks to quit ends without a context.
  if (!outputOff_ && glfwGetCurrentContext() == window_) glfwSwapBuffers(window_);
  glfwPollEvents();
  inputDevices().newFrame();
}

void CGraMgr::setSwapInterval(unsigned interval) {
  glfwSwapInterval(static_cast<int>(interval));
  if (swapIntervalExt_) swapIntervalExt_(interval);
}

unsigned CGraMgr::getRefreshRate() const {
  GLFWmonitor* monitor = glfwGetPrimaryMonitor();
  const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
  // 0 means that there is no primary monitor or that its mode is unknown.
  return mode ? mode->refreshRate : 0;
}

void grGlWrapInit() {
  err_printf("Vendor : %s\n", driverString(GL_VENDOR));
  err_printf("GPU    : %s\n", driverString(GL_RENDERER));
  err_printf("GLVer  : %s\n", driverString(GL_VERSION));
  err_printf("GLSLVer: %s\n", driverString(GL_SHADING_LANGUAGE_VERSION));
  identifyVendor(driverString(GL_VENDOR));
  loadBufferEntryPoints();
}

bool isIntelGpu() { return s_intelGpu; }
bool isNvidiaGpu() { return s_nvidiaGpu; }
bool isAmdGpu() { return s_amdGpu; }
bool isAmdPinnedMemory() { return false; }
// These tests read pointers that GLEW fills in, so they mean something only after GLEW has
// started.
bool isSupportSubtractExt() { return glBlendEquationSeparateEXT != nullptr; }
bool isSupportCompressedTexture() { return glCompressedTexImage2D != nullptr; }
bool isSupportActiveTexture() { return glActiveTexture != nullptr; }
bool isSupportOpenGL_2_0_APIs() { return isSupportCompressedTexture() && isSupportActiveTexture(); }

#include "app/startup.h"

// GLEW must come before any other OpenGL header.
#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <malloc.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "app/developer/developer_menus.h"
#include "app/frame_driver.h"
#include "app/game_main.h"
#include "app/lack_of_memory.h"
#include "app/lost_display.h"
#include "engine/graphics/device.h"
#include "engine/graphics/managers.h"
#include "engine/sound/sound_manager.h"
#include "platform/angle_tables.h"
#include "platform/file/file_cache.h"
#include "platform/file/file_manager.h"
#include "platform/memory/deferred_free.h"
#include "platform/memory/program_heap.h"
#include "platform/singleton.h"
#include "platform/thread.h"
#include "shell/achievements.h"
#include "shell/data/boot_data.h"
#include "shell/data/load_manager.h"
#include "shell/game_config.h"
#include "shell/game_window.h"

namespace {

constexpr char kDataIndex[] = "DATA.DAT";

/// The data comes from the data index, so a game that cannot use its data is told how to get it
/// anew; the lines before say which part was unusable.
void reportUnusableData() {
  const std::string path = g_pFileMgr->pathOf(kDataIndex);
  struct stat status {};
  const char* const state = ::stat(path.c_str(), &status) != 0 ? "missing"
                            : S_ISREG(status.st_mode)          ? "damaged"
                                                               : "not a plain file";
  char sentence[1024];
  std::snprintf(sentence, sizeof sentence,
                "The game's data %s is %s: build it again with ./play in the game's sources, "
                "which leaves it in build/release/game, and put it beside the game.\n",
                path.c_str(), state);
  err_alert("%s", sentence);
}

/// Without the data index and loose files in its place, the boot would only name every file that
/// it misses.
bool findGameData() {
  if (g_pFileMgr->hasIndex(kDataIndex) || g_pFileMgr->exist(kStartFile)) return true;
  reportUnusableData();
  return false;
}

/// A window that cannot be made is not an error yet: GLEW then finds no context.
GLFWwindow* openWindow() {
  const WindowSize size = desktopSize();
  GLFWwindow* window =
      glfwCreateWindow(size.width, size.height, "Morvale2 SteamOS", nullptr, nullptr);
  glfwMakeContextCurrent(window);
  g_gameWindow.window = window;
  return window;
}

void closeWindow() {
  glfwTerminate();
  g_gameWindow.window = nullptr;
}

void fillDisplaySizes() {
  const CGameConfig& config = gameConfig();
  const WindowSize desktopMode = g_gameWindow.sizes[kDisplayDesktop];
  ClientArea::instance() = {};
  ClientArea::setModeSize(kDisplayFixed, kFixedWindowSize.width, kFixedWindowSize.height);
  g_gameWindow.setModeSize(kDisplayFreeScale, {config.getWindowWidth(), config.getWindowHeight()});
  g_gameWindow.setModeSize(kDisplayFullScreen, desktopSize());
  ClientArea::setModeSize(kDisplayDesktop, desktopMode.width, desktopMode.height);
  g_gameWindow.setModeSize(kDisplayMaximised, desktopSize());
}

void reportBadSetting() { err_printf("getGameCfgの返却値がおかしいです\n"); }

void applyDisplaySettings() {
  const int screenMode = gameConfig().getScreenMode();
  if (screenMode <= 1) {
    g_gameWindow.setBorderless(screenMode == 1);
  } else {
    reportBadSetting();
  }

  const int displayMode = kDisplayFixed + gameConfig().getScreenSize();
  if (displayMode <= kDisplayDesktop) {
    g_gameWindow.setWindowMode(static_cast<_EDispMode>(displayMode));
  } else {
    reportBadSetting();
  }
}

bool startWindowAndGame() {
  err_printf("...GlfwInit.\n");
  if (!glfwInit()) {
    const char* reason = nullptr;
    glfwGetError(&reason);
    err_alert("The game cannot start: there is no display to open its window on (%s).\n",
              reason ? reason : "the window library does not say why");
    return false;
  }
  watchForLostDisplay();
  GLFWwindow* window = openWindow();

  err_printf("...STEAM::steamInit.\n");
  if (!STEAM::steamInit()) {
    closeWindow();
    return false;
  }

  err_printf("...Game initialize.\n");
  if (gGameInit(window)) return true;
  closeWindow();
  STEAM::steamTerm();
  return false;
}

/// The C library reserves 64 MiB of address space for each thread's arena, up to eight for each
/// core, and the software GL driver starts a thread for every core. Under a limit on the address
/// space that would be spent before the game's own heap is taken, and the driver would crash on
/// the failures; one arena for every thread leaves the limit to what is really used.
void shareOneArenaUnderALimit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
    mallopt(M_ARENA_MAX, 1);
  }
}

}  // namespace

int runProgram() {
  // Before any thread starts.
  shareOneArenaUnderALimit();
  endOnLackOfMemory();
  // What the GL driver throws passes through here, and is never seen by the terminate handler of
  // the runtime that this program carries.
  try {
    if (!startUp()) return kExitFailed;
    gGameMain();
    return shutDown();
  } catch (const std::bad_alloc&) {
    reportLackOfMemory();
  }
}

bool startUp() {
  gameAborted = false;
  err_ms_log_init();
  err_printf("...GteamLibInitialize.\n");
  SteamLibInitialize();
  if (!findGameData() || !startWindowAndGame()) {
    SteamLibFinalize();
    return false;
  }
  if (gameAborted) {
    // Only the data was bad, so every layer is up.
    shutDown();
    return false;
  }
  err_printf("...Game start.\n");
  return true;
}

int shutDown() {
  err_printf("...Game end.\n");
  gGameFinalize();
  err_printf("...Game finalize.\n");
  STEAM::steamTerm();
  err_printf("...STEAM::steamTerm\n");
  closeWindow();
  err_printf("...SteamLibFinalize\n");
  if (gameAborted) reportUnusableData();
  SteamLibFinalize();
  err_printf("...All end.\n");
  return gameAborted ? kExitFailed : kExitOrderly;
}

bool SteamLibInitialize() {
  GmemHeap_init();
  NMisc::initMisc();
  CThreadSafe::staticInit();
  createSingleton<CFileMgrMlt>("CFileMgrMlt");
  createSingleton<CFileCacheMgr>("CFileCacheMgr");
  g_pFileMgr->initFs(kDeviceData, true);
  CSndMgr::create();
  CTaskMgr::create();
  return true;
}

bool SteamLibFinalize() {
  g_pSndMgr->term();
  CThreadSafe::staticTerm();
  CTaskMgr::release();
  CSndMgr::release();
  releaseSingleton<CFileMgrMlt>("CFileMgrMlt");
  releaseSingleton<CFileCacheMgr>("CFileCacheMgr");
  // No frame will come to free what is still put off.
  g_delayFreeMgr.run();
  g_delayFreeMgr.run();
  GmemHeap_term();
  return true;
}

bool gGameInit(GLFWwindow* window) {
  createSingleton<CSteamLib>("CSteamLib")->window = window;
  return createSingleton<CGame>("CGame")->initialize();
}

bool gGameMain() {
  CGame::s_singleton->update();
  return true;
}

void gGameFinalize() {
  CGame::s_singleton->finalize();
  releaseSingleton<CSteamLib>("CSteamLib");
  releaseSingleton<CGame>("CGame");
}

bool CGame::initialize() {
  createSingleton<CGameConfig>("CGameConfig");
  if (!CSteamLib::s_singleton->initialize()) return false;
  createSingleton<clsLoadManager>("clsLoadManager")->Initialize();
  GameMain_Initialize();
  STEAM::steamInitClass();
  return true;
}

void CGame::update() {
  FrameLoop loop;
  while (CSteamLib::s_singleton->isMainLoop()) loop.runPass();
}

void CGame::finalize() {
  STEAM::steamTermClass();
  GameMain_Finalize();
  CSteamLib::s_singleton->finalize();
}

bool CSteamLib::initialize() {
  if (!glfwInit()) return false;
  std::atexit(glfwTerminate);
  glewExperimental = GL_TRUE;
  if (const GLenum error = glewInit(); error != GLEW_OK) {
    err_printf("glewInit():error code:%d\n", static_cast<int>(error));
    err_alert("The game cannot start: the display offers no OpenGL that it can use (%s).\n",
              reinterpret_cast<const char*>(glewGetErrorString(error)));
    return false;
  }
  glfwSwapInterval(1);
  glClearColor(0, 0, 0, 0);

  fillDisplaySizes();
  applyDisplaySettings();
  createGraphicsManagers(window);
  createDeveloperMenus();
  return true;
}

void CSteamLib::finalize() {
  releaseGraphicsManagers();
  // Last, since the managers need its context to delete their objects.
  CGraMgr::release();
}

bool CSteamLib::isMainLoop() const {
  return !displayWasLost() && glfwWindowShouldClose(window) != GLFW_TRUE;
}

void CSteamLib::beginScene() const {
  constexpr float kDegreesPerSecond = 50;
  int width = 0;
  int height = 0;
  glfwGetFramebufferSize(window, &width, &height);
  const double aspect = height > 0 ? static_cast<double>(width) / height : 1;
  glViewport(0, 0, width, height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-aspect, aspect, -1, 1, 1, -1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glRotatef(static_cast<float>(glfwGetTime()) * kDegreesPerSecond, 0, 0, 1);

  glBegin(GL_TRIANGLES);
  glColor3f(1, 0, 0);
  glVertex2f(-0.6f, -0.4f);
  glColor3f(0, 1, 0);
  glVertex2f(0.6f, -0.4f);
  glColor3f(0, 0, 1);
  glVertex2f(0, 0.6f);
  glEnd();
}

void initFullScreen(GLFWwindow*) { g_gameWindow.sizes[kDisplayDesktop] = desktopSize(); }

#include "shell/game_window.h"

#include <GLFW/glfw3.h>

#include "support/gl_fixture.h"

namespace {

using GameWindow = test::GlFixture;

TEST_F(GameWindow, ARelayoutRestoresTheScreensShape) {
  struct Case {
    WindowSize resized, fitted;
  };
  CGameConfig config{SettingsRecord{}};
  CGameConfig::s_singleton = &config;
  g_gameWindow.window = window();
  ClientArea::setDisplayMode(kDisplayCurrent);

  for (const auto& [resized, fitted] :
       {Case{{960, 400}, {705, 400}}, Case{{600, 544}, {600, 340}}, Case{{400, 200}, {480, 272}}}) {
    ClientArea::setModeSize(kDisplayCurrent, 960, 544);
    glfwSetWindowSize(window(), resized.width, resized.height);
    g_gameWindow.changeWindowSizeFreeScale();
    EXPECT_EQ(ClientArea::getWidth(), fitted.width);
    EXPECT_EQ(ClientArea::getHeight(), fitted.height);
    EXPECT_EQ(config.getDisplayType(), kDisplayFreeScale);
  }

  ClientArea::instance() = {};
  g_gameWindow.window = nullptr;
  CGameConfig::s_singleton = nullptr;
}

}  // namespace

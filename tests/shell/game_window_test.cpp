/*
 * Checks how the window's size is fitted to the screen's shape and how sizes are stored per
 * display mode. g_gameWindow passes its sizes on to ClientArea, which gives the fitted ones back.
 * Both are global, as is the CGameConfig pointer, so each test has to put them back before it
 * ends.
 */
#include "shell/game_window.h"

#include <GLFW/glfw3.h>

#include "support/devices/gl_fixture.h"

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

  // The shape is 960 by 544. A height of 400 allows 400 * 960 / 544 = 705 of the 960 in width, and
  // a width of 600 allows 340 in height. The last case is smaller than 480 by 272 and is raised to
  // it.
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

TEST_F(GameWindow, KeepsEachModesSizeAndIgnoresASwitchToTheCurrentMode) {
  ClientArea::instance() = {};
  EXPECT_EQ(ClientArea::getWidth(), 0);
  ClientArea::setModeSize(kDisplayFixed, 960, 544);
  EXPECT_EQ(ClientArea::getWidth(kDisplayListed), 960);
  EXPECT_EQ(ClientArea::getHeight(kDisplayMaximised), 544);

  // The free-scale window keeps the screen's shape; its own table keeps what it was given.
  g_gameWindow.setModeSize(kDisplayFreeScale, {1000, 999});
  EXPECT_EQ(ClientArea::getWidth(kDisplayFreeScale), 1000);
  // 1000 * 544 / 960 is 566.7, cut to 566.
  EXPECT_EQ(ClientArea::getHeight(kDisplayFreeScale), 566);
  EXPECT_EQ(g_gameWindow.sizes[kDisplayFreeScale], (WindowSize{1000, 999}));

  EXPECT_EQ(g_gameWindow.setWindowMode(kDisplayFixed), 0);  // There is no window yet.
  g_gameWindow.window = window();
  // Both flags start out false, so a switch that did anything would show.
  g_gameWindow.relayoutRequested = g_gameWindow.switching = false;
  EXPECT_EQ(g_gameWindow.setWindowMode(kDisplayFixed), 1);
  EXPECT_FALSE(g_gameWindow.relayoutRequested);
  EXPECT_FALSE(g_gameWindow.switching);

  g_gameWindow.sizes[kDisplayFreeScale] = kFixedWindowSize;
  ClientArea::instance() = {};
  g_gameWindow.window = nullptr;
}

}  // namespace

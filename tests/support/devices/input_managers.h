// While it lives, code under test may ask the pad and the mouse areas. Nothing is pressed.
#pragma once

#include <memory>

#include "platform/input/pad_manager.h"
#include "shell/game_config.h"
#include "shell/mouse/touch_manager.h"
#include "shell/mouse/touch_registry.h"

namespace test {

struct InputManagers {
  InputManagers() {
    CGameConfig::s_singleton = &config;
    CPadMgr::s_singleton = &pads;
    clsTouchManager::s_singleton = &touch;
    registry = std::make_unique<clsTouchDataManager>();
    clsTouchDataManager::s_singleton = registry.get();
  }
  ~InputManagers() {
    CGameConfig::s_singleton = nullptr;
    CPadMgr::s_singleton = nullptr;
    clsTouchManager::s_singleton = nullptr;
    clsTouchDataManager::s_singleton = nullptr;
  }

  CGameConfig config{SettingsRecord{.mouse = 1}};
  CPadMgr pads;
  clsTouchManager touch;
  std::unique_ptr<clsTouchDataManager> registry;
};

}  // namespace test

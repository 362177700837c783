// Input devices that a test sets by hand. Each stands in for the real one for as long as it lives.
#pragma once

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/input/devices.h"
#include "platform/input/pad_manager.h"
#include "platform/store/client/steam_api.h"

namespace test {

// Keyboard, mouse and joysticks as plain public fields. A change shows at the next query, with no
// event in between, except for the wheel, which goes through the scroll callback.
class FakeInput final : public InputDevices {
 public:
  // A pad at rest: axes 2 and 5 idle at -1, the others at 0, and the hat is centred.
  struct Joystick {
    std::vector<unsigned char> buttons = std::vector<unsigned char>(15);
    std::vector<float> axes = {0, 0, -1, 0, 0, -1};
    unsigned hat = 0;
  };

  bool active = true;
  std::set<int> keys;
  std::set<MouseButton> mouseButtons;
  CursorPosition cursor;
  std::map<int, Joystick> joysticks;

  FakeInput() { setInputDevices(this); }
  ~FakeInput() override { setInputDevices(nullptr); }

  /// Positive is up.
  void turnWheel(double amount) const {
    // Turning the wheel does nothing until the program has called watchEvents.
    if (wheelWatched_) scroll_callback(nullptr, 0, amount);
  }

  bool isActive() override { return active; }
  bool isKeyDown(int key) override { return keys.contains(key); }
  bool isMouseButtonDown(MouseButton button) override { return mouseButtons.contains(button); }
  CursorPosition cursorPosition() override { return cursor; }
  void watchEvents() override { wheelWatched_ = true; }
  bool isJoystickPresent(int id) override { return joysticks.contains(id); }
  JoystickState joystick(int id) override {
    // Throws for an id that is not in the map, so callers must ask isJoystickPresent first.
    const Joystick& state = joysticks.at(id);
    return {state.buttons, state.axes, state.hat};
  }

 private:
  bool wheelWatched_ = false;
};

/// A Steam Controller in Big Picture mode. Make it after SteamAPI_Init, if the test calls that.
class FakeController final : public store::Controller, public store::Utils {
 public:
  bool bigPicture = true;
  bool pluggedIn = true;
  // Holds action names, not handles; digital hashes each name to compare it.
  std::set<std::string> pressedActions;
  AnalogState stick = {.active = true};

  FakeController() {
    // Both interfaces go into the shared store context, which the destructor puts back as a whole.
    store::context().controller = this;
    store::context().utils = this;
  }
  ~FakeController() override { store::context() = saved_; }

  // Passed on to the utils that were there before, so the program keeps its id; without any it is
  // 0.
  std::uint32_t appId() override { return saved_.utils ? saved_.utils->appId() : 0; }
  bool isBigPictureMode() override { return bigPicture; }

  bool init() override { return true; }
  int connected(Handle (&controllers)[kMaxControllers]) override {
    // The handle is written even when unplugged; the returned count tells the caller whether to
    // use it.
    controllers[0] = 1;
    return pluggedIn ? 1 : 0;
  }
  Handle findActionSet(const char* name) override { return handleOf(name); }
  Handle findDigitalAction(const char* name) override { return handleOf(name); }
  Handle findAnalogAction(const char* name) override { return handleOf(name); }
  void activate(Handle, Handle actionSet) override { activeSet_ = actionSet; }
  DigitalState digital(Handle, Handle action) override {
    // Actions count as active only while the MenuControlsB set is activated, but the pressed state
    // is reported either way.
    return {activeSet_ == handleOf("MenuControlsB"),
            std::ranges::count(pressedActions, action, handleOf) > 0};
  }
  AnalogState analog(Handle, Handle action) override {
    return action == handleOf("move_joystick") ? stick : AnalogState{};
  }

 private:
  // Equal names give equal handles, so no table of names is needed. Sets and actions share this
  // numbering.
  static Handle handleOf(const std::string& name) { return std::hash<std::string>()(name); }

  // Initialised before the constructor's body runs, so it holds the context from before this fake.
  store::Context saved_ = store::context();
  Handle activeSet_ = 0;
};

}  // namespace test

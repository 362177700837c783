/*
 * Feeds window events and joystick states into LatchedDevices and checks what CPadMgr reads from
 * them, above all for presses shorter than a frame. A test changes the devices between frames.
 * Then frame() calls newFrame(), which settles what the coming frame sees, before run() lets the
 * manager read it. The key table and the manager are reached through singletons, so the fixture
 * points these at its own members and clears them again at the end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "platform/input/devices.h"
#include "platform/input/pad_manager.h"
#include "platform/input/raw_pad.h"
#include "support/devices/fake_input.h"

namespace {

/// The window's devices with the window library's events and joystick reads played by the test.
class EventDevices final : public LatchedDevices {
 public:
  std::map<int, test::FakeInput::Joystick> joysticks;

  EventDevices() { setInputDevices(this); }
  ~EventDevices() override { setInputDevices(nullptr); }

  bool isActive() override { return true; }
  CursorPosition cursorPosition() override { return {}; }
  void watchEvents() override {}
  bool isJoystickPresent(int id) override { return joysticks.contains(id); }

 protected:
  JoystickState liveJoystick(int id) override {
    // at() throws for an id that is not in the map, so isJoystickPresent() has to be asked before
    // this.
    const test::FakeInput::Joystick& state = joysticks.at(id);
    return {state.buttons, state.axes, state.hat};
  }
};

class LatchedInput : public testing::Test {
 protected:
  LatchedInput() {
    CRawPad::instance() = {};
    CKeyConfig::s_singleton = &config;
    CPadMgr::s_singleton = &manager;
    config.setDefault();
    manager.init();
  }
  ~LatchedInput() override {
    CKeyConfig::s_singleton = nullptr;
    CPadMgr::s_singleton = nullptr;
  }

  /// The events of one stretch between frames, then the frame that reads them.
  pad::Bits frame(const std::function<void()>& between = {}) {
    if (between) between();
    devices.newFrame();
    manager.run();
    return state.now;
  }

  // Declared first, so it is constructed before the manager and unregistered after the manager is
  // gone.
  EventDevices devices;
  CKeyConfig config;
  CPadMgr manager;
  CPad& state = manager.pad;
};

struct Tap {
  const char* name;
  std::function<void(EventDevices&, bool down)> press;
  pad::Bits bit;
};

TEST_F(LatchedInput, APressLetGoBetweenTwoFramesCountsOnceOnTheNext) {
  const Tap taps[] = {
      {"a bound key", [](EventDevices& d, bool down) { d.keyEvent('K', down); }, pad::kCross},
      {"a fixed key", [](EventDevices& d, bool down) { d.keyEvent(key::kEnter, down); },
       pad::kEnter},
      {"the left mouse button", [](EventDevices& d, bool down) { d.mouseButtonEvent(0, down); },
       pad::kMouseLeft},
      {"a pad button",
       [](EventDevices& d, bool down) {
         d.joysticks[0].buttons[0] = down ? 1 : 0;
         // A joystick change arrives without an event. The state has to be sampled while the
         // button is down, or the release would overwrite the press unseen.
         d.sampleJoysticks();
       },
       pad::kCross},
      {"a trigger",
       [](EventDevices& d, bool down) {
         d.joysticks[0].axes[5] = down ? 1.0F : -1.0F;
         d.sampleJoysticks();
       },
       pad::kEndTurn},
  };
  // Plugs in joystick 0 at rest before the loop, because the first frame of each round must read
  // 0.
  devices.joysticks[0];
  for (const Tap& tap : taps) {
    SCOPED_TRACE(tap.name);
    EXPECT_EQ(frame(), 0U);
    EXPECT_EQ(frame([&] {
                tap.press(devices, true);
                tap.press(devices, false);
              }),
              tap.bit);
    EXPECT_EQ(state.trigger, tap.bit);
    EXPECT_EQ(frame(), 0U);
    EXPECT_EQ(frame(), 0U);
  }
}

TEST_F(LatchedInput, AHeldKeyRepeatsAsBeforeAndALetGoBetweenPressesShows) {
  std::map<int, pad::Bits> pulses;
  for (int count = 1; count <= 30; ++count) {
    EXPECT_EQ(frame([&] {
                if (count == 1) devices.keyEvent('K', true);
              }),
              pad::kCross);
    if (state.repeat) pulses[count] = state.repeat;
  }
  // One pulse comes with the press, the next 20 frames later, then one each 4 frames: 1, 21, 25,
  // 29.
  const decltype(pulses) expected = {{1, 0x4000}, {21, 0x4000}, {25, 0x4000}, {29, 0x4000}};
  EXPECT_EQ(pulses, expected);
  EXPECT_EQ(config.getPushKeyBtn('K'), 30);

  // Let go and pressed again between two frames: up for one frame, then a fresh press.
  EXPECT_EQ(frame([&] {
              devices.keyEvent('K', false);
              devices.keyEvent('K', true);
            }),
            0U);
  EXPECT_EQ(frame(), pad::kCross);
  EXPECT_EQ(state.trigger, pad::kCross);

  EXPECT_EQ(frame([&] { devices.keyEvent('K', false); }), 0U);
  EXPECT_EQ(config.getPushKeyBtn('K'), 0);
}

TEST_F(LatchedInput, ASwappedJoystickStartsAfresh) {
  devices.joysticks[0].buttons[0] = 1;
  EXPECT_EQ(frame(), pad::kCross);
  // A different button count makes this look like another device. Button 0 goes up in the same
  // step, and the old press must not carry over.
  devices.joysticks[0].buttons.resize(11, 0);
  devices.joysticks[0].buttons[0] = 0;
  EXPECT_EQ(frame(), 0U);
  devices.joysticks.clear();
  EXPECT_EQ(frame(), 0U);
  EXPECT_TRUE(devices.joystick(0).buttons.empty());
}

}  // namespace

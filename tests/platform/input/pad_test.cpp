/*
 * Sets the state of faked devices directly and checks the bits, stick, mouse position and repeat
 * pulses that CPadMgr derives from it. A test changes the input, calls runFrames() and looks at
 * the pad state the last of those frames left behind. Held input stays down until the test changes
 * it, so counters and repeats build up from frame to frame. The fixture lends its own key table
 * and manager to the singletons for the length of one test.
 */
#include <gtest/gtest.h>

#include "platform/host.h"
#include "platform/input/pad_manager.h"
#include "shell/game_window.h"
#include "support/devices/fake_input.h"

namespace {

class Pad : public testing::Test {
 protected:
  Pad() {
    CRawPad::instance() = {};
    CKeyConfig::s_singleton = &config;
    CPadMgr::s_singleton = &manager;
    config.setDefault();
    manager.init();
  }
  ~Pad() override {
    CKeyConfig::s_singleton = nullptr;
    CPadMgr::s_singleton = nullptr;
  }

  pad::Bits runFrames(int count = 1) {
    while (count-- > 0) manager.run();
    return state.now;
  }

  test::FakeInput input;
  CKeyConfig config;
  CPadMgr manager;
  CPad& state = manager.pad;
};

TEST_F(Pad, BoundKeysRepeatAndFixedKeysDoNot) {
  input.keys = {'K', key::kEnter};
  std::map<int, pad::Bits> pulses;
  for (int frame = 1; frame <= 30; ++frame) {
    EXPECT_EQ(runFrames(), 0x2004000U);
    if (state.repeat) pulses[frame] = state.repeat;
  }
  // Enter shares the pulse of the first frame, 0x2004000, and then drops out. K goes on alone with
  // 0x4000 at 21, 25 and 29.
  const decltype(pulses) expected = {{1, 0x2004000}, {21, 0x4000}, {25, 0x4000}, {29, 0x4000}};
  EXPECT_EQ(pulses, expected);
  EXPECT_EQ(config.getPushKeyBtn('K'), 30);

  input.active = false;
  EXPECT_EQ(runFrames(), 0U);
  // An inactive window reads as nothing pressed, but the hold count stays at 30 instead of falling
  // to 0.
  EXPECT_EQ(config.getPushKeyBtn('K'), 30);
}

TEST_F(Pad, APressInALateFrameTriggersOnce) {
  input.keys = {key::kEnter, 'W'};
  manager.run_for_syoriOchi();
  // The late frame reports Enter and leaves W out, although both are down. The full run after it
  // triggers W and does not trigger Enter a second time.
  EXPECT_EQ(state.trigger, pad::kEnter);
  runFrames();
  EXPECT_EQ(state.trigger, pad::kDpadUp);
}

TEST_F(Pad, AJoystickAtAnyIdSteersByHatButtonsAndAxes) {
  test::FakeInput::Joystick& joystick = input.joysticks[3];
  EXPECT_EQ(runFrames(3), 0U);
  EXPECT_TRUE(state.padPresent);

  joystick.buttons[0] = joystick.buttons[13] = 1;
  joystick.hat = JoystickState::kHatLeft;
  joystick.axes = {-100.0F / 128, 20.0F / 128, -1, 0, 0, -0.2F, 1};
  EXPECT_EQ(runFrames(2),
            pad::kCross | pad::kDpadUp | pad::kLeft | pad::kDpadRight | pad::kEndTurn);
  EXPECT_EQ(state.stick.x, -84);
  EXPECT_EQ(state.stick.y, 0);
  // Two frames with this input bring the count to 4, not 2, so it rises by two a frame here.
  EXPECT_EQ(config.getPushPadBtn(pad_input::kLeft), 4);

  input.joysticks.clear();
  EXPECT_EQ(runFrames(), 0U);
  EXPECT_FALSE(state.stick.active);
}

TEST_F(Pad, TheSteamControllerComesFirstButOnlyInBigPictureMode) {
  test::FakeController controller;
  input.joysticks[1].buttons[0] = 1;
  controller.pressedActions = {"menu_cancel", "menu_ls"};
  controller.stick.y = 1;
  EXPECT_EQ(runFrames(3), pad::kCircle | pad::kLiftOrThrow | pad::kStickUp);

  controller.bigPicture = false;
  // Joystick 1 still holds button 0, yet this frame reads nothing. Its kCross shows up below, once
  // the controller is unplugged.
  EXPECT_EQ(runFrames(), 0U);
  controller.bigPicture = true;
  controller.pluggedIn = false;
  EXPECT_EQ(runFrames(), pad::kCross);
}

TEST_F(Pad, TheMouseIsMappedClampedAndIgnoredUnderTheOverlay) {
  input.cursor = {host::clientAreaWidth() / 2.0, host::clientAreaHeight() / 2.0};
  input.turnWheel(-1);
  EXPECT_EQ(runFrames(), pad::kWheelDown);
  EXPECT_EQ(state.mouseIfMoved, (CPad::Point{240, 136}));

  input.cursor.x = -50;
  EXPECT_EQ(runFrames(), 0U);
  EXPECT_EQ(state.mouse, (CPad::Point{0, 136}));
  EXPECT_TRUE(state.mouseOutside);

  GameOverlayActivated_t opened{.active = 1};
  store::dispatch(331, &opened);
  input.cursor.x = 100;
  input.mouseButtons = {MouseButton::kRight};
  EXPECT_EQ(runFrames(), pad::kMouseRight);
  // The overlay holds back the movement, not the buttons: the right click above still arrives.
  EXPECT_FALSE(state.mouseMoved);
}

TEST_F(Pad, TheMouseSkipsTheLetterboxAndSurvivesATinyWindow) {
  const auto pointAt = [&](WindowSize window, CursorPosition cursor) {
    ClientArea::setModeSize(kDisplayFixed, window.width, window.height);
    input.cursor = cursor;
    runFrames();
    // Back to the default area, so that one window size does not leak into the next case.
    ClientArea::instance() = {};
    return state.mouse;
  };
  // 1920 / 480 is a scale of 4, so the picture is 1088 rows tall with bars of (1200 - 1088) / 2 =
  // 56. Row 56 + 272 is then 272 / 4 = 68.
  EXPECT_EQ(pointAt({1920, 1200}, {960, 56 + 272}), (CPad::Point{240, 68}));
  EXPECT_EQ(pointAt({1920, 1200}, {0, 40}), (CPad::Point{0, 0}));
  EXPECT_TRUE(state.mouseOutside);
  // A window of one pixel must still give a position within the limits, here the far corner.
  EXPECT_EQ(pointAt({1, 1}, {1, 1}), (CPad::Point{480, 272}));
  // A 16:9 full screen is spanned: its picture is 1088 rows tall, 4 of them above the top.
  EXPECT_EQ(pointAt({1920, 1080}, {960, 540}), (CPad::Point{240, 136}));
  // Column 1919 / 4 is 479, and row 0 lies 4 rows into the picture, which makes 1.
  EXPECT_EQ(pointAt({1920, 1080}, {1919, 0}), (CPad::Point{479, 1}));
  EXPECT_FALSE(state.mouseOutside);
  // Bars to the sides of a wide window: 720 rows are 1270 columns, from column 645 on.
  EXPECT_EQ(pointAt({2560, 720}, {645 + 635, 360}), (CPad::Point{240, 136}));
  EXPECT_FALSE(state.mouseOutside);
  EXPECT_EQ(pointAt({2560, 720}, {100, 360}), (CPad::Point{0, 136}));
  EXPECT_TRUE(state.mouseOutside);
}

TEST_F(Pad, AListCursorStopsAtTheEndWhileHeldAndWrapsOnAFreshPress) {
  int cursor = 2;
  const auto hold = [&](std::set<int> keys, int frames) {
    input.keys = std::move(keys);
    while (frames-- > 0) {
      runFrames();
      manager.pad_inpLst(cursor, 5, pad::kDpadUp, pad::kDpadDown, pad::kR, 3, 0, 0);
    }
    return cursor;
  };
  // The repeat pulses carry the cursor from 2 to 3 and 4, and the later ones leave it there.
  EXPECT_EQ(hold({'S'}, 60), 4);
  hold({}, 1);
  EXPECT_EQ(hold({'S'}, 1), 0);
  // W is a fresh press even without a frame of rest after S, so 0 wraps back to 4.
  EXPECT_EQ(hold({'W'}, 1), 4);
  hold({}, 1);
  // With E down too the step is 3 instead of 1: 4 - 3 = 1.
  EXPECT_EQ(hold({'W', 'E'}, 1), 1);
}

}  // namespace

/*
 * Drives the input layer frame by frame without a device. The tests on the fixture register mouse
 * areas, lists or scroll bars, feed in a pointer position and held buttons, and then ask what
 * counts as a press, a click, a repeat or a hover. Within a frame the order is fixed: the pad
 * state is written, the touch manager updates, and PAD::updatePad comes last. The skip banner and
 * the command stack are tested at the end without the fixture, since they are fed directly.
 */
#include <gtest/gtest.h>

#include "game/rules/world_camera.h"
#include "game/script/script.h"
#include "platform/input/pad_manager.h"
#include "shell/game_config.h"
#include "shell/input/pad.h"
#include "shell/mouse/touch_manager.h"
#include "shell/mouse/touch_registry.h"
#include "support/devices/input_managers.h"
#include "ui/input/command_stack.h"
#include "ui/input/mouse_areas.h"
#include "ui/screens/event_skip.h"

namespace {

using namespace TOUCH_EVENT;

/// Writes the pad manager's results directly, in the logical screen's units.
class Input : public testing::Test, protected test::InputManagers {
 protected:
  // KEYstop is a global that a test here sets; left standing, it would block the input of the
  // tests that follow.
  ~Input() override { KEYstop = 0; }

  void frame(int x, int y, pad::Bits held = 0) {
    CPad& state = pads.pad;
    // Only buttons that were up in the frame before trigger, so last has to be read here before
    // the next line overwrites it. A button that stays down gets no further repeat pulse from the
    // pad.
    state.trigger = state.repeat = held & ~state.last;
    state.now = state.last = held;
    state.mouse = {x, y};
    touch.update(1);
    PAD::updatePad();
  }
};

TEST_F(Input, AClickIsAReleaseAfterAPressInside) {
  addMouseEventRect(1, 10, 10, 20, 20, Touch::kLeftButton);
  // The area runs from 10 to 10 + 20 = 30, and its far edge still counts as inside.
  frame(30, 30, pad::kMouseLeft);
  EXPECT_EQ(PAD::isMousePush(1), PAD::kPressed);
  frame(30, 30);
  EXPECT_TRUE(clicked(1));
  // Switching the mouse off hides the click but not the release itself, which can still be asked
  // for.
  config.setMouse(false);
  EXPECT_FALSE(clicked(1));
  EXPECT_TRUE(PAD::isMouseUp(1, false, PAD::kEvenIfSwitchedOff));
  config.setMouse(true);

  frame(30, 30, pad::kMouseLeft);
  // The pointer slips one unit past the edge before the release. The area then gets no click, but
  // the release still confirms.
  frame(31, 30, pad::kMouseLeft);
  frame(31, 30);
  EXPECT_FALSE(clicked(1));
  EXPECT_TRUE(PAD::isOK());
}

TEST_F(Input, AHeldButtonRepeatsAfterAThirdOfASecond) {
  std::vector<int> pulses;
  for (int n = 0; n < 30; ++n) {
    frame(5, 5, pad::kMouseLeft);
    if (PAD::isMouseRepeat(mouse_area::kLeftButton)) pulses.push_back(n);
  }
  // The press itself pulses at frame 0, the first repeat comes 20 frames later and the others
  // follow every 4.
  EXPECT_EQ(pulses, (std::vector{0, 20, 24, 28}));
}

TEST_F(Input, ARestingPointerHoversOnlyAfterItMoves) {
  frame(20, 20);
  addMouseEventRect(1, 10, 10, 20, 20, Touch::kHover);
  // One unit is too little to count as a move; going on to 23 is enough.
  frame(21, 20);
  EXPECT_FALSE(PAD::isMousePress(1));
  frame(23, 20);
  frame(23, 20);
  EXPECT_TRUE(PAD::isMousePress(1));
  // The pointer counts as resting again, so the hover ends although it still lies inside the area.
  touch.resetMoveFlag();
  frame(23, 20);
  EXPECT_FALSE(PAD::isMousePress(1));
}

TEST_F(Input, AScriptTakesThePlayersInputAndPressesForOneFrame) {
  KEYstop = 1;
  script.padInjected = pad::kCircle;
  frame(0, 0, pad::kEnter);
  EXPECT_FALSE(PAD::isOK());
  EXPECT_TRUE(PAD::isOK_Script());
  EXPECT_TRUE(PAD::isCancel());
  // The test does not clear the injected button itself: it has to be gone after its one frame.
  frame(0, 0);
  EXPECT_FALSE(PAD::isPadPress(pad::kCircle));
}

TEST_F(Input, AGestureSwallowsItsReleaseButNotTheNextClick) {
  const auto rightDrag = [&](std::initializer_list<int> path) {
    for (const int x : path) {
      frame(x, 50, pad::kMouseRight);
      EXPECT_FALSE(PAD::isCameraRot_L());
    }
    // The release happens where the path ended, so only the movement with the button down decides
    // between click and gesture.
    frame(pads.pad.mouse.x, 50);
    return PAD::isCameraRot_L();
  };
  // Five units across are still no gesture, six are one. The last call presses and releases on the
  // spot, which cancels as a plain right click.
  EXPECT_FALSE(rightDrag({100, 105}));
  EXPECT_TRUE(rightDrag({100, 106}));
  EXPECT_FALSE(PAD::isCancel());
  EXPECT_FALSE(rightDrag({106}));
  EXPECT_TRUE(PAD::isCancel());
}

TEST_F(Input, AListHasArrowsOnlyWhenItIsLongerThanItsWindow) {
  // Both lists cover the same eight rows of 17 from y 40, so they end at 40 + 8 * 17 = 176. The
  // first has 20 entries, the second 5.
  createList(1, 0, 40, 100, 17, 8, 20);
  createList(2, 0, 40, 100, 17, 8, 5);
  const auto longList = registry->getListData(1);
  std::vector<int> steps;
  for (int n = 1; n <= 6; ++n) {
    // y 192 lies below the last row, where the long list has its down arrow. No button is held:
    // hovering there scrolls on every third frame.
    frame(50, 192);
    if (longList->isScroll(11, Touch::kScrollDown)) steps.push_back(n);
  }
  EXPECT_EQ(steps, (std::vector{3, 6}));

  // (130 - 40) / 17 gives row 5, counted from 0. The short list ends with entry 4, so it takes no
  // click there.
  frame(50, 130, pad::kMouseLeft);
  EXPECT_TRUE(longList->isTouch(5));
  EXPECT_FALSE(registry->getListData(2)->isTouch(8));
  frame(50, 130);
  EXPECT_TRUE(isListClick(1));
  EXPECT_FALSE(isListClick(2));
}

TEST_F(Input, TheRegistryReplacesByNumberAndKeepsTheWholeScreen) {
  // Without the screen-position table the number holds an empty entry, which a later area replaces.
  addMouseEvent(1, 148, Touch::kLeftButton);
  EXPECT_FALSE(isMouseEvent(1));
  addMouseEventRect(1, 0, 0, 100, 100, Touch::kLeftButton);
  addMouseEventRect(1, 200, 200, 10, 10, Touch::kLeftButton);
  registry->add_rect(1, rectAt(0, 0, 100, 100), Touch::kLeftButton, false);
  frame(50, 50, pad::kMouseLeft);
  EXPECT_FALSE(PAD::isMousePress(1));
  // Number 1 now stands for two areas. The one from add_rect covers the pressed spot and is found
  // by passing true; the other was moved to 200, 200 by its replacement.
  EXPECT_TRUE(PAD::isMousePress(1, true));
  EXPECT_EQ(registry->getData(mouse_area::kLeftButton, true),
            registry->getGlobal(mouse_area::kLeftButton));

  resetMouseEvent();
  resetScriptMouseEvent();
  EXPECT_FALSE(isMouseEvent(1));
  for (const int id : {mouse_area::kLeftButton, mouse_area::kRightButton, mouse_area::kHover}) {
    EXPECT_TRUE(isMouseEvent(id)) << id;
  }
  frame(50, 50, pad::kMouseLeft);
  EXPECT_TRUE(PAD::isMousePress(mouse_area::kLeftButton));

  // A reset hides the press for the rest of the frame; the next frame holds it, but anew it is not.
  registry->mouseReset();
  EXPECT_FALSE(PAD::isMousePress(mouse_area::kLeftButton));
  frame(50, 50, pad::kMouseLeft);
  EXPECT_TRUE(PAD::isMousePress(mouse_area::kLeftButton));
  EXPECT_EQ(PAD::isMousePush(mouse_area::kLeftButton), PAD::kNotPushed);
}

TEST_F(Input, TheKnobFollowsThePointerToBothEnds) {
  createScroll(1, 200, 10, 16, 140, 8, 40);
  int knob = 0;
  EXPECT_EQ(registry->getScrollData(1)->getScrollPos(0, &knob), 12);
  EXPECT_EQ(knob, 27);

  int cursor = 0, top = 0;
  // The bar runs from y 10 to 150. Its lower end gives the last possible top, 40 - 8 = 32, its
  // middle at 80 gives half of that, and its upper end 0.
  for (const auto& [y, expected] : {std::pair{150, 32}, {80, 16}, {10, 0}}) {
    frame(208, y, pad::kMouseLeft);
    scrollCom(1, cursor, top);
    EXPECT_EQ(top, expected) << y;
  }
}

TEST_F(Input, TheScreensCentrePicksTheCamerasFocus) {
  // A matrix of zeros has no inverse to pick through, and x must then still come out as 0.
  gaWorldScreenMtx44 = {};
  const VEC3 nowhere = clsTouchManager::getScreenToWorld(240, 136, 0, false);
  EXPECT_EQ(nowhere.x, 0);

  BWadm = {};
  BWadm.set();
  BWadm.move(120, 0, 60, 0);
  BWadm.job();
  const VEC3 centre = clsTouchManager::getScreenToWorld(240, 136, 0, false);
  EXPECT_NEAR(centre.x, 120, 3);
  EXPECT_NEAR(centre.z, 60, 3);
}

TEST(SkipConfirmation, ConfirmsOnlyWhileTheBannerStands) {
  // The counts stand on both sides of each limit: 16 to 60 updates confirm, 15 and 61 do not.
  for (const auto& [frames, skips] :
       {std::pair{15, false}, {16, true}, {60, true}, {61, false}, {76, false}}) {
    clsSkipConfirmation banner;
    EXPECT_FALSE(banner.isSkip());
    for (int n = 0; n < frames; ++n) banner.updateFrame();
    EXPECT_EQ(banner.isSkip(), skips) << frames;
  }
}

TEST(CommandStack, MatchesOnlyTheNewestPresses) {
  gCommandStackClear();
  for (const unsigned mask : {pad::kStart, pad::kL, pad::kR, pad::kSquare, pad::kL, pad::kR,
                              pad::kTriangle, pad::kCross}) {
    // Checked before each push, so that no shorter run of the sequence matches; only all eight
    // presses do.
    EXPECT_EQ(gCommandStackCheck(), kNoCommand);
    gCommandStackPush(mask, 0);
  }
  EXPECT_EQ(gCommandStackCheck(), kAlternativeStartCommand);
  // The stack holds eight presses. A ninth pushes out the oldest, which is returned, and the rest
  // no longer match.
  EXPECT_EQ(gCommandStackPush(pad::kCross, 0), pad::kStart);
  EXPECT_EQ(gCommandStackCheck(), kNoCommand);
}

}  // namespace

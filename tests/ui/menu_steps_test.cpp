/*
 * Checks how menus turn fresh presses, repeat pulses and pointer moves into a cursor row or a
 * yes-or-no answer. Each step writes one frame of input through the fixture and then calls the
 * menu helper, which changes the value passed to it. The frame has to come first, because the
 * helpers read the state that it has just updated.
 */
#include <gtest/gtest.h>

#include <initializer_list>

#include "shell/input/pad.h"
#include "support/devices/input_managers.h"
#include "ui/input/mouse_areas.h"
#include "ui/menu_steps.h"
#include "ui/widgets/menu_parts.h"

namespace {

/// Writes the pad manager's results directly, in the logical screen's units.
class MenuSteps : public testing::Test, protected test::InputManagers {
 protected:
  /// A frame in which `fresh` went down and `repeating` gives a repeat pulse while held.
  void frame(pad::Bits fresh, pad::Bits repeating = 0, int x = 0, int y = 0) {
    CPad& state = pads.pad;
    state.trigger = fresh;
    // A fresh press is a repeat pulse as well, so code that listens to repeats alone sees both
    // kinds.
    state.repeat = fresh | repeating;
    state.now = state.last = fresh | repeating;
    state.mouse = {x, y};
    touch.update(1);
    PAD::updatePad();
  }
};

TEST_F(MenuSteps, TheMenuCursorWrapsOnAHeldKeyAsOnAFreshPress) {
  constexpr int kRows = 5;
  struct Case {
    const char* what;
    int from;
    pad::Bits fresh;
    pad::Bits repeating;
    int to;
    bool moved;
  };
  for (const Case& step : {
           Case{"fresh up at the top", 0, pad::kUp, 0, 4, true},
           Case{"held up at the top", 0, 0, pad::kUp, 4, true},
           Case{"held down at the bottom", 4, 0, pad::kDown, 0, true},
           Case{"held down inside", 1, 0, pad::kDown, 2, true},
           Case{"up and down together take up", 2, pad::kUp | pad::kDown, 0, 1, true},
           Case{"nothing", 3, 0, 0, 3, false},
       }) {
    frame(step.fresh, step.repeating);
    int cursor = step.from;
    EXPECT_EQ(stepCursor(cursor, kRows), step.moved) << step.what;
    EXPECT_EQ(cursor, step.to) << step.what;
    // The step takes the keys with it, so that a second reader in the same frame does not move as
    // well.
    EXPECT_FALSE(PAD::isPadPush(pad::kUp | pad::kDown)) << step.what << ": the keys are used up";
  }
}

TEST_F(MenuSteps, AYesNoAnswerFlipsOnAFreshPressOnlyAndFollowsThePointer) {
  int answer = 0;
  frame(0, pad::kDown);
  menu::followAnswer(answer, mouse_area::kYesNoQuestion);
  EXPECT_EQ(answer, 0) << "a held key does not flip";
  frame(pad::kDown);
  menu::followAnswer(answer, mouse_area::kYesNoQuestion);
  EXPECT_EQ(answer, 1);
  frame(pad::kUp);
  menu::followAnswer(answer, mouse_area::kYesNoQuestion);
  EXPECT_EQ(answer, 0) << "up flips as well";

  // Rows of 17 from y 100; a resting pointer hovers only once it has moved.
  TOUCH_EVENT::addQuestion(mouse_area::kYesNoQuestion, 200, 100, 60);
  // The second row runs from 100 + 17 = 117 to 134, so y 121 lies on it. No key is down in these
  // frames, so the answer can only come from the pointer.
  frame(0, 0, 220, 121);
  frame(0, 0, 222, 121);
  frame(0, 0, 222, 121);
  menu::followAnswer(answer, mouse_area::kYesNoQuestion);
  EXPECT_EQ(answer, 1) << "the pointer on the second row";
}

}  // namespace

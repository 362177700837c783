/*
 * Checks how a task moves between numbered states. TracingTask turns its callbacks into letters,
 * so one string shows which of them ran in a frame and in what order. The second test drives a
 * plain clsTaskBase and reads its state stack instead. Both follow a request with update(), which
 * lets it take effect.
 */
#include "ui/task.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

using namespace UI_TASK;

/// Writes a letter for each call. State 0 takes three frames to leave.
class TracingTask : public clsTaskBase {
 public:
  std::string frame() {
    update();
    render();
    return std::exchange(trace_, {});
  }

  void stateFunction(eFUNC_TYPE function) override {
    using T = TracingTask;
    static constexpr StateRow<T> kStates[] = {
        {0, &T::note<'i'>, nullptr, &T::askToWait, &T::hasWaited, &T::note<'u'>, &T::note<'r'>},
        {.state = 1, .init = &T::note<'I'>, .update = &T::note<'U'>, .render = &T::note<'R'>}};
    dispatch(kStates, function);
  }
  void update_After() override { note<'.'>(); }

 private:
  template <char letter>
  void note() {
    trace_ += letter;
  }
  void askToWait() { flags |= kWantsFinalizeWait; }
  // With stateWork starting at 0, three calls return false and the fourth returns true, hence
  // three frames of "." before "IU.R".
  bool hasWaited() { return ++stateWork > 3; }

  std::string trace_;
};

TEST(Task, ALeavingStateHoldsTheNextOneBack) {
  TracingTask task;
  task.setNextState(0);
  EXPECT_EQ(task.frame(), "iu.r");
  task.setNextState(7);
  // Replaces the request for 7, which has no row and is never entered.
  task.setNextState(1);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(task.frame(), ".");
  EXPECT_EQ(task.frame(), "IU.R");
  EXPECT_EQ(task.prevState, 0);
  EXPECT_EQ(task.stateFrameA, 1);
}

TEST(Task, PushingDropsTheForwardHistory) {
  clsTaskBase task;
  for (int state = 10; state < 15; ++state) {
    task.setNextState(state, state == 10 ? kStackReset : kStackPush);
    task.update();
  }
  for (const int expected : {13, 12}) {
    EXPECT_EQ(task.setNextState_PrevStack(), expected);
    task.update();
  }
  EXPECT_EQ(task.getNextStackState(), 13);
  // The stack holds 10 to 14 with 12 current, so 99 takes the place of 13, and 14 goes too.
  task.setNextState(99, kStackPush);
  task.update();
  EXPECT_EQ(task.stackCount, 4);
  EXPECT_EQ(task.stateStack[3], 99);
}

}  // namespace

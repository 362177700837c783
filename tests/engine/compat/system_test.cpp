/*
 * Checks the bookkeeping of two engine services, the nested profiler sections and the ring of
 * prioritised tasks.
 */
#include "engine/compat/system.h"

#include <gtest/gtest.h>

#include "engine/compat/task_ring.h"

namespace {

TEST(Profiler, CountsUsesAndNesting) {
  _MarkTickProfile();
  EXPECT_EQ(_ProfileBegin("A"), 1);
  EXPECT_EQ(_ProfileBegin("B"), 1);
  _ProfileEnd("B");
  _ProfileEnd("A");
  EXPECT_EQ(_ProfileBegin("A"), 0);

  EXPECT_EQ(gsProfile.count, 2);
  EXPECT_EQ(gsProfile.sections[0].uses, 2);
  EXPECT_EQ(gsProfile.sections[1].openDepth, 0);
  EXPECT_EQ(gsProfile.sections[1].openEnclosing, 1);
}

TEST(TaskRing, RunsByPriorityPastTasksThatEndAndTakesTheirSlotsBack) {
  static std::string ran;
  glInitTask(16, 4, 1);
  glSetTask([] { ran += 'a', glDeadTask(); }, 5, kTaskExtraA);
  glSetTask([] { ran += 'b', glDeadTask(); }, 1, kTaskExtraB);
  glSetTask([] { ran += 'c'; }, 5, 0);
  // glInitTask() allowed one B task, and that one has not run yet, so a second is refused.
  EXPECT_EQ(glSetTask(slNullFunc, 1, kTaskExtraB), nullptr);
  glTaskDone();
  glTaskDone();

  // The first round runs b, a and c, the lower number first; the second has c left.
  EXPECT_EQ(ran, "bacc");
  EXPECT_EQ(std::tuple(gu32TaskNum, gu32TaskExANum, gu32TaskExBNum), std::tuple(1U, 0U, 0U));
}

}  // namespace

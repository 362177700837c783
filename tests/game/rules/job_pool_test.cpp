#include "game/rules/job_pool.h"

#include <gmock/gmock.h>

#include <memory>
#include <vector>

namespace {

using testing::ElementsAre;

class JobPool : public testing::Test {
 protected:
  void TearDown() override { WorkFreeAll(kAllJobGroups); }

  WORK* addLogger(int name, int priority = 10, int group = 0) {
    return WorkGetWork(group, priority, 0, [this, name](void*) { calls.push_back(name); });
  }

  std::vector<int> calls;
};

TEST_F(JobPool, RunsByPriorityThenFromTheHighestSlot) {
  addLogger(1);
  addLogger(2);
  addLogger(3, 9);
  addLogger(4, 11, 5);
  WorkMain();
  WorkStop(0);
  WorkMain();
  WorkStart(kAllJobGroups);
  WorkFreeAll(5);
  WorkMain();
  EXPECT_THAT(calls, ElementsAre(3, 2, 1, 4, 4, 3, 2, 1));
}

TEST_F(JobPool, RefusesAJobWithoutASlotOrScratch) {
  EXPECT_EQ(WorkGetWork(0, 10, 1 << 30, [](void*) {}), nullptr);
  for (int i = 0; i < kWorkSlots; ++i) ASSERT_NE(addLogger(i), nullptr);
  EXPECT_EQ(addLogger(0), nullptr);
  WorkFreeWork(&Work[77]);
  EXPECT_EQ(addLogger(0), &Work[77]);
}

TEST_F(JobPool, AJobKeepsItsStateAndMayReplaceItself) {
  auto captured = std::make_shared<int>();
  const std::weak_ptr<int> watch = captured;
  WorkGetWork(0, 10, 0, [&, frames = 0, captured = std::move(captured)](void* slot) mutable {
    if (++frames < 2) return;
    WorkFreeWork(static_cast<WORK*>(slot));
    EXPECT_EQ(addLogger(7), slot);
    EXPECT_FALSE(watch.expired());
  });
  WorkMain();
  WorkMain();
  EXPECT_TRUE(watch.expired());
  EXPECT_TRUE(calls.empty());
  WorkMain();
  EXPECT_THAT(calls, ElementsAre(7));
}

}  // namespace

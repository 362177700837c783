/*
 * Checks the global pool of jobs that WorkMain() runs once per call. The fixture's loggers append
 * their name to a list, which shows the order in which jobs ran and which were skipped.
 */
#include "game/rules/job_pool.h"

#include "library/model/pools.h"

#include <gmock/gmock.h>

#include <memory>
#include <vector>

namespace {

using testing::ElementsAre;

constexpr int kScratchPool = 3;

class JobPool : public testing::Test {
 protected:
  // The loggers hold a pointer to the fixture, so none may stay in the global pool after the test.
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
  // The first pass gives 3, 2, 1, 4: lower priorities first, and the higher slot first among
  // equals. With group 0 stopped only 4 runs; with group 5 freed, 3, 2, 1 are left.
  EXPECT_THAT(calls, ElementsAre(3, 2, 1, 4, 4, 3, 2, 1));
}

TEST_F(JobPool, RefusesAJobWithoutASlotOrScratch) {
  EXPECT_EQ(WorkGetWork(0, 10, 1 << 30, [](void*) {}), nullptr);
  // All slots can still be filled, so the refused job above did not keep one.
  for (int i = 0; i < kWorkSlots; ++i) ASSERT_NE(addLogger(i), nullptr);
  EXPECT_EQ(addLogger(0), nullptr);
  WorkFreeWork(&Work[77]);
  EXPECT_EQ(addLogger(0), &Work[77]);

  // A freed slot forgets its scratch, so that freeing it again cannot take another job's block.
  ASSERT_EQ(Vel3d_Mem_Init(kScratchPool, 4096), 1);
  WorkFreeWork(&Work[5]);
  WORK* scratchy = WorkGetWork(0, 10, 64, [](void*) {});
  ASSERT_EQ(scratchy, &Work[5]);
  ASSERT_NE(scratchy->mem, nullptr);
  WorkFreeWork(scratchy);
  EXPECT_EQ(scratchy->mem, nullptr);
  // May well receive the block just freed, which is what makes a second free through a stale
  // pointer harmful.
  void* const othersBlock = Vel3d_Mem_Malloc(kScratchPool, 64);
  WorkFreeWork(scratchy);
  int total = 0;
  int blocks = 0;
  int used = 0;
  Vel3d_Mem_CheckRemain(kScratchPool, &total, &blocks, &used);
  EXPECT_EQ(blocks, 1) << "the block at " << othersBlock << " was freed by the job's slot";
  Vel3d_Mem_Destroy(kScratchPool);
}

TEST_F(JobPool, AJobKeepsItsStateAndMayReplaceItself) {
  auto captured = std::make_shared<int>();
  const std::weak_ptr<int> watch = captured;
  WorkGetWork(0, 10, 0, [&, frames = 0, captured = std::move(captured)](void* slot) mutable {
    if (++frames < 2) return;
    WorkFreeWork(static_cast<WORK*>(slot));
    EXPECT_EQ(addLogger(7), slot);
    // The slot is already taken by the new job, yet the running one must keep its captures until
    // it returns.
    EXPECT_FALSE(watch.expired());
  });
  WorkMain();
  WorkMain();
  EXPECT_TRUE(watch.expired());
  // The replacement waits for the next pass, even though it took the slot of the job being run.
  EXPECT_TRUE(calls.empty());
  WorkMain();
  EXPECT_THAT(calls, ElementsAre(7));
}

}  // namespace

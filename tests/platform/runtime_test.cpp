// The log, the clock, the threads and the small services beside them.
#include <gmock/gmock.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <random>

#include "platform/angle_tables.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/mersenne_twister.h"
#include "platform/thread.h"
#include "support/system/folders.h"

namespace {

TEST(Log, KeepsThisRunsLinesAndReportsOverlongOnesOnStandardOutputOnly) {
  const test::TempDir folder;
  const auto before = std::filesystem::current_path();
  std::filesystem::current_path(folder.path());
  const std::string longest(254, 'a');
  err_printf("from the run before\n");
  err_ms_log_init();
  testing::internal::CaptureStdout();
  err_printf("%s", "100%d\n");
  err_printf("%s", longest.c_str());
  err_printf("%s", std::string(255, 'b').c_str());
  const std::string printed = testing::internal::GetCapturedStdout();
  std::filesystem::current_path(before);

  EXPECT_EQ(printed, "100%d\n" + longest + "err_printf：：" + std::string(255, 'b') +
                         " : length:256 >= 256");
  std::string logged;
  std::getline(std::ifstream(folder.path() / "dbg.log"), logged, '\0');
  EXPECT_THAT(logged, testing::MatchesRegex("-{20}\n[0-9/]+ [0-9/]+\n100%d\na{254}"));
}

std::int64_t nanosecondsOf(clockid_t clock) {
  timespec time{};
  clock_gettime(clock, &time);
  return time.tv_sec * CPerformCnt::tickPerSec_ + time.tv_nsec;
}

// Setting the system time back must not hold the frames up for as long.
TEST(Clock, FollowsTheMonotonicClockAndNeverWakesBeforeTheDeadline) {
  constexpr std::int64_t kSecond = CPerformCnt::tickPerSec_;
  EXPECT_NEAR(CPerformCnt::get(), nanosecondsOf(CLOCK_MONOTONIC), kSecond);
  EXPECT_GT(std::abs(CPerformCnt::get() - nanosecondsOf(CLOCK_REALTIME)), kSecond);

  const std::int64_t deadline = CPerformCnt::get() + 3'000'000;
  CPerformCnt::waitUntil(deadline);
  EXPECT_GE(CPerformCnt::get(), deadline);
}

TEST(MersenneTwister, IsTheStandardSequenceWithoutItsFirstValue) {
  std::mt19937 standard(415766);
  standard.discard(1);
  CSfmtRnd generator;
  generator.init();
  for (int draw = 0; draw < 2000; ++draw) ASSERT_EQ(generator.rnd(999), standard() % 1000) << draw;
  const std::uint64_t high = standard() >> 17;
  EXPECT_EQ(generator.get(), high << 32 | standard());
}

TEST(AngleTables, AreIndexedByDegreesAndByTenths) {
  NMisc::initMisc();
  EXPECT_FLOAT_EQ(NMisc::g_tblSin[90], 1);
  EXPECT_FLOAT_EQ(NMisc::g_tblCos[180], -1);
  EXPECT_FLOAT_EQ(NMisc::g_tblSinX10[300], 0.5F);
  EXPECT_NEAR(NMisc::g_tblCosX10[900], 0, 1e-6);
}

TEST(Threads, AnEarlyUnlockKeepsTheOuterHoldAndASignalWaitsForItsWaiter) {
  struct Shared {
    CLMutex mutex;
    CEventFlag started{"started"};
    int value = 0;
  } shared;
  CLMutexLock outer(shared.mutex);
  CLMutexLock(shared.mutex).CLMutexUnlock();

  CThread thread(
      [](void* argument) -> void* {
        auto& state = *static_cast<Shared*>(argument);
        state.started.signal();
        const CLMutexLock lock(state.mutex);
        state.value *= 2;
        return nullptr;
      },
      &shared);
  Sleep(5);
  shared.started.wait();
  shared.value = 21;
  outer.CLMutexUnlock();
  thread.join();
  EXPECT_EQ(shared.value, 42);
}

}  // namespace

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
#include "platform/user_folders.h"
#include "support/system/folders.h"

namespace {

std::string contentsOf(const std::filesystem::path& file) {
  std::string text;
  // Reading up to a null character takes in the whole text, line ends included. A file that cannot
  // be opened gives an empty string.
  std::getline(std::ifstream(file), text, '\0');
  return text;
}

/// Runs the step in `folder` as the working directory.
template <typename Step>
void inFolder(const std::filesystem::path& folder, Step step) {
  const auto before = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  step();
  std::filesystem::current_path(before);
}

// The notice quotes at most the first 255 characters of the line. `needed` counts the terminating
// null as well, so a line of 255 characters needs 256 and is the shortest to be marked.
std::string overlongNotice(const std::string& line, int needed) {
  return "err_printf：：" + line.substr(0, 255) + " : length:" + std::to_string(needed) +
         " >= 256\n";
}

TEST(Log, KeepsThisRunsLinesWholeAndMarksOverlongOnesAfterThem) {
  const test::TempDir folder;
  // With its null this takes 255 bytes, one below the limit, so no notice may follow it. The next
  // string is one longer and gets one.
  const std::string longest(254, 'a');
  const std::string overlong(255, 'b');
  const std::string path = "/" + std::string(300, 'p') + "/game.cfg\n";
  const std::string huge(5000, 'h');
  std::string printed;
  inFolder(folder.path(), [&] {
    // Printed before the init, so it must be missing from the file afterwards: the log is expected
    // to open with the row of dashes.
    err_printf("from the run before\n");
    err_ms_log_init();
    // Capturing begins after the init, so that `printed` holds just the five lines below.
    testing::internal::CaptureStdout();
    // The percent sign arrives as an argument and must come out as it is, not be formatted a
    // second time.
    err_printf("%s", "100%d\n");
    err_printf("%s", longest.c_str());
    err_printf("%s", overlong.c_str());
    err_printf("The settings in %s", path.c_str());
    err_printf("%s", huge.c_str());
    printed = testing::internal::GetCapturedStdout();
  });

  // An overlong line without a line end gets one before its notice; the path line brings its own.
  // The path is 1 + 300 + 10 = 311 characters, and with 16 in front and the null it needs 328. The
  // text of 5000 is cut to 4095, yet its notice tells the full need of 5001.
  const std::string expected = "100%d\n" + longest + overlong + "\n" +
                               overlongNotice(overlong, 256) + "The settings in " + path +
                               overlongNotice("The settings in " + path, 16 + 311 + 1) +
                               huge.substr(0, 4095) + "\n" + overlongNotice(huge, 5001);
  EXPECT_EQ(printed, expected);
  const std::string logged = contentsOf(folder.path() / "dbg.log");
  EXPECT_THAT(logged, testing::MatchesRegex("-{20}\n[0-9/]+ [0-9/]+\n.*"));
  // The dashes and their line end fill positions 0 to 20, so the search from 21 finds the end of
  // the date line. What follows must equal the printed text.
  EXPECT_EQ(logged.substr(logged.find('\n', 21) + 1), expected);
}

TEST(Log, GoesToTheUserDataFolderWhereTheWorkingFolderCannotTakeIt) {
  const test::TempDir folder;
  const test::TempDir dataHome;
  // Even root cannot open a folder as a file.
  std::filesystem::create_directory(folder.path() / "dbg.log");
  setenv("XDG_DATA_HOME", dataHome.path().c_str(), 1);
  inFolder(folder.path(), [] {
    err_ms_log_init();
    err_printf("kept\n");
  });
  unsetenv("XDG_DATA_HOME");
  const std::filesystem::path moved = dataHome.path() / "morvale2/dbg.log";
  EXPECT_EQ(logPath(), moved.string());
  const std::string logged = contentsOf(moved);
  EXPECT_NE(logged.find("the log is written to " + moved.string()), std::string::npos);
  EXPECT_TRUE(logged.ends_with("kept\n")) << logged;
  // The obstacle must be left as it was, with nothing written inside it.
  EXPECT_TRUE(std::filesystem::is_empty(folder.path() / "dbg.log"));

  // A later init in a folder that takes the log must go back to the short path: the fallback does
  // not stick.
  const test::TempDir writable;
  inFolder(writable.path(), [] { err_ms_log_init(); });
  EXPECT_STREQ(logPath(), "dbg.log");
}

TEST(Log, NeverWritesThroughALinkAndSaysOnStandardErrorWhenItCannotBeWrittenAnywhere) {
  namespace fs = std::filesystem;
  const test::TempDir folder;
  const test::TempDir dataHome;
  std::ofstream(folder.path() / "elsewhere") << "kept";
  fs::create_symlink(folder.path() / "elsewhere", folder.path() / "dbg.log");
  setenv("XDG_DATA_HOME", dataHome.path().c_str(), 1);
  inFolder(folder.path(), [] {
    err_ms_log_init();
    err_printf("logged\n");
  });
  // Had the link been followed, the log's text would stand here in place of the old content.
  EXPECT_EQ(contentsOf(folder.path() / "elsewhere"), "kept");
  EXPECT_NE(contentsOf(dataHome.path() / "morvale2/dbg.log")
                .find("dbg.log in the working folder cannot be written (it is a symbolic link)"),
            std::string::npos);

  // The user's data folder is a file, and there is no other.
  std::ofstream(folder.path() / "user") << "a file";
  setenv("XDG_DATA_HOME", (folder.path() / "user").c_str(), 1);
  // With no file to hold the notice, standard error is where it must appear. The comparison below
  // is exact, so nothing else may be printed there.
  testing::internal::CaptureStderr();
  inFolder(folder.path(), [] { err_ms_log_init(); });
  const std::string told = testing::internal::GetCapturedStderr();
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(told,
            "No log is written: dbg.log in the working folder cannot be written (it is a "
            "symbolic link), nor " +
                (folder.path() / "user/morvale2/dbg.log").string() + " (Not a directory).\n");
  EXPECT_EQ(contentsOf(folder.path() / "elsewhere"), "kept");
}

TEST(UserFolders, AreNotTakenFromARelativeHome) {
  const char* const home = std::getenv("HOME");
  // Copied, because the setenv calls below may invalidate the pointer that getenv returned.
  const std::string kept = home ? home : "";
  // Without this variable the config folder has to be worked out from HOME, which is what the test
  // varies.
  unsetenv("XDG_CONFIG_HOME");
  char path[256];
  setenv("HOME", "relative/home", 1);
  EXPECT_FALSE(userFolderPath(UserFolder::kConfig, path, sizeof path));
  setenv("HOME", "/home/player", 1);
  ASSERT_TRUE(userFolderPath(UserFolder::kConfig, path, sizeof path));
  EXPECT_STREQ(path, "/home/player/.config/morvale2");
  setenv("HOME", kept.c_str(), 1);
}

std::int64_t nanosecondsOf(clockid_t clock) {
  timespec time{};
  clock_gettime(clock, &time);
  // This is a count of nanoseconds only if tickPerSec_ is one billion, so the comparisons below
  // depend on the clock ticking in nanoseconds.
  return time.tv_sec * CPerformCnt::tickPerSec_ + time.tv_nsec;
}

// Setting the system time back must not hold the frames up for as long.
TEST(Clock, FollowsTheMonotonicClockAndNeverWakesBeforeTheDeadline) {
  constexpr std::int64_t kSecond = CPerformCnt::tickPerSec_;
  EXPECT_NEAR(CPerformCnt::get(), nanosecondsOf(CLOCK_MONOTONIC), kSecond);
  // The real-time clock counts from 1970 and the monotonic one usually from the start of the
  // machine, so being far from the first tells which of them is followed.
  EXPECT_GT(std::abs(CPerformCnt::get() - nanosecondsOf(CLOCK_REALTIME)), kSecond);

  // Three million ticks of a nanosecond are 3 milliseconds.
  const std::int64_t deadline = CPerformCnt::get() + 3'000'000;
  CPerformCnt::waitUntil(deadline);
  EXPECT_GE(CPerformCnt::get(), deadline);
}

TEST(MersenneTwister, IsTheStandardSequenceWithoutItsFirstValue) {
  std::mt19937 standard(415766);
  standard.discard(1);
  CSfmtRnd generator;
  generator.init();
  // The bound passed to rnd is included: rnd(999) gives 0 to 999, hence the remainder by 1000.
  // Both generators must advance by one draw per call to stay level.
  for (int draw = 0; draw < 2000; ++draw) ASSERT_EQ(generator.rnd(999), standard() % 1000) << draw;
  // get() joins two draws: the first, shifted down by 17, keeps 15 bits and becomes the upper
  // half. It is drawn in a statement of its own because the order in which the two sides of `|`
  // are evaluated is not fixed.
  const std::uint64_t high = standard() >> 17;
  EXPECT_EQ(generator.get(), high << 32 | standard());
}

TEST(AngleTables, AreIndexedByDegreesAndByTenths) {
  NMisc::initMisc();
  EXPECT_FLOAT_EQ(NMisc::g_tblSin[90], 1);
  EXPECT_FLOAT_EQ(NMisc::g_tblCos[180], -1);
  // Index 300 in the tables of tenths is 30.0 degrees, whose sine is one half.
  EXPECT_FLOAT_EQ(NMisc::g_tblSinX10[300], 0.5F);
  // A cosine of zero comes out as a tiny remainder, for which a fixed tolerance fits better than a
  // relative one.
  EXPECT_NEAR(NMisc::g_tblCosX10[900], 0, 1e-6);
}

TEST(Threads, AnEarlyUnlockKeepsTheOuterHoldAndASignalWaitsForItsWaiter) {
  struct Shared {
    CLMutex mutex;
    CEventFlag started{"started"};
    int value = 0;
  } shared;
  CLMutexLock outer(shared.mutex);
  // Takes the mutex a second time in the same thread and lets go early. The temporary is destroyed
  // at the semicolon, and its destructor must not unlock again, or `outer` would lose its hold.
  CLMutexLock(shared.mutex).CLMutexUnlock();

  CThread thread(
      [](void* argument) -> void* {
        auto& state = *static_cast<Shared*>(argument);
        // Signalled before the mutex is asked for, since the main thread holds that until it has
        // seen the signal.
        state.started.signal();
        const CLMutexLock lock(state.mutex);
        state.value *= 2;
        return nullptr;
      },
      &shared);
  // Gives the thread time to signal before anyone waits; the signal has to be remembered until the
  // wait. It also gives the thread time to slip in if the hold was lost.
  Sleep(5);
  shared.started.wait();
  // The thread doubles whatever it finds: 21 becomes 42 if it was kept out until the unlock. Had
  // it run earlier it would have doubled 0, and 21 would remain.
  shared.value = 21;
  outer.CLMutexUnlock();
  thread.join();
  EXPECT_EQ(shared.value, 42);
}

}  // namespace

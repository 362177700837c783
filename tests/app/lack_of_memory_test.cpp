#include "app/lack_of_memory.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <new>
#include <stdexcept>
#include <thread>

#include "support/system/folders.h"

namespace {

/// Throws on a thread of its own, which nothing there catches.
void throwOnAThread(const std::filesystem::path& folder, void (*thrower)()) {
  std::filesystem::current_path(folder);
  endOnLackOfMemory();
  std::thread(thrower).join();
}

void throwLackOfMemory() { throw std::bad_alloc(); }
void throwAnythingElse() { throw std::runtime_error("a fault"); }

TEST(LackOfMemoryDeathTest, IsToldAndEndsTheGameWithTheFailureStatusFromAnyThread) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const test::TempDir folder;
  EXPECT_EXIT(throwOnAThread(folder.path(), throwLackOfMemory), testing::ExitedWithCode(255),
              "There is not enough memory for the game to go on, so it ends.");
  // Anything else is a fault of the game, which is left to abort.
  EXPECT_EXIT(throwOnAThread(folder.path(), throwAnythingElse), testing::KilledBySignal(SIGABRT),
              "");
}

}  // namespace

/*
 * Checks that replacing a file puts the new bytes in place and clears the temporary files that
 * dead writers left beside it. Such a leftover carries its writer's process id between the
 * target's name and `.tmp`, so the tests need an id whose process has ended. Both tests compare
 * the full set of names in the folder afterwards, which catches a file too many as well as one too
 * few.
 */
#include "platform/replace_file.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "support/system/folders.h"

namespace {

namespace fs = std::filesystem;

/// The id of a process that has ended.
std::string endedProcess() {
  const pid_t child = fork();
  // _exit skips the exit handlers and leaves alone the output buffers copied from the parent,
  // which would otherwise be written twice.
  if (child == 0) _exit(0);
  // Until it is waited for, an ended child keeps its id and still looks like an existing process.
  waitpid(child, nullptr, 0);
  return std::to_string(child);
}

std::set<std::string> namesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    names.insert(entry.path().filename());
  }
  return names;
}

TEST(ReplaceFile, ClearsWhatKilledWritersLeftAndNothingElse) {
  const test::TempDir folder;
  const std::string ended = endedProcess();
  // The parent of this test stands for another writer that is still at work.
  const std::string running = std::to_string(getppid());
  // Apart from the target, each name misses the leftover's pattern in one way: a live id, another
  // target, no id, a minus sign, a letter in the id, or something after `.tmp`.
  const std::set<std::string> kept = {"game.cfg",
                                      ".game.cfg." + running + ".tmp",
                                      ".other.cfg." + ended + ".tmp",
                                      ".game.cfg.tmp",
                                      ".game.cfg.-" + ended + ".tmp",
                                      ".game.cfg.1x.tmp",
                                      ".game.cfg." + ended + ".tmp.old"};
  for (const std::string& name : kept) std::ofstream(folder.path() / name) << "old";
  std::ofstream(folder.path() / (".game.cfg." + ended + ".tmp")) << "cut off";

  const std::string text = "new";
  ASSERT_TRUE(replaceFile(folder.path() / "game.cfg", bytesAt(text.data(), text.size())));
  EXPECT_EQ(namesIn(folder.path()), kept);
  std::ostringstream written;
  written << std::ifstream(folder.path() / "game.cfg").rdbuf();
  EXPECT_EQ(written.str(), "new");
}

TEST(ReplaceFile, ClearsLeftoversBesideAPathWithoutAFolder) {
  const test::TempDir folder;
  const std::string leftover = ".game.cfg." + endedProcess() + ".tmp";
  std::ofstream(folder.path() / leftover) << "cut off";
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(folder.path());
  const std::string text = "new";
  const bool written = replaceFile("game.cfg", bytesAt(text.data(), text.size()));
  // Put back before the assertion, which would leave the test at once on failure.
  std::filesystem::current_path(before);
  ASSERT_TRUE(written);
  EXPECT_EQ(namesIn(folder.path()), std::set<std::string>{"game.cfg"});
}

}  // namespace

/*
 * Drives the saves, the language and the achievements against real files in a temporary folder,
 * which the fixture names as the user's data folder before it starts the API. The tests then
 * change those files or their permissions from outside, and check what is returned, logged and
 * left on disk. A CSteamRemoteStorage works from a list of names, so it takes a new object or
 * Refresh to see what another one wrote. The language is settled when the API starts, so a test
 * that changes it has to shut down and start again.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <fstream>
#include <functional>

#include "platform/memory/program_heap.h"
#include "platform/store/client/local_files.h"
#include "platform/store/client/steam_api.h"
#include "platform/store/cloud_storage.h"
#include "support/system/folders.h"
#include "support/system/full_disk.h"
#include "support/system/log_capture.h"
#include "support/system/named_pipe.h"
#include "support/system/nobody.h"

namespace {

namespace fs = std::filesystem;
using STEAM::CSteamRemoteStorage;

class Store : public testing::Test {
 protected:
  // Members are built before this body runs, so `home` exists when its path is handed over. The
  // variable must be set before SteamAPI_Init, which looks for its files there.
  Store() {
    setenv("XDG_DATA_HOME", home.path().c_str(), 1);
    SteamAPI_Init();
  }
  // Runs before the members are destroyed, so the API has shut down by the time `home` goes.
  ~Store() override { SteamAPI_Shutdown(); }

  static std::string contentOf(const CSteamRemoteStorage& storage, const char* name) {
    // The block comes from the program's heap and belongs to the caller, hence the special
    // deleter. It is not read as a terminated string: FileExists gives the size in bytes, or 0 for
    // a name not listed.
    const std::unique_ptr<char, GmemHeapDeleter> block(static_cast<char*>(storage.FileRead(name)));
    return block ? std::string(block.get(), storage.FileExists(name)) : "(unreadable)";
  }

  test::TempDir home;
  fs::path cloud = home.path() / "morvale2/cloud";
};

TEST_F(Store, FilesAreReplacedListedAndDeleted) {
  CSteamRemoteStorage first;
  EXPECT_TRUE(first.FileWrite("A", "old", 3));
  EXPECT_TRUE(first.FileWrite("A", "newer", 5));
  // Has the shape of a temporary file left by a killed writer, and must not be counted as a save.
  std::ofstream(cloud / ".B.1.tmp") << "cut off";

  CSteamRemoteStorage second;
  EXPECT_EQ(second.FileCount(), 1);
  EXPECT_EQ(contentOf(second, "A"), "newer");
  EXPECT_EQ(second.FileExists("a"), 0);
  EXPECT_NEAR(second.FileTimeStamp("A"), std::time(nullptr), 600);
  EXPECT_TRUE(second.FileDelete("A"));
  // The sum is 0 only if the name is gone both from the list in memory and from a fresh look at
  // the folder.
  EXPECT_EQ(second.FileCount() + CSteamRemoteStorage().FileCount(), 0);
}

TEST_F(Store, RefusesNamesWithAPath) {
  CSteamRemoteStorage storage;
  // The first name would reach the language file one folder up. Backslashes are refused too,
  // although they separate nothing on this platform.
  for (const char* name : {"../language.txt", "a/b", "a\\b", "..", ""}) {
    EXPECT_FALSE(storage.FileWrite(name, "x", 1)) << name;
    EXPECT_FALSE(storage.FileDelete(name)) << name;
  }
}

TEST_F(Store, AWriteThatIsRefusedOrCutOffLeavesTheOldFileWhole) {
  CSteamRemoteStorage storage;
  storage.FileWrite("A", "old", 3);
  EXPECT_FALSE(storage.FileWrite("A", "new", -1));
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  // No file may grow past 4 bytes, so writing 11 fails partway as on a full disk. The hard limit
  // stays as it was, which allows the soft one to be raised again.
  const rlimit fullDisk{4, limit.rlim_max};
  // Going past the limit raises SIGXFSZ, which by default ends the process; ignored, it turns into
  // a failed write.
  std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &fullDisk);
  const bool written = storage.FileWrite("A", "much longer", 11);
  // Lifted before any check, because a failing one prints, and the output may itself be a file
  // under the limit.
  setrlimit(RLIMIT_FSIZE, &limit);
  // Anything printed under the limit may have left the stream marked as failed.
  std::clearerr(stdout);

  EXPECT_FALSE(written);
  EXPECT_EQ(contentOf(storage, "A"), "old");
  EXPECT_EQ(std::distance(fs::directory_iterator(cloud), {}), 2) << "the file and the lock";

  using enum fs::perms;
  fs::permissions(home.path(), group_exec | others_exec, fs::perm_options::add);
  fs::permissions(cloud,
                  owner_read | owner_exec | group_read | group_exec | others_read | others_exec);
  // Root may write whatever the permissions say, so the attempt is made as a user whom the
  // folder's permissions bind.
  EXPECT_FALSE(test::asNobody([&] { return storage.FileWrite("A", "much longer", 11); }));
  fs::permissions(cloud, owner_write, fs::perm_options::add);
  EXPECT_EQ(contentOf(storage, "A"), "old");
}

TEST_F(Store, AShortReadFailsAndARefusedDeleteKeepsTheName) {
  CSteamRemoteStorage storage;
  storage.FileWrite("A", "whole", 5);
  // The list still says 5 bytes while the file holds 2, so the read comes up short and must give
  // null.
  fs::resize_file(cloud / "A", 2);
  EXPECT_EQ(storage.FileRead("A"), nullptr);

  fs::remove(cloud / "A");
  // A folder under the save's name cannot be deleted as a file. As the delete fails, the name
  // stays listed with its old size of 5.
  fs::create_directory(cloud / "A");
  EXPECT_FALSE(storage.FileDelete("A"));
  EXPECT_EQ(storage.FileExists("A"), 5);
}

TEST_F(Store, ANewFileNeverTakesThePlaceOfWhatIsThere) {
  using enum CSteamRemoteStorage::Creation;
  CSteamRemoteStorage storage;
  // Both objects exist before anything is written, so `storage` does not know of A and has to find
  // the name taken on the disk.
  CSteamRemoteStorage otherCopy;
  ASSERT_TRUE(otherCopy.FileWrite("A", "theirs", 6));
  fs::create_directory(cloud / "B");
  EXPECT_EQ(storage.FileCreate("A", "mine", 4), kNameTaken);
  EXPECT_EQ(storage.FileCreate("B", "mine", 4), kNameTaken);
  EXPECT_EQ(storage.FileCreate("C", "mine", 4), kWritten);
  EXPECT_EQ(storage.FileCreate("C", "again", 5), kNameTaken);
  EXPECT_EQ(contentOf(storage, "A"), "(unreadable)") << "not listed yet";
  EXPECT_TRUE(storage.Refresh());
  EXPECT_EQ(contentOf(storage, "A"), "theirs");
  EXPECT_EQ(contentOf(storage, "C"), "mine");
  EXPECT_EQ(storage.FileEntry("B"), CSteamRemoteStorage::Entry::kNotAFile);
  // A folder is listed as an entry that is not a file, and its size reads as 0.
  EXPECT_EQ(storage.FileExists("B"), 0);
  {
    // The braces end the shortage before the folder is counted below.
    const test::FullDisk fullDisk;
    EXPECT_EQ(storage.FileCreate("D", "much longer than the disk", 25), kFailed);
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(cloud), {}), 4) << "A, B, C, the lock, no D";
}

TEST_F(Store, AFolderThatIsGoneIsMadeAgainAndOneThatCannotBeListedIsSaidSo) {
  CSteamRemoteStorage storage;
  fs::remove_all(cloud);
  EXPECT_TRUE(storage.Refresh()) << "no folder holds no files";
  EXPECT_TRUE(storage.FileWrite("A", "x", 1));
  EXPECT_EQ(storage.FileCreate("B", "y", 1), CSteamRemoteStorage::Creation::kWritten);
  EXPECT_TRUE(fs::exists(cloud / "B"));

  // Others may write into the folder but not read it.
  using enum fs::perms;
  fs::permissions(home.path(), group_exec | others_exec, fs::perm_options::add);
  fs::permissions(home.path() / "morvale2", group_exec | others_exec, fs::perm_options::add);
  // Listing a folder needs the read permission, which is the one withheld from others here.
  fs::permissions(cloud, owner_all | others_write | others_exec);
  const std::string logged = test::loggedBy([] {
    EXPECT_TRUE(test::asNobody([] {
      const bool listed = CSteamRemoteStorage().IsListed();
      // Flushed inside the step, so that no message is still in the buffer when the step ends.
      std::fflush(stdout);
      return !listed;
    }));
  });
  fs::permissions(cloud, owner_all);
  EXPECT_THAT(logged, testing::HasSubstr("Cannot list the saves in " + cloud.string()));
}

TEST_F(Store, ACopyOfTheGameOnTheSameFilesKnowsOfTheOther) {
  EXPECT_FALSE(CSteamRemoteStorage().IsShared());
  // The fixture's own API holds the saves and has to let go before firstCopy can take them.
  SteamAPI_Shutdown();
  {
    store::LocalFiles firstCopy(cloud);
    EXPECT_THAT(test::loggedBy(SteamAPI_Init),
                testing::HasSubstr("Another copy of the game is running on the saves in " +
                                   cloud.string()));
    EXPECT_TRUE(CSteamRemoteStorage().IsShared());
    EXPECT_EQ(firstCopy.hold(), store::RemoteStorage::Hold::kThisCopy);
  }
  // The brace above destroyed firstCopy while the API kept running, so the answer must change
  // without a new start.
  EXPECT_FALSE(CSteamRemoteStorage().IsShared()) << "once the other has quit";
}

// Without a lock nothing tells whether another copy runs, which is then assumed.
TEST_F(Store, ALockThatCannotBeOpenedIsSaidSoAndTheSavesTakenAsHeld) {
  SteamAPI_Shutdown();
  const std::pair<const char*, std::function<void(const fs::path&)>> obstacles[] = {
      {"a folder", [](const fs::path& lock) { fs::create_directory(lock); }},
      {"a named pipe", test::makeNamedPipe},
  };
  for (const auto& [name, lay] : obstacles) {
    // Clears the real lock file on the first pass and the folder of the first case on the second.
    fs::remove_all(cloud / ".lock");
    lay(cloud / ".lock");
    const test::Deadline deadline(20);
    const std::string logged = test::loggedBy(SteamAPI_Init);
    EXPECT_THAT(logged,
                testing::HasSubstr("The lock " + (cloud / ".lock").string() + " cannot be opened"))
        << name;
    EXPECT_THAT(logged, testing::HasSubstr("so the saves are taken to be held by another copy"))
        << name;
    const CSteamRemoteStorage storage;
    EXPECT_EQ(storage.Holder(), store::RemoteStorage::Hold::kUnknown) << name;
    EXPECT_TRUE(storage.IsShared()) << name;
    // Asking again must not repeat the message that the start already logged.
    EXPECT_EQ(test::loggedBy([&] { storage.Holder(); }), "") << name << ": said once";
    SteamAPI_Shutdown();
  }
  fs::remove_all(cloud / ".lock");
  SteamAPI_Init();
  EXPECT_FALSE(CSteamRemoteStorage().IsShared());
}

TEST_F(Store, ASaveThatCannotBeReadIsToldApartFromOneCutShort) {
  CSteamRemoteStorage storage;
  storage.FileWrite("A", "whole", 5);
  storage.FileWrite("B", "whole", 5);
  fs::resize_file(cloud / "B", 2);
  using enum fs::perms;
  fs::permissions(home.path(), group_exec | others_exec, fs::perm_options::add);
  fs::permissions(home.path() / "morvale2", group_exec | others_exec, fs::perm_options::add);
  fs::permissions(cloud, owner_all | group_exec | others_exec | others_read);
  // Others may list the folder and pass through it, but this file is for its owner alone: the name
  // is known, and the read is refused.
  fs::permissions(cloud / "A", owner_read | owner_write);
  const std::string logged = test::loggedBy([&] {
    EXPECT_TRUE(test::asNobody([&] {
      // Starts as false here and as true for B below, so in both cases the expected value must
      // have been set by the call.
      bool unreadable = false;
      const bool refused = storage.FileRead("A", &unreadable) == nullptr && unreadable;
      std::fflush(stdout);
      return refused;
    }));
  });
  EXPECT_THAT(logged, testing::HasSubstr("Cannot read " + (cloud / "A").string() +
                                         ": Permission denied\n"));
  bool unreadable = true;
  // B can be opened but holds 2 of its 5 bytes. That is damage, not a refusal, and a caller can
  // tell the two apart by the flag.
  EXPECT_EQ(storage.FileRead("B", &unreadable), nullptr);
  EXPECT_FALSE(unreadable) << "it is damaged";
}

TEST_F(Store, TheLanguageIsTheFilesFirstWordInSmallLetters) {
  // Three bytes in front are the UTF-8 byte order mark, which is skipped like the spaces and line
  // ends. A file with nothing but the mark has no word, and the language falls back to English.
  const std::pair<const char*, const char*> cases[] = {
      {"Japanese\n", "japanese"}, {"\xEF\xBB\xBFjapanese\r\n", "japanese"},
      {"  JAPANESE", "japanese"}, {"\xEF\xBB\xBF", "english"},
      {"German", "german"},
  };
  for (const auto& [written, language] : cases) {
    SteamAPI_Shutdown();
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // API starts.
    std::ofstream(home.path() / "morvale2/language.txt") << written;
    SteamAPI_Init();
    EXPECT_STREQ(SteamApps()->GetCurrentGameLanguage(), language) << written;
  }
}

TEST_F(Store, AchievementsAndLanguageOutliveTheRun) {
  struct Watcher {
    void onUnlock(UserAchievementStored_t* event) { unlocked += event->name; }
    std::string unlocked;
    // Declared after `unlocked`, so the string exists before the callback is registered and
    // outlives it.
    store::Callback<Watcher, UserAchievementStored_t> callback{this, &Watcher::onUnlock};
  } watcher;
  EXPECT_STREQ(SteamApps()->GetCurrentGameLanguage(), "english");
  store::UserStats* stats = store::context().userStats;
  stats->requestStats();
  stats->setAchieved("FIRST");
  stats->storeStats();
  // Storing again without a new unlock must not announce it twice: the watcher appends names, and
  // a second event would give "FIRSTFIRST".
  stats->storeStats();
  // Events wait in a queue until SteamAPI_RunCallbacks hands them out.
  EXPECT_EQ(watcher.unlocked, "");
  SteamAPI_RunCallbacks();
  EXPECT_EQ(watcher.unlocked, "FIRST");

  SteamAPI_Shutdown();
  std::ofstream(home.path() / "morvale2/language.txt") << "japanese\n";
  SteamAPI_Init();
  // A new run has to request the stats before the achievement saved by the last one can be seen.
  store::context().userStats->requestStats();
  EXPECT_TRUE(store::context().userStats->isAchieved("FIRST"));
  EXPECT_STREQ(SteamApps()->GetCurrentGameLanguage(), "japanese");
}

}  // namespace

// What the platform does where someone left a named pipe, a folder or a link in place of a file.
#include "platform/plain_file.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/log.h"
#include "platform/store/client/local_files.h"
#include "platform/store/client/steam_api.h"
#include "support/system/file_system.h"
#include "support/system/folders.h"
#include "support/system/log_capture.h"
#include "support/system/named_pipe.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// A plain file must open normally, while a pipe and a folder must be refused with a reason in
// errno that openFailure puts into words. The string reader and the stream opener are then tried
// on the same pipe, as they are entry points of their own.
TEST(PlainFile, IsOpenedAndAnythingElseRefusedAtOnce) {
  const test::TempDir folder;
  std::ofstream(folder.path() / "file") << "text";
  test::makeNamedPipe(folder.path() / "pipe");
  fs::create_directory(folder.path() / "folder");
  // Opening a pipe for reading normally waits until some process opens it for writing. None does
  // here, so the deadline has to stand before the first open.
  const test::Deadline deadline(10);

  const int file = openPlainFile((folder.path() / "file").c_str(), O_RDONLY);
  EXPECT_GE(file, 0);
  // F_GETFL reads the flags of the open descriptor. A caller expects blocking reads, so O_NONBLOCK
  // must be off by the time the descriptor is handed over.
  EXPECT_EQ(fcntl(file, F_GETFL) & O_NONBLOCK, 0) << "reads wait as they would";
  close(file);
  for (const char* name : {"pipe", "folder"}) {
    // The system itself lets a folder be opened with O_RDONLY, so that refusal has to come from a
    // look at what was opened. With O_RDWR the system's own refusal comes first.
    for (const int flags : {O_RDONLY, O_RDWR | O_CREAT}) {
      // Cleared on each pass, so that the reason checked below cannot be one left by the pass
      // before.
      errno = 0;
      EXPECT_EQ(openPlainFile((folder.path() / name).c_str(), flags), -1) << name;
      // Of the four combinations only the folder with O_RDWR | O_CREAT gives the system's text for
      // EISDIR. The name is wrapped in std::string to compare letters, not pointers.
      EXPECT_STREQ(openFailure(errno), name == std::string("pipe") || flags == O_RDONLY
                                           ? "it is not a plain file"
                                           : "Is a directory")
          << name;
    }
  }
  // The same string serves the failed and the good read: it must end as exactly "text", with
  // nothing in front from the first call.
  std::string contents;
  EXPECT_FALSE(readPlainFile((folder.path() / "pipe").c_str(), contents));
  EXPECT_TRUE(readPlainFile((folder.path() / "file").c_str(), contents));
  EXPECT_EQ(contents, "text");
  // Appending opens for writing, which on a pipe would wait for a reader instead of a writer.
  EXPECT_EQ(openPlainStream((folder.path() / "pipe").c_str(), "a"), nullptr);
}

/// Each reader, with a pipe where it looks for its file: it must go on at once, and say which
/// file it could not use and why.
struct PipeCase {
  // Becomes the last part of the test's name, where GoogleTest takes only letters, digits and
  // underscores.
  const char* name;
  // Gives the path at which the test lays the pipe before it calls `read`.
  std::function<fs::path(const fs::path& folder)> placeOfTheFile;
  /// Runs the reader in `folder`, and checks what it did without the file.
  std::function<void(const fs::path& folder)> read;
};

void PrintTo(const PipeCase& pipeCase, std::ostream* out) { *out << pipeCase.name; }

/// Runs `step` with `folder` as the working folder and the user's data folder below it.
void inFolder(const fs::path& folder, const std::function<void()>& step) {
  // The working folder and the environment belong to the whole process, so both are changed back
  // here. A fatal assertion inside `step` returns from the step alone, and the lines after it
  // still run.
  const fs::path before = fs::current_path();
  fs::current_path(folder);
  setenv("XDG_DATA_HOME", (folder / "user").c_str(), 1);
  step();
  unsetenv("XDG_DATA_HOME");
  fs::current_path(before);
}

// The lambdas capture nothing: each test makes its own folder and hands it to both functions,
// which is why `read` works out the path of the pipe again.
const PipeCase kPipeCases[] = {
    {"TheLog", [](const fs::path& folder) { return folder / "dbg.log"; },
     [](const fs::path& folder) {
       inFolder(folder, [] {
         err_ms_log_init();
         err_printf("kept\n");
       });
       // Compared after the working folder is back to what it was, so the log's path has to be a
       // full one to match.
       const fs::path moved = folder / "user/morvale2/dbg.log";
       EXPECT_EQ(logPath(), moved.string());
       std::string logged;
       ASSERT_TRUE(readPlainFile(moved.c_str(), logged));
       EXPECT_THAT(logged, HasSubstr("dbg.log in the working folder cannot be written (it is not "
                                     "a plain file), so the log is written to " +
                                     moved.string()));
       // The line printed after the init must follow the notice in the same file.
       EXPECT_TRUE(logged.ends_with("kept\n"));
     }},
    {"TheDataIndex", [](const fs::path& folder) { return folder / "DATA.DAT"; },
     [](const fs::path& folder) {
       test::FileSystem files;
       fs::remove(files.folder() / "DATA.DAT");
       // Renaming moves the pipe's entry without opening it, so this cannot wait. It has to come
       // before start(), whose log is examined.
       fs::rename(folder / "DATA.DAT", files.folder() / "DATA.DAT");
       std::string logged;
       logged = test::loggedBy([&] { files.start(); });
       EXPECT_FALSE(g_pFileMgr->hasIndex("DATA.DAT"));
       EXPECT_THAT(logged, HasSubstr("Cannot open " + (files.folder() / "DATA.DAT").string() +
                                     ": it is not a plain file\n"));
     }},
    {"ALooseDataFile", [](const fs::path& folder) { return folder / "loose.dat"; },
     [](const fs::path& folder) {
       test::FileSystem files;
       fs::rename(folder / "loose.dat", files.folder() / "loose.dat");
       CFileMgrMlt& manager = files.start(false);
       const std::string logged = test::loggedBy([&] {
         const CFileMgrMlt::FileRef file =
             manager.openMlt("loose.dat", kDeviceData, kAccessRead, FILE_WAIT_SYNC, kCacheBypass);
         // The manager hands out an object even when the open failed; the failure shows in a
         // negative descriptor, not in a null pointer.
         ASSERT_NE(file, nullptr);
         EXPECT_LT(file->fd_, 0);
       });
       EXPECT_THAT(logged, HasSubstr("Cannot open " + (files.folder() / "loose.dat").string() +
                                     ": it is not a plain file\n"));
     }},
    {"TheLanguage", [](const fs::path& folder) { return folder / "user/morvale2/language.txt"; },
     [](const fs::path& folder) {
       std::string logged;
       inFolder(folder, [&] { logged = test::loggedBy(SteamAPI_Init); });
       // Asked after the environment is restored but before the shutdown: the language was settled
       // during SteamAPI_Init.
       EXPECT_STREQ(SteamApps()->GetCurrentGameLanguage(), "english");
       SteamAPI_Shutdown();
       EXPECT_THAT(logged,
                   HasSubstr("Cannot read " + (folder / "user/morvale2/language.txt").string() +
                             ": it is not a plain file, so the game is in English\n"));
       EXPECT_FALSE(fs::is_regular_file(folder / "user/morvale2/language.txt"))
           << "nothing is written in its place";
     }},
    {"TheAchievements",
     [](const fs::path& folder) { return folder / "user/morvale2/achievements.txt"; },
     [](const fs::path& folder) {
       std::string logged;
       inFolder(folder, [&] {
         SteamAPI_Init();
         logged = test::loggedBy([] { store::context().userStats->requestStats(); });
         // Gives storeStats something to save. As the earlier achievements could not be read,
         // saving must fail rather than put a new file where the pipe is.
         store::context().userStats->setAchieved("FIRST");
         EXPECT_FALSE(store::context().userStats->storeStats()) << "nothing replaces it";
         SteamAPI_Shutdown();
       });
       EXPECT_THAT(logged,
                   HasSubstr("Cannot read " + (folder / "user/morvale2/achievements.txt").string() +
                             ": it is not a plain file\n"));
     }},
    {"ASave", [](const fs::path& folder) { return folder / "cloud/SAVE000.DAT"; },
     [](const fs::path& folder) {
       store::LocalFiles files(folder / "cloud");
       char block[4];
       // Starts at a value other than -1, so that the -1 expected below must come from the read.
       std::int32_t got = 0;
       const std::string logged =
           test::loggedBy([&] { got = files.read("SAVE000.DAT", block, 4); });
       EXPECT_EQ(got, -1);
       EXPECT_THAT(logged, HasSubstr("Cannot read " + (folder / "cloud/SAVE000.DAT").string() +
                                     ": it is not a plain file\n"));
     }},
};

class ReaderFacingAPipe : public testing::TestWithParam<PipeCase> {};

TEST_P(ReaderFacingAPipe, GoesOnAndSaysSo) {
  const test::TempDir folder;
  const fs::path pipe = GetParam().placeOfTheFile(folder.path());
  // Some places lie two folders down, such as user/morvale2, and a pipe cannot be made without its
  // parent folder. For dbg.log the parent exists already and the call changes nothing.
  fs::create_directories(pipe.parent_path());
  test::makeNamedPipe(pipe);
  const test::Deadline deadline(20);
  GetParam().read(folder.path());
}

INSTANTIATE_TEST_SUITE_P(Platform, ReaderFacingAPipe, testing::ValuesIn(kPipeCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

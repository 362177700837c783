/*
 * Runs CGameConfig and CKeyConfig against a settings file in a temporary folder, as successive
 * runs of the game would. A test changes settings, closes the configuration, which writes them,
 * and starts again to see what was read back. Between the two it may replace, cut or block the
 * file, or take away the right to write the folder. The configuration, the bindings and the file
 * environment are reached through static members, so the fixture sets them up and clears them
 * around each test.
 */
#include "shell/game_config.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <utility>

#include "platform/file/file_manager.h"
#include "platform/memory/program_heap.h"
#include "platform/store/client/steam_api.h"
#include "shell/data/save_container.h"
#include "support/system/folders.h"
#include "support/system/full_disk.h"
#include "support/system/log_capture.h"
#include "support/system/named_pipe.h"
#include "support/system/nobody.h"

namespace {

class Settings : public ::testing::Test {
 protected:
  // The base folder is set before the file manager is made, so that the manager never starts with
  // another test's folder.
  Settings() {
    CFileMgrMlt::s_environment.baseDir = folder.path();
    files = std::make_unique<CFileMgrMlt>();
  }
  // The configuration goes first, because closing it writes the settings, bindings included, and
  // still needs CKeyConfig, the file manager and the folder. The statics are then cleared, or the
  // next test would inherit a deleted object and a removed folder.
  ~Settings() override {
    config.reset();
    delete std::exchange(CKeyConfig::s_singleton, nullptr);
    CFileMgrMlt::s_environment = {};
  }

  // Acts as a restart: closing the old configuration saves it, and the new one reads the file
  // again. The bindings may be deleted only after that save, or a key set just before would be
  // lost. On the first call both pointers are null and the first two steps do nothing.
  void start() {
    config.reset();
    delete CKeyConfig::s_singleton;
    config = std::make_unique<CGameConfig>();
  }

  // Members are destroyed in reverse order, so the folder outlasts the file manager that works in
  // it.
  test::TempDir folder;
  std::unique_ptr<CFileMgrMlt> files;
  std::unique_ptr<CGameConfig> config;
};

TEST_F(Settings, KeepTheSkinAndBindingsButStartInFullScreen) {
  start();
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "game.cfg"));
  config->setNewUI(false);
  // Unlike the skin and the key, this size is not taken up again: 0 is set here and 3 is found
  // after the restart.
  config->setScreenSize(0);
  CKeyConfig::s_singleton->setKeyConfig(1, 'Z');
  start();
  EXPECT_FALSE(config->isNewUI());
  EXPECT_EQ(CKeyConfig::s_singleton->getKeyConfig(1), 'Z');
  EXPECT_EQ(config->getScreenSize(), 3);
}

// The text language always follows the platform's; a saved voice language is kept only for a
// language that the game has voices in.
TEST_F(Settings, TakeTheLanguagesFromThePlatform) {
  const test::TempDir home;
  setenv("XDG_DATA_HOME", home.path().c_str(), 1);
  std::filesystem::create_directories(home.path() / "morvale2");
  const auto startIn = [&](const char* language) {
    // The stream is a temporary, so the file is closed and complete at the end of this statement,
    // before SteamAPI_Init runs. Each run has its own init and shutdown, so that the language is
    // asked for anew.
    std::ofstream(home.path() / "morvale2/language.txt") << language << '\n';
    SteamAPI_Init();
    start();
    SteamAPI_Shutdown();
  };
  startIn("japanese");  // No file yet: both from the platform.
  EXPECT_EQ(config->getLanguageType(), kLanguageJapanese);
  EXPECT_EQ(config->getVoiceLanguage(), 1);
  startIn("english");  // The saved Japanese voices stay.
  EXPECT_EQ(config->getLanguageType(), kLanguageEnglish);
  EXPECT_EQ(config->getVoiceLanguage(), 1);
  // German gives English texts, and the voices fall from the saved 1 to 0.
  startIn("german");
  EXPECT_EQ(config->getLanguageType(), kLanguageEnglish);
  EXPECT_EQ(config->getVoiceLanguage(), 0);
  config->setVoiceLanguage(1);
  startIn("japanese");  // A loaded English text language gives way; the voices stay as saved.
  EXPECT_EQ(config->getLanguageType(), kLanguageJapanese);
  EXPECT_EQ(config->getVoiceLanguage(), 1);
  config->setVoiceLanguage(0);
  startIn("japanese");
  EXPECT_EQ(config->getVoiceLanguage(), 0);
  unsetenv("XDG_DATA_HOME");
}

TEST_F(Settings, FallBackToTheDefaultsForAFileOfAnotherSize) {
  void* wrapped = nullptr;
  unsigned size = 0;
  // The five bytes are wrapped properly, so the container itself opens and only the size of its
  // content differs from a SettingsRecord.
  ASSERT_EQ(NEncrypt::encryptMem(wrapped, size, "short", 5), 1);
  std::ofstream(folder.path() / "game.cfg").write(static_cast<char*>(wrapped), size);
  GmemHeap_free(wrapped);
  start();
  EXPECT_TRUE(config->isMouse());
  EXPECT_EQ(CKeyConfig::s_singleton->getKeyConfig(1), 'K');
}

/// Writes the record as a file of settings beside the game.
void writeSettings(const std::filesystem::path& path, const SettingsRecord& record) {
  // ASSERT_EQ returns from the function on failure, which is why this helper must return void. The
  // wrapped block comes from the program heap and goes back there once it is written.
  void* wrapped = nullptr;
  unsigned size = 0;
  ASSERT_EQ(NEncrypt::encryptMem(wrapped, size, &record, sizeof record), 1);
  std::ofstream(path, std::ios::binary).write(static_cast<char*>(wrapped), size);
  GmemHeap_free(wrapped);
}

// A code that names no key would leave its button dead, and be written back at the end.
TEST_F(Settings, TakeTheDefaultKeyForACodeThatNamesNone) {
  // This first run only provides a CKeyConfig, from which the record gets a full set of default
  // bindings before single slots are spoilt.
  start();
  SettingsRecord record{};
  CKeyConfig::s_singleton->setDefault();
  CKeyConfig::s_singleton->saveData(record.bindings);
  // The codes 31 and 349 lie just outside the range and are refused, while 32 and 348 at its ends
  // are kept. With 65535 and 0 that makes four refusals, in slots 0 to 3.
  const std::pair<int, int> bindings[] = {{0, 65535}, {1, 0},  {2, 31},  {3, 349},
                                          {4, 'Z'},   {5, 32}, {10, 348}};
  for (const auto& [slot, code] : bindings) record.bindings.keys[slot] = code;
  // Closing writes the settings, so it has to come before the prepared file is put in place, or it
  // would overwrite that file.
  config.reset();
  writeSettings(folder.path() / "game.cfg", record);
  const std::string logged = test::loggedBy([&] { start(); });
  const std::pair<int, int> expected[] = {{0, 'I'}, {1, 'K'}, {2, 'L'}, {3, 'J'},
                                          {4, 'Z'}, {5, 32},  {10, 348}};
  for (const auto& [slot, code] : expected) {
    EXPECT_EQ(CKeyConfig::s_singleton->getKeyConfig(slot), code) << slot;
  }
  const std::string path = (folder.path() / "game.cfg").string();
  // The default 73 in the message is the code of 'I', the key expected for slot 0.
  EXPECT_THAT(logged, testing::HasSubstr(path + " binds button 0 to the key code 65535, which "
                                                "names no key, so its default 73 is used\n"));
  std::size_t refusals = 0;
  // Stepping one past each hit keeps the search from finding the same place again; it ends when
  // find returns npos.
  for (std::size_t at = 0; (at = logged.find("which names no key", at)) != logged.npos; ++at) {
    ++refusals;
  }
  EXPECT_EQ(refusals, 4U);
}

TEST_F(Settings, AreNotReadFromANamedPipe) {
  test::makeNamedPipe(folder.path() / "game.cfg");
  // Opening a pipe to read waits until somebody opens it to write, so a load that tried would hang
  // here without a deadline.
  const test::Deadline deadline(20);
  const std::string logged = test::loggedBy([&] { start(); });
  EXPECT_THAT(logged, testing::HasSubstr((folder.path() / "game.cfg").string() +
                                         ": it is not a plain file"));
  EXPECT_TRUE(config->isNewUI());
}

TEST_F(Settings, FallBackToTheDefaultsForACutOffFile) {
  const std::filesystem::path path = folder.path() / "game.cfg";
  start();
  // Each round first saves a whole file with the skin turned off, then cuts it to 0, 1, 2 or 3
  // quarters. The skin can be on again only if the defaults were used.
  for (const int quarters : {0, 1, 2, 3}) {
    config->setNewUI(false);
    config.reset();
    resize_file(path, file_size(path) * quarters / 4);
    start();
    EXPECT_TRUE(config->isNewUI()) << quarters;
  }
}

TEST_F(Settings, KeepTheOldFileWhenAWriteFails) {
  const auto onAFullDisk = [&] {
    // The disk counts as full for as long as this object lives, which covers the whole save.
    const test::FullDisk fullDisk;
    return config->save();
  };
  const auto inAnUnwritableFolder = [&] {
    using enum std::filesystem::perms;
    permissions(folder.path(),
                owner_read | owner_exec | group_read | group_exec | others_read | others_exec);
    // Root may write whatever the permissions say, so the save has to run as a user without that
    // right.
    const bool saved = test::asNobody([&] { return config->save(); });
    // Without the write permission the later rounds could not save, nor could the folder be
    // emptied at the end.
    permissions(folder.path(), owner_write, std::filesystem::perm_options::add);
    return saved;
  };
  start();
  for (const auto& [obstacle, save] :
       {std::pair<const char*, std::function<bool()>>{"a full disk", onAFullDisk},
        {"an unwritable folder", inAnUnwritableFolder}}) {
    // The file holds false while memory holds true when the save fails. Loading then gives false
    // only if the old file is still there and whole.
    config->setVSync(false);
    ASSERT_TRUE(config->save());
    config->setVSync(true);
    EXPECT_FALSE(save()) << obstacle;
    ASSERT_TRUE(config->load());
    EXPECT_FALSE(config->isVSync()) << obstacle;
  }
}

TEST_F(Settings, GoToTheUsersConfigurationFolderOnlyWhereTheGamesFolderCannotBeWritten) {
  namespace fs = std::filesystem;
  using enum fs::perms;
  const test::TempDir configHome;
  // The unprivileged user of asNobody has to be able to create the morvale2 folder in here.
  fs::permissions(configHome.path(), all);
  setenv("XDG_CONFIG_HOME", configHome.path().c_str(), 1);
  const fs::path moved = configHome.path() / "morvale2/game.cfg";
  start();
  EXPECT_EQ(config->settingsPath(), (folder.path() / "game.cfg").string());
  EXPECT_TRUE(fs::is_empty(configHome.path()));
  config->setNewUI(false);

  // Closed as an installed copy is, after a run that kept its settings beside the game.
  config.reset();
  fs::permissions(folder.path(),
                  owner_read | owner_exec | group_read | group_exec | others_read | others_exec);
  // The first start reads the file beside the game, where the skin is off, but already names the
  // new path. The second start must find the changed VSync, which only the moved file can hold.
  const bool keptElsewhere = test::asNobody([&] {
    start();
    const bool carriedOver = !config->isNewUI() && config->settingsPath() == moved.string();
    config->setVSync(false);
    start();
    return carriedOver && !config->isVSync() && fs::exists(moved);
  });
  fs::permissions(folder.path(), owner_write, fs::perm_options::add);
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_TRUE(keptElsewhere);
  // With the folder writable again the game uses its own file, in which VSync was never turned
  // off.
  start();
  EXPECT_TRUE(config->isVSync()) << "the file beside the game is left as it was";
}

// The game's folder cannot be written, and the user's configuration folder cannot be made.
TEST_F(Settings, ThatCannotBeKeptAnywhereAreNotSaidToBeKept) {
  namespace fs = std::filesystem;
  using enum fs::perms;
  const test::TempDir configHome;
  // A plain file with the folder's name blocks both making the folder and opening a file under it;
  // the latter fails with "Not a directory".
  std::ofstream(configHome.path() / "morvale2") << "a file in the folder's place";
  fs::permissions(configHome.path(), all);
  setenv("XDG_CONFIG_HOME", configHome.path().c_str(), 1);
  fs::permissions(folder.path(),
                  owner_read | owner_exec | group_read | group_exec | others_read | others_exec);
  testing::internal::CaptureStdout();
  const bool notKept = test::asNobody([&] {
    start();
    const bool told = !config->isKept();
    config->setVSync(false);
    const bool saved = config->save();
    // Text still in the stdio buffer would miss the capture if it were not flushed before asNobody
    // ends.
    std::fflush(stdout);
    return told && !saved;
  });
  const std::string logged = testing::internal::GetCapturedStdout();
  fs::permissions(folder.path(), owner_write, fs::perm_options::add);
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_TRUE(notKept);
  EXPECT_THAT(logged, testing::Not(testing::HasSubstr("the settings are kept in")));
  EXPECT_THAT(logged, testing::HasSubstr("Neither " + folder.path().string() + " nor " +
                                         (configHome.path() / "morvale2").string() +
                                         " can be written (something that is no folder is in "
                                         "the way): the settings are not kept.\n"));
  EXPECT_THAT(logged, testing::HasSubstr("Cannot write " +
                                         (configHome.path() / "morvale2/game.cfg").string() +
                                         ": Not a directory\n"));
  // With the folder writable again, the same settings count as kept.
  start();
  EXPECT_TRUE(config->isKept());
}

}  // namespace

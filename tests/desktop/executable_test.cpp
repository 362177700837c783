/*
 * Runs the real game through test::RealGame, steers it with keys, clicks and window events, and
 * judges it by its exit status, its log, its standard error and the files it leaves. A Setup lays
 * out the game's folder and surroundings before the game starts; the tests then wait with `until`,
 * which takes a condition and, where the game needs a push, a step to repeat. Progress is read
 * from the game's own globals, above all its mode, so the helpers must be called in the order in
 * which the game passes through its modes: movie, title, town, stage gate, battle. An orderly end
 * gives exit status 1, and a start that was given up gives 255.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <thread>
#include <tuple>

#include "desktop/real_game.h"
#include "game/rules/world_camera.h"
#include "game/town/title.h"
#include "game/units/map_unit.h"
#include "game/units/scene_objects.h"
#include "shell/game_mode.h"
#include "support/system/named_pipe.h"

namespace {

namespace fs = std::filesystem;

// Holds one game, started by the constructor. GoogleTest builds a new fixture for each test, so no
// test sees another's game. Derived fixtures change the surroundings by handing a Setup to the
// protected constructor.
class Executable : public testing::Test {
 protected:
  Executable() : Executable(test::RealGame::Setup{}) {}
  explicit Executable(const test::RealGame::Setup& setup) : game(setup) {}

  // Compares for equality, so it must be called before the game has left the mode. With a key, it
  // presses that key until the mode comes, which carries the game through screens that wait for an
  // answer; without one, it just lets frames pass.
  void waitForMode(int mode, const std::string& keyToPress = "") {
    game.until(
        "game mode " + std::to_string(mode), [&] { return game.mode() == mode; },
        [&] { keyToPress.empty() ? game.waitFrames(1) : game.press(keyToPress); });
  }

  // The movie must have begun before its end is awaited: the modes before it are not kMovie either
  // and would pass for its end at once.
  void skipTheMovie() {
    waitForMode(game_mode::kMovie);
    game.until(
        "the end of the movie", [&] { return game.mode() != game_mode::kMovie; },
        [&] {
          game.press("Return");
          // Keeps one Return well apart from the next, as the screen after the movie takes keys
          // too.
          game.waitFrames(40);
        });
  }

  // Rows are 17 units apart, so row 2 is clicked at 170 + 34 = 204. Leaving the title counts as a
  // choice, and so does the end of the game, which is what kExit leads to.
  void chooseOnTitle(title_row::Row row) {
    skipTheMovie();
    waitForMode(game_mode::kTitle);
    game.until(
        "the title's choice", [&] { return game.hasEnded() || game.mode() != game_mode::kTitle; },
        [&] { game.clickAt(240, 170 + 17 * row); });
  }

  /// From the town, through the stage gate.
  void enterABattle() {
    const auto isInTown = [&] { return game.mode() == game_mode::kTown; };
    // This may be called straight after the title's choice, before the town is there. Outside the
    // town no direction is worked out and only Return is pressed, which moves the game on.
    game.until(
        "the stage gate", [&] { return game.mode() == game_mode::kStageGate; },
        [&] {
          // The gatekeeper is the first resident. Where the leader cannot walk, a talk is open.
          const CHARACTER keeper = game.global<CHARACTER>("Bchr");
          // The keeper and the leader are read afresh in each round, because the leader moves
          // between rounds. Within reach the keys are empty, and the Return below then opens the
          // talk or carries it on.
          const std::string keys = isInTown() && keeper.active ? keysToward(keeper.pos) : "";
          if (!keys.empty()) game.press(keys);
          game.press("Return");
        });
    waitForMode(game_mode::kBattle, "Return");
  }

  /// From the title into the town, where the leader walks.
  void walkInTown() {
    chooseOnTitle(title_row::kNewGame);
    waitForMode(game_mode::kTown, "Return");
    const WorldPos start = game.global<SceneObjects>("sceneObjects").Bcp.pos;
    // The mode alone does not show that the leader can be moved, so the test asks for more than 4
    // units of ground between her and where she started. Height is left out.
    game.until(
        "the leader walks",
        [&] {
          const WorldPos now = game.global<SceneObjects>("sceneObjects").Bcp.pos;
          return std::hypot(now.x - start.x, now.z - start.z) > 4;
        },
        [&] {
          // A talk may still be open.
          game.press("w", 20);
          game.press("Return");
        });
  }

  // Status 1 is what the game returns after a full shutdown, so a crash or a start given up, which
  // gives 255, fails here.
  void expectOrderlyEnd() {
    game.until("the end", [&] { return game.hasEnded(); });
    EXPECT_EQ(game.exitStatus(), 1);
  }

  /// The keys that lead toward a unit, or none when the leader is within reach of it.
  std::string keysToward(const WorldPos& goal) {
    const WorldPos leader = game.global<SceneObjects>("sceneObjects").Bcp.pos;
    const float dx = goal.x - leader.x;
    const float dz = goal.z - leader.z;
    // An empty result means only this, that the leader is within 9 units. Farther off, at least
    // one key comes back, since the larger of the two parts below is at least 0.7 of the distance.
    if (std::hypot(dx, dz) < 9) return "";
    const float yaw = game.global<WORLD_ADM>("BWadm").ang[1];
    // Turns the offset on the ground into the camera's own right and down, since the keys move her
    // as seen on the screen. At yaw 0, right is dx and down is -dz.
    const float right = dx * std::cos(yaw) - dz * std::sin(yaw);
    const float down = -dx * std::sin(yaw) - dz * std::cos(yaw);
    // 0.38 is about the sine of 22.5 degrees, which splits the circle into eight equal directions.
    // At yaw 0, an offset of (10, -10) is 14.1 long, so the bar is 5.4 and both parts pass: "d s".
    // An offset of (10, -3) has a bar of 4.0, so only "d " is left.
    const float least = 0.38f * std::hypot(dx, dz);
    return std::string(right > least    ? "d "
                       : right < -least ? "a "
                                        : "") +
           (down > least    ? "s"
            : down < -least ? "w"
                            : "");
  }

  test::RealGame game;
};

TEST_F(Executable, ShutsDownInOrderWhenItsWindowIsClosed) {
  waitForMode(game_mode::kMovie);
  game.waitFrames(20);
  game.closeWindow();
  expectOrderlyEnd();

  const std::string log = game.log();
  std::size_t place = 0;
  for (const char* line :
       {"...GteamLibInitialize.", "...GlfwInit.", "...STEAM::steamInit.", "...Game initialize.",
        "...Game start.", "...Game end.", "...Game finalize.", "...STEAM::steamTerm",
        "...SteamLibFinalize", "...All end."}) {
    // Searching on from the last find is what checks the order: a line that appears only before
    // its predecessor is not found.
    place = log.find(line, place);
    ASSERT_NE(place, log.npos) << line;
  }
}

TEST_F(Executable, EndsInOrderWhenClosedDuringTheLoad) {
  // No frames are waited for here, so that the close arrives while the load is still going on.
  waitForMode(game_mode::kBootLoading);
  game.closeWindow();
  expectOrderlyEnd();
}

TEST_F(Executable, GoesOnAfterBeingResizedAndMinimisedInAMovieAndABattle) {
  const auto shake = [&] {
    game.resizeWindow(500, 300);
    game.waitFrames(10);
    game.minimise(true);
    // Minimised, it may draw nothing, but it must not stop.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // ASSERT_FALSE returns from the lambda only, not from the test that calls it.
    ASSERT_FALSE(game.hasEnded());
    game.minimise(false);
    game.waitFrames(10);
    game.resizeWindow(1400, 800);
    game.waitFrames(10);
  };
  waitForMode(game_mode::kMovie);
  game.waitFrames(30);
  shake();
  chooseOnTitle(title_row::kNewGame);
  enterABattle();
  shake();
  // The battle must have outlasted the shaking, not merely the process.
  EXPECT_EQ(game.mode(), game_mode::kBattle);
  game.closeWindow();
  expectOrderlyEnd();
}

TEST(ExecutableWithoutOpenGl, GivesUpAfterTakingDownWhatHadStarted) {
  test::RealGame game(test::RealGame::Server::kWithoutOpenGl);
  game.until("the end", [&] { return game.hasEnded(); });
  EXPECT_EQ(game.exitStatus(), 255);

  const std::string log = game.log();
  // The release is looked for from the failure onward, so one that was logged earlier does not
  // count as taking down.
  const std::size_t failure = log.find("glewInit():error code:");
  ASSERT_NE(failure, log.npos);
  EXPECT_NE(log.find("Release Singleton [CFileMgrMlt]", failure), log.npos);
  for (const char* notReached : {"Create Singleton [clsLoadManager]", "...Game start."}) {
    EXPECT_EQ(log.find(notReached), log.npos) << notReached;
  }
}

TEST(ExecutableWithoutItsData, SaysWhichFileIsUnusableAndHowToBuildItAgain) {
  // The file is removed before `damage` runs, because copy_file refuses an existing target and a
  // pipe needs a free name. A damage that does nothing thus leaves the file missing. The returned
  // function holds its own copy of `damage`, as it is called after replaceData has returned.
  const auto replaceData = [](const std::function<void(const fs::path& data)>& damage) {
    return [=](const fs::path& folder) {
      fs::remove(folder / "DATA.DAT");
      damage(folder / "DATA.DAT");
    };
  };
  // Cuts the copy in the game's folder, so the whole file stays as it is for other tests.
  const auto cutInHalf = [](const fs::path& data) {
    const fs::path whole = test::gameDir() / "DATA.DAT";
    fs::copy_file(whole, data);
    fs::resize_file(data, fs::file_size(whole) / 2);
  };
  const std::tuple<const char*, std::function<void(const fs::path&)>, const char*> cases[] = {
      {"missing", [](const fs::path&) {}, "missing"},
      {"cut in half", cutInHalf, "damaged"},
      {"not a data index", [](const fs::path& data) { std::ofstream(data) << "text"; }, "damaged"},
      {"a named pipe", test::makeNamedPipe, "not a plain file"},
  };
  for (const auto& [name, damage, state] : cases) {
    test::RealGame game({.prepare = replaceData(damage), .keepErrors = true});
    game.until("the end", [&] { return game.hasEnded(); });
    EXPECT_EQ(game.exitStatus(), 255) << name;

    const std::string sentence = "The game's data " + (game.folder() / "DATA.DAT").string() +
                                 " is " + state + ": build it again with ./play";
    const std::string errors = game.errors();
    EXPECT_TRUE(errors.starts_with(sentence)) << name << ": " << errors;
    // One newline in all: nothing else may be written to standard error beside the sentence.
    EXPECT_EQ(std::ranges::count(errors, '\n'), 1) << name << ": " << errors;
    const std::string log = game.log();
    EXPECT_NE(log.find(sentence), log.npos) << name;
    EXPECT_EQ(log.find("Is not ready file"), log.npos) << name << ": it names each member";
    EXPECT_NE(log.find("Release Singleton [CFileMgrMlt]"), log.npos) << name;
  }
}

/// As under `ulimit -v 1200000`, with as many threads of the software GL driver as there are cores.
/// What it is told when memory runs out is tested beside the handler: the driver, not the game,
/// is what meets a lower limit first.
class ExecutableUnderAnAddressLimit : public Executable {
 protected:
  // `ulimit -v` counts in units of 1024 bytes, and the shift by 10 turns them into bytes:
  // 1,228,800,000.
  ExecutableUnderAnAddressLimit() : Executable({.addressSpace = 1'200'000ULL << 10}) {}
};

TEST_F(ExecutableUnderAnAddressLimit, StartsAndEndsInOrder) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "a sanitizer reserves more address space than the limit";
#endif
  chooseOnTitle(title_row::kExit);
  expectOrderlyEnd();
}

TEST_F(Executable, ExitsFromTheTitleMenu) {
  chooseOnTitle(title_row::kExit);
  expectOrderlyEnd();
}

TEST_F(Executable, CountsAKeyTappedBetweenTwoFramesOnce) {
  skipTheMovie();
  // The title keeps its step and its count of entries, then the menu, whose first field is the
  // cursor's row.
  struct TitleRecord {
    // The record is read over the game's own memory, so the fields ahead of `row` must keep the
    // same number, order and size as in the game.
    int step;
    int entries;
    int row;
  };
  const auto row = [&] { return game.global<TitleRecord>("_ZN12_GLOBAL__N_15titleE").row; };
  // The mode is tested first, as the row means nothing before the title is up. Row 1 is the
  // starting point that the counts below rely on.
  game.until(
      "the title menu", [&] { return game.mode() == game_mode::kTitle && row() == 1; },
      [&] { game.waitFrames(1); });
  game.waitFrames(30);
  // Three taps from row 1 must give 2, 3 and 4. A lost tap leaves the row one short and a tap
  // counted twice takes it one too far, and either shows at once.
  for (int expected = 2; expected <= 4; ++expected) {
    game.tapBetweenFrames("s");
    game.waitFrames(10);
    EXPECT_EQ(row(), expected);
  }
  game.closeWindow();
  expectOrderlyEnd();
}

TEST_F(Executable, GoesFromTheTitleIntoABattle) {
  chooseOnTitle(title_row::kNewGame);
  enterABattle();
  game.waitFrames(60);
  game.closeWindow();
  expectOrderlyEnd();
}

/// What the game cannot write in or where it cannot keep its saves, what it must leave alone and
/// where it keeps its files instead.
struct Obstacle {
  const char* name;
  // Set where the obstacle is made of file permissions, which do not hold back a privileged user.
  bool unprivileged;
  // Runs on the game's folder before the start; `expectAfterwards` runs on the same folder once
  // the game has ended.
  std::function<void(const fs::path& folder)> lay;
  std::function<void(const fs::path& folder)> expectAfterwards;
};

// GoogleTest finds this by the argument's type and prints the name, where it would otherwise dump
// the bytes of the struct.
void PrintTo(const Obstacle& obstacle, std::ostream* out) { *out << obstacle.name; }

void makeFolderWith(const fs::path& folder) {
  fs::create_directory(folder);
  std::ofstream(folder / "kept") << "kept";
}

// Exactly one entry must be left, so a file added by the game fails the test just as the loss of
// "kept" does. The check for a folder comes first because directory_iterator throws on anything
// else.
void expectFolderWith(const fs::path& folder) {
  ASSERT_TRUE(fs::is_directory(folder)) << folder;
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 1) << folder;
}

const Obstacle kObstacles[] = {
    {"UnwritableFolder", true,
     [](const fs::path& folder) {
       using enum fs::perms;
       // As in an installed copy: the user's own folders can be written.
       for (const char* own : {"user", "config"}) {
         fs::create_directory(folder / own);
         fs::permissions(folder / own, all);
       }
       // Must come last: once the folder cannot be written, an ordinary user could not make the
       // two folders above in it.
       fs::permissions(
           folder, owner_read | owner_exec | group_read | group_exec | others_read | others_exec);
     },
     [](const fs::path& folder) {
       // The settings and the log must have moved to the user's own folders, with nothing left
       // behind in the game's folder.
       EXPECT_FALSE(fs::exists(folder / "game.cfg"));
       EXPECT_FALSE(fs::exists(folder / "dbg.log"));
       EXPECT_TRUE(fs::is_regular_file(folder / "config/morvale2/game.cfg"));
       EXPECT_TRUE(fs::is_regular_file(folder / "user/morvale2/dbg.log"));
     }},
    {"SettingsAndLogAreFolders", false,
     [](const fs::path& folder) {
       makeFolderWith(folder / "game.cfg");
       makeFolderWith(folder / "dbg.log");
     },
     [](const fs::path& folder) {
       expectFolderWith(folder / "game.cfg");
       expectFolderWith(folder / "dbg.log");
       EXPECT_TRUE(fs::is_regular_file(folder / "user/morvale2/dbg.log"));
     }},
    {"SavesFolderIsAFile", false,
     [](const fs::path& folder) { std::ofstream(folder / "user") << "kept"; },
     [](const fs::path& folder) { EXPECT_EQ(fs::file_size(folder / "user"), 4); }},
};

class ExecutableHindered : public Executable, public testing::WithParamInterface<Obstacle> {
 protected:
  // GetParam can be used here because GoogleTest sets the parameter before it builds the fixture.
  // Executable is already a testing::Test, so the parameter comes from WithParamInterface and not
  // from TestWithParam, which would bring in a second one.
  ExecutableHindered()
      : Executable({.prepare = GetParam().lay, .unprivileged = GetParam().unprivileged}) {}
};

TEST_P(ExecutableHindered, PlaysAndEndsInOrder) {
  walkInTown();
  game.closeWindow();
  expectOrderlyEnd();
  // Looked at only after the end, when the game can no longer write or replace a file.
  GetParam().expectAfterwards(game.folder());
}

// The names become part of the test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Executable, ExecutableHindered, testing::ValuesIn(kObstacles),
                         [](const auto& info) { return std::string(info.param.name); });

// Nothing ever writes into these pipes: a game that waited on one would never reach its title.
TEST(ExecutableFacingNamedPipes, PlaysAndEndsInOrderAndNamesEach) {
  const auto layPipes = [](const fs::path& folder) {
    fs::create_directories(folder / "user/morvale2");
    // The movie is already in the folder, and a pipe cannot be made under a name that is taken.
    fs::remove(folder / "mov01.ogm");
    for (const char* name : {"game.cfg", "dbg.log", "mov01.ogm", "user/morvale2/language.txt",
                             "user/morvale2/achievements.txt"}) {
      test::makeNamedPipe(folder / name);
    }
  };
  test::RealGame game({.prepare = layPipes});
  game.until("the movie", [&] { return game.hasEnded() || game.mode() == game_mode::kMovie; });
  // The end is accepted in these waits too, so a game that stops early is caught by its exit
  // status and not by waiting for a mode that cannot come.
  game.until(
      "the title", [&] { return game.hasEnded() || game.mode() == game_mode::kTitle; },
      [&] { game.press("Return", 20); });
  game.closeWindow();
  game.until("the end", [&] { return game.hasEnded(); });
  EXPECT_EQ(game.exitStatus(), 1);

  const std::string log = game.log();
  // dbg.log is not in this list because its message is worded differently; it is checked on its
  // own below.
  for (const char* name :
       {"game.cfg", "mov01.ogm", "user/morvale2/language.txt", "user/morvale2/achievements.txt"}) {
    EXPECT_NE(log.find((game.folder() / name).string() + ": it is not a plain file"), log.npos)
        << name;
  }
  EXPECT_NE(log.find("dbg.log in the working folder cannot be written (it is not a plain file)"),
            log.npos);
}

/// What keeps the game from starting, or from keeping its saves: it must say what and where, on
/// standard error and in the log.
struct StartingObstacle {
  const char* name;
  // A value of nullopt leaves the variable unset. In values too, "@" stands for the game's folder.
  std::map<std::string, std::optional<std::string>> environment;
  std::function<void(const fs::path& folder)> lay;
  /// What standard error must hold, with "@" for the game's folder.
  std::string told;
  // True when the game runs in spite of the obstacle and must be closed by the test, with status
  // 1; false when it gives up by itself, with status 255.
  bool starts = true;
  bool unprivileged = false;
};

void PrintTo(const StartingObstacle& obstacle, std::ostream* out) { *out << obstacle.name; }

const StartingObstacle kStartingObstacles[] = {
    {"NoDisplay",
     {{"DISPLAY", ":9999"}},
     {},
     "The game cannot start: there is no display to open its window on (X11: Failed to open "
     "display :9999).\n",
     false},
    {"NoHome",
     {{"HOME", std::nullopt}, {"XDG_DATA_HOME", std::nullopt}, {"XDG_CONFIG_HOME", std::nullopt}},
     {},
     "Neither XDG_DATA_HOME nor HOME is set: the game cannot save.\n"},
    {"RelativeHome",
     {{"HOME", "home"}, {"XDG_DATA_HOME", std::nullopt}, {"XDG_CONFIG_HOME", std::nullopt}},
     [](const fs::path& folder) { fs::create_directory(folder / "home"); },
     "HOME is home, which is not a path from the root, and XDG_DATA_HOME is not one either: the "
     "game cannot save.\n"},
    {"DataHomeIsAFile",
     {{"XDG_DATA_HOME", "@/user"}},
     [](const fs::path& folder) { std::ofstream(folder / "user") << "a file"; },
     "The saves cannot be kept: @/user is a file, not a folder.\n"},
    {"DanglingSavesLink",
     {},
     [](const fs::path& folder) {
       fs::create_directory(folder / "user");
       // The target is not created, so the link exists but leads nowhere.
       fs::create_symlink(folder / "gone", folder / "user/morvale2");
     },
     "The saves cannot be kept: @/user/morvale2 is a link to @/gone, which is not there.\n"},
    {"UnwritableHome",
     {{"HOME", "@/home"}, {"XDG_DATA_HOME", std::nullopt}, {"XDG_CONFIG_HOME", std::nullopt}},
     [](const fs::path& folder) {
       using enum fs::perms;
       // The game's own folder takes its log and settings.
       fs::permissions(folder, all);
       fs::create_directory(folder / "home");
       // Only the owner may write here, and the test made the folder, so the refusal depends on
       // the game running without the test's rights: the last `true` of this case.
       fs::permissions(folder / "home",
                       owner_all | group_read | group_exec | others_read | others_exec);
     },
     "The saves cannot be kept: cannot make the folder @/home/.local/share/morvale2/cloud "
     "(Permission denied).\n",
     true,
     true},
};

std::string inFolder(std::string text, const fs::path& folder) {
  // The search goes on behind the inserted path, so an "@" within the path itself is left alone
  // and the loop ends. With the folder /tmp/g, "@/user" becomes "/tmp/g/user" and the next search
  // starts at 6.
  for (std::size_t at = 0; (at = text.find('@', at)) != text.npos; at += folder.native().size()) {
    text.replace(at, 1, folder.native());
  }
  return text;
}

class ExecutableObstructed : public testing::TestWithParam<StartingObstacle> {};

TEST_P(ExecutableObstructed, SaysWhatAndWhereOnStandardErrorAndInTheLog) {
  test::RealGame::Setup setup{.unprivileged = GetParam().unprivileged, .keepErrors = true};
  setup.environment = GetParam().environment;
  // The game's folder is only known once it is laid out.
  setup.prepare = [&setup](const fs::path& folder) {
    for (auto& [name, value] : setup.environment) {
      if (value) value = inFolder(*value, folder);
    }
    // Cases that need only an environment have no `lay`, and calling an empty std::function would
    // throw.
    if (GetParam().lay) GetParam().lay(folder);
  };
  test::RealGame game(setup);
  // A game that starts would run on for good, so it is closed once the movie shows. One that
  // cannot start is only waited for.
  if (GetParam().starts) {
    game.until("the movie", [&] { return game.hasEnded() || game.mode() == game_mode::kMovie; });
    game.closeWindow();
  }
  game.until("the end", [&] { return game.hasEnded(); });
  EXPECT_EQ(game.exitStatus(), GetParam().starts ? 1 : 255);
  const std::string told = inFolder(GetParam().told, game.folder());
  // Searched for and not compared as a whole, since libraries may write to standard error as well.
  EXPECT_NE(game.errors().find(told), std::string::npos) << game.errors();
  EXPECT_NE(game.log().find(told), std::string::npos) << game.log();
}

INSTANTIATE_TEST_SUITE_P(Executable, ExecutableObstructed, testing::ValuesIn(kStartingObstacles),
                         [](const auto& info) { return std::string(info.param.name); });

class ExecutableWithoutAudio : public Executable {
 protected:
  ExecutableWithoutAudio() : Executable({.audioDevice = false}) {}
};

TEST_F(ExecutableWithoutAudio, PlaysAndEndsInOrder) {
  walkInTown();
  game.closeWindow();
  expectOrderlyEnd();
  // Playing on is not enough: the log must also say why there is no sound.
  EXPECT_NE(game.log().find("No audio device"), std::string::npos);
}

class ExecutableLosingItsDisplay : public Executable {
 protected:
  // The errors are kept because the check for OpenAL's complaints reads them.
  ExecutableLosingItsDisplay() : Executable({.keepErrors = true}) {}

  // Call it when the game is already in the mode under test. Losing the display must end in the
  // same way as closing the window, with status 1.
  void expectOrderlyEndOnLosingIt() {
    game.waitFrames(30);
    game.killDisplay();
    expectOrderlyEnd();
    const std::string log = game.log();
    const std::size_t lost = log.find("The display has gone away, so the game ends.");
    EXPECT_NE(lost, log.npos);
    // Searched for from the message onward, which shows that the shutdown ran to its last line
    // after the display was lost.
    EXPECT_NE(log.find("...All end.", lost), log.npos);
    // OpenAL complains of a device that was never closed, or fails an assertion.
    EXPECT_EQ(game.errors().find("AL lib"), std::string::npos) << game.errors();
  }
};

TEST_F(ExecutableLosingItsDisplay, EndsInOrderInAMovie) {
  waitForMode(game_mode::kMovie);
  expectOrderlyEndOnLosingIt();
}

TEST_F(ExecutableLosingItsDisplay, EndsInOrderInTown) {
  // In the town the leader is already walking, so the display goes away in the midst of play and
  // not while a screen is loading.
  walkInTown();
  expectOrderlyEndOnLosingIt();
}

}  // namespace

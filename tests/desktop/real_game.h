// The real executable on an X server of its own, in real time, worked through xdotool. The test
// sees where the game stands by reading its global variables out of the running process.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "support/system/folders.h"

namespace test {

class RealGame {
 public:
  enum class Server { kWithOpenGl, kWithoutOpenGl };

  struct Setup {
    Server server = Server::kWithOpenGl;
    bool audioDevice = true;
    /// Runs on the game's folder, which holds the program and links to the data, before it starts.
    /// Its saves go to the folder's "user" folder and, when it cannot write in its own folder, its
    /// settings to "config"; neither exists yet.
    std::function<void(const std::filesystem::path&)> prepare;
    /// Runs the game as nobody when the test runs as root, whose writes no permission stops.
    bool unprivileged = false;
    /// Keeps what it writes on standard error for errors(), in place of the test's own.
    bool keepErrors = false;
    /// The address space that it may take, in bytes; 0 for no limit.
    std::uint64_t addressSpace = 0;
    /// Set over the test's own variables; a variable without a value is taken away.
    std::map<std::string, std::optional<std::string>> environment;
  };

  /// Starts it from a folder of its own, with the built data.
  explicit RealGame(const Setup& setup);
  explicit RealGame(Server server = Server::kWithOpenGl) : RealGame(Setup{.server = server}) {}
  ~RealGame();

  template <typename T>
  T global(const std::string& name) const {
    T value{};
    readGlobal(name, &value, sizeof(value));
    return value;
  }
  int mode() const { return global<int>("Mmode"); }

  /// Repeats `step` until the goal is reached. Throws when that takes minutes or the game dies.
  void until(const std::string& goal, const std::function<bool()>& reached,
             const std::function<void()>& step = {});
  void waitFrames(unsigned frames);

  /// Keys have xdotool's names, and several are parted by spaces.
  void press(const std::string& keys, unsigned frames = 2);
  /// Presses and lets go of the keys while the game is stopped, so that both reach it between two
  /// of its frames.
  void tapBetweenFrames(const std::string& keys);
  /// On the 480 × 272 screen.
  void clickAt(int x, int y);
  /// Asks as a window manager does.
  void closeWindow();
  /// In pixels of the screen, as a window manager does.
  void resizeWindow(int width, int height);
  /// Ends the X server under the game at once.
  void killDisplay();
  /// Hides the window and marks it iconic, as a window manager does, or shows it again.
  void minimise(bool minimised);

  bool hasEnded();
  int exitStatus() const { return status_; }
  /// The log in the game's folder, or else in the user's data folder.
  std::string log() const;
  std::string errors() const;
  std::filesystem::path movedLog() const { return folder_.path() / "user/morvale2/dbg.log"; }
  std::filesystem::path movedSettings() const {
    return folder_.path() / "config/morvale2/game.cfg";
  }
  const std::filesystem::path& folder() const { return folder_.path(); }

 private:
  void startServer(Server server);
  void readGlobal(const std::string& name, void* value, std::size_t size) const;
  std::string xdotool(const std::string& arguments) const;
  unsigned long window() const;

  TempDir folder_;
  TempDir errorsFolder_;
  std::string display_;
  std::map<std::string, std::uintptr_t> symbols_;
  pid_t server_ = 0;
  pid_t game_ = 0;
  int status_ = -1;
};

}  // namespace test

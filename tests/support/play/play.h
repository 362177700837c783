// Plays the whole game in the test's process: the real start-up, data and OpenGL, with only the
// clock and the input devices replaced. A scenario reads like a player's steps:
//
//   TEST_F(PlayTown, OpensTheCampMenu) {
//     start();
//     ...
//     press(pad::kMenu);
//     waitUntil("the camp menu is open", [] { return townState.visit.Tmode == town_mode::kCamp; });
//     screenshot("camp");
//   }
//
// The same steps give the same game: frames are unpaced and never late, reads finish at once, and
// the random numbers start as at any launch. Only a frame that is photographed is drawn.
// The game starts once in a process, so run scenarios through ctest or one at a time.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "records/ids/pad.h"
#include "support/devices/fake_clock.h"
#include "support/devices/fake_input.h"
#include "support/devices/screenshot.h"
#include "support/system/folders.h"

class FrameLoop;

namespace test {

class TextFit;

/// Whether MORVALE_PLAY_LANGUAGE asks for the scenarios of a Japanese player: each then starts with
/// Japanese as the player's language and checks that every text fits its window, and its
/// screenshots are named with _ja at the end.
bool playsInJapanese();

/// While it lives, the game's log lines, which dbg.log has too, stay out of the test's own output.
class Hush {
 public:
  Hush();
  ~Hush();
  Hush(const Hush&) = delete;
  Hush& operator=(const Hush&) = delete;

 private:
  int saved_;
};

class Play : public testing::Test {
 public:
  static constexpr int kPatience = 1800;  ///< Frames.

  /// Starts the program, on the loading screen.
  void start();
  /// Shuts the program down and returns its exit status.
  int quit();
  /// Plays an earlier sitting, with its own `start`, in a process of its own. The saves and the
  /// settings that it leaves are there for the next. Call it before this process starts the game.
  void earlierSitting(const std::function<void()>& steps);

  void wait(int frames = 1);
  /// When the limit runs out, these end the scenario with the game's state and a screenshot.
  void waitUntil(std::string_view goal, const std::function<bool()>& reached,
                 int limit = kPatience);
  void waitForMode(int mode, int limit = kPatience);
  /// Presses the button again and again, as a player does to get through a talk.
  void pressUntil(pad::Bits button, std::string_view goal, const std::function<bool()>& reached,
                  int limit = 10 * kPatience);
  [[noreturn]] void giveUp(std::string_view reason);

  // Buttons are pressed through the keys that they are bound to.
  void press(pad::Bits buttons, int times = 1);
  void hold(pad::Bits buttons);
  void release(pad::Bits buttons);
  /// A GLFW key.
  void pressKey(int key);

  // Positions are on the 480 × 272 screen.
  void pointAt(float x, float y);
  void clickAt(float x, float y, MouseButton button = MouseButton::kLeft);
  /// Clicks the middle of a mouse area, which must be registered.
  void click(int area);
  void rightClick();

  /// Draws the next frame.
  Screenshot look();
  /// The same, saved as screens/<suite>_<name>_<skin>.png in the build folder.
  Screenshot screenshot(std::string_view name);
  /// Saves this frame in one skin and the next in the other, and returns both, in that order.
  /// What was measured or loaded before the switch (a choice window's width, a talk's portraits)
  /// keeps the first skin's measures in the second picture; a player cannot switch skins while
  /// such a window is open.
  std::array<Screenshot, 2> screenshotBothSkins(std::string_view name);
  /// Draws every frame from now on, as the real program does.
  void keepDrawing(bool on) { drawsAlways_ = on; }
  /// A line of text that runs past its window fails the scenario, with a screenshot named
  /// overflow_<n> of the frame after the first few. Every scenario checks from its start, in
  /// either language; off stops the check from now on.
  void checkTextFit(bool on = true);

  /// The game's folder for this scenario: links to the data, game.cfg and dbg.log.
  std::filesystem::path gameFolder() const { return home_.path() / "game"; }
  /// Where the saves are kept.
  std::filesystem::path savesFolder() const { return home_.path() / "morvale2/cloud"; }
  std::string log() const;
  int frame() const { return frame_; }

  FakeInput input;
  /// Runs after every frame.
  std::function<void()> afterFrame;

 protected:
  Play();
  ~Play() override;

 private:
  void runFrame(bool drawn);
  void judgeTextFit();

  TempDir home_;
  FakeClock clock_;
  std::unique_ptr<FrameLoop> loop_;
  std::unique_ptr<TextFit> textFit_;
  int overflowShots_ = 0;
  int frame_ = 0;
  bool drawsAlways_ = false;
};

}  // namespace test

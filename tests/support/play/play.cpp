/*
 * Runs the real program one frame at a time inside a test and turns a scenario's steps into key
 * and mouse state for those frames. The constructor prepares a folder and an environment of its
 * own, start brings the program up and creates the frame loop, and each wait, press or picture
 * ends in runFrame. The frame loop's pointer also tells whether the program is running, which
 * decides who shuts it down. After each frame the text check and the scenario's own hook get their
 * turn, and either may run further frames.
 */
#include "support/play/play.h"

#include <GLFW/glfw3.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "app/frame_driver.h"
#include "app/startup.h"
#include "engine/graphics/device.h"
#include "game/battle/scene/battle_mode.h"
#include "game/rules/job_pool.h"
#include "game/script/events.h"
#include "game/script/script.h"
#include "platform/file/file_manager.h"
#include "platform/host.h"
#include "platform/input/key_config.h"
#include "shell/game_config.h"
#include "shell/game_mode.h"
#include "shell/mouse/touch_area.h"
#include "shell/mouse/touch_registry.h"
#include "support/play/play_steps.h"
#include "support/play/text_fit.h"

namespace test {
namespace {

namespace fs = std::filesystem;

// What stdio still buffers belongs to the old target, so it is flushed before the descriptor
// changes.
void redirectOutputTo(int descriptor) {
  std::fflush(stdout);
  dup2(descriptor, STDOUT_FILENO);
}

std::vector<int> keysOf(pad::Bits buttons) {
  std::vector<int> keys;
  for (int slot = 0; slot < kBindingSlots; ++slot) {
    if (buttons & padBtn[slot]) keys.push_back(CKeyConfig::s_singleton->getKeyConfig(slot));
  }
  // Enter and Escape count only when no bound button is in the mask; a mix of both yields the
  // bound keys alone.
  if (keys.empty() && buttons & pad::kEnter) keys.push_back(GLFW_KEY_ENTER);
  if (keys.empty() && buttons & pad::kEscape) keys.push_back(GLFW_KEY_ESCAPE);
  return keys;
}

int failuresSoFar() {
  return testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
}

/// The leak checker can only tell a driver's blocks from ours while the driver is still loaded.
void keepDriversLoaded() {
  dl_iterate_phdr(
      [](dl_phdr_info* library, std::size_t, void*) {
        if (std::string_view(library->dlpi_name).ends_with("_dri.so")) {
          // RTLD_NOLOAD finds the library only if it is already loaded, and RTLD_NODELETE keeps it
          // mapped when others close it later.
          dlopen(library->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
        }
        return 0;
      },
      nullptr);
}

std::string describeGame() {
  std::ostringstream text;
  text << "game mode " << Mmode << ", battle mode " << battleMode.Amode << ", talk "
       << (script.talkOpen ? "open" : "closed") << ", running events:";
  for (const WORK* job : script.runTable) {
    const auto* event = job ? static_cast<const EVWK*>(job->mem) : nullptr;
    if (event) text << ' ' << event->id << " (at " << event->pc << ')';
  }
  return text.str();
}

}  // namespace

// Saves whatever output is current, so that one Hush inside another gives back the outer one's
// silence. The null device is opened once and shared by them all.
Hush::Hush() : saved_(dup(STDOUT_FILENO)) {
  static const int nowhere = open("/dev/null", O_WRONLY);
  redirectOutputTo(nowhere);
}

Hush::~Hush() {
  // The flush in here still goes to the null device, so lines buffered during the hush do not come
  // out afterwards.
  redirectOutputTo(saved_);
  close(saved_);
}

Play::Play() {
  fs::create_directory(gameFolder());
  linkGameData(gameFolder());
  fs::current_path(gameFolder());
  // The saves folder lies under this one, in morvale2/cloud, so each scenario has saves of its
  // own.
  setenv("XDG_DATA_HOME", home_.path().c_str(), 1);
  // No driver has this name. Sounds would only pile up, with the frames running ahead of them.
  setenv("ALSOFT_DRIVERS", "none", 1);
  setenv("ALSOFT_LOGLEVEL", "0", 1);
  CFileMgrMlt::s_environment = {gameFolder(), false};
  if (playsInJapanese()) speakJapanese(*this);
  checkTextFit();
}

bool playsInJapanese() {
  const char* language = std::getenv("MORVALE_PLAY_LANGUAGE");
  return language && std::string_view(language) == "japanese";
}

Play::~Play() {
  if (loop_) quit();
  // The members are destroyed after this body, so the process leaves the scenario's folder while
  // it still exists.
  fs::current_path(buildDir());
}

void Play::start() {
  static bool started = false;
  // The flag belongs to the process, not to the fixture, so even a second Play cannot start the
  // game again.
  if (std::exchange(started, true)) throw std::logic_error("one scenario to a process");
  const Hush hush;
  if (!startUp()) throw std::runtime_error("the game did not start:\n" + log());
  // Lets the screenshots of any scenario be taken in the other skin; a scenario that chooses its
  // skin still does so afterwards.
  if (const char* skin = std::getenv("MORVALE_PLAY_SKIN")) {
    gameConfig().setNewUI(std::string_view(skin) == "new");
  }
  keepDriversLoaded();
  // Created last: after a failed start the pointer stays null, and the destructor shuts nothing
  // down.
  loop_ = std::make_unique<FrameLoop>();
}

int Play::quit() {
  const Hush hush;
  // The loop goes before the program that it runs, and its null pointer keeps the destructor from
  // a second shutdown.
  loop_.reset();
  return shutDown();
}

void Play::earlierSitting(const std::function<void()>& steps) {
  // Text still in the buffer would be copied by the fork and printed twice.
  std::fflush(stdout);
  if (const pid_t child = fork(); child != 0) {
    int status = 0;
    waitpid(child, &status, 0);
    // Not zero for a failure that the child reports and for a child killed by a signal.
    if (status != 0) throw std::runtime_error("the earlier sitting failed");
    return;
  }
  // The fork copies the results recorded so far; only those added beyond this number make the
  // child fail.
  const int inherited = failuresSoFar();
  try {
    steps();
    if (loop_) quit();
  } catch (const std::exception& error) {
    // An exception must not get out of here, or the child would carry on as a second test runner.
    ADD_FAILURE() << error.what();
  }
  std::fflush(stdout);
  // Leaves without destructors or exit handlers, so the folder shared with the parent stays for
  // the next sitting. That is also why the output is flushed by hand.
  _exit(failuresSoFar() > inherited);
}

void Play::runFrame(bool drawn) {
  {
    const Hush hush;
    g_pGraMgr->outputOff_ = !drawn;
    loop_->runPass();
  }
  // Counted before the checks, so that their messages call the first frame 1. The hush has ended
  // by then, and what they print is seen.
  ++frame_;
  if (textFit_) judgeTextFit();
  if (afterFrame) afterFrame();
}

void Play::checkTextFit(bool on) {
  if (!on) {
    textFit_.reset();
  } else if (!textFit_) {
    // Asking again while the check is on keeps the present watcher.
    textFit_ = std::make_unique<TextFit>();
  }
}

void Play::judgeTextFit() {
  constexpr int kShots = 5;
  const std::vector<std::string> overflows = textFit_->endFrame();
  for (const std::string& overflow : overflows) {
    ADD_FAILURE() << "frame " << frame_ << ": " << overflow;
  }
  if (overflows.empty() || overflowShots_ >= kShots) return;
  // The screenshot runs another frame, which is judged here in turn. The count goes up before
  // that, so a line that overflows in frame after frame nests five pictures deep and no further.
  screenshot("overflow_" + std::to_string(++overflowShots_));
}

void Play::wait(int frames) {
  for (int i = 0; i < frames; ++i) runFrame(drawsAlways_);
}

void Play::waitUntil(std::string_view goal, const std::function<bool()>& reached, int limit) {
  // Button 0 maps to no key, so this only waits.
  pressUntil(0, goal, reached, limit);
}

void Play::waitForMode(int mode, int limit) {
  waitUntil(
      "game mode " + std::to_string(mode), [mode] { return Mmode == mode; }, limit);
}

void Play::pressUntil(pad::Bits button, std::string_view goal, const std::function<bool()>& reached,
                      int limit) {
  constexpr int kFramesBetweenPresses = 6;
  // The goal is looked at before each frame, so one already reached costs no press. Otherwise the
  // first press falls in the sixth frame and the next in the twelfth, each held for one frame.
  for (int waited = 0; !reached(); ++waited) {
    if (waited == limit) giveUp("waited in vain for: " + std::string(goal));
    if (waited % kFramesBetweenPresses == kFramesBetweenPresses - 1) hold(button);
    wait();
    release(button);
  }
  // One more frame with the button up, so that the next press of it counts as a new one.
  if (button) wait();
}

void Play::giveUp(std::string_view reason) {
  // Described before the screenshot, whose extra frame may change the state.
  const std::string state = describeGame();
  screenshot("failure");
  throw std::runtime_error(std::string(reason) + "\nframe " + std::to_string(frame_) + ", " +
                           state);
}

void Play::hold(pad::Bits buttons) {
  for (const int key : keysOf(buttons)) input.keys.insert(key);
}

void Play::release(pad::Bits buttons) {
  for (const int key : keysOf(buttons)) input.keys.erase(key);
}

void Play::press(pad::Bits buttons, int times) {
  // Each press takes three frames, one down and two up; four presses take twelve, and zero times
  // does nothing.
  for (int i = 0; i < times; ++i) {
    hold(buttons);
    wait();
    release(buttons);
    wait(2);
  }
}

void Play::pressKey(int key) {
  input.keys.insert(key);
  wait();
  input.keys.erase(key);
  wait(2);
}

void Play::pointAt(float x, float y) {
  const int height = host::clientAreaHeight();
  const Viewport view = letterbox(host::clientAreaWidth(), height);
  // The view's y counts from the bottom and the cursor's from the top. In an area 600 high, a view
  // at y 20 with height 544 has its top at 600 - 20 - 544 = 36, and the screen's y 136 lands on 36
  // + 136 * 544 / 272 = 308.
  const int top = height - view.y - view.height;
  input.cursor = {view.x + x * view.width / kScreenWidth, top + y * view.height / kScreenHeight};
  wait(2);
}

void Play::clickAt(float x, float y, MouseButton button) {
  pointAt(x, y);
  input.mouseButtons.insert(button);
  wait(2);
  input.mouseButtons.erase(button);
  wait(2);
}

void Play::click(int area) {
  const auto found = clsTouchDataManager::s_singleton->getData(area, false);
  if (!found) giveUp("mouse area " + std::to_string(area) + " is not registered");
  const tagRECT rect = found->getRect();
  clickAt((rect.left + rect.right) / 2.0f, (rect.top + rect.bottom) / 2.0f);
}

void Play::rightClick() { clickAt(kScreenWidth / 2, kScreenHeight / 2, MouseButton::kRight); }

Screenshot Play::look() {
  Screenshot picture;
  // The picture is taken inside the pass, when the loop waits on the clock. The callback writes to
  // a local, so it is taken off again before returning.
  clock_.onWait = [&] { picture = takeScreenshot(); };
  runFrame(true);
  clock_.onWait = nullptr;
  return picture;
}

Screenshot Play::screenshot(std::string_view name) {
  const testing::TestInfo& scenario = *testing::UnitTest::GetInstance()->current_test_info();
  // Taken before the name is put together; this also moves the game on by one frame.
  const Screenshot picture = look();
  picture.save(std::string(scenario.test_suite_name()) + '_' + std::string(name) +
               (isNewSkin() ? "_new" : "_classic") + (playsInJapanese() ? "_ja" : ""));
  return picture;
}

std::array<Screenshot, 2> Play::screenshotBothSkins(std::string_view name) {
  std::array<Screenshot, 2> pictures;
  for (Screenshot& picture : pictures) {
    picture = screenshot(name);
    // Switched twice, so the scenario goes on in the skin it came with.
    gameConfig().setNewUI(!isNewSkin());
  }
  return pictures;
}

std::string Play::log() const {
  std::ostringstream text;
  // A log that cannot be opened gives an empty string.
  text << std::ifstream(gameFolder() / "dbg.log").rdbuf();
  return text.str();
}

}  // namespace test

/*
 * Runs the real game as a child process against a private Xvfb server and steers it from outside.
 * The constructor builds a folder with the program and its data, starts the server and forks the
 * game; input then goes to the display that the server reported. State comes back another way:
 * addresses from the program's symbol table, added to its load address, let the test copy globals
 * out of the running process. Waits poll those globals and hasEnded(), which reaps the game,
 * records its status and sets game_ to 0.
 */
#include "desktop/real_game.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "platform/letterbox.h"
#include "support/system/nobody.h"

namespace test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto kPatience = 7min;

std::string outputOf(const std::string& command) {
  std::string output;
  std::FILE* pipe = popen(command.c_str(), "r");
  // An int holds the byte, so that EOF stays apart from 0xFF.
  for (int byte; pipe && (byte = std::fgetc(pipe)) != EOF;) output += static_cast<char>(byte);
  if (pipe) pclose(pipe);
  return output;
}

/// The child has no standard output, and does not outlive the test.
pid_t spawn(const std::function<void()>& exec, bool unprivileged = false) {
  const pid_t child = fork();
  if (child != 0) return child;
  // Changing the user clears the death signal, so that comes first.
  if (unprivileged && geteuid() == 0 && !becomeNobody()) _exit(126);
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  dup2(open("/dev/null", O_WRONLY), STDOUT_FILENO);
  exec();
  _exit(127);
}

void stop(pid_t process, int signal) {
  // kill() takes 0 as the caller's own process group and -1 as every process it may signal, so a
  // failed fork or a game already reaped must not get that far.
  if (process <= 0) return;
  kill(process, signal);
  waitpid(process, nullptr, 0);
}

std::map<std::string, std::uintptr_t> symbolsOf(const fs::path& program) {
  std::map<std::string, std::uintptr_t> symbols;
  std::istringstream lines(outputOf("nm --defined-only '" + program.string() + "'"));
  for (std::string address, kind, name; lines >> address >> kind >> name;) {
    symbols[name] = std::stoull(address, nullptr, 16);
  }
  return symbols;
}

/// 0 until the process has become that program.
std::uintptr_t loadAddress(pid_t process, const fs::path& program) {
  std::ifstream maps("/proc/" + std::to_string(process) + "/maps");
  for (std::string line; std::getline(maps, line);) {
    // Mappings are listed by rising address, so the first match is where the program starts;
    // stoull stops at the dash between the two addresses.
    if (line.ends_with(program.string())) return std::stoull(line, nullptr, 16);
  }
  return 0;
}

/// Gives the folder its own names for the game's data, so that a game run as nobody can read it
/// even where the build lies in a folder that nobody may enter.
void placeGameData(const fs::path& folder) {
  for (const fs::directory_entry& file : fs::directory_iterator(gameDir())) {
    const fs::path extension = file.path().extension();
    if (extension != ".DAT" && extension != ".ogm") continue;
    const fs::path placed = folder / file.path().filename();
    std::error_code elsewhere;
    // A hard link cannot cross file systems, hence the copy as a second way. A link shares its
    // permissions with the build's file, so the permission added below reaches that file too.
    fs::create_hard_link(file, placed, elsewhere);
    if (elsewhere) fs::copy_file(file, placed);
    fs::permissions(placed, fs::perms::others_read, fs::perm_options::add);
  }
}

}  // namespace

RealGame::RealGame(const Setup& setup) {
  const fs::path program = folder_.path() / "morvale2";
  fs::copy_file(gameDir() / "morvale2", program);
  if (setup.unprivileged) {
    placeGameData(folder_.path());
  } else {
    linkGameData(folder_.path());
  }
  symbols_ = symbolsOf(program);
  if (setup.unprivileged) {
    // Given before prepare() runs, so that prepare() has the last word on the permissions.
    fs::permissions(folder_.path(), fs::perms::group_exec | fs::perms::others_exec,
                    fs::perm_options::add);
  }
  if (setup.prepare) setup.prepare(folder_.path());
  startServer(setup.server);
  // Opened before the fork, so the child inherits the descriptor even when it has become nobody
  // and could not open this 0600 file itself.
  const int errors = setup.keepErrors
                         ? open((errorsFolder_.path() / "errors").c_str(), O_WRONLY | O_CREAT, 0600)
                         : -1;
  game_ = spawn(
      [&] {
        if (errors >= 0) dup2(errors, STDERR_FILENO);
        if (setup.addressSpace) {
          const rlimit limit{setup.addressSpace, setup.addressSpace};
          setrlimit(RLIMIT_AS, &limit);
        }
        fs::current_path(folder_.path());
        setenv("DISPLAY", display_.c_str(), 1);
        setenv("XDG_DATA_HOME", (folder_.path() / "user").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (folder_.path() / "config").c_str(), 1);
        // No driver is named "none", which leaves OpenAL without a device.
        setenv("ALSOFT_DRIVERS", setup.audioDevice ? "null" : "none", 1);
        // AddressSanitizer's own status is 1, which would pass for an orderly end. What leaks at
        // exit here is the graphics driver's, whose module is gone by then and cannot be suppressed
        // by name.
        const char* sanitizer = std::getenv("ASAN_OPTIONS");
        // Later options win, so these two override the same ones in the test's own ASAN_OPTIONS
        // and leave the rest.
        const std::string options =
            std::string(sanitizer ? sanitizer : "") + ":exitcode=70:detect_leaks=0";
        setenv("ASAN_OPTIONS", options.c_str(), 1);
        // Comes last, so that a test can override the variables set above.
        for (const auto& [name, value] : setup.environment) {
          value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
        }
        execl(program.c_str(), program.c_str(), nullptr);
      },
      setup.unprivileged);
  if (errors >= 0) close(errors);
}

RealGame::~RealGame() {
  // The game goes before its server, so it does not see its display vanish. SIGTERM lets Xvfb
  // clear away its lock file and socket.
  stop(game_, SIGKILL);
  stop(server_, SIGTERM);
  // So that the folder can be removed.
  std::error_code ignored;
  fs::permissions(folder_.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
}

void RealGame::startServer(Server server) {
  int ends[2];
  if (pipe(ends) != 0) throw std::runtime_error("no pipe for the X server");
  server_ = spawn([&] {
    const std::string readyPipe = std::to_string(ends[1]);
    // Without the extension, no window can have an OpenGL context.
    const char* const disabled = server == Server::kWithOpenGl ? nullptr : "GLX";
    // Xvfb picks a free display itself. execlp() reads its arguments up to the first null, so with
    // OpenGL the list ends after the pipe's number. Without -noreset the server would start over
    // whenever its last client left.
    execlp("Xvfb", "Xvfb", "-screen", "0", "960x544x24", "-noreset", "-displayfd",
           readyPipe.c_str(), disabled ? "-extension" : nullptr, disabled, nullptr);
  });
  // The test must give up its write end, or the read below would wait for ever if Xvfb died: the
  // end of file comes once the last writer has closed.
  close(ends[1]);
  // It writes its display's number once it is ready.
  display_ = ":";
  for (char digit; read(ends[0], &digit, 1) == 1 && digit != '\n';) display_ += digit;
  close(ends[0]);
  if (display_ == ":") throw std::runtime_error("Xvfb did not start");
}

void RealGame::readGlobal(const std::string& name, void* value, std::size_t size) const {
  // The maps show the resolved path, hence canonical(). Without a load address, before the program
  // has replaced the forked child or after the game was reaped, the value keeps the zero that
  // global() gave it. An unknown name throws from at().
  const std::uintptr_t base = loadAddress(game_, fs::canonical(folder_.path()) / "morvale2");
  const iovec here{value, size};
  const iovec there{reinterpret_cast<void*>(base + symbols_.at(name)), size};
  if (base != 0) process_vm_readv(game_, &here, 1, &there, 1, 0);
}

void RealGame::until(const std::string& goal, const std::function<bool()>& reached,
                     const std::function<void()>& step) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  // hasEnded() is asked after the sleep and reached() once more after that, so a goal met just
  // before the game ended still counts.
  for (bool ended = false; !reached(); ended = hasEnded()) {
    if (ended || std::chrono::steady_clock::now() > deadline) {
      throw std::runtime_error("waited in vain for: " + goal + "; game mode " +
                               std::to_string(mode()) + ", status " + std::to_string(status_));
    }
    if (step) step();
    std::this_thread::sleep_for(3ms);
  }
}

void RealGame::waitFrames(unsigned frames) {
  const auto now = [this] { return global<std::uint64_t>("gu64FrameCnt"); };
  const std::uint64_t end = now() + frames;
  // The end of the game counts as reached, so a key press that quits it returns in place of
  // throwing.
  until("the next frames", [&] { return hasEnded() || now() >= end; });
}

std::string RealGame::xdotool(const std::string& arguments) const {
  return outputOf("DISPLAY=" + display_ + " xdotool " + arguments);
}

void RealGame::press(const std::string& keys, unsigned frames) {
  xdotool("keydown " + keys);
  waitFrames(frames);
  xdotool("keyup " + keys);
  waitFrames(2);
}

void RealGame::tapBetweenFrames(const std::string& keys) {
  kill(game_, SIGSTOP);
  xdotool("keydown " + keys);
  xdotool("keyup " + keys);
  kill(game_, SIGCONT);
  waitFrames(2);
}

void RealGame::clickAt(int x, int y) {
  // The game fits its screen into the window as the window is now.
  const unsigned long window = this->window();
  XWindowAttributes size{};
  Display* display = XOpenDisplay(display_.c_str());
  XGetWindowAttributes(display, window, &size);
  XCloseDisplay(display);
  const Viewport picture = letterbox(size.width, size.height);
  // The viewport counts y from the bottom, the window from the top. In a 1024 x 768 window the
  // picture is 1024 x 580 with 94 rows below it, so top is 768 - 94 - 580 = 94, and (240, 136)
  // lands on (512, 384).
  const int top = size.height - picture.y - picture.height;
  const int windowX = picture.x + x * picture.width / kScreenWidth;
  const int windowY = top + y * picture.height / kScreenHeight;
  for (const std::string& action : {"mousemove --window " + std::to_string(window) + ' ' +
                                        std::to_string(windowX) + ' ' + std::to_string(windowY),
                                    std::string("mousedown 1"), std::string("mouseup 1")}) {
    xdotool(action);
    waitFrames(3);
  }
}

unsigned long RealGame::window() const { return std::stoul(xdotool("search --name Morvale2")); }

void RealGame::closeWindow() {
  const Window window = this->window();
  Display* display = XOpenDisplay(display_.c_str());
  // No window manager is started here, so the test sends its message itself. With an empty event
  // mask it goes to the client that made the window; XCloseDisplay() flushes it.
  XEvent event{.xclient = {.type = ClientMessage,
                           .window = window,
                           .message_type = XInternAtom(display, "WM_PROTOCOLS", False),
                           .format = 32}};
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  XSendEvent(display, window, False, NoEventMask, &event);
  XCloseDisplay(display);
}

void RealGame::resizeWindow(int width, int height) {
  xdotool("windowsize " + std::to_string(window()) + ' ' + std::to_string(width) + ' ' +
          std::to_string(height));
}

void RealGame::killDisplay() {
  stop(server_, SIGKILL);
  // Keeps the destructor from signalling and awaiting a process that is gone.
  server_ = 0;
}

void RealGame::minimise(bool minimised) {
  const Window window = this->window();
  Display* display = XOpenDisplay(display_.c_str());
  const Atom state = XInternAtom(display, "WM_STATE", False);
  // The state, and no icon window.
  const long value[2] = {minimised ? IconicState : NormalState, 0};
  // The property changes while the window is unmapped, both ways: after hiding it and before
  // showing it. Xlib takes format 32 data as longs, even where a long has 64 bits.
  if (minimised) XUnmapWindow(display, window);
  XChangeProperty(display, window, state, state, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(value), 2);
  if (!minimised) XMapWindow(display, window);
  XCloseDisplay(display);
}

bool RealGame::hasEnded() {
  int status = 0;
  if (game_ > 0 && waitpid(game_, &status, WNOHANG) == game_) {
    // An exit with 3 gives 3, an end by SIGSEGV gives -11. waitpid() reports this once, so game_
    // becomes 0 and later calls answer from that.
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    game_ = 0;
  }
  return game_ == 0;
}

std::string RealGame::errors() const {
  std::ostringstream text;
  text << std::ifstream(errorsFolder_.path() / "errors").rdbuf();
  return text.str();
}

std::string RealGame::log() const {
  std::ostringstream text;
  const fs::path beside = folder_.path() / "dbg.log";
  text << std::ifstream(fs::is_regular_file(beside) ? beside : movedLog()).rdbuf();
  return text.str();
}

}  // namespace test

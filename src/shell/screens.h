// The table of screens: for each, the game modes that enter it, the step that runs once on entry,
// the step that runs every frame, the step that closes it when a script moves the game elsewhere,
// and whether a script may open it over the town. The frame's dispatch and the script's mode change
// both read it; the rows are in app/screens.cpp, and host::screens (shell/host.h) hands them to the
// shell. Main thread only.
#pragma once

#include <array>

/// How an entry mode's frame runs. Each writes the entrance's next mode; they differ in when, and
/// so in whose write wins when a step writes a mode of its own.
enum class Entering : unsigned char {
  kEnterThenMode,     ///< The entry step, then the next mode.
  kEnterModeThenRun,  ///< The entry step, the next mode, then one running step.
  kEnterRunThenMode,  ///< The entry step and one running step; the next mode is written last.
  kModeThenEnter,     ///< The next mode first, so that one the entry step writes wins.
  kWhenPrepared,      ///< The prepare step; the next mode once it answers another value.
};

/// What a prepare step answers while it needs another frame.
inline constexpr int kStillPreparing = -1;
/// An entrance's next mode when it is the screen's running mode.
inline constexpr int kRunningMode = -1;

/// One mode that enters a screen.
struct Entrance {
  int mode = 0;  ///< 0 ends the list.
  Entering entering = Entering::kEnterThenMode;
  void (*enter)() = nullptr;   ///< May be null: the mode alone is written.
  int (*prepare)() = nullptr;  ///< For kWhenPrepared, in place of enter.
  int next = kRunningMode;
  bool overTown = false;         ///< A script opens it from the town and the town stays.
  void (*scripted)() = nullptr;  ///< Run after a script has written this mode.
};

struct Screen {
  const char* name;
  int running;                        ///< The mode whose step runs every frame.
  void (*run)() = nullptr;            ///< Null runs nothing: the fixed part of the frame alone.
  void (*leave)(int next) = nullptr;  ///< When a script writes next while the screen runs.
  std::array<Entrance, 4> entrances = {};
};

/// The screen that runs in mode, or null.
const Screen* screenRunningIn(int mode);

/// The entrance of that mode with its screen, or a null entrance.
struct FoundEntrance {
  const Screen* screen = nullptr;
  const Entrance* entrance = nullptr;
};
FoundEntrance entranceOf(int mode);

/// Whether a script that writes mode from the town leaves the town standing.
bool opensOverTown(int mode);

// Screens for developers. Nothing in play leads to them. Main thread only.
#pragma once

/// What the developer menu has selected.
struct DeveloperSelections {
  int row = 0;
  int secondRow = 0;
  int maps[2] = {1, 1};
  int sound = 1;
  int sampleRate = 22050;
  int voices = 0;  ///< The sound test plays voices, not effects.
  int music = 1;
};
inline DeveloperSelections developerSelections;

inline void DebugSet() { developerSelections = {}; }

/// The character viewer's entry and its frame.
void test_chr_set();
inline void test_chr() {}

// One frame each.
void flag_view();
void debug_flag_view();
void DebugMenuRmap();

/// Puts a test unit under the battle cursor.
void DbSetchar(int);

inline void DebugMenu(int, int) {}
inline void DebugMenu1(int, int) {}
inline void DebugMenu2() {}
inline void gDebugRD_DebugStop() {}
inline void gDebugMemPrint(const char*) {}
inline int NetWorkSetting() { return 0; }
inline int gDebugRD_Loop() { return 0; }

/// Marks around slow work, for a profiler to hook. They measure nothing themselves.
class clsDebugTimeCheck {
 public:
  void Start(const char* /*label*/) {}
  void Check(const char* /*label*/) {}
  void End() {}
};

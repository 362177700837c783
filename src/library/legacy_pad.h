// The handheld's pad record and save entry points. The pad is read through the pad manager and
// saving is the save-slot menu's work, so these only keep what they are given.
#pragma once

#include <cstdint>

struct LegacyPad {
  static constexpr int kKeys = 32;

  std::int16_t analog[2];
  std::uint8_t repeatDelay[kKeys];
  std::uint8_t repeatInterval[kKeys];
  std::uint8_t hit[kKeys];  ///< The second half belongs to tk752_keyhit2.
  std::uint32_t analogMode;
  std::uint32_t analogParameter;
};
extern LegacyPad legacyPad;

/// The game's pause switch.
extern std::uint8_t g_pause;

/// The automatic analog direction.
extern float analog_x;
extern float analog_y;

inline void gPadInitialize() {}
inline void gPadUpdate() {}
struct VELPAD {
  static void read_() {}
};

void tk752_keyreset();
/// The key's hit byte; 0 while the game is paused.
int tk752_keyhit(int key);
/// The hit byte of key 16 + `key`.
int tk752_keyhit2(int key);
void tk752_set_key_response(int key, int delay, int interval);
void tk752_set_key_analog_mode(int mode, int value);
void tk752_set_auto_analog(float x, float y);
void tk752_get_auto_analog(float* x, float* y);

inline void gInitSaveLoad() {}
inline void gSetSaveData() {}
inline void gSetSaveData2() {}
inline void gExitSaveLoad() {}
inline void gStartSaveLoad() {}
inline void gEndtSaveLoad() {}
inline int gCheckSaveLoadSize() { return 0; }
inline int gGetSaveKBSize() { return 0; }
/// True while the save record's status word is 0.
bool gCheckLoadCommonData();

/// What timers count by in a frame: 1, or 0 during a pause.
inline int g_pause_incframe = 1;

/// How many display frames one update lasts.
inline int gs32VblStep = 1;

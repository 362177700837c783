// Colour faders, and the fade of the whole screen. Main thread only.
#pragma once

#include <cstdint>

/// Four channels (red, green, blue, alpha) that move to a target. 1.0 is a channel's full value.
struct FADECOL {
  /// Starts a fade to the percentages; over 0 frames it is there at once.
  void fade(float r, float g, float b, float a, float frames);
  /// One frame of the fade. Returns the frames left.
  int job();
  /// One frame of a fade that is running. False when none is.
  bool advance();
  /// Every channel to `x`, as a fraction, at once.
  void set(float x);

  float current[4];
  float target[4];
  float step[4];
  std::int32_t framesLeft;
};

// The main loop steps these four.
inline FADECOL mojif;  ///< A script's centred captions.
inline FADECOL mapf;   ///< The map's tint.
inline FADECOL gatef;  ///< The base panel and the gates.
inline FADECOL bgf;    ///< The background.

// Levels of set_fade.
inline constexpr int kFadeClear = 0;
inline constexpr int kFadeBlack = 127;
inline constexpr int kFadeColour = -127;

/// Red, green and blue (0-255) of a fade to a negative level.
inline int Fade_col[3];

/// Moves the screen fade to a level: above 0 toward black, below 0 toward Fade_col.
void set_fade(int level, int frames);
/// Stops drawing the fade; its level stays.
void fade_off();
bool isfadeEnd();
/// Once a frame, after the scene: steps the fade and draws it.
void fade_job();

/// Queues a plain box. The colour's bytes go in lowest first, which on screen is blue, green, red
/// and alpha, with 255 as full intensity. `blend` is a blend type, or negative for none.
void gDrawRect(int x, int y, int z, int w, int h, const unsigned char* rgba, int level, int blend);
/// Covers the screen with opaque black.
void drawBlackScreen(int z, int level);

/*
 * Moves colours toward a target frame by frame: FADECOL does it for four separate channels, and
 * the screen fade for one signed level. set_fade only records where the level goes, and fade_job
 * steps it and queues the box that shows it. The level's sign picks the colour, black above 0 and
 * Fade_col below, and its size gives the alpha. A fade from -127 to 127 therefore passes through
 * clear.
 */
#include "shell/draw/fade.h"

#include <cstdlib>
#include <cstring>

#include "engine/graphics/device.h"
#include "library/draw/packet_builders.h"
#include "library/legacy_pad.h"
#include "shell/draw/depths.h"
#include "shell/frame_count.h"

namespace {

constexpr int kChannels = 4;
constexpr int kFadeDrawLevel = 11;
/// A fade to black aims past the last level, so that it is opaque a little before it ends.
constexpr int kPastBlack = 129;

struct ScreenFade {
  bool on = false;
  float level = 0;
  float target = 0;
  float step = 0;
  float framesLeft = 0;
} screen;

void stepScreenFade() {
  if (screen.framesLeft <= 0) return;
  screen.framesLeft -= F30;
  screen.level += F30 * screen.step;
  if (screen.framesLeft > 0) return;
  // Lands exactly on the target, whatever the steps rounded to.
  screen.level = screen.target;
  if (screen.target == kFadeClear) screen.on = false;
}

// Strength 64 gives 128, and anything from 127 up gives 254.
unsigned char alphaOf(int strength) {
  if (strength < 2) return 0;
  return 2 * (strength < kFadeBlack ? strength : kFadeBlack);
}

}  // namespace

void FADECOL::fade(float r, float g, float b, float a, float frames) {
  const float percentages[kChannels] = {r, g, b, a};
  framesLeft = static_cast<int>(frames);
  for (int i = 0; i < kChannels; ++i) {
    target[i] = percentages[i] / 100;
    if (framesLeft == 0) current[i] = target[i];
    // From 1.0 to 50 percent over 10 frames is -0.05 a frame. Zero frames must not reach the
    // division.
    step[i] = framesLeft == 0 ? 0 : (target[i] - current[i]) * (1.0f / framesLeft);
  }
}

int FADECOL::job() {
  if (framesLeft <= 0) return framesLeft;
  framesLeft -= F30;
  for (int i = 0; i < kChannels; ++i) {
    current[i] = framesLeft > 0 ? current[i] + step[i] * F30 : target[i];
  }
  return framesLeft;
}

bool FADECOL::advance() {
  if (framesLeft <= 0) return false;
  job();
  // Also true on the frame that reaches the target.
  return true;
}

void FADECOL::set(float x) { *this = {{x, x, x, x}, {x, x, x, x}, {}, 0}; }

void set_fade(int level, int frames) {
  const auto target = static_cast<float>(level == kFadeBlack ? kPastBlack : level);
  if (frames > 0) {
    // Starts from the present level, so a fade that replaces a running one does not jump.
    screen = {true, screen.level, target, (target - screen.level) / frames, float(frames)};
  } else {
    screen = {.on = level != kFadeClear, .level = target};
  }
}

void fade_off() { screen.on = false; }

bool isfadeEnd() { return screen.framesLeft <= 0; }

void fade_job() {
  if (screen.on && !g_pause) stepScreenFade();
  // Asked again because the step above may just have finished a fade to clear.
  if (!screen.on) return;

  unsigned char colour[kChannels] = {0, 0, 0, alphaOf(std::abs(static_cast<int>(screen.level)))};
  if (screen.level < 0) {
    // Fade_col has red first, but the box wants blue first.
    for (int i = 0; i < 3; ++i) colour[i] = Fade_col[2 - i];
  }
  gDrawRect(0, 0, kFadeDepth, kScreenWidth, kScreenHeight, colour, kFadeDrawLevel,
            Vel2d::kBlendUnchanged);
}

void gDrawRect(int x, int y, int z, int w, int h, const unsigned char* rgba, int level, int blend) {
  Vel2d::clsSprite2dStandard sprite;
  sprite.setBox(x, y, x + w, y + h, z);
  std::memcpy(&sprite.colour, rgba, sizeof sprite.colour);
  Vel2d::setBlend(gEntrySprite(nullptr, &sprite, level), blend);
}

void drawBlackScreen(int z, int level) {
  constexpr unsigned char kBlack[kChannels] = {0, 0, 0, 255};
  gDrawRect(0, 0, z, kScreenWidth, kScreenHeight, kBlack, level, Vel2d::kBlendUnchanged);
}

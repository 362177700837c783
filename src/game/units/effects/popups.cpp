/*
 * Turns each call into a job that holds its own copy of the texts and numbers, draws or times the
 * popup frame by frame, and frees itself at the end. Message and item windows share TimedWindow
 * and runWindow and differ only in what they draw inside. Each popup counts in MES_HIDE from its
 * start to its end, and the windows in MES_HIDE2 as well; a path that ended one without counting
 * down would hold the game for good.
 */
#include "game/units/effects/popups.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "game/rules/world_camera.h"
#include "game/units/effects/popup_timing.h"
#include "game/units/effects/starters.h"
#include "game/units/menus/item_panels.h"
#include "library/draw/sprites.h"
#include "records/ids/animations.h"
#include "records/item.h"
#include "shell/draw/depths.h"
#include "shell/draw/system_textures.h"
#include "shell/draw/windows.h"
#include "shell/text/draw_text.h"
#include "shell/text/format_text.h"
#include "shell/text/name_particles.h"
#include "shell/text/text_width.h"

namespace {

constexpr int kTextSize = 128;
constexpr int kItemIconWidth = 14;
constexpr int kMargins = 16;

/// A window that grows, stays and shrinks.
struct TimedWindow {
  int x;
  int y;
  int width;
  int height;
  int framesLeft;
  // The whole duration, kept beside framesLeft so that the window's age is frames - framesLeft.
  int frames;
  int delay;
  int colour[4];
  char text[kTextSize] = {};
};

struct MessageWindow {
  TimedWindow window;
  char secondText[kTextSize] = {};
};

struct ItemWindow {
  TimedWindow window;
  ITEM item;
  // Where the text starts, measured from the start of the name; 0 when it has a line of its own.
  int textOffset = 0;
  /// A Japanese particle that goes on the name's line, after the name.
  char particle[8] = {};
  int particleOffset = 0;
};

// Only holds the menus. The banner itself is a separate 2D effect.
struct BannerTimer {
  int duration;
  int delay;
  int frame = 0;
};

// A strip slides in for 30 frames, rests for 30 and slides out for 30.
constexpr int kStripFrames = 90;
constexpr int kStripSlide = 30;

struct Strip {
  int y;
  int delay;
  int* line;  ///< Its entry of MES_LINE, or null.
  int frame = 0;
  char text[kTextSize] = {};
};

TimedWindow timedWindow(int x, int y, int width, int lines, int frames, const int* colour,
                        const char* text, int delay) {
  // Only a negative x centres here, so 0 is the left edge, unlike in gDLMes_Call. A width of 164
  // gives (480 - 164) / 2 = 158.
  TimedWindow window{.x = x < 0 ? (480 - width) / 2 : x,
                     .y = y,
                     .width = width,
                     .height = 17 * lines + 6,
                     .framesLeft = frames,
                     .frames = frames,
                     .delay = delay,
                     .colour = {colour[0], colour[1], colour[2], colour[3]}};
  formatText(window.text, "%s", text);
  return window;
}

int widthOf(const char* text) { return text ? GetStrWidth(text) : 0; }

/// One frame of a window. Its contents are drawn only while it is fully open.
void runWindow(void* slot, TimedWindow& window, int depth, auto drawContents) {
  if (waitsOut(window.delay)) return;
  const auto [x, y, w, h] = std::array{window.x, window.y, window.width, window.height};
  // Frames since opening, or frames left once ten or fewer remain. Of 60 frames, 50 left gives 10,
  // still growing; 49 left gives 11, fully open; 10 left gives 10, shrinking. At one frame a run,
  // a window of 21 frames or fewer never gets past 10 and so never shows its contents.
  const int growth =
      window.framesLeft <= kGrowFrames ? window.framesLeft : window.frames - window.framesLeft;
  if (growth > kGrowFrames) {
    draw_window(x, y, depth, w, h, kMenuLevel);
    drawContents(x + 8, y + 5);
  } else {
    // The width goes from 5/15 to 15/15 and the height from 10/20 to 20/20 as growth goes from 0
    // to 10. Twice each divisor gives half the size, which keeps the window on its centre.
    const int across = (growth + 5) * w;
    const int down = (growth + 10) * h;
    draw_window(x + w / 2 - across / 30, y + h / 2 - down / 40, depth, across / 15, down / 20,
                kMenuLevel);
  }
  window.framesLeft -= g_pause_incframe;
  // This frees the slot that `window` lives in, so nothing may use it afterwards.
  if (window.framesLeft <= 0) closeBlockingPopup(slot);
}

void runItemWindow(void* slot, int textDrop) {
  ItemWindow& popup = workState<ItemWindow>(slot);
  runWindow(slot, popup.window, kPopupDepth, [&](int x, int y) {
    item_name(&popup.item, x, y, kPopupTextDepth, 0, 0);
    if (popup.particle[0]) {
      draw_mj(x + popup.particleOffset, y, kPopupTextDepth, popup.window.colour, popup.particle,
              kMenuLevel);
    }
    draw_mj(x + popup.textOffset, y + textDrop, kPopupTextDepth, popup.window.colour,
            popup.window.text, kMenuLevel);
  });
}

// kStripFirstLine takes entry 0 even when it is already taken. The result is null when no entry is
// free, or for a mode that is neither of the two.
int* takeStripLine(int mode) {
  int* line = std::end(MES_LINE);
  if (mode == kStripFreeLine) line = std::ranges::find(MES_LINE, 0);
  if (mode == kStripFirstLine) line = std::begin(MES_LINE);
  if (line == std::end(MES_LINE)) return nullptr;
  *line = 1;
  return line;
}

void drawStrip(const Strip& strip) {
  // At most one of these two is above 0, since arriving ends at frame 30 and leaving starts after
  // 60.
  const int toArrive = std::max(kStripSlide - strip.frame, 0);
  const int sinceLeaving = std::max(strip.frame - (kStripFrames - kStripSlide), 0);
  // The alpha rises from 0 to 60 while the strip arrives and falls back to 0 by frame 90.
  const int shade[4] = {0, 0, 0, 2 * (kStripSlide - toArrive - sinceLeaving)};
  sp_renderR(&Stex1, shade, 0, 0, 0, 0, strip.y, kPopupDepth, 480, 20, 250, 5, 4, 4, 0, kMenuLevel);
  // Starts at 640, beyond the right edge, rests at 20 and ends at -600. Halfway in, at frame 15,
  // it is 20 + 620 * 15 / 30 = 330.
  const int x = 20 + 620 * (toArrive - sinceLeaving) / kStripSlide;
  draw_mj(x, strip.y + 3, kPopupTextDepth, COL_W, strip.text, kMenuLevel);
}

}  // namespace

void mes_call(int x, int y, int /*width*/, int lines, int frames, const int* colour,
              const char* text1, const char* text2, int delay) {
  const bool twoLines = lines >= 2;
  char first[kTextSize];
  const char* second = keepParticleWithName(first, sizeof first, text1, twoLines ? text2 : nullptr);
  // Measured on the strings as keepParticleWithName leaves them, since those are the ones drawn.
  const int width = std::max(widthOf(first), twoLines ? widthOf(second) : 0) + kMargins;
  MessageWindow popup{timedWindow(x, y, width, twoLines ? 2 : 1, frames, colour, first, delay)};
  if (twoLines) formatText(popup.secondText, "%s", second);
  openBlockingPopup(mes_job, popup);
}

void mes_job(void* slot) {
  MessageWindow& popup = workState<MessageWindow>(slot);
  // The frame lies at the depth where other windows have their text, so the text needs a depth of
  // its own, 100 further on.
  runWindow(slot, popup.window, kPopupTextDepth, [&](int x, int y) {
    draw_mj(x, y, kPopupTextDepth + 100, popup.window.colour, popup.window.text, kMenuLevel);
    draw_mj(x, y + 17, kPopupTextDepth + 100, popup.window.colour, popup.secondText, kMenuLevel);
  });
}

void mesIT_call(int x, int y, int width, int lines, int frames, const int* colour, const char* text,
                const ITEM* item, int delay) {
  if (!item || item->id == 0) return;
  const int nameWidth = GetStrWidth(item->name) + kItemIconWidth;
  // A name of 100 with a text of 60 gives 100 + 14 + 60 + 16 = 190.
  if (width < 0) width = nameWidth + widthOf(text) + kMargins;
  const TimedWindow window = timedWindow(x, y, width, lines, frames, colour, text, delay);
  openBlockingPopup(mesIT_job, ItemWindow{window, *item, nameWidth});
}

void mesIT_job(void* slot) { runItemWindow(slot, 0); }

void mesIT_call2(int x, int y, int /*width*/, int /*lines*/, int frames, const int* colour,
                 const char* text, const ITEM* item, int delay) {
  if (!item || item->id == 0) return;
  ItemWindow popup{{}, *item};
  const char* rest = text;
  if (const std::size_t particle = particleAfterName(item->name, text);
      particle > 0 && particle < sizeof popup.particle) {
    std::copy_n(text, particle, popup.particle);
    popup.particleOffset = GetStrWidth(item->name) + kItemIconWidth;
    rest = text + particle;
  }
  const int nameLine = popup.particle[0] ? popup.particleOffset + widthOf(popup.particle) : 0;
  const int width = std::max({widthOf(rest) + kMargins, nameLine + kMargins, 164});
  popup.window = timedWindow(x, y, width, 2, frames, colour, rest, delay);
  openBlockingPopup(mesIT_job2, popup);
}

void mesIT_job2(void* slot) { runItemWindow(slot, 17); }

void mes_call2(int kind, int delay) {
  struct Banner {
    int duration;
    int sequence;
  };
  constexpr Banner kBanners[] = {{140, 0}, {140, 1}, {kUntilCancelled, 2}, {140, 0}, {140, 3},
                                 {85, 5},  {140, 4}};
  constexpr float kCentre[] = {240, 136, kPointerDepth};
  if (kind < 0 || kind >= std::ssize(kBanners)) return;
  const auto [duration, sequence] = kBanners[kind];
  // Without a job there is no banner either, so none shows without holding the menus.
  if (!startJob(mes_job2, BannerTimer{duration, delay})) return;
  ++MES_HIDE;
  ef_call2D(anm::kBanners, sequence, duration, 140, 85, kCentre, &BWadm, kEffect2dOnScreen);
}

void mes_job2(void* slot) {
  BannerTimer& timer = workState<BannerTimer>(slot);
  if (waitsOut(timer.delay)) return;
  timer.frame += g_pause_incframe;
  // The duration of game over is -1, so its timer ends at the first run after the delay, while the
  // banner stays.
  if (timer.frame <= timer.duration) return;
  WorkFreeWork(static_cast<WORK*>(slot));
  --MES_HIDE;
}

void mes_call3(int y, int delay, const char* text, int mode) {
  WORK* const slot = startJob(mes_job3, Strip{y, delay, nullptr});
  if (!slot) return;
  Strip& strip = workState<Strip>(slot);
  // The entry is taken only once the job exists, because it is the job that gives it back.
  strip.line = takeStripLine(mode);
  formatText(strip.text, "%s", text);
  ++MES_HIDE;
}

void mes_job3(void* slot) {
  Strip& strip = workState<Strip>(slot);
  if (waitsOut(strip.delay)) return;
  drawStrip(strip);
  strip.frame += g_pause_incframe;
  if (strip.frame <= kStripFrames) return;
  if (strip.line) *strip.line = 0;
  WorkFreeWork(static_cast<WORK*>(slot));
  --MES_HIDE;
}

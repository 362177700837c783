/*
 * Builds window frames from three rows of three stretched pieces, and separators from a single
 * row. The plain, thin and line windows go to the new skin's functions when that skin is chosen,
 * with WinPal passed along; otherwise drawFrame() cuts the height and drawRow() the width.
 * set_window_pal() changes WinPal and the four inks together, so that text keeps matching the
 * frames.
 */
#include "shell/draw/windows.h"

#include <algorithm>

#include "library/draw/sprites.h"
#include "shell/draw/draw_watch.h"
#include "shell/draw/nine_slice.h"
#include "shell/draw/skin_draw.h"
#include "shell/draw/system_textures.h"
#include "shell/game_config.h"

// Starts as kLightWindows, but the inks below hold zeros until set_window_pal() first runs.
std::uint8_t WinPal;
int MjCol[4];
int MjColh[4];
int MjColb[4];
int MjColr[4];

namespace {

constexpr int kLightInk[4] = {216, 224, 240, 255};
constexpr int kFaintLightInk[4] = {200, 200, 220, 128};

/// The texels of a frame's three columns and three rows on Waku.
struct Frame {
  SliceSpan columns[3], rows[3];
};

// The rows are drawn at half their texel height: 16 texels fill a border of 8 here, and 8 fill a
// border of 4 in the thin frame.
constexpr Frame kPlainFrame{{{48, 16}, {64, 16}, {80, 16}}, {{0, 16}, {16, 16}, {32, 16}}};
constexpr Frame kThinFrame{{{48, 8}, {64, 8}, {88, 8}}, {{0, 8}, {16, 8}, {40, 8}}};
constexpr Frame kTitledFrame{{{0, 16}, {16, 16}, {32, 16}}, {{0, 48}, {48, 16}, {64, 32}}};
constexpr SliceSpan kLineColumns[3] = {{96, 8}, {102, 32}, {136, 8}};
constexpr SliceSpan kLineRow{8, 8};

/// Three pieces side by side: in the window palette, or tinted when there is a `tint`.
void drawRow(int x, int w, SliceSpan down, int depth, const SliceSpan (&columns)[3], SliceSpan row,
             const int* tint, int level) {
  for (int part = 0; part < 3; ++part) {
    // The side columns keep their texel width on screen, 16 for the plain frame, whatever border
    // height the caller chose.
    const SliceSpan across = sliceOf(x, w, columns[0].length, part);
    const auto [u, width] = columns[part];
    if (tint) {
      sp_renderP(&Waku, tint, across.start, down.start, depth, across.length, down.length, u,
                 row.start, width, row.length, 0, level);
    } else {
      Vel2d::RenderPalette(&Waku, ColorBytes(COL_W), across.start, down.start, depth, across.length,
                           down.length, u, row.start, width, row.length, WinPal, level,
                           Vel2d::kBlendUnchanged);
    }
  }
}

void drawFrame(const Frame& frame, int x, int y, int depth, int w, int h, int border,
               const int* tint, int level) {
  draw_watch::window(x, y, w, h, depth, level);
  for (int part = 0; part < 3; ++part) {
    drawRow(x, w, sliceOf(y, h, border, part), depth, frame.columns, frame.rows[part], tint, level);
  }
}

// Copies the values, so a caller may hold on to MjCol and the others while the palette changes.
void setInks(const int* normal, const int* faint, const int* blue, const int* red) {
  std::copy_n(normal, 4, MjCol);
  std::copy_n(faint, 4, MjColh);
  std::copy_n(blue, 4, MjColb);
  std::copy_n(red, 4, MjColr);
}

}  // namespace

// An unknown palette returns before WinPal is set, which leaves the old palette and its inks in
// step.
void set_window_pal(int palette) {
  if (palette == kLightWindows) {
    setInks(COL_TS, COL_W2, COL_Bw, COL_Rw);
  } else if (palette == kDarkWindows) {
    setInks(kLightInk, kFaintLightInk, COL_B, COL_R);
  } else {
    return;
  }
  WinPal = palette;
}

void draw_window(int x, int y, int depth, int w, int h, int level) {
  if (isNewSkin()) return NEW_UI::draw_window(x, y, depth, w, h, WinPal, level);
  drawFrame(kPlainFrame, x, y, depth, w, h, 8, nullptr, level);
}

void draw_window_q(int x, int y, int depth, int w, int h, const int* /*colour*/, int level) {
  if (isNewSkin()) return NEW_UI::draw_window_q(x, y, depth, w, h, WinPal, level);
  drawFrame(kThinFrame, x, y, depth, w, h, 4, nullptr, level);
}

void draw_window_line(int x, int y, int depth, int w, int level) {
  if (isNewSkin()) return NEW_UI::draw_window_line(x, y, depth, w, WinPal, level);
  drawRow(x, w, {y, 4}, depth, kLineColumns, kLineRow, nullptr, level);
}

// The colour must not be null, or drawRow() would take it for no tint and use the window palette.
void draw_window_c(int x, int y, int depth, int w, int h, const int* colour, int level) {
  drawFrame(kPlainFrame, x, y, depth, w, h, 8, colour, level);
}

// The scaled border is cut to a whole number: a scale of 1.3 gives 10. The tint COL_W keeps WinPal
// out of it.
void draw_window4(int x, int y, int depth, int w, int h, float scale, int level) {
  drawFrame(kPlainFrame, x, y, depth, w, h, static_cast<int>(8 * scale), COL_W, level);
}

void draw_window2(int x, int y, int depth, int w, int h, int level) {
  draw_watch::window(x, y, w, h, depth, level);
  // The title band and the bottom differ in height, so drawFrame() with its single border does not
  // fit. A height of 100 gives bands of 24, 60 and 16; `h` must be at least 40, or the middle one
  // turns negative.
  const SliceSpan bands[3] = {{y, 24}, {y + 24, h - 40}, {y + h - 16, 16}};
  for (int part = 0; part < 3; ++part) {
    drawRow(x, w, bands[part], depth, kTitledFrame.columns, kTitledFrame.rows[part], COL_W, level);
  }
}

void draw_window_(int x, int y, int depth, int w, int h) {
  // The frame reaches 3 further left than the fill, so the reported box is the frame's and not the
  // caller's.
  draw_watch::window(x - 3, y, w + 3, h, depth, kMenuLevel);
  sp_renderP(&Stex1, COL_aB, x, y, depth, w, h - 1, 250, 1, 4, 4, 0, kMenuLevel);
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      // The middle piece is left out because the fill queued above takes its place.
      if (row == 1 && column == 1) continue;
      const SliceSpan across = sliceOf(x - 3, w + 3, 8, column);
      const SliceSpan down = sliceOf(y, h, 8, row);
      sp_renderP(&Stex1, COL_W, across.start, down.start, depth, across.length, down.length,
                 32 + 8 * column, 96 + 8 * row, 8, 8, 0, kMenuLevel);
    }
  }
}

void draw_box(int x, int y, int depth, int w, int h, const int* colour) {
  Vel2d::RenderSplit(&Stex1, ColorBytes(colour), x, y, depth, w, h - 1, 250, 5, 4, 4, kMenuLevel,
                     Vel2d::kBlendUnchanged);
}

// Covers the full `h`, unlike draw_box(), and goes through Render instead of RenderSplit.
void draw_fbox(int x, int y, int depth, int w, int h, const int* colour) {
  Vel2d::Render(&Stex1, ColorBytes(colour), x, y, depth, w, h, 250, 5, 4, 4, kMenuLevel,
                Vel2d::kBlendUnchanged);
}

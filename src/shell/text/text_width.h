// Measuring and aligning UTF-8 text, at scale 1 and in the current skin and language. What is drawn
// here goes on the menu level. Main thread only.
#pragma once

#include <initializer_list>

#include "shell/user_buttons.h"
#include "shell/voice_mode.h"

struct ITEM;

/// From one line of text to the next in a window.
inline constexpr int kLineHeight = 17;

int GetStrWidth(const char* text);
/// The width of one of the game's texts.
int widthOf(int textId);
/// The width of a window around the text.
int GetStrWindowWidth(const char* text);
/// The width of an item's icon and name, or of the word for an empty slot.
int GetItemNameWidth(const ITEM* item);

/// Where the text starts in a box: `align` is 'l', 'c' or 'r'. Any other gives 0.
int GetStrLineAlignmentToPos(int x, int width, const char* text, char align);
/// The left edge of something whose centre ('c') or right edge ('r') is at x.
int GetStrAdjust(int x, int width, char align);

/// One text at each end of a line. Returns the x after the right one.
int DrawStr1Str2Justification(int x, int y, int depth, int width, const int* colour,
                              const char* left, const char* right);
void DrawStrAndNumJustification(int x, int y, int depth, int width, const int* colour,
                                const char* text, int n);
void DrawStrWinCenter(int x, int y, int depth, int width, const int* colour, const char* text);
/// Aligned as by GetStrAdjust. Returns x.
int DrawString(int x, int y, int depth, const int* colour, char align, const char* text);

/// A window with lines of text; returns its left edge. A width of -1 fits the widest line. Across,
/// `align` is as for GetStrAdjust; down, 'm' centres the window on y and 'u' puts it above.
int DrawStrWindow(int x, int y, int width, int windowDepth, int textDepth, const int* colour,
                  char level, char align, char verticalAlign,
                  std::initializer_list<const char*> lines);

/// The same with the `n` lines as the last arguments.
template <typename... Lines>
int DrawStrWindow(int x, int y, int width, int /*n*/, int windowDepth, int textDepth,
                  const int* colour, char level, char align, char verticalAlign,
                  const Lines*... lines) {
  return DrawStrWindow(x, y, width, windowDepth, textDepth, colour, level, align, verticalAlign,
                       {lines...});
}

// The widths of Shift-JIS text.

/// `code` has the first byte high.
int Font_Width(unsigned short code);
bool IsAscii(int byte);
/// Writes `n`, which is not negative, in full-width digits.
void NumToZenChar(char* out, int n);
int strwidth_jp(const char* text);
int strwidth_us(const char* text);

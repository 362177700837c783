/*
 * Measures UTF-8 text through the new skin's drawer and places text and windows from the result.
 * Two kinds of alignment are in use: one puts a text inside a box whose left edge is given, the
 * other shifts something of known width around an anchor. The drawing helpers work out the x first
 * and then draw on the menu level.
 */
#include "shell/text/text_width.h"

#include <algorithm>

#include "records/item.h"
#include "shell/draw/windows.h"
#include "shell/host.h"
#include "shell/text/draw_text.h"
#include "shell/text/encoding.h"
#include "shell/text/new_skin_text.h"
#include "shell/text/program_text.h"
#include "texts/layout.h"

int GetStrWidth(const char* text) { return NEW_FONT::getStrWidth(text, 1, 0); }

int widthOf(int textId) { return GetStrWidth(GetInProgramText(textId)); }

int GetStrWindowWidth(const char* text) { return GetStrWidth(text) + 16; }

// An item without a name still gets the 24 beside it.
int GetItemNameWidth(const ITEM* item) {
  if (item->id == 0) return GetStrWidth(GetInProgramText(text::kNoItem)) + 28;
  const char* const name = host::itemName(item->id);
  return (name ? GetStrWidth(name) : 0) + 24;
}

// In a box at 100 that is 80 wide, a text of 30 starts at 125 for 'c' and 150 for 'r'. A text
// wider than the box starts left of it.
int GetStrLineAlignmentToPos(int x, int width, const char* text, char align) {
  switch (align) {
    case 'l': return x;
    case 'c': return x + (width - GetStrWidth(text)) / 2;
    case 'r': return x + width - GetStrWidth(text);
    default: return 0;
  }
}

// Here x is the anchor: at 100 with a width of 80, 'c' gives 60 and 'r' gives 20.
int GetStrAdjust(int x, int width, char align) {
  if (align == 'c') return x - width / 2;
  return align == 'r' ? x - width : x;
}

int DrawStr1Str2Justification(int x, int y, int depth, int width, const int* colour,
                              const char* left, const char* right) {
  draw_mj(x, y, depth, colour, left, kMenuLevel);
  const int rightX = GetStrLineAlignmentToPos(x, width, right, 'r');
  return draw_mj(rightX, y, depth, colour, right, kMenuLevel);
}

void DrawStrAndNumJustification(int x, int y, int depth, int width, const int* colour,
                                const char* text, int n) {
  char number[256] = {};
  NumToZenChar(number, n);
  // The digits are written in Shift-JIS, while the drawer takes UTF-8.
  Conversion::convSJistoUtf8(number, number, sizeof number);
  DrawStr1Str2Justification(x, y, depth, width, colour, text, number);
}

void DrawStrWinCenter(int x, int y, int depth, int width, const int* colour, const char* text) {
  draw_mj(GetStrLineAlignmentToPos(x, width, text, 'c'), y, depth, colour, text, kMenuLevel);
}

int DrawString(int x, int y, int depth, const int* colour, char align, const char* text) {
  draw_mj(GetStrAdjust(x, GetStrWidth(text), align), y, depth, colour, text, kMenuLevel);
  return x;
}

int DrawStrWindow(int x, int y, int width, int windowDepth, int textDepth, const int* colour,
                  char level, char align, char verticalAlign,
                  std::initializer_list<const char*> lines) {
  // Has to be settled before GetStrAdjust, which shifts by the final width. The 20 covers the
  // inset of 8 on the left and 12 on the right.
  if (width == -1) {
    int widest = 0;
    for (const char* line : lines) widest = std::max(widest, GetStrWidth(line));
    width = widest + 20;
  }
  // Two lines give 2 * 17 + 10 = 44, so 'm' raises the window by 22 and 'u' by 54, which leaves a
  // gap of 10 above y.
  const int height = kLineHeight * static_cast<int>(lines.size()) + 10;
  x = GetStrAdjust(x, width, align);
  if (verticalAlign == 'm') y -= height / 2;
  if (verticalAlign == 'u') y -= height + 10;

  draw_window(x, y, windowDepth, width, height, level);
  for (const char* line : lines) {
    draw_mj(x + 8, y + 5, textDepth, colour, line, kMenuLevel);
    y += kLineHeight;
  }
  return x;
}

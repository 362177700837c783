/*
 * Gives the battle menus a common way to read input and draw. Each take function passes its test
 * through take, which clears the input on success, so that one press can't also satisfy a later
 * test in the same frame. browse lets the pad and then the mouse move a list's place, and keeps
 * the result in bounds.
 */
#include "game/battle/menu/menu_steps.h"

#include <algorithm>

#include "game/battle/scene/battle_mode.h"
#include "game/rules/scratch.h"
#include "game/units/sound.h"
#include "records/ids/sounds.h"
#include "shell/input/pad.h"
#include "shell/text/draw_text.h"
#include "shell/text/program_text.h"
#include "shell/text/text_width.h"
#include "ui/input/mouse_areas.h"
#include "ui/widgets/list_cursor.h"

namespace battle_menu {
namespace {

bool take(bool happened) {
  if (happened) keyreset();
  return happened;
}

}  // namespace

bool takeConfirm(int area) { return take(pressed(pad::kConfirm) || clicked(area)); }

bool takeListConfirm(int list) {
  return take(pressed(pad::kConfirm) || TOUCH_EVENT::isListClick(list));
}

bool takeCancel() {
  if (!take(PAD::isCancel())) return false;
  SEplay(se::kCancel);
  return true;
}

bool closeOnCancel() {
  if (!takeCancel()) return false;
  ret_Amode();
  return true;
}

bool takeDirection(unsigned long long direction) {
  if (!take(pushed(direction))) return false;
  SEplay(se::kCursor);
  return true;
}

void browse(int& row, int& top, int count, int visible, int list, bool paging) {
  // SelectCom leaves the pad's row in INT1 and top in INT2. An empty list ends at 0 and 0, so
  // callers must check the count before using the place.
  SelectCom(row, top, count, visible, !paging);
  // The list may have shrunk since the place was last used.
  const int shown = std::min(count, visible);
  const int rowByPad = std::clamp(INT1, 0, std::max(shown - 1, 0));
  const int topByPad = std::clamp(INT2, 0, count - shown);
  row = rowByPad;
  top = topByPad;
  TOUCH_EVENT::selectCom(list, row, top);
  // The mouse's place is dropped if it passes the end: of 10 entries with 8 visible, row 7 under
  // top 3 would be entry 10.
  if (top + row >= count || top + shown > count) {
    row = rowByPad;
    top = topByPad;
  }
}

void drawLine(int x, int y, const char* line, const int* colour) {
  draw_mj(x, y, kTextDepth, colour, line, kMenuLevel);
}

void drawText(int x, int y, int textId, const int* colour) {
  drawLine(x, y, GetInProgramText(textId), colour);
}

void drawWindow(int x, int y, int width, int height) {
  draw_window(x, y, kWindowDepth, width, height, kMenuLevel);
}

}  // namespace battle_menu

/*
 * Places, eases and paints a row of the menu. setPos puts it down at once, while moveToPos leaves
 * a target that run closes in on call by call. Both setPos and run refresh `rect`, because draw
 * takes its position from there and not from `pos`.
 */
#include "ui/save/save_row.h"

#include <cmath>
#include <cstring>
#include <iterator>

#include "library/draw/sprites.h"
#include "library/draw/txp.h"
#include "shell/draw/windows.h"
#include "shell/game_config.h"
#include "shell/text/draw_text.h"
#include "shell/text/format_text.h"
#include "ui/full_width.h"

namespace NSavedata {
namespace {

// Halves the distance, then lands exactly once less than one unit is left, so that the equality
// test in run can come true: from 0 to 10 the values are 5, 7.5, 8.75 and then 10, since 9.375 is
// close enough.
void ease(float& value, float target) {
  value += (target - value) / 2;
  if (std::fabs(target - value) < 1) value = target;
}

void drawLine(int x, int y, const char* line, float scale) {
  if (line) draw_mjEX(x, y, kPopupTextDepth, COL_TS, line, scale, scale, kMenuLevel);
}

}  // namespace

void CSavedataMenuElement::setPos(VEC3 centre) {
  pos = centre;
  // Without this, run would pull the row back towards its old target.
  moveToPos(centre);
  updateRect();
}

void CSavedataMenuElement::updateRect() {
  constexpr float kHalfWidth = getWINDOW_WIDTH() / 2;
  constexpr float kHalfHeight = getWINDOW_HEIGHT() / 2;
  rect = {pos.x - kHalfWidth, pos.x + kHalfWidth, pos.y - kHalfHeight, pos.y + kHalfHeight};
}

void CSavedataMenuElement::setDetail(const char* text, const char* heading) {
  formatText(detail, "%s", text);
  formatText(title, "%s", heading);
  char* rest = nullptr;
  for (std::size_t i = 0; i < std::size(lines); ++i) {
    // strtok_r cuts `detail` in place and skips empty lines, so the pointers hold until the next
    // setDetail.
    lines[i] = strtok_r(i == 0 ? detail : nullptr, "\r\n", &rest);
  }
}

void CSavedataMenuElement::run() {
  if (pos.x == target.x && pos.y == target.y) return;
  ease(pos.x, target.x);
  ease(pos.y, target.y);
  updateRect();
}

void CSavedataMenuElement::draw() {
  NUtility::init();
  const int left = static_cast<int>(rect.left);
  const int top = static_cast<int>(rect.top);
  if (!view || top < -getWINDOW_HEIGHT() || top > 272) return;

  draw_window_c(left, top, kPopupDepth, getWINDOW_WIDTH(), getWINDOW_HEIGHT(), color, kMenuLevel);
  if (icon) {
    sp_renderP(icon, COL_W, left + 4, top + 4, kPopupDepth + 1, 144, 64, 0, 0, icon->width,
               icon->height, 0, kMenuLevel);
  }
  const float large = isJapanese() ? 0.8f : 1.0f;
  const float small = isJapanese() ? 0.7f : 0.9f;
  const int x = left + 153;
  drawLine(x, top + 10, title, large);
  drawLine(x, top + 24, lines[0], large);
  drawLine(x, top + 41, lines[1], small);
  drawLine(x, top + 54, lines[2], small);
}

// Equal stamps give false both ways, as a sort's ordering requires.
bool sortClass::cmp(const IMenuElement* a, const IMenuElement* b) {
  return static_cast<const CSavedataMenuElement*>(a)->stamp >
         static_cast<const CSavedataMenuElement*>(b)->stamp;
}

}  // namespace NSavedata

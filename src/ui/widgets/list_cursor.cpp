/*
 * Works out where a list's cursor and scroll go for the keys of one frame, and draws the hand, the
 * scroll bar and numbers placed by their left end. The SelectCom functions turn an item count into
 * limits, the select_com functions gather the keys, and follow hands both to stepList, which
 * decides the move from its arguments alone. The answer comes back in the shared INT1 (row) and
 * INT2 (scroll), with the column in INT3 for the two-column forms, so a caller has to read them
 * before another call overwrites them.
 */
#include "ui/widgets/list_cursor.h"

#include <algorithm>

#include "game/rules/scratch.h"
#include "game/units/sound.h"
#include "library/draw/sprites.h"
#include "records/ids/sounds.h"
#include "shell/draw/numbers.h"
#include "shell/draw/skin_draw.h"
#include "shell/draw/system_textures.h"
#include "shell/draw/windows.h"
#include "shell/game_config.h"
#include "shell/script_operands.h"
#include "shell/user_buttons.h"
#include "ui/widgets/list_steps.h"

namespace {

constexpr int kLeftColumn = 0;
constexpr int kRightColumn = 1;

bool isAtTop(ListPlace place) { return place.row == 0 && place.scroll == 0; }

bool isAtBottom(ListPlace place, ListShape shape) {
  return place.row == shape.rows - 1 && place.scroll == shape.maxScroll;
}

ListPlace bottomOf(ListShape shape, int column) {
  return {shape.rows - 1, shape.maxScroll, column};
}

/// What does not fit into the window scrolls it.
ListPlace movedBy(int rows, ListPlace from, ListShape shape, int column) {
  // With 5 rows and a largest scroll of 7, a page down from row 3 and scroll 2 wants row 8; the
  // cursor stops at row 4 and the other 4 go into the scroll, making 6.
  const int wanted = from.row + rows;
  const int row = std::max(std::min(wanted, shape.rows - 1), 0);
  return {row, std::max(std::min(from.scroll + wanted - row, shape.maxScroll), 0), column};
}

int rowsBack(const ListKeys& keys, ListShape shape) {
  // A single step wins over a page when both are held.
  return keys.up ? 1 : keys.pageUp ? shape.rows : 0;
}

int rowsOn(const ListKeys& keys, ListShape shape) {
  return keys.down ? 1 : keys.pageDown ? shape.rows : 0;
}

// Moves in reading order: from the left column to the right, then to the left column of the next
// row. At the very end a fresh press wraps to the start, while a repeat stays put.
ListPlace stepRight(ListPlace from, ListShape shape, bool fresh) {
  if (from.column == kLeftColumn) return {from.row, from.scroll, kRightColumn};
  if (isAtBottom(from, shape)) return fresh ? ListPlace{0, 0, kLeftColumn} : from;
  return movedBy(1, from, shape, kLeftColumn);
}

ListPlace stepLeft(ListPlace from, ListShape shape, const ListKeys& keys) {
  const bool fresh = keys.left == PAD::kPressed;
  if (from.column != kLeftColumn) return {from.row, from.scroll, kLeftColumn};
  if (fresh && isAtTop(from)) return bottomOf(shape, kRightColumn);
  if (!fresh && from.scroll == 0) return from;
  // Left alone goes to the right column of the row above. With down held as well, 1 - 1 is 0 and
  // the row stays the same.
  return movedBy(rowsOn(keys, shape) - 1, from, shape, kRightColumn);
}

/// The wheel counts only where it can scroll.
ListKeys pagingKeys(int scroll, int maxScroll, int noPaging) {
  // noPaging turns off the page keys but not the wheel.
  return {.pageUp = !noPaging && pushed(pad::kL),
          .pageDown = !noPaging && pushed(pad::kR),
          .wheelUp = scroll > 0 && pushed(pad::kWheelUp),
          .wheelDown = scroll < maxScroll && pushed(pad::kWheelDown)};
}

ListKeys rowKeys(int scroll, int maxScroll, int noPaging) {
  ListKeys keys = pagingKeys(scroll, maxScroll, noPaging);
  // Keeps the push value itself, not a yes or no, because stepList tells a fresh press from a
  // repeat by it.
  keys.up = PAD::isPadPush(pad::kUp);
  keys.down = PAD::isPadPush(pad::kDown);
  return keys;
}

/// Leaves the row and the scroll in INT1 and INT2, and returns the column.
int follow(ListPlace from, ListShape shape, const ListKeys& keys) {
  const ListPlace to = stepList(from, shape, keys);
  // A key that moves nothing still resets the input, but without the sound. The place is written
  // below in either case.
  if (keys != ListKeys{}) {
    keyreset();
    if (to != from) SEplay(se::kCursor);
  }
  INT1 = to.row;
  INT2 = to.scroll;
  return to.column;
}

/// Calls `select` with the rows shown and the largest scroll, unless the list is empty.
void selectAmong(int count, int visible, auto select) {
  if (count <= 0) {
    INT1 = INT2 = 0;
  } else {
    // 12 items in a window of 5 give 5 rows and a largest scroll of 7; 3 items give 3 rows and no
    // scroll.
    select(std::min(visible, count), std::max(count - visible, 0));
  }
}

}  // namespace

ListPlace stepList(ListPlace from, ListShape shape, const ListKeys& keys) {
  // The wheel comes before the keys and moves the list under the cursor, which keeps its row in
  // the window.
  if (keys.wheelUp && from.scroll > 0) return {from.row, from.scroll - 1, from.column};
  if (keys.wheelDown && from.scroll < shape.maxScroll) {
    return {from.row, from.scroll + 1, from.column};
  }
  // A fresh press holds over a repeat, and otherwise right over left.
  if (keys.right && keys.right >= keys.left) {
    return stepRight(from, shape, keys.right == PAD::kPressed);
  }
  if (keys.left) return stepLeft(from, shape, keys);
  // Wrapping needs a fresh press, so a held key stops at the end, where movedBy clamps it.
  if (keys.up == PAD::kPressed && isAtTop(from)) return bottomOf(shape, from.column);
  if (keys.down == PAD::kPressed && isAtBottom(from, shape)) return {0, 0, from.column};
  return movedBy(rowsOn(keys, shape) - rowsBack(keys, shape), from, shape, from.column);
}

void select_com(int row, int scroll, int rows, int maxScroll, int noPaging) {
  follow({row, scroll}, {rows, maxScroll}, rowKeys(scroll, maxScroll, noPaging));
}

void select_com2(int column, int row, int scroll, int rows, int maxScroll, int noPaging) {
  ListKeys keys = rowKeys(scroll, maxScroll, noPaging);
  keys.left = PAD::isPadPush(pad::kLeft);
  keys.right = PAD::isPadPush(pad::kRight);
  INT3 = follow({row, scroll, column}, {rows, maxScroll}, keys);
}

// Takes the page keys and the wheel but not up and down.
void select_com3(int row, int scroll, int rows, int maxScroll, int noPaging) {
  follow({row, scroll}, {rows, maxScroll}, pagingKeys(scroll, maxScroll, noPaging));
}

void SelectCom(int row, int scroll, int count, int visible, int noPaging) {
  selectAmong(count, visible,
              [=](int rows, int maxScroll) { select_com(row, scroll, rows, maxScroll, noPaging); });
}

void SelectCom2(int column, int row, int scroll, int count, int visible, int noPaging) {
  // Set first because an empty list skips select_com2, which would otherwise write the column.
  INT3 = kLeftColumn;
  selectAmong(count, visible, [=](int rows, int maxScroll) {
    select_com2(column, row, scroll, rows, maxScroll, noPaging);
  });
}

void SelectCom3(int row, int scroll, int count, int visible, int noPaging) {
  selectAmong(count, visible, [=](int rows, int maxScroll) {
    select_com3(row, scroll, rows, maxScroll, noPaging);
  });
}

// The hand is drawn 13 to the left of x, so callers pass the left edge of what it points at.
void yubi(int x, int y, int depth) {
  if (isNewSkin()) return NEW_UI::draw_Cursor(x - 13, y + 1, depth, kMenuLevel);
  sp_renderP(&Stex1, COL_W, x - 13, y + 1, depth, 18, 14, 137, 24, 34, 32, 0, kMenuLevel);
}

void WinScrollBar(int x, int y, int depth, int width, int height, int offset, int visible,
                  int total) {
  constexpr int kShortestThumb = 8;
  // Keeps the divisions below from dividing by zero, and gives the clamp on the next line a valid
  // range.
  total = std::max(total, 1);
  visible = std::clamp(visible, 1, total);
  const int maxOffset = total - visible;
  offset = std::min(offset, maxOffset);

  int track = height - 4;
  int thumb = visible * track / total;
  if (thumb < kShortestThumb) {
    // What the thumb gains is taken from the track, so that it still ends inside. At height 95, 5
    // of 100 rows give a thumb of 4; it becomes 8 and the track shrinks from 91 to 87.
    track -= kShortestThumb - thumb;
    thumb = kShortestThumb;
  }
  // Makes up for the fraction that the division drops at the far end. At height 95 with 5 of 17
  // rows the thumb is 26 and the largest offset, 12, gives 64; one more is added, so the thumb
  // ends at 65 + 26 = 91, the full track.
  const bool roundsShort = height - maxOffset * track / total - thumb - 5 >= 0;
  const int top = y + offset * track / total + (offset != 0 && roundsShort);

  draw_window_q(x, y, depth, width, height, COL_W, kMenuLevel);
  if (isNewSkin()) {
    NEW_UI::draw_Texture(sprite::kScrollThumb, x + 2, top + 1, depth + 100, width - 4, thumb + 2,
                         COL_W, kMenuLevel);
  } else {
    NEW_UI::draw_Texture_tex(classic_sprite::kScrollThumb, &Stex1, x + 4, top + 2, depth + 100,
                             width - 8, thumb, COL_W, kMenuLevel);
  }
}

void print2L(int x, int y, int depth, const int* colour, long long value) {
  // The printers put the units digit at x and grow to the left, so x is moved right by 12 for each
  // further digit: a get_place of 3 adds 24.
  print2(x + 12 * (get_place(value) - 1), y, depth, colour, value, kMenuLevel);
}

void printS1L(int x, int y, int depth, const int* colour, long long value) {
  printS1(x + 8 * (get_place(value) - 1), y, depth, colour, value, kMenuLevel);
}

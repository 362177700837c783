// What the screens of the town's facilities share: lists, titles, hints, prices and notices.
// Each drawing call is for one frame. Main thread only.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "records/ids/mouse_areas.h"
#include "shell/text/format_text.h"
#include "shell/text/program_text.h"
#include "ui/input/mouse_areas.h"
#include "ui/widgets/menu_parts.h"

struct ITEM;

namespace facility {

using menu::kPadding;
using menu::kRightEdge;
using menu::kRow;

using menu::kNoScrollBar;

inline constexpr int kScrollBarWidth = 16;
/// A text id that leaves its line out.
inline constexpr int kNoText = -1;

// How long a notice stays, in frames.
inline constexpr int kBriefNotice = 60;
inline constexpr int kNotice = 90;

/// The height of a window around that many rows.
constexpr int heightOf(int rows) { return rows * kRow + 6; }

/// A place in a list that may be longer than its window.
struct ListCursor {
  int row = 0;
  int top = 0;

  int index() const { return top + row; }
  /// How many entries the window shows.
  int shown(int count, int visible) const;

  /// One frame of keys, wheel and mouse.
  void follow(int count, const MenuAreas& areas, int scrollBar = kNoScrollBar);
  /// Comes back into a list that has shrunk.
  void keepWithin(int count, int visible);
};

/// A fresh press of confirm, or a click on one of the areas.
bool confirmed(std::initializer_list<int> areas);
/// A fresh press of cancel, a right click, or a click on the area.
bool cancelled(int area = mouse_area::kNoArea);
/// Screens take no input while this holds.
bool noticeIsUp();
/// Makes every key repeat at the pace of long lists.
void useListKeyRepeat();
/// Cuts a list's click area down to the rows that are filled.
void fitBox(const MenuAreas& list, int left, int top, int right, int count);

void drawShopBackground();
/// Starts the event that reloads the town.
void returnToTown();

template <class... Arguments>
std::string formatted(int text, Arguments... arguments) {
  char line[256];
  return formatText(line, GetInProgramText(text), arguments...);
}

/// A red notice, with the sound of a refusal.
void refuseWith(int text, int frames);
/// A blue notice of two lines.
void announce(const std::string& first, int secondText);

/// Puts the item into the bag or, with a notice, into the warehouse. False when both are full.
bool stow(const ITEM& item);

void drawWindow(int x, int y, int w, int h);
/// A centred window of one line.
void drawTitle(int y, const char* title);
void drawTitle(int y, int text);
/// Squeezes a text that is wider than `width`.
void writeFitted(int x, int y, int width, const char* text, const int* colour = MjCol,
                 int depth = kTextDepth);
void writeEndingAt(int right, int y, const char* text, const int* colour = MjCol);
/// A window of texts at the right edge, at least `width` wide.
void drawHints(int y, int width, std::initializer_list<int> texts);
/// The money box where the top menus have it, or at another height.
void drawMoney(int y = 210);
/// The currency's sign at `iconX`, and the amount with its last digit at `unitsX`.
void drawPrice(int iconX, int unitsX, int y, std::int64_t amount, const int* colour);
/// An item's panel and its help line.
void drawItemDetails(const ITEM& item, int panelY = 158);
/// The pointer at the cursor of rows that start at x, y.
void drawCursor(int x, int y, int row);
/// "Yes" over "No" at x, y in a counter's window, below the popups, with the pointer at x.
constexpr menu::Answers counterAnswers(int x, int y) {
  return {.x = x, .y = y, .pointerX = x, .depth = kTextDepth, .pointerDepth = kOverTextDepth};
}

/// A list's window, cursor and arrows.
void drawListFrame(int x, int y, int w, int visible, int count, const ListCursor& cursor);

using TOUCH_EVENT::ScreenRect;
/// The window of a list around the rows that the mouse reads for it: 4 wider on either side, from
/// 5 above them. Its rows of names start 4 into theirs.
constexpr ScreenRect listWindow(const ScreenRect& rows) {
  return {rows.x - 4, rows.y - 5, rows.w + 8, rows.h};
}

/// The same with a name in each row. `nameOf` takes an entry's index.
void drawNameList(int x, int y, int w, int visible, int count, const ListCursor& cursor,
                  auto nameOf) {
  drawListFrame(x, y, w, visible, count, cursor);
  for (int row = 0; row < cursor.shown(count, visible); ++row) {
    writeFitted(x + 8, y + 5 + row * kRow, w - kPadding, nameOf(cursor.top + row));
  }
}

}  // namespace facility

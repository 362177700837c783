/*
 * Supplies the parts that the facilities' screens share: a list cursor, button tests, notices, and
 * windows with text in them. A screen moves its ListCursor with follow, which merges keys, pointer
 * and scroll arrows and leaves row and top within the list, and then passes the same cursor to
 * drawListFrame. Notices outlast the call that raises them, so a screen asks noticeIsUp before it
 * reads input.
 */
#include "game/town/facilities/counter.h"

#include <algorithm>

#include "engine/graphics/device.h"
#include "game/rules/item/bag.h"
#include "game/rules/scratch.h"
#include "game/script/events.h"
#include "game/units/effects/popups.h"
#include "game/units/menus/item_panels.h"
#include "game/units/sound.h"
#include "library/legacy_pad.h"
#include "records/ids/events.h"
#include "records/ids/sounds.h"
#include "shell/draw/background.h"
#include "shell/draw/depths.h"
#include "shell/draw/numbers.h"
#include "shell/draw/skin_draw.h"
#include "shell/draw/system_textures.h"
#include "shell/game_config.h"
#include "shell/input/pad.h"
#include "shell/text/draw_text.h"
#include "shell/text/text_width.h"
#include "texts/answers.h"
#include "texts/shop.h"
#include "ui/input/mouse_areas.h"
#include "ui/menu_steps.h"
#include "ui/widgets/list_cursor.h"
#include "ui/widgets/widgets.h"

namespace facility {
namespace {

constexpr int kNoticeY = 48;

}  // namespace

// Rows in use at the present scroll position: 10 entries with top 7 and room for 5 give 3.
int ListCursor::shown(int count, int visible) const { return std::min(count - top, visible); }

void ListCursor::follow(int count, const MenuAreas& areas, int scrollBar) {
  // SelectCom answers through the globals INT1 and INT2, which are copied before anything else can
  // use them.
  SelectCom(row, top, count, areas.rows, 0);
  row = INT1;
  top = INT2;

  // Taken after the key step, so the sound below is for moves by pointer or arrows only.
  const ListCursor before = *this;
  const int pointed = pointedRow(areas);
  // A pointer beyond the last entry is ignored, so the cursor stays where the keys left it.
  if (pointed >= 0 && pointed < count) row = pointed;
  if (areas.scrolls) {
    if (PAD::isMouseScrollUp(areas.upArrow()) && top > 0) --top;
    // Stops once the last entry is in view: with 10 entries and 5 rows, top goes no further than
    // 5.
    if (PAD::isMouseScrollDown(areas.downArrow()) && top + areas.rows < count) ++top;
  }
  if (row != before.row || top != before.top) SEplay(se::kCursor);

  TOUCH_EVENT::scrollCom(scrollBar, row, top);
  // Comes last, to correct whatever the inputs above left, or a cursor kept from a longer list.
  keepWithin(count, areas.rows);
}

void ListCursor::keepWithin(int count, int visible) {
  // top is settled first because shown depends on it. With 3 entries, room for 5, top 2 and row 4,
  // top becomes 0 and then row 2. An empty list gives 0 for both.
  top = std::clamp(top, 0, std::max(count - visible, 0));
  row = std::clamp(row, 0, std::max(shown(count, visible) - 1, 0));
}

bool confirmed(std::initializer_list<int> areas) {
  return pressed(pad::kConfirm) || std::ranges::any_of(areas, clicked);
}

bool cancelled(int area) { return cancelPressed() || clicked(area); }

bool noticeIsUp() { return MES_HIDE != 0; }

void useListKeyRepeat() { setKeyRepeat(); }

void fitBox(const MenuAreas& list, int left, int top, int right, int count) {
  // Covers only the rows in use, so a short list takes no clicks below its last entry, and an
  // empty one gets a box without height.
  PAD::setRect(list.box, {left, top, right, top + kRow * std::min(count, list.rows)});
}

void drawShopBackground() { specialBG(backdrop::kShop, COL_W, 0); }

void returnToTown() {
  ev_call(event::kReturnToTown, nullptr);
  answerInput(se::kCancel);
}

void refuseWith(int text, int frames) {
  mes_call(kAutomatic, kNoticeY, kAutomatic, 1, frames, MjColr, GetInProgramText(text), "", 0);
  answerInput(se::kRefuse);
}

void announce(const std::string& first, int secondText) {
  mes_call(kAutomatic, kNoticeY, kAutomatic, 2, kNotice, MjColb, first.c_str(),
           GetInProgramText(secondText), 0);
}

// Tries the bag, then the warehouse, and puts up a notice only for the warehouse, where the player
// might not look. False means that neither took the item; telling the player is then left to the
// caller.
bool stow(const ITEM& item) {
  if (AddItem(kListBag, &item) >= 0) return true;
  if (AddItem(kListWarehouse, &item) < 0) return false;
  mesIT_call2(kAutomatic, kNoticeY, kAutomatic, 2, kNotice, MjColb,
              GetInProgramText(text::kStowedInWarehouse), &item, 0);
  return true;
}

void drawWindow(int x, int y, int w, int h) { draw_window(x, y, kWindowDepth, w, h, kMenuLevel); }

void drawTitle(int y, const char* title) {
  const int width = GetStrWindowWidth(title);
  const int x = (kScreenWidth - width) / 2;
  drawWindow(x, y, width, heightOf(1));
  menu::write(x + 8, y + 5, title);
}

void drawTitle(int y, int text) { drawTitle(y, GetInProgramText(text)); }

void writeFitted(int x, int y, int width, const char* text, const int* colour, int depth) {
  const int natural = GetStrWidth(text);
  // Text that fits is written at its natural width, not stretched. The early return also keeps an
  // empty text from being divided by.
  if (natural <= width) return menu::write(x, y, text, colour, depth);
  // A text 150 wide in a space of 120 is drawn at 0.8 of its width; its height stays the same.
  const float squeeze = static_cast<float>(width) / static_cast<float>(natural);
  draw_mjEX(x, y, depth, colour, text, squeeze, 1.0f, kMenuLevel);
}

void writeEndingAt(int right, int y, const char* text, const int* colour) {
  menu::write(right - GetStrWidth(text), y, text, colour);
}

void drawHints(int y, int width, std::initializer_list<int> texts) {
  int lines = 0;
  // The first pass measures and counts the lines, because the window has to be drawn before the
  // text that lies on it.
  for (const int text : texts) {
    // A line that is left out gives up its place at the top, so the others stay where they are.
    if (text == kNoText) {
      y += kRow;
    } else {
      width = std::max(width, widthOf(text) + kPadding);
      ++lines;
    }
  }
  // The right edge is fixed, so a longer text widens the window to the left.
  const int x = kRightEdge - width;
  drawWindow(x, y, width, heightOf(lines));
  for (const int text : texts) {
    if (text == kNoText) continue;
    menu::write(x + 8, y + 5, text);
    y += kRow;
  }
}

void drawMoney(int y) { pr_ino(340, y, kWindowDepth); }

void drawPrice(int iconX, int unitsX, int y, std::int64_t amount, const int* colour) {
  const bool newSkin = isNewSkin();
  drawSkinSprite(sprite::kSmallMoney, classic_sprite::kSmallMoney, &NumTex, iconX, y, kTextDepth,
                 newSkin ? 13 : 16, newSkin ? 7 : 8, colour, kMenuLevel);
  printS1(unitsX, y, kTextDepth, colour, amount, kMenuLevel);
}

void drawItemDetails(const ITEM& item, int panelY) {
  RenderItemStatus(&item, 15, panelY, kTextDepth);
  // An item with id 0 is an empty slot and gets no help text.
  if (item.id != 0) item_help(&item, -1, kWindowDepth);
}

void drawCursor(int x, int y, int row) { yubi(x, y + row * kRow, kOverTextDepth); }

void drawListFrame(int x, int y, int w, int visible, int count, const ListCursor& cursor) {
  // An empty list gets neither window nor cursor, so a caller that wants to say so must draw its
  // own hint.
  if (count == 0) return;
  // Shrinks to the entries there are, up to the visible rows.
  const int height = heightOf(std::min(count, visible));
  drawWindow(x, y, w, height);
  drawCursor(x + 8, y + 5, cursor.row);
  pr_UpDown(x, y, w, height, cursor.top, visible, count);
}

}  // namespace facility

/*
 * Draws the bag and the warehouse as two neighbouring windows and moves the player between them.
 * The caller owns all the state, namely the list in use and a cursor row and scroll position for
 * each list, and passes it in every frame. The list numbers serve as array indexes and as
 * multipliers for the x position, so kListBag and kListWarehouse must be 0 and 1.
 */
#include "game/town/item_lists.h"

#include "game/rules/campaign/campaign.h"
#include "game/rules/item/bag.h"
#include "game/units/menus/item_panels.h"
#include "game/units/sound.h"
#include "records/ids/sounds.h"
#include "shell/draw/depths.h"
#include "shell/draw/numbers.h"
#include "shell/game_config.h"
#include "shell/input/pad.h"
#include "shell/text/draw_text.h"
#include "shell/text/text_width.h"
#include "shell/user_buttons.h"
#include "texts/camp.h"
#include "ui/widgets/list_cursor.h"
#include "ui/widgets/menu_parts.h"
#include "ui/widgets/widgets.h"

namespace item_lists {
namespace {

using menu::kRow;

// Reads kVisibleItems slots from `top` on without testing the size, so the caller must keep `top`
// at least that far from the list's end. A null isDimmed dims nothing.
void drawList(int list, int x, int top, bool (*isDimmed)(const ITEM&)) {
  const std::span<const ITEM> slots = ownedSlots(list);
  const int title = list == kListBag ? text::kBag : text::kWarehouse;
  draw_window(x, 12, kWindowDepth, 150, kVisibleItems * kRow + 25, kMenuLevel);
  draw_window_line(x, 29, kInsetDepth, 150, kMenuLevel);
  menu::write(x + (isJapanese() ? (150 - widthOf(title)) / 2 : 8), 15, title, COL_Rw);
  for (int row = 0; row < kVisibleItems; ++row) {
    const ITEM& item = slots[top + row];
    const int mode = isDimmed && isDimmed(item) ? kItemNameDimmed : kItemNamePlain;
    item_name(&item, x + 8, 36 + kRow * row, kTextDepth, mode, 0);
  }
  WinScrollBar(x + 150, 31, kWindowDepth, 16, 125, top, kVisibleItems, slots.size());
  pr_UpDown(x, 31, 150, 125, top, kVisibleItems, slots.size());
}

}  // namespace

void followSwitch(int& list, std::span<int, 2> rows, SwitchAreas areas) {
  const auto show = [&](int other) {
    if (other == list) return;
    SEplay(se::kCursor);
    // Only the row is carried over. Each list keeps its own scroll position, so the finger stays
    // level while the slot number may change.
    rows[other] = rows[list];
    list = other;
  };
  if (pressed(pad::kLeft) || pressed(pad::kRight) || clicked(areas.button)) {
    keyreset();
    show(1 - list);
  }
  // Pressing the panel of the list already in use does nothing, since show returns early for it.
  if (PAD::isMousePress(areas.bagPanel)) show(kListBag);
  if (PAD::isMousePress(areas.warehousePanel)) show(kListWarehouse);
}

void drawLists(int spacing, std::span<const int, 2> tops, bool (*isDimmed)(const ITEM&)) {
  for (const int list : {kListBag, kListWarehouse}) {
    drawList(list, 19 + spacing * list, tops[list], isDimmed);
  }
  draw_mjEXItemName();
}

void drawCursor(int spacing, int list, int row, int top) {
  const int x = spacing * list;
  menu::drawPlace(x + 154, 21, top + row + 1);
  yubi(x + 27, 36 + kRow * row, kPointerDepth);
}

void drawPicked(int spacing, int list, int slot, int top) {
  const int row = slot - top;
  // The finger shows on even frames only, which makes it blink. Slot 10 with top 5 is row 5 and in
  // view; with top 2 it would be row 8 and is left out.
  if (GFT % 2 != 0 || row < 0 || row >= kVisibleItems) return;
  yubi(spacing * list + 35, 36 + kRow * row, kPointerDepth);
}

void drawHints(int list, int command) {
  const int width = widthOf(isJapanese() ? text::kStoreHint : text::kSortHint) + 32;
  const int left = menu::kRightEdge - width;
  const int x = left + 8;
  // Without a command the window starts one line lower. Its bottom stays at 156 either way, so the
  // button hints do not move.
  const int top = command != 0 ? 99 : 116;
  draw_window(left, top, kWindowDepth + 200, width, 156 - top, kMenuLevel);
  if (command != 0) menu::write(x, 104, command);
  menu::drawSortHint(x, 121);
  draw_btn(x, 138, kTextDepth, 14, 14, COL_W, button_kind::kLeft, kMenuLevel);
  draw_btn(x + 14, 138, kTextDepth, 14, 14, COL_W, button_kind::kRight, kMenuLevel);
  menu::write(x + 30, 138, list == kListBag ? text::kOverToWarehouse : text::kOverToBag);
}

}  // namespace item_lists

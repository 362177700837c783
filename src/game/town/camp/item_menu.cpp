// The camp's bag and warehouse, side by side.
#include <algorithm>
#include <utility>

#include "game/rules/campaign/campaign.h"
#include "game/rules/item/bag.h"
#include "game/script/script.h"
#include "game/town/camp/camp_state.h"
#include "game/units/effects/popups.h"
#include "game/units/menus/item_panels.h"
#include "game/units/menus/list_cursor.h"
#include "game/units/menus/menu_parts.h"
#include "game/units/menus/widgets.h"
#include "game/units/sound.h"
#include "library/random.h"
#include "records/ids/events.h"
#include "records/ids/items.h"
#include "records/ids/sounds.h"
#include "shell/draw/numbers.h"
#include "shell/game_config.h"
#include "shell/text/draw_text.h"
#include "shell/text/format_text.h"
#include "shell/text/program_text.h"
#include "shell/user_buttons.h"
#include "texts/camp.h"
#include "ui/input/mouse_areas.h"
#include "ui/input/pad.h"
#include "ui/menu_steps.h"

namespace formation {
namespace {

using menu::kRow;

constexpr int kVisibleItems = 7;
/// From the bag's window to the warehouse's.
constexpr int kListSpacing = 176;
constexpr int kLastCommonLuckyDraw = 74;

enum Step { kBrowsing, kPicked };

// The picked item: its list, row and top.
int itm_type, itm_y, itm_y_;

int cursorSlot() { return iy[Itype] + iy_[Itype]; }
ITEM& itemUnderCursor() { return slotsOf(Itype)[cursorSlot()]; }

bool pointsAtPickedItem() {
  return itmode == kPicked && itm_type == Itype && itm_y + itm_y_ == cursorSlot() &&
         itemUnderCursor().id != 0;
}

/// An exchange between the lists leaves their counts alone.
void recount() {
  comd.bagCount = kBagSize - get_emptyITEMs(kListBag);
  comd.warehouseCount = kWarehouseSize - get_emptyITEMs(kListWarehouse);
}

void runSort() {
  if (!MES_HIDE && (pressed(pad::kTriangle) || clicked(mouse_area::kCampSortItems))) {
    answerInput(se::kAccept);
    itstep = 1;
    gClearDrawTextCache();
  }
  if (itstep && sort_item(Itype)) itstep = 0;
}

void stepBack() {
  recount();
  answerInput(se::kCancel);
  gClearDrawTextCache();
  if (itmode == kPicked) {
    itmode = kBrowsing;
  } else {
    FORmode = kTopMenu;
  }
}

void showList(int list) {
  if (list == Itype) return;
  SEplay(se::kCursor);
  iy[list] = iy[Itype];
  Itype = list;
}

void switchLists() {
  if (pressed(pad::kLeft) || pressed(pad::kRight) || clicked(mouse_area::kCampSwitchList)) {
    keyreset();
    showList(1 - Itype);
  }
  if (PAD::isMousePress(mouse_area::kCampBagPanel)) showList(kListBag);
  if (PAD::isMousePress(mouse_area::kCampWarehousePanel)) showList(kListWarehouse);
}

void transfer() {
  if (itmode == kPicked || itemUnderCursor().id == 0) return;
  if (AddItem(1 - Itype, &itemUnderCursor()) < 0) return answerInput(se::kRefuse);
  answerInput(se::kAccept);
  SubItem(Itype, cursorSlot());
  gClearDrawTextCache();
}

void refuseUse(const ITEM& item) {
  const char* lines[] = {GetInProgramText(text::kCannotUse),
                         GetInProgramText(text::kCannotUseItem)};
  char named[128];
  const char*& withName = lines[isJapanese() ? 0 : 1];
  withName = formatText(named, withName, item.name);
  mes_call(kAutomatic, 58, 0, 2, 60, COL_Rw, lines[0], lines[1], 0);
  answerInput(se::kRefuse);
}

int talkOf(int itemId) {
  if (itemId != item::kLuckyPhone) {
    return talk::kPhoneBase + talk::kPhoneStep * (itemId - item::kPhoneBase);
  }
  return Frandom(101) <= kLastCommonLuckyDraw ? talk::kLuckyPhoneCommon : talk::kLuckyPhoneRare;
}

/// True when the item was used up.
bool useItem() {
  const ITEM& item = itemUnderCursor();
  if (item.id < item::kCampPhoneFirst || item.id > item::kCampPhoneLast) {
    refuseUse(item);
    return false;
  }
  keyreset();
  script.talkjobset(talkOf(item.id), 0, 0, nullptr);
  SEplay(se::kPhone);
  SubItem(Itype, cursorSlot());
  recount();
  FORmode = kTopMenu;
  itmode = kBrowsing;
  return true;
}

void pickOrExchange() {
  answerInput(se::kAccept);
  if (itmode == kBrowsing) {
    itmode = kPicked;
    itm_type = Itype;
    itm_y = iy[Itype];
    itm_y_ = iy_[Itype];
    return;
  }
  std::swap(slotsOf(itm_type)[itm_y + itm_y_], itemUnderCursor());
  itmode = kBrowsing;
  gClearDrawTextCache();
}

/// True when an item was used.
bool readItemInput() {
  switchLists();
  if (pressed(pad::kSquare) || clicked(mouse_area::kCampTransferItem)) transfer();
  if (pressed(pad::kConfirm) || TOUCH_EVENT::isListClick(mouse_list::kCampBag) ||
      TOUCH_EVENT::isListClick(mouse_list::kCampWarehouse)) {
    if (!pointsAtPickedItem()) {
      pickOrExchange();
    } else if (useItem()) {
      return true;
    }
  }
  menu::followList(iy[Itype], iy_[Itype], slotsOf(Itype).size(), kVisibleItems,
                   mouse_list::kCampBag + Itype, mouse_scroll::kCampBag + Itype);
  return false;
}

void drawList(int list) {
  const int x = 19 + kListSpacing * list;
  const std::span<const ITEM> slots = slotsOf(list);
  const int title = list == kListBag ? text::kBag : text::kWarehouse;
  draw_window(x, 12, kWindowDepth, 150, kVisibleItems * kRow + 25, kMenuLevel);
  draw_window_line(x, 29, kWindowDepth + 100, 150, kMenuLevel);
  menu::write(x + (isJapanese() ? (150 - menu::widthOf(title)) / 2 : 8), 15, title, COL_Rw);
  for (int row = 0; row < kVisibleItems; ++row) {
    item_name(&slots[iy_[list] + row], x + 8, 36 + kRow * row, kTextDepth, kItemNamePlain, 0);
  }
  WinScrollBar(x + 150, 31, kWindowDepth, 16, 125, iy_[list], kVisibleItems, slots.size());
  pr_UpDown(x, 31, 150, 125, iy_[list], kVisibleItems, slots.size());
}

void drawCursors() {
  const int x = kListSpacing * Itype;
  printS1(x + 154, 21, kTextDepth, MjCol, cursorSlot() + 1, kMenuLevel);
  const int pickedRow = itm_y + itm_y_ - iy_[itm_type];
  if (itmode == kPicked && GFT % 2 == 0 && pickedRow >= 0 && pickedRow < kVisibleItems) {
    yubi(kListSpacing * itm_type + 35, 36 + kRow * pickedRow, menu::kPointerDepth);
  }
  yubi(x + 27, 36 + kRow * iy[Itype], menu::kPointerDepth);
}

void drawHints() {
  const bool inBag = Itype == kListBag;
  const int width = menu::widthOf(isJapanese() ? text::kStoreHint : text::kSortHint) + 32;
  const int left = menu::kRightEdge - width;
  const int x = left + 8;
  const bool hasCommand = itmode == kBrowsing || pointsAtPickedItem();
  const int top = hasCommand ? 99 : 116;
  draw_window(left, top, kWindowDepth + 200, width, 156 - top, kMenuLevel);
  if (hasCommand) {
    const int move = inBag ? text::kStoreHint : text::kTakeHint;
    menu::write(x, 104, itmode == kPicked ? text::kUseHint : move);
  }
  menu::drawSortHint(x, 121);
  draw_btn(x, 138, kTextDepth, 14, 14, COL_W, button_kind::kLeft, kMenuLevel);
  draw_btn(x + 14, 138, kTextDepth, 14, 14, COL_W, button_kind::kRight, kMenuLevel);
  menu::write(x + 30, 138, inBag ? text::kOverToWarehouse : text::kOverToBag);
}

void drawItemMenu() {
  drawList(kListBag);
  drawList(kListWarehouse);
  draw_mjEXItemName();
  drawCursors();
  const ITEM& item = itemUnderCursor();
  RenderItemStatus(&item, 15, 158, kTextDepth);
  if (item.id != 0) item_help(&item, -1, kWindowDepth);
  drawHints();
}

}  // namespace

std::span<ITEM> slotsOf(int list) {
  if (list == kListBag) return comd.bag;
  return comd.warehouse;
}

int FORmode1() {
  runSort();
  if ((!MES_HIDE && pressed(pad::kCancel)) || clicked(mouse_area::kRightButton)) stepBack();
  if (!MES_HIDE && readItemInput()) return 1;
  drawItemMenu();
  return 0;
}

}  // namespace formation

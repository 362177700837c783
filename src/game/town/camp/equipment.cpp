#include "game/town/camp/equipment.h"

#include <utility>

#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/item/bag.h"
#include "game/rules/item/wearing.h"
#include "game/rules/scratch.h"
#include "game/rules/unit/creation.h"
#include "game/rules/unit/joining.h"
#include "game/rules/unit/stats.h"
#include "game/town/camp/camp_state.h"
#include "game/units/map_unit.h"
#include "game/units/menus/info_windows.h"
#include "game/units/menus/item_panels.h"
#include "game/units/menus/list_cursor.h"
#include "game/units/menus/menu_parts.h"
#include "game/units/menus/status/status_screen.h"
#include "game/units/menus/widgets.h"
#include "game/units/sound.h"
#include "library/anim/play_manager_3d.h"
#include "records/ids/flags.h"
#include "records/ids/sounds.h"
#include "shell/draw/depths.h"
#include "shell/draw/numbers.h"
#include "shell/game_config.h"
#include "shell/text/text_width.h"
#include "shell/user_buttons.h"
#include "texts/answers.h"
#include "texts/camp.h"
#include "ui/input/mouse_areas.h"
#include "ui/input/pad.h"
#include "ui/menu_steps.h"

using namespace formation;

namespace {

using menu::kRow;
using mouse_area::kEquipItems;

constexpr int kColumns = 2;
constexpr int kVisibleRows = 4;

enum Step { kAskWarehouse = -1, kChooseSlot, kChooseItem, kSorting };

struct Wearer {
  STATUS& status;
  CHARACTER* placed;
  bool inBattle;

  ITEM& slotItem() const { return status.equipment[sity]; }
};

/// The question's cursor.
int iyes;

int rowCount() { return static_cast<int>(ownedSlots(Itype).size()) / kColumns; }
int cursorEntry() { return ix[Itype] + kColumns * (iy[Itype] + iy_[Itype]); }
ITEM& listItem() { return ownedSlots(Itype)[cursorEntry()]; }
std::int16_t& listCount() { return Itype == kListBag ? comd.bagCount : comd.warehouseCount; }

/// A fallen unit stays fallen.
void refresh(STATUS& status, CHARACTER* placed) {
  const bool fallen = status.hp == 0;
  if (placed) {
    placed->statBoost = get_status_boost(placed);
    makestatus(&status, placed->statBoost, 1);
    get_status_mvboost(placed);
    placed->set_RenderWepon();
    if (placed->player) placed->player->SetFrame(0);
  } else {
    makestatus(&status, 0, 0);
  }
  if (fallen) status.hp = 0;
}

void emptySlot(const Wearer& wearer) {
  wearer.status.equipmentHolds[sity] = 0;
  wearer.slotItem().id = 0;
  refresh(wearer.status, wearer.placed);
}

/// False when the slot is empty or the list is full.
bool putAway(const Wearer& wearer, int list) {
  if (wearer.slotItem().id == 0 || AddItem(list, &wearer.slotItem()) < 0) return false;
  emptySlot(wearer);
  return true;
}

/// Returns the sound that answers.
int takeOff(const Wearer& wearer) {
  if (tst_itemHold(&wearer.status, sity)) return se::kRefuse;
  if (putAway(wearer, Itype)) return se::kCancel;
  if (comd.warehouseCount >= kWarehouseSize || wearer.slotItem().id == 0) return se::kRefuse;
  if (!wearer.inBattle) return putAway(wearer, 1 - Itype) ? se::kCancel : se::kRefuse;
  iyes = kAnswerNo;
  itmode = kAskWarehouse;
  return se::kAccept;
}

bool removeOrSortPressed() {
  return pressed(pad::kTriangle) || clicked(mouse_area::kEquipRemoveOrSort);
}

/// The bar counts items, not rows.
void followScrollBar() {
  int cursor = iy[Itype];
  int top = iy_[Itype] * kColumns;
  TOUCH_EVENT::scrollCom(mouse_scroll::kEquipBag + Itype, cursor, top);
  iy_[Itype] = top / kColumns;
}

void chooseSlot(const Wearer& wearer) {
  stepCursor(sity, kEquipmentSlots);
  int top = 0;
  TOUCH_EVENT::selectCom(mouse_list::kEquipSlots, sity, top);
  SelectCom3(iy[Itype], iy_[Itype], rowCount(), kVisibleRows, 1);
  iy[Itype] = INT1;
  iy_[Itype] = INT2;
  followScrollBar();
  if (removeOrSortPressed()) answerInput(takeOff(wearer));
}

void followMouse() {
  const int entryBefore = cursorEntry();
  int& top = iy_[Itype];
  if (PAD::isMousePress(mouse_area::kEquipLeftColumn)) ix[Itype] = 0;
  if (PAD::isMousePress(mouse_area::kEquipRightColumn)) ix[Itype] = 1;
  if (const int row = pointedRow(kEquipItems); row >= 0) iy[Itype] = row;
  if (PAD::isMouseScrollUp(kEquipItems.upArrow()) && top > 0) --top;
  if (PAD::isMouseScrollDown(kEquipItems.downArrow()) && top < rowCount() - kVisibleRows) ++top;
  if (cursorEntry() != entryBefore) SEplay(se::kCursor);
}

void chooseItem() {
  if (removeOrSortPressed()) {
    answerInput(se::kAccept);
    itmode = kSorting;
  }
  SelectCom2(ix[Itype], iy[Itype], iy_[Itype], rowCount(), kVisibleRows, 0);
  iy[Itype] = INT1;
  iy_[Itype] = INT2;
  ix[Itype] = INT3;
  followMouse();
  followScrollBar();
}

void askWarehouse(const Wearer& wearer) {
  menu::flipAnswer(iyes);
  if (!pressed(pad::kConfirm)) return;
  keyreset();
  itmode = kChooseSlot;
  if (iyes == kAnswerNo) {
    SEplay(se::kCancel);
  } else if (putAway(wearer, kListWarehouse)) {
    SEplay(se::kAccept);
  }
}

/// Exchanges the slot with the list's entry. Returns the sound that answers.
int exchange(const Wearer& wearer) {
  ITEM& worn = wearer.slotItem();
  ITEM& listed = listItem();
  if (listed.id == 0) {
    if (worn.id == 0) return se::kRefuse;
    listed = worn;
    ++listCount();
    emptySlot(wearer);
    itmode = kChooseSlot;
    return se::kCancel;
  }
  if (!fitsSlot(listed, wearer.status, sity)) return se::kRefuse;
  if (worn.id == 0) --listCount();
  std::swap(worn, listed);
  wearer.status.equipmentHolds[sity] = 0;
  worn.wearerClass = wearer.status.classId;
  worn.uses = 0;
  refresh(wearer.status, wearer.placed);
  itmode = kChooseSlot;
  return se::kAccept;
}

void readConfirm(const Wearer& wearer) {
  const bool click = itmode == kChooseSlot ? TOUCH_EVENT::isListClick(mouse_list::kEquipSlots)
                                           : clicked(kEquipItems.box);
  if (!pressed(pad::kConfirm) && !click) return;
  if (itmode == kChooseItem) {
    answerInput(exchange(wearer));
  } else if (itmode == kChooseSlot) {
    const bool held = tst_itemHold(&wearer.status, sity);
    answerInput(held ? se::kRefuse : se::kAccept);
    if (!held) itmode = kChooseItem;
  }
}

void drawComparison(const Wearer& wearer) {
  STATUS candidate = wearer.status;
  if (itmode >= kChooseItem) {
    const ITEM& item = listItem();
    if (item.id == 0 || fitsSlot(item, candidate, sity)) candidate.equipment[sity] = item;
    refresh(candidate, wearer.placed);
  }
  RenderStatus(15, 6, kWindowDepth, &wearer.status, &candidate, status_page::kViewOnly, 0, nullptr);
  if (itmode == kChooseSlot || GFT % 2 == 0) yubi(308, 12 + kRow * sity, kPointerDepth);
}

bool looksWearable(const STATUS& unit, const ITEM& item) {
  if (itmode == kAskWarehouse) return true;
  if (itmode == kChooseSlot) return false;
  return fitsSlot(item, unit, sity) || (sity != kWeaponSlot && item.category == kCategoryUnworn);
}

void drawList(const STATUS& unit) {
  const int top = iy_[Itype];
  draw_window(19, 91, kWindowDepth, 292, 74, kMenuLevel);
  WinScrollBar(311, 91, kWindowDepth, 16, 74, top, kVisibleRows, rowCount());
  for (int i = 0; i < kColumns * kVisibleRows; ++i) {
    const ITEM& item = ownedSlots(Itype)[kColumns * top + i];
    item_name(&item, 27 + 142 * (i % kColumns), 96 + kRow * (i / kColumns), kTextDepth,
              looksWearable(unit, item) ? kItemNamePlain : kItemNameDimmed, 0);
  }
  if (itmode < kChooseItem) return;
  pr_UpDown(19, 91, 292, 74, top, kVisibleRows, rowCount());
  menu::drawPlace(446, 100, cursorEntry() + 1);
  yubi(27 + 142 * ix[Itype], 96 + kRow * iy[Itype], kPointerDepth);
}

void drawDetails(const ITEM& item) {
  RenderItemStatus(&item, 15, 165, kTextDepth);
  if (item.id != 0) item_help(&item, 242, kWindowDepth);
}

void drawHints(bool inBattle) {
  const int width = isJapanese() ? 91 : widthOf(text::kShowWarehouseHint) + menu::kPadding;
  const int left = menu::kRightEdge - width;
  const bool inBag = Itype == kListBag;
  draw_window(left, 91, kWindowDepth, width, 21, kMenuLevel);
  menu::write(left + 8, 95, inBag ? text::kBagTitle : text::kWarehouseTitle, MjColr);

  // The last line keeps its place, which is where the mouse looks for it.
  draw_window(left, inBattle ? 129 : 112, kWindowDepth, width, inBattle ? 23 : 40, kMenuLevel);
  if (!inBattle) menu::write(left + 8, 117, inBag ? text::kShowWarehouseHint : text::kShowBagHint);
  if (itmode >= kChooseItem) {
    menu::drawSortHint(left + 8, 134);
  } else {
    menu::write(left + 8, 134, text::kTakeOffHint);
  }
}

void drawQuestion(const ITEM& item) {
  const int width = widthOf(text::kSendToWarehouse) + menu::kPadding;
  const int x = (480 - width) / 2 + 8;
  draw_window(x - 8, 58, kPopupDepth, width, 74, kMenuLevel);
  item_name(&item, x, 63, kPopupTextDepth, kItemNamePlain, 0);
  menu::write(x, 80, text::kSendToWarehouse, MjCol, kPopupTextDepth);
  menu::drawAnswers({.x = x + 30, .y = 97, .pointerX = x + 22}, iyes);
}

void draw(const Wearer& wearer) {
  drawComparison(wearer);
  drawList(wearer.status);
  if (itmode >= kChooseItem) {
    drawDetails(listItem());
  } else if (itmode == kChooseSlot && !f_get(flag::kHidePanels)) {
    drawDetails(wearer.slotItem());
  }
  drawHints(wearer.inBattle);
  if (itmode == kAskWarehouse) drawQuestion(wearer.slotItem());
}

}  // namespace

void EquipMode(int kind) {
  for (const int list : {kListBag, kListWarehouse}) iy[list] = iy_[list] = ix[list] = 0;
  Itype = kind;
}

int EquipItem(int caller, STATUS* unit, CHARACTER* placed) {
  const Wearer wearer{*unit, placed, caller == kEquipInBattle};
  if (wearer.inBattle) {
    Itype = kListBag;
  } else if (pressed(pad::kSquare) || clicked(mouse_area::kEquipSwitchList)) {
    answerInput(se::kPage);
    Itype = 1 - Itype;
  }

  switch (itmode) {
    case kChooseSlot: chooseSlot(wearer); break;
    case kChooseItem: chooseItem(); break;
    case kSorting:
      if (sort_item(Itype)) itmode = kChooseItem;
      break;
    case kAskWarehouse: askWarehouse(wearer); break;
  }
  readConfirm(wearer);
  draw(wearer);

  if (!cancelPressed()) return 0;
  answerInput(se::kCancel);
  return std::exchange(itmode, kChooseSlot) == kChooseSlot;
}

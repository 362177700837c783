/*
 * Exchanges what a unit wears with the items of the bag or the warehouse. Each EquipItem call
 * wraps the unit in a Wearer, runs the step held in opening.itmode, then reads confirm, draws, and
 * reads cancel last. The cursors live in kept, one set for each list, and opening.Itype says which
 * list is shown. Every change of a slot ends in refresh, which recomputes the unit's values, and
 * the list's item count has to move with it. EquipMode puts both lists back to their tops before
 * the screen is opened.
 */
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
#include "game/units/menus/status/status_screen.h"
#include "game/units/sound.h"
#include "library/anim/play_manager_3d.h"
#include "records/ids/flags.h"
#include "records/ids/sounds.h"
#include "shell/draw/depths.h"
#include "shell/draw/numbers.h"
#include "shell/game_config.h"
#include "shell/input/pad.h"
#include "shell/text/text_width.h"
#include "shell/user_buttons.h"
#include "texts/answers.h"
#include "texts/camp.h"
#include "ui/input/mouse_areas.h"
#include "ui/menu_steps.h"
#include "ui/widgets/list_cursor.h"
#include "ui/widgets/menu_parts.h"
#include "ui/widgets/widgets.h"

using namespace formation;

namespace {

using menu::kRow;
using mouse_area::kEquipItems;

constexpr int kColumns = 2;
constexpr int kVisibleRows = 4;

// Choosing a slot must be 0, the value a cleared opening begins with and the one the camp tests
// before switching units. Sorting stands after choosing an item so that `>= kChooseItem` covers
// both.
enum Step { kAskWarehouse = -1, kChooseSlot, kChooseItem, kSorting };

// Built anew each frame. slotItem looks up kept.sity at every call, so it follows the slot cursor
// when that moves within the frame.
struct Wearer {
  STATUS& status;
  CHARACTER* placed;
  bool inBattle;

  ITEM& slotItem() const { return status.equipment[kept.sity]; }
};

/// The question's cursor.
int iyes;

int rowCount() { return static_cast<int>(ownedSlots(opening.Itype).size()) / kColumns; }
int cursorEntry() {
  // Entries run left to right, then down: column 1, row 2 under top row 3 is entry 1 + 2 * 5 = 11.
  return kept.ix[opening.Itype] + kColumns * (kept.iy[opening.Itype] + kept.iy_[opening.Itype]);
}
ITEM& listItem() { return ownedSlots(opening.Itype)[cursorEntry()]; }
// A reference, so that exchange can correct the count when it fills or empties an entry directly.
std::int16_t& listCount() {
  return opening.Itype == kListBag ? comd.bagCount : comd.warehouseCount;
}

/// A fallen unit stays fallen.
void refresh(STATUS& status, CHARACTER* placed) {
  // Read before makestatus and restored after it, so recomputing the values cannot revive the
  // unit.
  const bool fallen = status.hp == 0;
  if (placed) {
    // The boost must be renewed first, since makestatus takes it as an argument. A unit that is
    // not on the map has none, and 0 is passed.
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

// Only the id marks a slot as empty. The item must already have been stored elsewhere, or it is
// lost.
void emptySlot(const Wearer& wearer) {
  wearer.status.equipmentHolds[kept.sity] = 0;
  wearer.slotItem().id = 0;
  refresh(wearer.status, wearer.placed);
}

/// False when the slot is empty or the list is full.
bool putAway(const Wearer& wearer, int list) {
  // The slot is emptied only after the list has taken the item, so a full list leaves the unit
  // dressed.
  if (wearer.slotItem().id == 0 || AddItem(list, &wearer.slotItem()) < 0) return false;
  emptySlot(wearer);
  return true;
}

/// Returns the sound that answers.
int takeOff(const Wearer& wearer) {
  // A held slot is refused first. Then the shown list is tried, and after it the warehouse in
  // battle or the other list in camp. Only battle asks before sending the item away, because the
  // warehouse cannot be seen there.
  if (tst_itemHold(&wearer.status, kept.sity)) return se::kRefuse;
  if (putAway(wearer, opening.Itype)) return se::kCancel;
  if (comd.warehouseCount >= kWarehouseSize || wearer.slotItem().id == 0) return se::kRefuse;
  if (!wearer.inBattle) return putAway(wearer, 1 - opening.Itype) ? se::kCancel : se::kRefuse;
  iyes = kAnswerNo;
  opening.itmode = kAskWarehouse;
  return se::kAccept;
}

bool removeOrSortPressed() {
  return pressed(pad::kTriangle) || clicked(mouse_area::kEquipRemoveOrSort);
}

/// The bar counts items, not rows.
void followScrollBar() {
  // With two columns, top row 3 is item 6 for the bar, and an answer of 7 falls back to row 3. The
  // cursor is passed in but its result is dropped; only the top row is taken over.
  int cursor = kept.iy[opening.Itype];
  int top = kept.iy_[opening.Itype] * kColumns;
  TOUCH_EVENT::scrollCom(mouse_scroll::kEquipBag + opening.Itype, cursor, top);
  kept.iy_[opening.Itype] = top / kColumns;
}

void chooseSlot(const Wearer& wearer) {
  stepCursor(kept.sity, kEquipmentSlots);
  int top = 0;
  TOUCH_EVENT::selectCom(mouse_list::kEquipSlots, kept.sity, top);
  // The list can be scrolled while a slot is being chosen. SelectCom3 leaves its results in the
  // globals INT1 and INT2, which must be read before another call overwrites them.
  SelectCom3(kept.iy[opening.Itype], kept.iy_[opening.Itype], rowCount(), kVisibleRows, 1);
  kept.iy[opening.Itype] = INT1;
  kept.iy_[opening.Itype] = INT2;
  followScrollBar();
  if (removeOrSortPressed()) answerInput(takeOff(wearer));
}

// Columns, rows and arrows all change the same cursor, so one comparison of the entry before and
// after decides on the sound. With 12 rows the top row stops at 8, which keeps four full rows in
// view.
void followMouse() {
  const int entryBefore = cursorEntry();
  int& top = kept.iy_[opening.Itype];
  if (PAD::isMousePress(mouse_area::kEquipLeftColumn)) kept.ix[opening.Itype] = 0;
  if (PAD::isMousePress(mouse_area::kEquipRightColumn)) kept.ix[opening.Itype] = 1;
  if (const int row = pointedRow(kEquipItems); row >= 0) kept.iy[opening.Itype] = row;
  if (PAD::isMouseScrollUp(kEquipItems.upArrow()) && top > 0) --top;
  if (PAD::isMouseScrollDown(kEquipItems.downArrow()) && top < rowCount() - kVisibleRows) ++top;
  if (cursorEntry() != entryBefore) SEplay(se::kCursor);
}

void chooseItem() {
  if (removeOrSortPressed()) {
    answerInput(se::kAccept);
    opening.itmode = kSorting;
  }
  // The results come back in another order than the arguments: row, top row, then column.
  SelectCom2(kept.ix[opening.Itype], kept.iy[opening.Itype], kept.iy_[opening.Itype], rowCount(),
             kVisibleRows, 0);
  kept.iy[opening.Itype] = INT1;
  kept.iy_[opening.Itype] = INT2;
  kept.ix[opening.Itype] = INT3;
  followMouse();
  followScrollBar();
}

void askWarehouse(const Wearer& wearer) {
  menu::flipAnswer(iyes);
  if (!pressed(pad::kConfirm)) return;
  // readConfirm runs later in this same frame with the step already back at the slots. Without the
  // reset, the same press would go on to choose an item.
  keyreset();
  opening.itmode = kChooseSlot;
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
  // An empty entry takes the worn item at exactly this place, without AddItem, so the count is
  // raised by hand. The copy must come before emptySlot, which clears the slot that `worn` refers
  // to.
  if (listed.id == 0) {
    if (worn.id == 0) return se::kRefuse;
    listed = worn;
    ++listCount();
    emptySlot(wearer);
    opening.itmode = kChooseSlot;
    return se::kCancel;
  }
  if (!fitsSlot(listed, wearer.status, kept.sity)) return se::kRefuse;
  // Into an empty slot the list loses an item; otherwise the swap leaves the count as it was. This
  // must be tested before the swap, which changes worn.id.
  if (worn.id == 0) --listCount();
  std::swap(worn, listed);
  // After the swap `worn` is the new item. It starts with no hold, no uses and the class of its
  // wearer, all set before refresh recomputes the values.
  wearer.status.equipmentHolds[kept.sity] = 0;
  worn.wearerClass = wearer.status.classId;
  worn.uses = 0;
  refresh(wearer.status, wearer.placed);
  opening.itmode = kChooseSlot;
  return se::kAccept;
}

// Runs after the step, so it acts on the cursor as moved in this frame. Sorting and the warehouse
// question get nothing from it.
void readConfirm(const Wearer& wearer) {
  const bool click = opening.itmode == kChooseSlot
                         ? TOUCH_EVENT::isListClick(mouse_list::kEquipSlots)
                         : clicked(kEquipItems.box);
  if (!pressed(pad::kConfirm) && !click) return;
  if (opening.itmode == kChooseItem) {
    answerInput(exchange(wearer));
  } else if (opening.itmode == kChooseSlot) {
    // A held slot never reaches the item step, which is why exchange does not test the hold again.
    const bool held = tst_itemHold(&wearer.status, kept.sity);
    answerInput(held ? se::kRefuse : se::kAccept);
    if (!held) opening.itmode = kChooseItem;
  }
}

// Shows the unit beside a copy that wears the item under the cursor. An empty entry previews the
// bare slot, and an item that does not fit leaves the copy unchanged.
void drawComparison(const Wearer& wearer) {
  STATUS candidate = wearer.status;
  if (opening.itmode >= kChooseItem) {
    const ITEM& item = listItem();
    if (item.id == 0 || fitsSlot(item, candidate, kept.sity)) candidate.equipment[kept.sity] = item;
    // This runs every frame, and with a unit on the map refresh also touches that unit. Whatever
    // is added to refresh must bear being repeated.
    refresh(candidate, wearer.placed);
  }
  RenderStatus(15, 6, kWindowDepth, &wearer.status, &candidate, status_page::kViewOnly, 0, nullptr);
  // The pointer is steady while a slot is chosen and drawn every other frame afterwards.
  if (opening.itmode == kChooseSlot || GFT % 2 == 0)
    yubi(308, 12 + kRow * kept.sity, kPointerDepth);
}

bool looksWearable(const STATUS& unit, const ITEM& item) {
  if (opening.itmode == kAskWarehouse) return true;
  if (opening.itmode == kChooseSlot) return false;
  // For slots other than the weapon's, items of kCategoryUnworn are also written plainly. This is
  // display only; exchange still goes by fitsSlot.
  return fitsSlot(item, unit, kept.sity) ||
         (kept.sity != kWeaponSlot && item.category == kCategoryUnworn);
}

void drawList(const STATUS& unit) {
  const int top = kept.iy_[opening.Itype];
  draw_window(19, 91, kWindowDepth, 292, 74, kMenuLevel);
  WinScrollBar(311, 91, kWindowDepth, 16, 74, top, kVisibleRows, rowCount());
  for (int i = 0; i < kColumns * kVisibleRows; ++i) {
    // The top row must stay at least four rows from the end, or this reads past the list. With i =
    // 5 the name stands in column 1, row 2.
    const ITEM& item = ownedSlots(opening.Itype)[kColumns * top + i];
    item_name(&item, 27 + 142 * (i % kColumns), 96 + kRow * (i / kColumns), kTextDepth,
              looksWearable(unit, item) ? kItemNamePlain : kItemNameDimmed, 0);
  }
  if (opening.itmode < kChooseItem) return;
  pr_UpDown(19, 91, 292, 74, top, kVisibleRows, rowCount());
  menu::drawPlace(446, 100, cursorEntry() + 1);
  yubi(27 + 142 * kept.ix[opening.Itype], 96 + kRow * kept.iy[opening.Itype], kPointerDepth);
}

void drawDetails(const ITEM& item) {
  RenderItemStatus(&item, 15, 165, kTextDepth);
  if (item.id != 0) item_help(&item, 242, kWindowDepth);
}

void drawHints(bool inBattle) {
  const int width = isJapanese() ? 91 : widthOf(text::kShowWarehouseHint) + menu::kPadding;
  const int left = menu::kRightEdge - width;
  const bool inBag = opening.Itype == kListBag;
  draw_window(left, 91, kWindowDepth, width, 21, kMenuLevel);
  menu::write(left + 8, 95, inBag ? text::kBagTitle : text::kWarehouseTitle, MjColr);

  // The last line keeps its place, which is where the mouse looks for it.
  draw_window(left, inBattle ? 129 : 112, kWindowDepth, width, inBattle ? 23 : 40, kMenuLevel);
  // Battle offers no other list, so this line is left out and the window starts at 129 instead of
  // 112. Both end at 152.
  if (!inBattle) menu::write(left + 8, 117, inBag ? text::kShowWarehouseHint : text::kShowBagHint);
  if (opening.itmode >= kChooseItem) {
    menu::drawSortHint(left + 8, 134);
  } else {
    menu::write(left + 8, 134, text::kTakeOffHint);
  }
}

void drawQuestion(const ITEM& item) {
  const int width = widthOf(text::kSendToWarehouse) + menu::kPadding;
  // Centres the window on a width of 480: 200 wide, it starts at 140 and its text at 148.
  const int x = (480 - width) / 2 + 8;
  draw_window(x - 8, 58, kPopupDepth, width, 74, kMenuLevel);
  item_name(&item, x, 63, kPopupTextDepth, kItemNamePlain, 0);
  menu::write(x, 80, text::kSendToWarehouse, MjCol, kPopupTextDepth);
  menu::drawAnswers({.x = x + 30, .y = 97, .pointerX = x + 22}, iyes);
}

void draw(const Wearer& wearer) {
  drawComparison(wearer);
  drawList(wearer.status);
  if (opening.itmode >= kChooseItem) {
    drawDetails(listItem());
  } else if (opening.itmode == kChooseSlot && !f_get(flag::kHidePanels)) {
    drawDetails(wearer.slotItem());
  }
  drawHints(wearer.inBattle);
  if (opening.itmode == kAskWarehouse) drawQuestion(wearer.slotItem());
}

}  // namespace

// The step and the slot cursor are left alone.
void EquipMode(int kind) {
  for (const int list : {kListBag, kListWarehouse})
    kept.iy[list] = kept.iy_[list] = kept.ix[list] = 0;
  opening.Itype = kind;
}

int EquipItem(int caller, STATUS* unit, CHARACTER* placed) {
  const Wearer wearer{*unit, placed, caller == kEquipInBattle};
  // Set in every frame, so in battle the bag stays the shown list whatever was shown before.
  if (wearer.inBattle) {
    opening.Itype = kListBag;
  } else if (pressed(pad::kSquare) || clicked(mouse_area::kEquipSwitchList)) {
    answerInput(se::kPage);
    opening.Itype = 1 - opening.Itype;
  }

  switch (opening.itmode) {
    case kChooseSlot: chooseSlot(wearer); break;
    case kChooseItem: chooseItem(); break;
    case kSorting:
      // sort_item is called once a frame until it reports that it is done.
      if (sort_item(opening.Itype)) opening.itmode = kChooseItem;
      break;
    case kAskWarehouse: askWarehouse(wearer); break;
  }
  readConfirm(wearer);
  draw(wearer);

  if (!cancelPressed()) return 0;
  answerInput(se::kCancel);
  // Cancel closes the screen only from the slot step. From any other step it goes back to the
  // slots and returns 0, so the warehouse question is dropped with the item still worn.
  return std::exchange(opening.itmode, kChooseSlot) == kChooseSlot;
}

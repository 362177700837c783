// The camp's bag and warehouse, side by side.
#include <algorithm>
#include <utility>

#include "game/rules/campaign/campaign.h"
#include "game/rules/item/bag.h"
#include "game/script/script.h"
#include "game/town/camp/camp_state.h"
#include "game/town/item_lists.h"
#include "game/units/effects/popups.h"
#include "game/units/menus/item_panels.h"
#include "game/units/sound.h"
#include "library/random.h"
#include "records/ids/events.h"
#include "records/ids/items.h"
#include "records/ids/sounds.h"
#include "shell/game_config.h"
#include "shell/input/pad.h"
#include "shell/text/draw_text.h"
#include "shell/text/format_text.h"
#include "shell/text/program_text.h"
#include "shell/user_buttons.h"
#include "texts/camp.h"
#include "ui/input/mouse_areas.h"
#include "ui/menu_steps.h"
#include "ui/widgets/list_cursor.h"
#include "ui/widgets/menu_parts.h"

namespace formation {
namespace {

using item_lists::kVisibleItems;

/// From the bag's window to the warehouse's.
constexpr int kListSpacing = 176;
// Draws up to and including this one give the common talk, higher ones the rare talk.
constexpr int kLastCommonLuckyDraw = 74;

// The item menu's meaning of opening.itmode. Browsing must be 0, the value that a cleared opening
// begins with.
enum Step { kBrowsing, kPicked };

// The slot in the whole list: row 3 under top row 5 is slot 8.
int cursorSlot() { return kept.iy[opening.Itype] + kept.iy_[opening.Itype]; }
ITEM& itemUnderCursor() { return ownedSlots(opening.Itype)[cursorSlot()]; }

// Compares whole slots, so the picked item is still found after scrolling. An empty slot can be
// picked but never counts here, so confirming on it again only ends the pick.
bool pointsAtPickedItem() {
  return opening.itmode == kPicked && kept.itm_type == opening.Itype &&
         kept.itm_y + kept.itm_y_ == cursorSlot() && itemUnderCursor().id != 0;
}

/// An exchange between the lists leaves their counts alone.
void recount() {
  // Counting the empty slots is right whatever was swapped before, so this runs on leaving a step
  // and after an item is used.
  comd.bagCount = kBagSize - get_emptyITEMs(kListBag);
  comd.warehouseCount = kWarehouseSize - get_emptyITEMs(kListWarehouse);
}

void runSort() {
  if (!MES_HIDE && (pressed(pad::kTriangle) || clicked(mouse_area::kCampSortItems))) {
    answerInput(se::kAccept);
    opening.itstep = 1;
    gClearDrawTextCache();
  }
  // Goes on in every frame until sort_item reports the end, even if MES_HIDE is set meanwhile.
  if (opening.itstep && sort_item(opening.Itype)) opening.itstep = 0;
}

void stepBack() {
  recount();
  answerInput(se::kCancel);
  gClearDrawTextCache();
  // Picking has only noted a place, so dropping the pick moves nothing back.
  if (opening.itmode == kPicked) {
    opening.itmode = kBrowsing;
  } else {
    opening.FORmode = kTopMenu;
  }
}

void transfer() {
  // A pick is remembered by its place, so no item may be moved away while one is pending.
  if (opening.itmode == kPicked || itemUnderCursor().id == 0) return;
  // The other list takes the item before this one gives it up, so a full list leaves it where it
  // is.
  if (AddItem(1 - opening.Itype, &itemUnderCursor()) < 0) return answerInput(se::kRefuse);
  answerInput(se::kAccept);
  SubItem(opening.Itype, cursorSlot());
  gClearDrawTextCache();
}

void refuseUse(const ITEM& item) {
  const char* lines[] = {GetInProgramText(text::kCannotUse),
                         GetInProgramText(text::kCannotUseItem)};
  char named[128];
  // The item's name belongs in the first line in Japanese and in the second otherwise. This refers
  // to the entry itself, so the assignment below replaces the line that mes_call shows.
  const char*& withName = lines[isJapanese() ? 0 : 1];
  withName = formatText(named, withName, item.name);
  mes_call(kAutomatic, 58, 0, 2, 60, COL_Rw, lines[0], lines[1], 0);
  answerInput(se::kRefuse);
}

int talkOf(int itemId) {
  if (itemId != item::kLuckyPhone) {
    // The talks lie at even steps in the items' order: the item two after kPhoneBase gets the talk
    // two steps after the base.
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
  // The id must be read before SubItem takes the item out, because `item` refers to the slot
  // itself.
  script.talkjobset(talkOf(item.id), 0, 0, nullptr);
  SEplay(se::kPhone);
  SubItem(opening.Itype, cursorSlot());
  recount();
  opening.FORmode = kTopMenu;
  opening.itmode = kBrowsing;
  return true;
}

void pickOrExchange() {
  answerInput(se::kAccept);
  if (opening.itmode == kBrowsing) {
    opening.itmode = kPicked;
    kept.itm_type = opening.Itype;
    kept.itm_y = kept.iy[opening.Itype];
    kept.itm_y_ = kept.iy_[opening.Itype];
    return;
  }
  // Works within one list or across both, and with an empty slot on either side. The counts are
  // not touched; recount puts them right later.
  std::swap(ownedSlots(kept.itm_type)[kept.itm_y + kept.itm_y_], itemUnderCursor());
  opening.itmode = kBrowsing;
  gClearDrawTextCache();
}

/// True when an item was used.
bool readItemInput() {
  item_lists::followSwitch(
      opening.Itype, kept.iy,
      {mouse_area::kCampSwitchList, mouse_area::kCampBagPanel, mouse_area::kCampWarehousePanel});
  if (pressed(pad::kSquare) || clicked(mouse_area::kCampTransferItem)) transfer();
  if (pressed(pad::kConfirm) || TOUCH_EVENT::isListClick(mouse_list::kCampBag) ||
      TOUCH_EVENT::isListClick(mouse_list::kCampWarehouse)) {
    // The first confirm picks an item, a second on the same item uses it, and one anywhere else
    // exchanges the two.
    if (!pointsAtPickedItem()) {
      pickOrExchange();
    } else if (useItem()) {
      return true;
    }
  }
  // The cursor moves after the buttons are read, so confirm acts on the row it stood on before
  // this move.
  menu::followList(kept.iy[opening.Itype], kept.iy_[opening.Itype],
                   ownedSlots(opening.Itype).size(), kVisibleItems,
                   mouse_list::kCampBag + opening.Itype, mouse_scroll::kCampBag + opening.Itype);
  return false;
}

/// The text of what the square or confirm button would do; 0 for nothing special.
int commandHint() {
  if (opening.itmode == kPicked) return pointsAtPickedItem() ? text::kUseHint : 0;
  return opening.Itype == kListBag ? text::kStoreHint : text::kTakeHint;
}

void drawItemMenu() {
  item_lists::drawLists(kListSpacing, kept.iy_);
  // The mark is placed by the top row of the list the item was picked from, so it scrolls with
  // that list even while the other one is shown.
  if (opening.itmode == kPicked)
    item_lists::drawPicked(kListSpacing, kept.itm_type, kept.itm_y + kept.itm_y_,
                           kept.iy_[kept.itm_type]);
  item_lists::drawCursor(kListSpacing, opening.Itype, kept.iy[opening.Itype],
                         kept.iy_[opening.Itype]);
  const ITEM& item = itemUnderCursor();
  RenderItemStatus(&item, 15, 158, kTextDepth);
  if (item.id != 0) item_help(&item, -1, kWindowDepth);
  item_lists::drawHints(opening.Itype, commandHint());
}

}  // namespace

int FORmode1() {
  runSort();
  // The right mouse button steps back even when MES_HIDE is set. The rest of the frame still runs,
  // so the menu is drawn once more after it has been left.
  if ((!MES_HIDE && pressed(pad::kCancel)) || clicked(mouse_area::kRightButton)) stepBack();
  // A used item closes the whole camp through this 1, and the lists are not drawn again.
  if (!MES_HIDE && readItemInput()) return 1;
  drawItemMenu();
  return 0;
}

}  // namespace formation

// The item shop's page for buying: into the bag, or straight onto a unit.
#include <algorithm>

#include "engine/graphics/device.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/item/bag.h"
#include "game/rules/item/collection.h"
#include "game/rules/item/wearing.h"
#include "game/rules/unit/stats.h"
#include "game/town/facilities/counter.h"
#include "game/town/facilities/shop/pages.h"
#include "game/town/facilities/shop/trade.h"
#include "game/units/menus/item_panels.h"
#include "game/units/menus/status/status_screen.h"
#include "records/ids/flags.h"
#include "records/ids/items.h"
#include "records/ids/sounds.h"
#include "shell/draw/depths.h"
#include "shell/game_config.h"
#include "shell/input/pad.h"
#include "shell/text/text_width.h"
#include "texts/battle_menus.h"
#include "texts/shop.h"
#include "ui/input/mouse_areas.h"
#include "ui/menu_steps.h"
#include "ui/widgets/list_cursor.h"

using namespace facility;
using namespace mouse_area;

namespace {

constexpr int kVisible = 8;
constexpr int kScrollBarX = 273;

// kList has to stay first: openBuying clears the page with `= {}`, which gives the step the value
// 0. kClosed is the one step that makes SHP_mode1 return false.
enum class Step { kList, kConfirm, kEquip, kClosed };

/// The buying page, begun anew each time it opens.
struct Buying {
  Step SHPmode2;
  ListCursor cursor;
  int chx;  ///< The roster slot of the unit to equip.
  int chy;  ///< Its equipment slot.
};
Buying buying;

// Refers to the shelf entry itself, not a copy. Do not use the reference after finishPurchase,
// which takes that entry off the shelf. The stock must not be empty; readList and draw both test
// for that first.
ITEM& chosen() { return SHPitem[buying.cursor.index()]; }

bool canAfford(const ITEM& item) { return comd.money >= buyingPrice(item); }

// The window shrinks to fit a short stock: 3 entries give the height of 3 rows, while 20 entries
// stop at kVisible, 8.
int listHeight() { return heightOf(std::min<int>(comd.shopStockCount, kVisible)); }

// A shop sells equipment unless one of these flags is set, so a new kind of shop gets the
// buy-and-equip button by default.
bool sellsEquipment() {
  constexpr int kSupplyShops[] = {flag::kGeneralShop, flag::kPhoneShop, flag::kBribeShop,
                                  flag::kSnackShop, flag::kRareGearShop};
  return std::ranges::none_of(kSupplyShops, f_get);
}

// Runs again after each purchase, because the areas depend on the number of entries. reMakeScroll
// also takes the cursor's top, which createScroll is not given, so the bar matches a list that is
// already scrolled.
void registerList() {
  const int count = comd.shopStockCount;
  TOUCH_EVENT::createList(mouse_list::kShopStock, 19, 17, 254, kRow, kVisible, count);
  TOUCH_EVENT::createScroll(mouse_scroll::kShopStock, kScrollBarX, 12, kScrollBarWidth,
                            listHeight(), kVisible, count);
  TOUCH_EVENT::reMakeScroll(mouse_scroll::kShopStock, listHeight(), kVisible, count,
                            buying.cursor.top);
}

void close() {
  TOUCH_EVENT::resetList(mouse_list::kShopStock);
  TOUCH_EVENT::resetScroll(mouse_scroll::kShopStock);
  buying.SHPmode2 = Step::kClosed;
}

void goTo(Step step, int sound) {
  buying.SHPmode2 = step;
  answerInput(sound);
}

// Call this only once the player holds the item, since it takes the money and empties the shelf
// entry. settlePurchase needs the old index, so the cursor is fitted to the shorter stock only
// afterwards. If that was the last entry, the next readList closes the page.
void finishPurchase() {
  settlePurchase(buying.cursor.index());
  buying.cursor.keepWithin(comd.shopStockCount, kVisible);
  registerList();
  goTo(Step::kList, se::kGain);
}

// One free place in either the bag or the warehouse is enough. Room is tested before money, so a
// player who lacks both is told about the room.
void askToBuy() {
  if (get_emptyITEMs(kListBagAndWarehouse) < 1) return refuseWith(text::kNoRoom, kBriefNotice);
  if (!canAfford(chosen())) return refuseWith(text::kNotEnoughMoney, kBriefNotice);
  goTo(Step::kConfirm, se::kAccept);
}

void askToEquip() {
  // The test for an empty party matters to the next step, which indexes the roster and wraps the
  // unit number by activeCount.
  if (chosen().category >= kCategoryUsable || !canAfford(chosen()) || comd.activeCount == 0) {
    return answerInput(se::kRefuse);
  }
  goTo(Step::kEquip, se::kAccept);
}

void readList() {
  // Buying the last entry leads back here with nothing to choose, so this must come before any use
  // of chosen().
  if (comd.shopStockCount == 0) return close();
  menu::followList(buying.cursor.row, buying.cursor.top, comd.shopStockCount, kVisible,
                   mouse_list::kShopStock, mouse_scroll::kShopStock);
  if (cancelled(kShopBuyBack)) {
    answerInput(se::kCancel);
    close();
  } else if (confirmed({kShopBuy}) || TOUCH_EVENT::isListClick(mouse_list::kShopStock)) {
    askToBuy();
  } else if (sellsEquipment() && (pressed(pad::kTriangle) || clicked(kShopBuyAndEquip))) {
    askToEquip();
  }
}

void readConfirmation() {
  if (cancelled(kShopBuyNo)) return goTo(Step::kList, se::kCancel);
  if (!confirmed({kShopBuyYes})) return;
  // stow comes after the price test and before payment: it hands the item over when it succeeds,
  // and a failure leaves the money and the shelf as they were.
  if (!canAfford(chosen())) return answerInput(se::kRefuse);
  if (!stow(chosen())) return refuseWith(text::kNoRoom, kBriefNotice);
  finishPurchase();
}

/// -1 or 1 toward the neighbouring unit, or 0. Keys that contradict or double each other give 0.
int unitStep() {
  const bool left = PAD::isPadPress(pad::kLeft), l = PAD::isPadPress(pad::kL);
  const bool right = PAD::isPadPress(pad::kRight), r = PAD::isPadPress(pad::kR);
  if (left + l + right + r > 1) return 0;
  return pushed(pad::kRight | pad::kR) ? 1 : pushed(pad::kLeft | pad::kL) ? -1 : 0;
}

// Puts the chosen item on the unit and moves what was worn there into storage. Every test that can
// refuse comes before the first change to the unit, the money or the shelf.
void buyAndEquip() {
  STATUS& unit = comd.roster[buying.chx];
  if (!canAfford(chosen()) || !fitsSlot(chosen(), unit, buying.chy))
    return answerInput(se::kRefuse);
  ITEM& worn = unit.equipment[buying.chy];
  // The worn item has to be stowed before the slot is overwritten, or it would be lost. An empty
  // slot needs no room, so equipping there works even with full storage.
  if (worn.id != item::kNone && !stow(worn)) return refuseWith(text::kNoRoom, kBriefNotice);
  gSetItemCollectionData(&chosen());
  // The copy must come before finishPurchase, which removes the entry that chosen() refers to.
  worn = chosen();
  finishPurchase();
  // The unit's figures are worked out again now that its equipment has changed.
  makestatus(&unit, 0, 0);
}

void readEquipping() {
  stepCursor(buying.chy, kEquipmentSlots);
  // selectCom wants a scroll position, but the equipment slots do not scroll, so this one is
  // thrown away each frame.
  int top = 0;
  TOUCH_EVENT::selectCom(mouse_list::kShopEquipSlots, buying.chy, top);
  if (const int step = unitStep()) {
    // Stepping past either end comes round to the other: with 5 active units, -1 from unit 0 leads
    // to unit 4.
    buying.chx = wrapIndex(buying.chx + step, comd.activeCount);
    answerInput(se::kPage);
  }
  if (cancelled(kShopEquipNo)) {
    goTo(Step::kList, se::kCancel);
  } else if (confirmed({kShopEquipYes}) || TOUCH_EVENT::isListClick(mouse_list::kShopEquipSlots)) {
    buyAndEquip();
  }
}

void drawStock() {
  const int count = comd.shopStockCount;
  drawWindow(19, 12, 270, listHeight());
  WinScrollBar(kScrollBarX, 12, kWindowDepth + 200, kScrollBarWidth, listHeight(),
               buying.cursor.top, kVisible, count);
  // Only as many rows are drawn as there are entries, so a short stock does not read past its end.
  for (int row = 0; row < buying.cursor.shown(count, kVisible); ++row) {
    const ITEM& item = SHPitem[buying.cursor.top + row];
    const bool affordable = canAfford(item);
    const int y = 17 + row * kRow;
    item_name(&item, 35, y, kTextDepth, affordable ? kItemNamePlain : kItemNameDimmed, kSidePlayer);
    drawPrice(169, 261, y + 5, buyingPrice(item), affordable ? COL_TS : COL_TSh);
  }
  drawCursor(31, 17, buying.cursor.row);
  drawItemDetails(chosen());
  drawMoney(132);
}

void drawConfirmation() {
  const int x = isJapanese() ? 308 : 415 - widthOf(text::kBuyQuestion);
  drawItemQuestion(x, 70, kRightEdge - x, chosen(), text::kBuyQuestion);
}

void drawEquipping() {
  // Both records are copies, so the preview never alters the unit in the roster. If the item does
  // not fit the slot, `after` keeps the same equipment as `before` and the panel shows no change.
  STATUS before = comd.roster[buying.chx];
  makestatus(&before, 0, 0);
  STATUS after = before;
  if (fitsSlot(chosen(), after, buying.chy)) after.equipment[buying.chy] = chosen();
  makestatus(&after, 0, 0);
  // The panel names the equipment of the record that it compares against.
  before.equipment[buying.chy] = after.equipment[buying.chy];
  RenderStatus(15, 12, kWindowDepth, &before, &after, status_page::kViewOnly, 0, nullptr);
  yubi(305, 19 + menu::kUnitRow * buying.chy, kSlotPointerDepth);

  drawItemDetails(chosen(), 99);
  const int width = isJapanese() ? 182 : widthOf(text::kYesOrNo) + kPadding;
  drawItemQuestion((kScreenWidth - width) / 2, 178, width, chosen(), text::kEquipQuestion);
  drawMoney(213);
}

void draw() {
  if (buying.SHPmode2 == Step::kEquip) return drawEquipping();
  // SHP_mode1 still draws in the frame that sold the last entry. Without this test, drawStock
  // would ask for the details of an entry that is gone.
  if (comd.shopStockCount == 0) return;
  drawStock();
  if (buying.SHPmode2 == Step::kConfirm) return drawConfirmation();
  drawHints(
      70, 0,
      {sellsEquipment() ? text::kBuyAndEquipHint : kNoText, text::kBuyHint, text::kNeverMindHint});
}

}  // namespace

void openBuying() {
  // The cursor must be cleared before registerList, which reads its top for the scroll bar.
  buying = {};
  registerList();
}

bool SHP_mode1() {
  // Input waits while a notice is up, but the page is still drawn and keeps its step. A purchase
  // refused for want of room therefore returns to the same question.
  if (!noticeIsUp()) {
    switch (buying.SHPmode2) {
      case Step::kList: readList(); break;
      case Step::kConfirm: readConfirmation(); break;
      case Step::kEquip: readEquipping(); break;
      case Step::kClosed: break;
    }
  }
  draw();
  return buying.SHPmode2 != Step::kClosed;
}

// The item shop's page for selling from the bag or the warehouse.
#include <algorithm>
#include <span>

#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/item/bag.h"
#include "game/town/facilities/counter.h"
#include "game/town/facilities/shop/pages.h"
#include "game/town/facilities/shop/trade.h"
#include "game/units/menus/item_panels.h"
#include "game/units/menus/list_cursor.h"
#include "game/units/menus/menu_parts.h"
#include "records/ids/flags.h"
#include "records/ids/items.h"
#include "records/ids/sounds.h"
#include "shell/draw/numbers.h"
#include "shell/game_config.h"
#include "shell/text/draw_text.h"
#include "shell/text/text_width.h"
#include "texts/battle_menus.h"
#include "texts/camp.h"
#include "texts/shop.h"
#include "ui/input/pad.h"
#include "ui/menu_steps.h"

using namespace facility;
using namespace mouse_area;

namespace {

constexpr int kVisible = kShopSellList.rows;

enum class Step { kList, kConfirm, kSort, kClosed };

Step SHPmode2;
ItemList SHPs = kListBag;
ListCursor cursor;

bool showsBag() { return SHPs == kListBag; }

std::span<const ITEM> slots() {
  return showsBag() ? std::span<const ITEM>(comd.bag) : comd.warehouse;
}

int slotCount() { return static_cast<int>(slots().size()); }

const ITEM& chosen() { return slots()[cursor.index()]; }

void goTo(Step step, int sound) {
  SHPmode2 = step;
  answerInput(sound);
}

void askToSell() {
  if (chosen().id == item::kCertificate && f_get(flag::kItemWorldTutorial)) {
    return refuseWith(text::kCannotSellCertificate, kNotice);
  }
  if (chosen().id == item::kNone) return answerInput(se::kRefuse);
  goTo(Step::kConfirm, se::kAccept);
}

void readList() {
  if (pressed(pad::kLeft | pad::kRight) || clicked(kShopSwitchList)) {
    SHPs = showsBag() ? kListWarehouse : kListBag;
    answerInput(se::kCursor);
  }
  if (pressed(pad::kTriangle) || clicked(kShopSortItems)) goTo(Step::kSort, se::kAccept);
  cursor.follow(slotCount(), kShopSellList,
                showsBag() ? mouse_scroll::kShopBag : mouse_scroll::kShopWarehouse);
  if (cancelled(kShopSellBack)) {
    goTo(Step::kClosed, se::kCancel);
  } else if (confirmed({kShopSellList.box, kShopSell})) {
    askToSell();
  }
}

void readConfirmation() {
  if (cancelled(kShopSellNo)) {
    goTo(Step::kList, se::kCancel);
  } else if (confirmed({kShopSellYes})) {
    sellItem(SHPs, cursor.index());
    goTo(Step::kList, se::kGain);
  }
}

void drawList() {
  drawWindow(19, 12, 257, 144);
  menu::write(27, 16, showsBag() ? text::kBag : text::kWarehouse, MjColr);
  menu::drawPlace(261, 21, cursor.index() + 1);
  draw_window_line(23, 31, kTextDepth, 249, kMenuLevel);
  WinScrollBar(276, 31, kWindowDepth, kScrollBarWidth, 125, cursor.top, kVisible, slotCount());
  for (int row = 0; row < kVisible; ++row) {
    const ITEM& item = slots()[cursor.top + row];
    const int y = 36 + row * kRow;
    item_name(&item, 35, y, kTextDepth, kItemNamePlain, kSidePlayer);
    if (item.id != item::kNone) drawPrice(169, 261, y + 5, saleProceeds(item), COL_TS);
  }
  drawCursor(31, 36, cursor.row);
}

void drawSellingHints() {
  constexpr int kIconsWidth = 32;
  const int otherList = showsBag() ? text::kOverToWarehouse : text::kOverToBag;
  const int widest = std::max({widthOf(text::kNeverMindHint), widthOf(text::kSortHint) + 16,
                               widthOf(text::kOverToWarehouse) + kIconsWidth});
  const int x = kRightEdge - widest - 8;
  drawWindow(x - 8, 55, widest + kPadding, heightOf(4));
  menu::write(x, 60, text::kSellHint);
  menu::write(x, 77, text::kNeverMindHint);
  menu::drawSortHint(x, 94);
  draw_btn(x, 111, kTextDepth, 14, 14, COL_W, button_kind::kLeft, kMenuLevel);
  draw_btn(x + 15, 111, kTextDepth, 14, 14, COL_W, button_kind::kRight, kMenuLevel);
  menu::write(x + kIconsWidth, 111, otherList);
}

void draw() {
  drawList();
  drawItemDetails(chosen());
  drawMoney(134);
  if (SHPmode2 != Step::kConfirm) return drawSellingHints();
  const int width = isJapanese() ? 153 : widthOf(text::kYesOrNo) + kPadding;
  drawItemQuestion(kRightEdge - width, 72, width, chosen(), text::kSellQuestion);
}

}  // namespace

void openSelling() {
  SHPmode2 = Step::kList;
  cursor = {};
}

bool SHP_mode2() {
  if (SHPmode2 == Step::kSort) {
    if (sort_item(SHPs)) SHPmode2 = Step::kList;
  } else if (SHPmode2 == Step::kConfirm) {
    readConfirmation();
  } else if (!noticeIsUp()) {
    readList();
  }
  draw();
  return SHPmode2 != Step::kClosed;
}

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
#include "records/ids/flags.h"
#include "records/ids/items.h"
#include "records/ids/sounds.h"
#include "shell/draw/numbers.h"
#include "shell/game_config.h"
#include "shell/input/pad.h"
#include "shell/text/draw_text.h"
#include "shell/text/text_width.h"
#include "texts/battle_menus.h"
#include "texts/camp.h"
#include "texts/shop.h"
#include "ui/input/facility_layout.h"
#include "ui/menu_steps.h"
#include "ui/widgets/list_cursor.h"
#include "ui/widgets/menu_parts.h"

using namespace facility;
using namespace mouse_area;

namespace {

constexpr int kVisible = kShopSellList.rows;

// kList has to stay first, since openSelling relies on a cleared page starting there.
enum class Step { kList, kConfirm, kSort, kClosed };

/// The list shown, kept from one visit to the next.
ItemList SHPs = kListBag;
/// The selling page, begun anew each time it opens.
struct Selling {
  Step SHPmode2;
  ListCursor cursor;
};
Selling selling;

bool showsBag() { return SHPs == kListBag; }

// A view of the list in use, taken anew on each call, so a change of SHPs shows at once in
// slotCount and chosen.
std::span<const ITEM> slots() {
  return showsBag() ? std::span<const ITEM>(comd.bag) : comd.warehouse;
}

int slotCount() { return static_cast<int>(slots().size()); }

// The slot may be empty, with the id kNone, so callers test the id before they treat it as an
// item.
const ITEM& chosen() { return slots()[selling.cursor.index()]; }

void goTo(Step step, int sound) {
  selling.SHPmode2 = step;
  answerInput(sound);
}

void askToSell() {
  // During the item world's tutorial the certificate cannot be sold, and the player is told so. An
  // empty slot is refused with the sound alone.
  if (chosen().id == item::kCertificate && f_get(flag::kItemWorldTutorial)) {
    return refuseWith(text::kCannotSellCertificate, kNotice);
  }
  if (chosen().id == item::kNone) return answerInput(se::kRefuse);
  goTo(Step::kConfirm, se::kAccept);
}

void readList() {
  if (pressed(pad::kLeft | pad::kRight) || clicked(kShopSwitchList)) {
    // Both lists share one cursor, so the switch comes before follow, which then receives the slot
    // count and the scroll bar of the list now shown.
    SHPs = showsBag() ? kListWarehouse : kListBag;
    answerInput(se::kCursor);
  }
  if (pressed(pad::kTriangle) || clicked(kShopSortItems)) goTo(Step::kSort, se::kAccept);
  selling.cursor.follow(slotCount(), kShopSellList,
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
    // The cursor is not moved by a sale, so the player carries on from the same place in the list.
    sellItem(SHPs, selling.cursor.index());
    goTo(Step::kList, se::kGain);
  }
}

// An item's columns, from the left of its row: the name, and the price's sign and where its digits
// end.
constexpr int kNameColumn = 16;
constexpr int kPriceSign = 150;
constexpr int kPriceEnd = 242;

void drawList() {
  const ScreenRect rows = shop_layout::sellRows();
  const ScreenRect window = shop_layout::sellWindow();
  const int barY = shop_layout::sellBarY();
  drawWindow(window.x, window.y, window.w, window.h);
  menu::write(rows.x + 8, window.y + 4, showsBag() ? text::kBag : text::kWarehouse, MjColr);
  // The index counts from 0 and the place on screen from 1.
  menu::drawPlace(rows.x + kPriceEnd, window.y + 9, selling.cursor.index() + 1);
  draw_window_line(rows.x + 4, barY, kTextDepth, window.w - 8, kMenuLevel);
  WinScrollBar(shop_layout::sellBarX(), barY, kWindowDepth, kScrollBarWidth, 125,
               selling.cursor.top, kVisible, slotCount());
  // Draws kVisible rows without testing the slot count, so the list must hold at least that many
  // slots from the cursor's top. Empty slots count as rows too.
  for (int row = 0; row < kVisible; ++row) {
    const ITEM& item = slots()[selling.cursor.top + row];
    const int y = rows.y + row * kRow;
    item_name(&item, rows.x + kNameColumn, y, kTextDepth, kItemNamePlain, kSidePlayer);
    // An empty slot gets no price. saleProceeds would not leave it blank: a worth of 0 is raised
    // to 1 and then halved to 0, so a 0 would be shown.
    if (item.id != item::kNone) {
      drawPrice(rows.x + kPriceSign, rows.x + kPriceEnd, y + 5, saleProceeds(item), COL_TS);
    }
  }
  drawCursor(rows.x + 12, rows.y, selling.cursor.row);
}

void drawSellingHints() {
  // Room for the two 14-wide buttons: they start at x and x + 15 and end at x + 29, and the text
  // follows at x + 32.
  constexpr int kIconsWidth = 32;
  const int otherList = showsBag() ? text::kOverToWarehouse : text::kOverToBag;
  // Measures the text for the warehouse even while the other one is shown, so the window keeps its
  // width when the player switches lists.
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
  // The question takes the place of the hints, as both stand at the right edge. The hints stay up
  // while the list is being sorted.
  if (selling.SHPmode2 != Step::kConfirm) return drawSellingHints();
  const int width = isJapanese() ? 153 : widthOf(text::kYesOrNo) + kPadding;
  drawItemQuestion(kRightEdge - width, 72, width, chosen(), text::kSellQuestion);
}

}  // namespace

// Clears the step and the cursor. SHPs lies outside the struct, so this reset leaves it alone.
void openSelling() { selling = {}; }

bool SHP_mode2() {
  if (selling.SHPmode2 == Step::kSort) {
    // sort_item is called once a frame until it returns true. Until then the page reads no input
    // of its own, so the list cannot be switched or sold from halfway through a sort.
    if (sort_item(SHPs)) selling.SHPmode2 = Step::kList;
  } else if (selling.SHPmode2 == Step::kConfirm) {
    readConfirmation();
  } else if (!noticeIsUp()) {
    readList();
  }
  draw();
  return selling.SHPmode2 != Step::kClosed;
}

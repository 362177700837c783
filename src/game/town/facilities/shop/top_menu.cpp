// The item shop's top menu, and the customer's rank.
#include <algorithm>

#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/script/script.h"
#include "game/town/facilities/counter.h"
#include "game/town/facilities/shop.h"
#include "game/town/facilities/shop/pages.h"
#include "game/town/facilities/shop/trade.h"
#include "game/units/effects/popups.h"
#include "game/units/menus/item_panels.h"
#include "game/units/sound.h"
#include "records/ids/events.h"
#include "records/ids/flags.h"
#include "records/ids/sounds.h"
#include "shell/draw/depths.h"
#include "shell/game_config.h"
#include "shell/text/text_width.h"
#include "texts/shop.h"
#include "ui/input/mouse_areas.h"
#include "ui/menu_steps.h"
#include "ui/widgets/widgets.h"

using namespace facility;

namespace {

enum class Page { kTopMenu, kBuy, kSell, kTalk };
// The order is tied to the texts: the labels and the help lines are found by adding the row to
// kShopBuy and kShopBuyHelp.
enum Row { kRowBuy, kRowSell, kRowTalk, kRowCount };

/// The shop's visit, begun anew on entry.
struct ShopMenu {
  Page SHPmode;
  int menuRow = kRowBuy;
};
ShopMenu shop;

// Only the three shop flags in the first loop are cleared here. The room shops keep theirs, and
// having visited one of them sets kRoomServiceUsed.
void leave() {
  for (const int kind : {flag::kWeaponShop, flag::kArmourShop, flag::kGeneralShop}) f_off(kind);
  constexpr int kRoomShops[] = {flag::kPrizeShop, flag::kPhoneShop, flag::kBribeShop,
                                flag::kSnackShop, flag::kRareGearShop};
  if (std::ranges::any_of(kRoomShops, f_get)) f_on(flag::kRoomServiceUsed);
  returnToTown();
}

void chooseRow() {
  // Keeps the buying page from opening on an empty shelf. Selling and talking stay possible, and a
  // sale puts its item on the shelf, so this row can open up during the visit.
  if (shop.menuRow == kRowBuy && comd.shopStockCount == 0) return answerInput(se::kRefuse);
  answerInput(se::kAccept);
  if (shop.menuRow == kRowBuy) {
    openBuying();
    shop.SHPmode = Page::kBuy;
  } else if (shop.menuRow == kRowSell) {
    openSelling();
    shop.SHPmode = Page::kSell;
  } else {
    shop.SHPmode = Page::kTalk;
    script.talkjobset(talk::kShopkeeper, 0, 0, nullptr);
  }
}

void readTopMenu() {
  stepCursor(shop.menuRow, kRowCount);
  followPointer(shop.menuRow, mouse_area::kShopMenu);
  if (cancelled()) {
    leave();
  } else if (confirmed({mouse_area::kShopMenu.box})) {
    chooseRow();
  }
}

std::string title() {
  // Away from the town, the shop is named after the item being explored. In town the first flag
  // that is set wins, so the order of the tests matters when several are.
  if (comd.mapKind != kMapTown) {
    return formatted(f_get(flag::kRareGearShop) ? text::kRareShopInItem : text::kShopInItem,
                     comd.exploredItem.name);
  }
  return GetInProgramText(f_get(flag::kHardWorld)        ? text::kShopOfHardWorld
                          : f_get(flag::kSideTownA)      ? text::kShopOfSideTownA
                          : f_get(flag::kSideTownB)      ? text::kShopOfSideTownB
                          : f_get(flag::kSecondScenario) ? text::kShopOfSecondScenario
                                                         : text::kShopOfTown);
}

void drawTopMenu() {
  drawTitle(24, title().c_str());
  const bool japanese = isJapanese();
  drawNameList(japanese ? 164 : 180, 82, japanese ? 151 : 120, kRowCount, kRowCount, {shop.menuRow},
               [](int row) { return GetInProgramText(text::kShopBuy + row); });
  drawMoney();
  pr_help(GetInProgramText(text::kShopBuyHelp + shop.menuRow));
}

// The rank is brought up to date here, not on the buying page, so a rise is announced once the
// player is back at the top menu. pr_ShpRank returns true only in the frame of the rise, so the
// sound and the notice come once.
void SHP_mode0() {
  if (!noticeIsUp()) readTopMenu();
  drawTopMenu();
  if (pr_ShpRank(164, 176)) {
    SEplay(se::kLevelUp);
    mes_call(kAutomatic, 146, kAutomatic, 1, kNotice, MjColb, GetInProgramText(text::kShopRankRose),
             "", 0);
  }
}

}  // namespace

int pr_ShpRank(int x, int y) {
  // Must come before comd.shopRank is read, or the panel would show the old rank for a frame.
  const bool rose = raiseShopRank();
  const int rank = comd.shopRank;

  const int inner = isJapanese() ? 135 : widthOf(text::kShopRank) + GetStrWidth("９９") + 8;
  drawWindow(x, y, inner + kPadding, 51);
  DrawStrAndNumJustification(x + 8, y + 5, kTextDepth, inner, MjCol,
                             GetInProgramText(text::kShopStockLevel),
                             std::max<int>(comd.shopStockLevel, 0));
  DrawStrAndNumJustification(x + 8, y + 5 + kRow, kTextDepth, inner, MjCol,
                             GetInProgramText(text::kShopRank), rank);
  const bool atTop = rank == kTopShopRank;
  // The gauge covers the stretch between two ranks: at rank 3 with 8000 spent, it shows 3000 out
  // of 10000. The floor of 0 is for a rank that stands above its spending, since raiseShopRank
  // never lowers one. The top rank shows an empty gauge.
  const std::int64_t gained = std::max<std::int64_t>(comd.shopSpending - ShpBonus[rank], 0);
  RenderGauge2(192, y + 39, kTextDepth, 96, atTop ? 0 : gained,
               atTop ? 100 : ShpBonus[rank + 1] - ShpBonus[rank], COL_Y);
  return rose;
}

void drawItemQuestion(int x, int y, int w, const ITEM& item, int question) {
  const int widest = std::max(GetItemNameWidth(&item), widthOf(question));
  const int width = std::max(w, widest + kPadding);
  // The right edge stays at x + w. With x 300, w 100 and a needed width of 140, the window starts
  // at 260 and still ends at 400.
  const int left = x + w - width;
  draw_window(left, y, kPopupDepth, width, heightOf(3), kMenuLevel);
  item_name(&item, left + 8, y + 5, kPopupTextDepth, kItemNamePlain, kSidePlayer);
  menu::write(left + 8, y + 5 + kRow, question, MjCol, kPopupTextDepth);
  // Placed from x, not from left, so the answers stay put however long the item's name is.
  menu::write(x + 8, y + 5 + 2 * kRow, text::kYesOrNo, MjCol, kPopupTextDepth);
}

void SHP_Init() {
  TOUCH_EVENT::resetMouseEvent();
  TOUCH_EVENT::addMouseEventShop();
  setSHPitem();
  // Must follow setSHPitem, which reads this flag to decide whether the kept item goes on the
  // shelf.
  f_off(flag::kSpareItemKept);
  shop = {};
}

void SHP_Main() {
  drawShopBackground();
  // Only the pages behind the top menu can clear this. The top menu changes SHPmode itself, so a
  // chosen page starts in the next frame.
  bool stays = true;
  switch (shop.SHPmode) {
    case Page::kTopMenu: SHP_mode0(); break;
    case Page::kBuy: stays = SHP_mode1(); break;
    case Page::kSell: stays = SHP_mode2(); break;
    case Page::kTalk: stays = script.talkOpen; break;
  }
  if (!stays) shop.SHPmode = Page::kTopMenu;
}

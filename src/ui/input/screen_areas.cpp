// The mouse areas that each screen registers when it opens.
#include <algorithm>

#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "records/ids/flags.h"
#include "shell/debug_switches.h"
#include "shell/draw/windows.h"
#include "shell/game_config.h"
#include "shell/text/text_width.h"
#include "ui/input/area_layout.h"
#include "ui/input/facility_layout.h"
#include "ui/input/mouse_areas.h"

namespace TOUCH_EVENT {
namespace {

using namespace mouse_area;
using Touch::kHover;

/// The bit of DB_MODE that adds two entries to the title menu.
constexpr int kDebugTitleEntries = 0x2;
using window_layout::kUnitRow;
// addItemPanel gives this to the list and addItemScroll gives it to the bar, so the two agree on
// how many rows make a page.
constexpr int kItemRows = 7;
// Starts at 370 and is 91 wide, so it ends at 461, the same right edge as the camp menu (340 +
// 121) and the equipment slots (300 + 161).
constexpr Span kJapaneseHints = {370, 91};

void addButtonFromTable(int id, int record) { addMouseEvent(id, record, Touch::kLeftButton); }

// The callers pass the size of the bag or the warehouse as `items`, not a count of what is in it,
// so the bar's range takes in the empty places too.
void addItemScroll(int id, int x, int items, int y = 31) {
  createScroll(id, x, y, kBarWidth, 125, kItemRows, items);
}

/// The bag's or the warehouse's window, with its list and its scroll bar.
void addItemPanel(int panel, int list, int scroll, int x, int items) {
  // The panel asks for hover, not for a click. The list takes 150 from `x` and the bar starts
  // exactly where the list ends: with `x` at 19 the bar is at 169 and the panel reaches to 185. A
  // change to one width has to be carried into the other two.
  addMouseEventRect(panel, x, 12, 166, 144, kHover);
  createList(list, x, 36, 150, kRow, kItemRows, items);
  addItemScroll(scroll, x + 150, items);
}

// Both parts use the unit count of the moment the screen opens. The bar grows with the units but
// stops at the visible rows: 3 units with 7 visible give 3 * kUnitRow + 14, and 20 units give 7 *
// kUnitRow + 14. It starts 12 above the first row.
void addRosterList(int list, int scroll, Span span, int y, int visible) {
  const int units = comd.activeCount;
  createList(list, span.x, y, span.w, kUnitRow, visible, units);
  createScroll(scroll, span.x + span.w, y - 12, kBarWidth, std::min(units, visible) * kUnitRow + 14,
               visible, units);
}

/// The sort hint is followed by the icon of the sort key.
Span sortHints() { return endingAtRightEdge(widthOf(label::kSort) + 2 * kPadding); }

/// The yes and the no under a centred question.
void addItemWorldAnswers(int yesId, int noId, int question, int y) {
  // The answers hang from the question's left edge, so a text that is wider in another language
  // moves them to the left with it.
  const int x = centred(question).x + 38;
  addButton(yesId, x, y, widthOf(label::kItemWorldYes));
  addButton(noId, x, y + kRow, widthOf(label::kItemWorldNo));
}

}  // namespace

void addMouseEventTitle() {
  const Span menu = centred(isJapanese() ? label::kTitleMenuJapanese : label::kTitleMenu);
  // The list is made exactly as long as its entries, so the title menu has nothing to scroll.
  const int entries = DB_MODE & kDebugTitleEntries ? 7 : 5;
  createList(mouse_list::kTitleMenu, menu.x, 162, menu.w, kRow, entries, entries);
}

void addMouseEventMenu() {
  addHintButton(kStatusNextPage, 209, label::kNextPage);
  addMenuFromTable(kYesNoQuestion, screen_pos::kYesNoQuestion);
}

void addMouseEventFormation() {
  createList(mouse_list::kCampMenu, 340, 29, 121, kRow, 9, 9);

  // The two panels stand side by side and must not overlap: the bag's covers 19 to 185 and the
  // warehouse's starts at 195.
  addItemPanel(kCampBagPanel, mouse_list::kCampBag, mouse_scroll::kCampBag, 19, kBagSize);
  addItemPanel(kCampWarehousePanel, mouse_list::kCampWarehouse, mouse_scroll::kCampWarehouse, 195,
               kWarehouseSize);
  // The Japanese hints are measured by their own text. In other languages the sort hint sets the
  // width, with room for the icon behind it.
  const Span hints = isJapanese()
                         ? endingAtRightEdge(widthOf(label::kItemHintsJapanese) + 2 * kPadding)
                         : sortHints();
  addButtons(kCampTransferItem, 3, hints, 104);

  addRosterList(mouse_list::kCampUnits, mouse_scroll::kCampUnits, {19, 290}, 24, 7);

  createList(mouse_list::kCampSortKeys, 19, 29, 106, kRow, 7, 7);
  // The order list starts 10 to the right of the sort keys, which end at 19 + 106 = 125. Both
  // lists of units come from the same roster count.
  addRosterList(mouse_list::kCampUnitOrder, mouse_scroll::kCampUnitOrder, {135, 277}, 36, 8);
  addButtons(kCampExchangeUnits, 2, {19, 106}, 159);
}

void addMouseEventOption() {
  const Span options = isJapanese() ? Span{281, 180} : Span{255, 202};
  createList(mouse_list::kOptions, options.x, 29, options.w, kRow, 12, 12);

  // The box has its numbers here while its rows come from the screen-position table, so moving the
  // settings window means changing both places.
  addButton(kSettingsMenu.box, 161, 24, 300, 129);
  addRowsFromTable(kSettingsMenu.firstRow, kSettingsMenu.rows, screen_pos::kSettingsRows);
  addMenuFromTable(kBindingsMenu, screen_pos::kBindingsMenu);
  // One answer's width stands for the whole box, and halving it around 240 centres the box on a
  // screen of 480: a width of 60 gives 210 to 270.
  const int w = widthOf(isJapanese() ? label::kNo : label::kYes) + kPadding;
  addMenu(kBindingsQuestion, 240 - w / 2, 92, w, 44, 97);
}

void addMouseEventEquip() {
  createList(mouse_list::kEquipSlots, 300, 10, 161, kRow, kEquipmentSlots, kEquipmentSlots);
  addButtonFromTable(kEquipItems.box, screen_pos::kEquipItems);
  // One call covers two more areas than the list's own hover areas. The ids counted from
  // kEquipLeftColumn and the records counted from kEquipItems + 1 must therefore keep the same
  // order.
  addRowsFromTable(kEquipLeftColumn, 2 + kEquipItems.hoverAreas(), screen_pos::kEquipItems + 1);
  // Both bars fill the same rectangle and differ in id and range, so the id passed to scrollCom
  // has to be that of the list on show.
  createScroll(mouse_scroll::kEquipBag, 311, 91, kBarWidth, 74, 8, kBagSize);
  createScroll(mouse_scroll::kEquipWarehouse, 311, 91, kBarWidth, 74, 8, kWarehouseSize);
  addButtons(kEquipSwitchList, 2, isJapanese() ? kJapaneseHints : rightAligned(label::kEquipHints),
             117);
}

void addMouseEventShop() {
  const bool japanese = isJapanese();
  const Span menu = japanese ? Span{164, 151} : Span{180, 120};
  addMenu(kShopMenu, menu.x, 82, menu.w, 57, 87);

  // Outside Japanese the window's left edge moves with the question's width: a question 100 wide
  // puts it at 315, and the answers 8 further in, at 323.
  const int buyWindow = japanese ? 308 : 415 - widthOf(label::kBuyQuestion);
  addYesOrNo(kShopBuyYes, kShopBuyNo, buyWindow + 8, 109);
  addButtons(kShopBuyAndEquip, 3, rightAligned(label::kShopHints), 75);
  createList(mouse_list::kShopEquipSlots, 300, 17, 161, kRow, kEquipmentSlots, kEquipmentSlots);
  const int equipWindow = japanese ? 149 : centred(label::kYesOrNo).x;
  addYesOrNo(kShopEquipYes, kShopEquipNo, equipWindow + 8, 217);

  addMenuFromTable(kShopSellList, screen_pos::kShopSellList);
  using shop_layout::sellBarX;
  using shop_layout::sellBarY;
  // As on the equipment screen, the bag's and the warehouse's bars lie on the same spot and only
  // the id tells them apart.
  addItemScroll(mouse_scroll::kShopBag, sellBarX(), kBagSize, sellBarY());
  addItemScroll(mouse_scroll::kShopWarehouse, sellBarX(), kWarehouseSize, sellBarY());
  const int sellWindow = japanese ? 308 : rightAligned(label::kYesOrNo).x;
  addYesOrNo(kShopSellYes, kShopSellNo, sellWindow + 8, 111);
  addButtons(kShopSell, 4, japanese ? kJapaneseHints : rightAligned(label::kShopHints), 60);
}

void addMouseEventMusicShop() {
  // The menu's records follow one another in the table: the box, then the third entry, then the
  // rows from kMusicMenu + 2. A record put between them would shift the rows.
  addButtonFromTable(kMusicMenu.box, screen_pos::kMusicMenu);
  addButtonFromTable(kMusicMenuThirdEntry, screen_pos::kMusicMenu + 1);
  addRowsFromTable(kMusicMenu.firstRow, kMusicMenu.rows, screen_pos::kMusicMenu + 2);
  addButtons(kMusicMenuOk, 2, rightAligned(label::kMusicMenuHints), 170);

  addMenuFromTable(kMusicOwnedList, screen_pos::kMusicOwnedList);
  addButtons(kMusicOwnedButtons, 3, rightAligned(label::kMusicOwnedHints), 180);
  // Subtracting the width from 453 fixes the right end of this hint, so a longer text grows to the
  // left.
  const int stopWidth = widthOf(label::kStopMusic);
  addButton(kMusicStopPreview, 453 - stopWidth, 64, stopWidth);

  addMenuFromTable(kMusicSaleList, screen_pos::kMusicSaleList);
  addButtons(kMusicListen, 3, rightAligned(label::kMusicSaleHints), 153);
  // This is the left edge of a centred window 46 wider than the question, plus an inset of 8. For
  // a question 100 wide the window runs from 167 to 313 and the answers start at 175.
  const int answers = isJapanese() ? 180 : (434 - widthOf(label::kBuyQuestion)) / 2 + 8;
  addYesOrNo(kMusicBuyYes, kMusicBuyNo, answers, 146);
}

void addMouseEventRecordShop() {
  const Span menu = endingAtRightEdge(isJapanese() ? 91 : 118);
  // Both menus hang from the same corner and share the row start of 17. They differ in height, 57
  // against 142.
  addMenu(kCollectionGroups, menu.x, 12, menu.w, 57, 17);
  addMenu(kCollectionCategoryMenu, menu.x, 12, menu.w, 142, 17);
  addRowsFromTable(kCollectionList.firstRow, kCollectionList.hoverAreas(),
                   screen_pos::kCollectionList);
  addButtonFromTable(kRecordsNextPage, screen_pos::kRecordsNextPage);
  addRowsFromTable(kEncyclopediaList.firstRow, kEncyclopediaList.hoverAreas(),
                   screen_pos::kEncyclopediaList);
  addButtonFromTable(kRecordLowerTier, screen_pos::kRecordLowerTier);
  addButtonFromTable(kRecordHigherTier, screen_pos::kRecordHigherTier);
}

void addMouseEventHospital() {
  addMenuFromTable(kHospitalMenu, screen_pos::kHospitalMenu);

  addMenuFromTable(kHospitalPatients, screen_pos::kHospitalPatients);
  addButtonFromTable(kHospitalHealAll, screen_pos::kHospitalHealAll);
  const int units = comd.activeCount;
  const int rows = kHospitalPatients.rows;
  // The window is sized for the units that fit, so with fewer units than rows it is shorter and
  // the bar, which takes its height and right edge from it, shrinks along.
  const ScreenRect window = hospital_layout::patientWindow(std::min(units, rows));
  createScroll(mouse_scroll::kHospitalPatients, window.right(), window.y, kBarWidth, window.h, rows,
               units);

  addMenuFromTable(kHospitalPrizes, screen_pos::kHospitalPrizes);
  addButtons(kHospitalClaimPrize, 2,
             {hospital_layout::kPrizeHintsX, widthOf(label::kClaimPrize) + kPadding},
             hospital_layout::kPrizeHintRowsY);
}

void addMouseEventPaintShop() {
  // These areas all come from the table: none depends on the language or on the number of units.
  addMenuFromTable(kPaintUnits, screen_pos::kPaintUnits);
  addMenuFromTable(kPaintColours, screen_pos::kPaintColours);
  addButtonFromTable(kPaintYes, screen_pos::kPaintYes);
  addButtonFromTable(kPaintNo, screen_pos::kPaintNo);
}

void addMouseEventPostShop() {
  addMenuFromTable(kJudgmentUnits, screen_pos::kJudgmentUnits);
  addMenuFromTable(kJudgmentAwards, screen_pos::kJudgmentAwards);
  addMenuFromTable(kJudgmentQuestion, screen_pos::kJudgmentQuestion);
}

void addMouseEventDungeonSelect(int areas, int stages) {
  const int areaWidth = isJapanese() ? 181 : widthOf(label::kAreaName) + kPadding;
  // Areas and stages start at the same corner, with pages of 10 and 8 rows. The counts come from
  // the caller, so the list has to be made again when they change.
  createList(mouse_list::kGateAreas, 19, 57, areaWidth, kRow, 10, areas);
  addHintButton(kGateLeave, 209, label::kBack);

  const int stageWidth = isJapanese() ? 166 : widthOf(label::kStageName) + kPadding;
  createList(mouse_list::kGateStages, 19, 57, stageWidth, kRow, 8, stages);
  addButtons(kGateTalk, 3, rightAligned(label::kGateHints), 180);
  const Span question = centred(label::kGateQuestion);
  addQuestion(kGateQuestion, question.x, 97, question.w);
}

void addMouseEventItemWorld() {
  const Span menu = isJapanese() ? Span{164, 151} : centred(label::kItemWorldMenu);
  // A set flag cuts the menu to two entries. The list takes the same number for its page and its
  // count, so the pointer cannot reach the other two.
  const int entries = f_get(flag::kItemWorldTutorial) ? 2 : 4;
  createList(mouse_list::kItemWorldMenu, menu.x, 57, menu.w, kRow, entries, entries);
  addHintButton(kItemWorldLeave, 209, label::kBack);

  addItemPanel(kItemWorldBagPanel, mouse_list::kItemWorldBag, mouse_scroll::kItemWorldBag, 19,
               kBagSize);
  addItemPanel(kItemWorldWarehousePanel, mouse_list::kItemWorldWarehouse,
               mouse_scroll::kItemWorldWarehouse, 187, kWarehouseSize);
  addButtons(kItemWorldSortItems, 2, isJapanese() ? kJapaneseHints : sortHints(), 121);

  addItemWorldAnswers(kItemWorldEnterYes, kItemWorldEnterNo, label::kEnterItemQuestion, 80);
  // The question has two lines, and the wider one decides where the window starts. Measuring only
  // one of them would misplace the answers whenever the other is longer.
  const int widerLine =
      std::ranges::max(label::kCombineQuestion, label::kCombineWarning, {}, widthOf);
  addItemWorldAnswers(kItemWorldCombineYes, kItemWorldCombineNo, widerLine, 114);
}

void addMouseEventAssembry() {
  const int units = comd.activeCount;
  createList(mouse_list::kSponsors, 19, 45, 136, kRow, 7, units);
  createScroll(mouse_scroll::kSponsors, 155, 40, kBarWidth, 125, 7, units);

  // The order's text is followed by a number, so the width leaves room for four digits and a gap
  // of 8.
  const int orderWidth =
      isJapanese() ? 136 : widthOf(label::kSenatorOrder) + GetStrWidth("9999") + 8 + kPadding;
  addButtons(kSenatorNextOrder, 4, endingAtRightEdge(orderWidth), 96);

  createList(mouse_list::kDismissalUnits, 19, 17, 136, kRow, 8, units);
  createScroll(mouse_scroll::kDismissalUnits, 155, 12, kBarWidth, 125, 7, units);
  addMenuFromTable(kDismissalQuestion, screen_pos::kDismissalQuestion);
}

void addMouseEventBattle() {
  const bool japanese = isJapanese();
  addButton(kBaseOrderButton, 19, 154, widthOf(label::kBaseOrderHint) + kPadding, kHintHeight);
  const int orderWidth = japanese ? 106 : widthOf(label::kBaseOrderMenu) + kPadding;
  addMenu(kBaseOrderMenu, 19, 52, orderWidth, 125, 57);

  // Lines set the unit menu's first row and its last two apart.
  const int commandWidth = widthOf(label::kUnitMenu);
  // The menu's right end stays at 450 + kPadding whatever the text measures, because the width
  // that is taken from the left edge is added back to the span.
  const Span menu = japanese ? Span{355, 106} : Span{450 - commandWidth, commandWidth + kPadding};
  addButton(kUnitMenu.box, menu.x, 9, menu.w, 167);
  // The gaps are only on the screen. The row numbers run on through the three groups, 0, then 1 to
  // 6, then 7 and 8, so a pointed row is still the index of its entry.
  addRows(kUnitMenu.row(0), 1, menu, 12);
  addRows(kUnitMenu.row(1), 6, menu, 33);
  addRows(kUnitMenu.row(7), 2, menu, 142);

  addButtons(kBattleSortItems, 2, japanese ? rightAligned(label::kItemHintsJapanese) : sortHints(),
             117);
}

}  // namespace TOUCH_EVENT

/*
 * Runs the bag of the selected unit, one frame per call of selectItem. battleMenus.selITmode
 * decides whether input goes to the bag list or to the question about storing an item. Both work
 * on the slot that skillCursor points at. Using an item passes its slot on in aimedSkill and
 * changes the battle mode, while storing moves it to the warehouse. The mouse areas are registered
 * on entry and must be removed on the way out.
 */
#include "game/battle/menu/item_menu.h"

#include <algorithm>

#include "game/battle/menu/menu_steps.h"
#include "game/battle/scene/battle_mode.h"
#include "game/battle/scene/command_state.h"
#include "game/battle/scene/mode_steps.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/item/bag.h"
#include "game/units/effects/popups.h"
#include "game/units/menus/item_panels.h"
#include "game/units/sound.h"
#include "library/draw/sprites.h"
#include "records/ids/items.h"
#include "records/ids/sounds.h"
#include "records/ids/stages.h"
#include "shell/draw/depths.h"
#include "shell/draw/numbers.h"
#include "shell/draw/skin_draw.h"
#include "shell/draw/system_textures.h"
#include "shell/game_config.h"
#include "shell/input/pad.h"
#include "shell/text/draw_text.h"
#include "shell/text/program_text.h"
#include "shell/text/text_width.h"
#include "texts/battle_menus.h"
#include "texts/camp.h"
#include "ui/input/mouse_areas.h"
#include "ui/widgets/list_cursor.h"
#include "ui/widgets/widgets.h"

namespace {

using namespace battle_menu;

constexpr int kVisibleItems = 6;
constexpr int kNoUse = -1;

// A list that starts at slot 3 with the cursor on row 2 selects slot 5, which drawBag numbers as
// 6.
int selectedSlot() { return skillCursor.mgy_ + skillCursor.mgy; }
ITEM& selectedItem() { return comd.bag[selectedSlot()]; }

// The item world allows it on every floor; elsewhere the stage id must lie in the range, both ends
// included.
bool mayLeaveByItem() {
  const int id = comd.currentStage.id;
  return comd.mapKind == kMapItemWorld ||
         (id >= stage::kExitAllowedFirst && id <= stage::kExitAllowedLast);
}

/// The battle mode in which the selected unit goes on to use the item, or kNoUse.
int modeForUsing(const ITEM& item) {
  // An empty slot has id 0. A unit that has already acted can use nothing.
  if (item.id == 0 || selectedUnit().actState != kNotActed) return kNoUse;
  if (item.category == kCategoryUsable || item.category == kCategoryThiefTool) {
    return amode::kItemTarget;
  }
  if (item.id == item::kExitLantern && mayLeaveByItem()) return amode::kExitItemQuestion;
  // Bells with a higher id than the last battle phone fall through to kNoUse.
  if (item.category == kCategoryBell && item.id <= item::kBattlePhoneLast) {
    return amode::kPhoneQuestion;
  }
  return kNoUse;
}

// Affects the drawing alone. useItem asks modeForUsing, so a spare tool can look usable and still
// be refused.
bool isShownAsUsable(const ITEM& item) {
  const bool isSpareTool = item.category == kCategoryExit && item.id >= item::kThiefToolFirst &&
                           item.id <= item::kThiefToolLast;
  return modeForUsing(item) != kNoUse || (isSpareTool && selectedUnit().actState == kNotActed);
}

void registerList() {
  // Called every frame, so each area is created once and left alone while it exists.
  if (!TOUCH_EVENT::isCreateList(mouse_list::kBattleItems)) {
    TOUCH_EVENT::createList(mouse_list::kBattleItems, 19, 118, 150, kRowHeight, kVisibleItems,
                            kBagSize);
  }
  if (!TOUCH_EVENT::isCreateScroll(mouse_scroll::kBattleItems)) {
    TOUCH_EVENT::createScroll(mouse_scroll::kBattleItems, 169, 113, 16, 108, kVisibleItems,
                              kBagSize);
  }
}

void removeList() {
  TOUCH_EVENT::resetList(mouse_list::kBattleItems);
  TOUCH_EVENT::resetScroll(mouse_scroll::kBattleItems);
}

void useItem() {
  const ITEM& item = selectedItem();
  const int mode = modeForUsing(item);
  if (mode == kNoUse) return SEplay(se::kRefuse);

  SEplay(se::kAccept);
  // Hands over the slot, not the item, so the bag must not be reordered before the next mode has
  // read it.
  aimedSkill.MGno = selectedSlot();
  if (mode == amode::kItemTarget) {
    // Stored in 8 bits, so the reach must not exceed 127.
    aimedSkill.MGlen = static_cast<std::int8_t>(item.reach);
  } else {
    listCursor.sy = 1;  // A question starts on no.
  }
  go_Amode(mode);
  removeList();
}

// Fits the longer of the item's name and the question.
int questionWidth() {
  return std::max(GetItemNameWidth(&selectedItem()), widthOf(text::kStoreItemQuestion) + 16);
}
// A width of 200 starts at 132. The mouse areas and the drawing both add 8 to this value.
int questionX() { return (464 - questionWidth()) / 2; }

void openStoreQuestion() {
  // Refused before the mode changes, so the question can count on a real item.
  if (selectedItem().id == 0) return SEplay(se::kRefuse);
  SEplay(se::kAccept);
  battleMenus.selITmode = kAskToStore;
  const int x = questionX() + 8;
  // The heights 97 and 114 must match the rows for yes and no that drawStoreQuestion places under
  // the question at 80.
  TOUCH_EVENT::addMouseEventRect(mouse_area::kBattleStoreYes, x, 97, widthOf(text::kStoreItemYes),
                                 kRowHeight, Touch::kLeftButton);
  TOUCH_EVENT::addMouseEventRect(mouse_area::kBattleStoreNo, x, 114, widthOf(text::kNeverMindHint),
                                 kRowHeight, Touch::kLeftButton);
}

void closeStoreQuestion() {
  battleMenus.selITmode = kBrowseBag;
  TOUCH_EVENT::resetMouseEvent(mouse_area::kBattleStoreYes);
  TOUCH_EVENT::resetMouseEvent(mouse_area::kBattleStoreNo);
}

void storeItem() {
  // Added to the warehouse before it is taken out of the bag, so a full warehouse leaves the item
  // where it was.
  if (AddItem(kListWarehouse, &selectedItem()) < 0) {
    SEplay(se::kRefuse);
    mes_call(kAutomatic, 48, kAutomatic, 1, 90, MjColr, GetInProgramText(text::kNoRoomInWarehouse),
             nullptr, 0);
    return;
  }
  SEplay(se::kAccept);
  SubItem(kListBag, selectedSlot());
}

void runBag() {
  browse(skillCursor.mgy, skillCursor.mgy_, kBagSize, kVisibleItems, mouse_list::kBattleItems);
  TOUCH_EVENT::scrollCom(mouse_scroll::kBattleItems, skillCursor.mgy, skillCursor.mgy_);

  // At most one of these actions happens per frame, and sorting comes before cancelling.
  if (pressed(pad::kTriangle) || clicked(mouse_area::kBattleSortItems)) {
    keyreset();
    SEplay(se::kAccept);
    sort_item(kListBag);  // The bag is too small to need a second frame.
  } else if (closeOnCancel()) {
    removeList();
  } else if (pressed(pad::kSquare) || clicked(mouse_area::kBattleStoreItem)) {
    keyreset();
    openStoreQuestion();
  } else if (takeListConfirm(mouse_list::kBattleItems)) {
    useItem();
  }
}

void runStoreQuestion() {
  if (PAD::isCancel() || clicked(mouse_area::kBattleStoreNo)) {
    keyreset();
    SEplay(se::kCancel);
    // Back to the bag list, not out of the menu.
    closeStoreQuestion();
  } else if (takeConfirm(mouse_area::kBattleStoreYes)) {
    // The question closes whether or not the item found room. There is no cursor here: the confirm
    // button means yes and cancel means no.
    storeItem();
    closeStoreQuestion();
  }
}

void drawStoreQuestion() {
  const int x = questionX();
  draw_window(x, 58, kPopupDepth, questionWidth() + 16, 74, kMenuLevel);
  item_name(&selectedItem(), x + 8, 63, kPopupTextDepth, 0, 0);
  int y = 80;
  for (const int line : {text::kStoreItemQuestion, text::kStoreItemYes, text::kNeverMindHint}) {
    draw_mj(x + 8, y, kPopupTextDepth, MjCol, GetInProgramText(line), kMenuLevel);
    y += kRowHeight;
  }
}

void drawBag() {
  drawWindow(19, 94, 150, 127);
  draw_window_line(19, 111, kInsetDepth, 150, kMenuLevel);
  DrawStrWinCenter(19, 97, kTextDepth, 150, MjColr, GetInProgramText(text::kBag));
  WinScrollBar(169, 113, kWindowDepth, 16, 108, skillCursor.mgy_, kVisibleItems, kBagSize);
  // The rows are not checked against the bag's size, so mgy_ must stay at or below kBagSize -
  // kVisibleItems.
  for (int i = 0; i < kVisibleItems; ++i) {
    const ITEM& item = comd.bag[skillCursor.mgy_ + i];
    item_name(&item, 27, 118 + kRowHeight * i, kTextDepth, !isShownAsUsable(item), 0);
  }
  pr_UpDown(19, 113, 150, 108, skillCursor.mgy_, kVisibleItems, kBagSize);
  printS1(154, 103, kTextDepth, MjCol, selectedSlot() + 1, kMenuLevel);
  yubi(27, 118 + kRowHeight * skillCursor.mgy, kPointerDepth);
}

void drawSortIcon(int x, int y) {
  struct Icon {
    int sprite, u, v;
  };
  constexpr Icon kIcons[] = {
      {sprite::kIconSword, 16, 0}, {sprite::kIconArmour, 16, 48}, {sprite::kIconSupplies, 80, 48}};
  // The thousands choose the icon: 999 gives the sword, 1500 the armour, and 2000 or more the
  // supplies.
  const Icon& icon = kIcons[std::clamp(gs32SortItemType / 1000, 0, 2)];
  if (isNewSkin()) {
    NEW_UI::draw_Texture(icon.sprite, x, y, kTextDepth, 16, 16, COL_W, kMenuLevel);
  } else {
    sp_renderP(&Item, COL_W, x, y, kTextDepth, 16, 16, icon.u, icon.v, 16, 16, 0, kMenuLevel);
  }
}

void drawHints() {
  const int sortWidth = widthOf(text::kSortHint);
  // Outside Japanese the 32 makes room for the icon: 8 before the text, 3 between, 16 for the icon
  // and 5 to the window's edge.
  const int width = isJapanese() ? widthOf(text::kStoreHint) + 16 : sortWidth + 32;
  // The right edge stays at 461, so a width of 100 starts at 361.
  const int x = 461 - width;
  drawWindow(x, 112, width, 40);
  drawText(x + 8, 117, text::kSortHint);
  // A little apart from the last letter, inside the window's margin.
  drawSortIcon(x + 11 + sortWidth, 116);
  drawText(x + 8, 134, text::kStoreHint);
}

}  // namespace

void selectItem() {
  registerList();
  // While MES_HIDE is set input rests, but everything is still drawn.
  if (!MES_HIDE) {
    if (battleMenus.selITmode == kBrowseBag) {
      runBag();
    } else {
      runStoreQuestion();
    }
  }

  if (battleMenus.selITmode == kAskToStore) drawStoreQuestion();
  drawBag();
  drawHints();
  // An empty slot has neither a status panel nor a help text.
  if (selectedItem().id == 0) return;
  RenderItemStatus(&selectedItem(), 15, 12, kPointerDepth);
  item_help(&selectedItem(), -1, kWindowDepth);
}

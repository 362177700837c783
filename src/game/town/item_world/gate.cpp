/*
 * Runs the item world's gate: a top menu leads to screens for entering an item, moving residents,
 * combining them and talking to the keeper. IM_Main calls the screen named by visit.IMmode once a
 * frame, and each screen reads its input and then draws. The shared `visit` also holds the item
 * cursor and IMs, which is nonzero while a yes-or-no question is open. The first confirmation
 * opens the question and the second carries out the action; cancelling closes the question first
 * and the screen next.
 */
#include "game/town/item_world/gate.h"

#include <algorithm>
#include <initializer_list>
#include <span>

#include "game/battle/battle_state.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/item/bag.h"
#include "game/rules/item/resident_care.h"
#include "game/rules/tables.h"
#include "game/rules/unit/enemy_outfit.h"
#include "game/script/events.h"
#include "game/script/script.h"
#include "game/town/item_lists.h"
#include "game/town/item_world/gate_state.h"
#include "game/town/item_world/tally.h"
#include "game/units/effects/popups.h"
#include "game/units/menus/item_panels.h"
#include "game/units/sound.h"
#include "library/sound/front_end.h"
#include "records/ids/events.h"
#include "records/ids/flags.h"
#include "records/ids/habits.h"
#include "records/ids/items.h"
#include "records/ids/sounds.h"
#include "records/ids/story_items.h"
#include "shell/draw/background.h"
#include "shell/draw/depths.h"
#include "shell/game_config.h"
#include "shell/input/pad.h"
#include "shell/text/format_text.h"
#include "shell/text/program_text.h"
#include "shell/text/text_width.h"
#include "shell/user_buttons.h"
#include "texts/answers.h"
#include "texts/item_world.h"
#include "ui/input/mouse_areas.h"
#include "ui/menu_steps.h"
#include "ui/widgets/list_cursor.h"
#include "ui/widgets/menu_parts.h"
#include "ui/widgets/widgets.h"

namespace item_gate {
namespace {

using menu::kRow;

// One line of the top menu: the screen it opens and the ids of its label and its help text.
struct Action {
  Screen screen;
  int label;
  int help;
};

constexpr Action kActions[] = {{kEnter, text::kEnterItem, text::kEnterItemHelp},
                               {kMove, text::kMoveResidents, text::kMoveResidentsHelp},
                               {kCombine, text::kCombineResidents, text::kCombineResidentsHelp},
                               {kKeeperTalks, text::kAskKeeper, text::kAskKeeperHelp}};
// Picks the entries by position, so reordering kActions changes what the tutorial offers.
constexpr Action kTutorialActions[] = {kActions[0], kActions[3]};

std::span<const Action> offeredActions() {
  if (f_get(flag::kItemWorldTutorial)) return kTutorialActions;
  return kActions;
}

void openScreen(Screen screen) {
  keyreset();
  // A screen with items starts with a fresh cursor and no question left open. The talk can fail to
  // start, and then the top menu stays up with the refusal sound.
  if (screen != kKeeperTalks) {
    visit.chosen = {};
    visit.IMs = 0;
    startMoving();
  } else if (script.talkjobset(talk::kItemWorldKeeper, 0, 0, nullptr) < 0) {
    return SEplay(se::kRefuse);
  }
  SEplay(se::kAccept);
  visit.IMmode = screen;
}

void drawTopMenu(std::span<const Action> actions) {
  const int textWidth = widthOf(text::kMoveResidents);
  const int x = isJapanese() ? 164 : (464 - textWidth) / 2;
  const int rows = static_cast<int>(actions.size());
  draw_window(x, 52, kWindowDepth, isJapanese() ? 151 : textWidth + menu::kPadding, kRow * rows + 6,
              kMenuLevel);
  for (int row = 0; row < rows; ++row) {
    menu::write(x + 8, 57 + kRow * row, actions[row].label, COL_TS);
  }
  yubi(x + 8, 57 + kRow * visit.imy, kPointerDepth);

  const int backWidth = widthOf(text::kBack);
  draw_window(445 - backWidth, 209, kWindowDepth, backWidth + menu::kPadding, 23, kMenuLevel);
  menu::write(453 - backWidth, 214, text::kBack, COL_TS);
  pr_help(GetInProgramText(actions[visit.imy].help));
}

/// Cancel closes the question, or without one the screen.
void followCancel(int noButton) {
  // The No button counts only while a question is open. The cancel key works in both cases.
  if (!cancelPressed() && !(visit.IMs && clicked(noButton))) return;
  answerInput(se::kCancel);
  // IMs has to be read before it is cleared, or closing a question would leave the screen as well.
  if (!visit.IMs) visit.IMmode = kTopMenu;
  visit.IMs = 0;
}

void drawQuestion(std::initializer_list<int> lines, int textWidth) {
  const int x = (464 - textWidth) / 2;
  // Two more rows are for yes and no, so a question of three lines makes a window of five.
  const int rows = static_cast<int>(lines.size()) + 2;
  draw_window(x, 58, kPopupDepth, textWidth + menu::kPadding, kRow * rows + 6, kMenuLevel);
  int y = 63;
  for (const int line : lines) {
    menu::write(x + 8, y, line, COL_TS, kPopupTextDepth);
    y += kRow;
  }
  menu::write(x + 38, y, text::kGateYes, COL_TS, kPopupTextDepth);
  menu::write(x + 38, y + kRow, text::kGateNo, COL_TS, kPopupTextDepth);
}

// Equal is not yet cleared: with a lastFloor of 10, an item at 10 can still be entered and one at
// 11 cannot.
bool isWorldCleared(const ITEM& item) { return item.floorsCleared > item.lastFloor; }

// The tutorial allows just one item, the certificate that carries the lesson's award. Outside the
// tutorial nothing is barred.
bool isBarredByTutorial(const ITEM& item) {
  return f_get(flag::kItemWorldTutorial) &&
         (item.id != item::kCertificate || item.judgmentRow != JUDGMENTgetNo(item::kLessonAward));
}

int startingFloor(const ITEM& item) {
  constexpr int kFloors = 100;
  // Flags in a row from kForceFloorFirst can force floors 0 to 99. The search runs downwards, so
  // the highest one set wins; with none set, the item goes on from the floors already cleared.
  for (int floor = kFloors - 1; floor >= 0; --floor) {
    if (f_get(flag::kForceFloorFirst + floor)) return floor;
  }
  return item.floorsCleared;
}

void enterChosenItem() {
  constexpr int kMaxEntries = 9999;
  answerInput(se::kAccept);
  // The item is copied out before SubItem empties its slot, because visit.chosen.item() refers to
  // the slot itself. From here on the item exists only as comd.exploredItem.
  comd.exploredItem = visit.chosen.item();
  DestroyItem(&comd.exploredItemExtras[0]);
  DestroyItem(&comd.exploredItemExtras[1]);
  SubItem(visit.chosen.list, visit.chosen.slot());
  tally::clear();
  comd.floor = static_cast<std::uint8_t>(startingFloor(comd.exploredItem));
  floorCamera = {};
  if (comd.itemWorldEntries < kMaxEntries) ++comd.itemWorldEntries;
  ev_call(event::kNextFloor, nullptr);
}

void readEnterInput() {
  // The cursor stands still while the question is open, so a yes applies to the item that was
  // asked about.
  if (!visit.IMs) browse();
  followCancel(mouse_area::kItemWorldEnterNo);
  if (!itemConfirmed() && !(visit.IMs && clicked(mouse_area::kItemWorldEnterYes))) return;
  if (visit.IMs) return enterChosenItem();
  const ITEM& item = visit.chosen.item();
  // Empty slots, cleared worlds and items barred by the tutorial never get as far as the question,
  // so enterChosenItem does not test for them again.
  visit.IMs = item.id != item::kNone && !isWorldCleared(item) && !isBarredByTutorial(item);
  answerInput(visit.IMs ? se::kAccept : se::kRefuse);
}

void drawEnterHelp(const ITEM& item) {
  if (item.id == item::kNone) return;
  if (isWorldCleared(item)) return pr_help(GetInProgramText(text::kWorldCleared));
  // The level shown is 85 percent of what RNKtoLV gives, rounded down and at most 9999: 150
  // becomes 127. The floor shown next to it is the coming one, hence the + 1.
  const int level = std::min(RNKtoLV(&item, item.level) * 85 / 100, 9999);
  char line[256];
  pr_help(formatText(line, GetInProgramText(text::kWorldSummary), item.name, item.floorsCleared + 1,
                     level));
}

void combine() {
  keyreset();
  SndSe_Play(se::kDistribute, 200, 0);
  visit.IMs = 0;
  combineResidents(visit.chosen.item());
  mes_call(kAutomatic, 58, kAutomatic, 1, 120, COL_Bw, GetInProgramText(text::kResidentsCombined),
           "", 0);
  SEplay(se::kLevelUp);
}

void offerToCombine(const ITEM& item) {
  visit.IMs = item.id != item::kNone && hasMatchingResidents(item);
  answerInput(visit.IMs ? se::kAccept : se::kRefuse);
  if (!visit.IMs) showRefusal(58, COL_Rw, text::kNothingToCombine);
  // Tested apart from the offer, so two or more witnesses bring up this notice even when other
  // residents can be combined.
  if (countResidents(item, habit::kWitness) > 1) showRefusal(96, COL_Rw, text::kWitnessesStayApart);
}

void readCombineInput() {
  if (!visit.IMs) browse();
  followCancel(mouse_area::kItemWorldCombineNo);
  // With a question open, a confirmation combines. The branch below is reached by a confirmation
  // only when no question is open, and it asks first.
  if (visit.IMs && (itemConfirmed() || clicked(mouse_area::kItemWorldCombineYes))) {
    combine();
  } else if (itemConfirmed()) {
    offerToCombine(visit.chosen.item());
  }
}

}  // namespace

// Gives the slot in place, so combining changes the item the player owns, and the reference refers
// to whatever a sort or a removal puts there.
ITEM& Cursor::item() const { return ownedSlots(list)[slot()]; }

void moveCursor(Cursor& cursor) {
  item_lists::followSwitch(cursor.list, cursor.rows,
                           {mouse_area::kItemWorldSwitchList, mouse_area::kItemWorldBagPanel,
                            mouse_area::kItemWorldWarehousePanel});
  // Read after followSwitch, which may just have changed the list.
  const int list = cursor.list;
  menu::followList(cursor.rows[list], cursor.tops[list], ownedSlots(list).size(),
                   item_lists::kVisibleItems, mouse_list::kItemWorldBag + list,
                   mouse_scroll::kItemWorldBag + list);
}

void browse() {
  moveCursor(visit.chosen);
  if (!pressed(pad::kTriangle) && !clicked(mouse_area::kItemWorldSortItems)) return;
  answerInput(se::kAccept);
  // Sorts to the end within this one frame, so no half-sorted list is drawn. The shop's selling
  // page calls sort_item once a frame instead.
  while (!sort_item(visit.chosen.list)) {
  }
}

bool itemConfirmed() {
  return pressed(pad::kConfirm) || TOUCH_EVENT::isListClick(mouse_list::kItemWorldBag) ||
         TOUCH_EVENT::isListClick(mouse_list::kItemWorldWarehouse);
}

void showRefusal(int y, const int* colour, int firstLine) {
  // A refusal takes two neighbouring text ids, so the second line must directly follow firstLine.
  mes_call(kAutomatic, y, kAutomatic, 2, 90, colour, GetInProgramText(firstLine),
           GetInProgramText(firstLine + 1), 0);
}

void drawItems(const Cursor& cursor, bool (*isDimmed)(const ITEM&)) {
  const int list = cursor.list;
  item_lists::drawLists(kListSpacing, cursor.tops, isDimmed);
  item_lists::drawCursor(kListSpacing, list, cursor.rows[list], cursor.tops[list]);
  RenderItemStatus(&cursor.item(), 15, 158, kTextDepth);
}

void IMmenu0() {
  const std::span<const Action> actions = offeredActions();
  stepCursor(visit.imy, static_cast<int>(actions.size()));
  int top = 0;
  TOUCH_EVENT::selectCom(mouse_list::kItemWorldMenu, visit.imy, top);
  // The tutorial's menu is shorter, and the row indexes `actions` both in openScreen and in
  // drawTopMenu, so it is held to the last entry.
  visit.imy = std::min<int>(visit.imy, actions.size() - 1);
  if (cancelPressed() || clicked(mouse_area::kItemWorldLeave)) {
    answerInput(se::kCancel);
    ev_call(event::kReturnToTown, nullptr);
  }
  if (pressed(pad::kConfirm) || TOUCH_EVENT::isListClick(mouse_list::kItemWorldMenu))
    openScreen(actions[visit.imy].screen);
  drawTopMenu(actions);
}

void IMmenu1() {
  if (script.runningEvents == 0) readEnterInput();
  // Asked again because readEnterInput may have just started the event for the next floor. The
  // chosen slot has then been given up, and its help line should not appear.
  if (script.runningEvents == 0) drawEnterHelp(visit.chosen.item());
  drawItems(visit.chosen, isBarredByTutorial);
  item_lists::drawHints(visit.chosen.list);
  if (visit.IMs) drawQuestion({text::kEnterQuestion}, widthOf(text::kEnterQuestion));
}

void IMmenu3() {
  // A notice of the last answer is still up.
  if (!MES_HIDE) readCombineInput();
  // Drawn while a notice is up as well, so the lists stay on screen although input waits.
  drawItems(visit.chosen);
  item_lists::drawHints(visit.chosen.list);
  pr_help(GetInProgramText(text::kCombineResidentsHelp));
  if (!visit.IMs) return;
  drawQuestion({text::kCombineQuestion, text::kCombineRule, text::kCombineWarning},
               std::max(widthOf(text::kCombineRule), widthOf(text::kCombineWarning)));
}

}  // namespace item_gate

void IM_Init() {
  // Clearing the visit is meant to put the cursor on the bag. This stops the build if the default
  // of Cursor ever says otherwise.
  static_assert(item_gate::Cursor{}.list == kListBag);
  item_gate::visit = {};
  TOUCH_EVENT::resetMouseEvent();
  TOUCH_EVENT::addMouseEventItemWorld();
}

void IM_Main() {
  using namespace item_gate;
  specialBG(backdrop::kShop, COL_W, 0);
  switch (visit.IMmode) {
    case kTopMenu: IMmenu0(); break;
    case kEnter: IMmenu1(); break;
    case kMove: IMmenu2(); break;
    case kCombine: IMmenu3(); break;
    case kKeeperTalks:
      // Nothing is drawn here but the backdrop. The top menu comes back in the frame after the
      // talk has closed.
      if (!script.talkOpen) visit.IMmode = kTopMenu;
      break;
  }
}

// Both factors are whole numbers and the division rounds down: level 3 and rank 5 give 115 * 18 /
// 100, which is 20. Multiplying before dividing keeps the loss to the last step.
int getIMip(const ITEM* item) { return (item->level * 5 + 100) * (item->rank * 2 + 8) / 100; }

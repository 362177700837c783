// The camp's list of units, the status screen that it leads to, and the party's order.
#include <algorithm>

#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/roster.h"
#include "game/rules/item/bag.h"
#include "game/rules/scratch.h"
#include "game/town/camp/camp_state.h"
#include "game/town/camp/equipment.h"
#include "game/units/menus/name_panels.h"
#include "game/units/menus/status/status_screen.h"
#include "records/ids/sounds.h"
#include "shell/draw/depths.h"
#include "shell/draw/numbers.h"
#include "shell/draw/skin_draw.h"
#include "shell/draw/system_textures.h"
#include "shell/game_config.h"
#include "shell/input/pad.h"
#include "shell/text/text_width.h"
#include "texts/battle_scene.h"
#include "texts/camp.h"
#include "texts/panels.h"
#include "ui/input/mouse_areas.h"
#include "ui/menu_steps.h"
#include "ui/widgets/list_cursor.h"
#include "ui/widgets/menu_parts.h"
#include "ui/widgets/widgets.h"

namespace formation {
namespace {

using menu::kUnitRow;

constexpr int kListedUnits = 7;
constexpr int kOrderedUnits = 8;
constexpr int kListedSkills = 7;
/// Ordering by hand, then the keys of sort_char.
constexpr int kOrderCommands = 7;

// The steps of the order screen, kept in opening.itmode. A command leads either to kSorting or,
// when ordering by hand, to kChooseFirst, which alternates with kChooseTarget until the player
// cancels back to the commands.
enum OrderStep { kChooseCommand, kChooseFirst, kChooseTarget, kSorting };
int unitUnderCursor() {
  // chy is the row inside the window and chy_ the first unit shown, so row 3 with top 2 is unit 5.
  // The inner max keeps the upper bound at 0 for an empty party, since std::clamp needs a range
  // that is not reversed.
  return std::clamp(kept.chy + kept.chy_, 0, std::max(comd.activeCount - 1, 0));
}

/// The window, scroll bar and column headings of the party's list, and the units from `top` on.
/// Returns how many rows that makes.
int drawRoster(int x, int y, int width, int visible, int top, bool withGauges) {
  const int count = comd.activeCount;
  const int rows = std::min(count, visible);
  // The window shrinks with a small party; the 14 covers the heading strip and the borders around
  // the rows.
  const int height = rows * kUnitRow + 14;
  draw_window(x, y, kWindowDepth, width, height, kMenuLevel);
  draw_box(x + 3, y + 2, kInsetDepth, width - 6, 9, COL_TSh);
  WinScrollBar(x + width, y, kWindowDepth, 16, height, top, rows, count);
  const auto drawHeading = [&](int id, int classicId, int left) {
    drawSkinSprite(id, classicId, &NumTex, left, y + (isNewSkin() ? 3 : 2), kTextDepth, 16,
                   isNewSkin() ? 6 : 8, MjCol, kMenuLevel);
  };
  drawHeading(sprite::kSmallLevel, classic_sprite::kSmallLevel, x + 156);
  drawHeading(sprite::kSmallHp, classic_sprite::kSmallHp, x + 192);

  // rows does not take top into account, so the second test is needed: with 5 units and top 1,
  // rows is 5 but only four units are left to draw.
  for (int row = 0; row < rows && top + row < count; ++row) {
    const STATUS& unit = comd.roster[top + row];
    const int rowY = y + 12 + kUnitRow * row;
    RenderCharName(x + 6, rowY, kTextDepth, &unit, row + 1);
    if (withGauges) {
      RenderGauge2(x + 192, rowY + 1, kTextDepth, 90, unit.hp, unit.stats[kStatHp], COL_hp);
    }
    // The number sits 3 lower when a gauge is drawn, to leave room for the bar above it.
    printS1L(x + 192, rowY + (withGauges ? 8 : 5), kTextDepth, MjCol, unit.hp);
  }
  pr_UpDown(x, y, width, height, top, rows, count);
  return rows;
}

void openChosenUnit() {
  EquipMode(kListBag);
  opening.itmode = kept.sity = 0;
  // Set before the skill list is built below, which reads the roster at this index.
  kept.FORchr = unitUnderCursor();
  opening.FORmode = kept.FORmode_;

  const int x = isJapanese() ? 19 : 5;
  const int width = isJapanese() ? 298 : widthOf(text::kSkillListWidestLabel) + 178;
  // The list, help and scroll areas made here stay until readStatusInput resets them on cancel, so
  // another way out of the status screen would have to do the same.
  TOUCH_EVENT::createMagicList(x, 113, width, menu::kRow, kListedSkills, &comd.roster[kept.FORchr],
                               nullptr);
  TOUCH_EVENT::createMagicHelp();
  TOUCH_EVENT::createMagicScroll(x + width, 99, 16, kListedSkills);
}

// A change of unit rebuilds the skill list, since its areas were made for the unit shown before.
// Cancel returns to the unit list and removes the three areas that openChosenUnit made.
void readStatusInput() {
  if (switchUnit()) {
    TOUCH_EVENT::reMakeMagicList(kListedSkills, &comd.roster[kept.FORchr], nullptr);
    TOUCH_EVENT::reMakeMagicList(kListedSkills);
  }
  if (!cancelPressed()) return;
  answerInput(se::kCancel);
  opening.FORmode = kUnitList;
  TOUCH_EVENT::resetList(mouse_list::kSkills);
  TOUCH_EVENT::resetMagicHelp();
  TOUCH_EVENT::resetScroll(mouse_scroll::kSkills);
}

// Moves whichever cursor is passed in, so the first unit and the target share one list and one
// scroll bar.
void followOrder(int& row, int& top) {
  menu::followList(row, top, comd.activeCount, kOrderedUnits, mouse_list::kCampUnitOrder,
                   mouse_scroll::kCampUnitOrder);
}

bool unitClicked() { return TOUCH_EVENT::isListClick(mouse_list::kCampUnitOrder); }

void chooseCommand() {
  stepCursor(opening.sty, kOrderCommands);
  // The command cursor and the roster move in the same step: opening.sty picks the command while
  // this scrolls the units. The result comes back in the globals INT1 and INT2, which must be
  // copied before another list call reuses them.
  SelectCom3(kept.chy, kept.chy_, comd.activeCount, kOrderedUnits, 0);
  kept.chy = INT1;
  kept.chy_ = INT2;
  int top = 0;
  TOUCH_EVENT::selectCom(mouse_list::kCampSortKeys, opening.sty, top);
  TOUCH_EVENT::scrollCom(mouse_scroll::kCampUnitOrder, kept.chy, kept.chy_);

  if (cancelPressed()) {
    answerInput(se::kCancel);
    opening.FORmode = kTopMenu;
  } else if (pressed(pad::kConfirm) || TOUCH_EVENT::isListClick(mouse_list::kCampSortKeys)) {
    answerInput(se::kAccept);
    // Command 0 is ordering by hand; the others go to sort_char as the command less one.
    opening.itmode = opening.sty == 0 ? kChooseFirst : kSorting;
    // Sorting moves units to other places, so both cursors go back to the top of the list.
    if (opening.itmode == kSorting) kept.chy = kept.chy_ = kept.chy2 = kept.chy2_ = 0;
  }
}

// The target cursor starts on the unit just chosen, while chy and chy_ go on marking that first
// unit until the operation ends.
void startOperation(Operation operation) {
  answerInput(se::kAccept);
  kept.itsortmode = operation;
  opening.itmode = kChooseTarget;
  kept.chy2 = kept.chy;
  kept.chy2_ = kept.chy_;
}

void chooseFirst() {
  followOrder(kept.chy, kept.chy_);
  if (cancelPressed()) {
    answerInput(se::kCancel);
    opening.itmode = kChooseCommand;
  } else if (pressed(pad::kConfirm) || unitClicked() || clicked(mouse_area::kCampExchangeUnits)) {
    startOperation(kExchange);
  } else if (pressed(pad::kSquare) || clicked(mouse_area::kCampInsertUnit)) {
    startOperation(kInsertion);
  }
}

// The button that began the operation also completes it: confirm for an exchange, square for an
// insertion, and a click for either. Cancel leaves the cursor on the first unit, while completing
// moves it to the target. Both then fall through to the reset at the end.
void chooseTarget() {
  followOrder(kept.chy2, kept.chy2_);
  const bool exchanges = kept.itsortmode == kExchange;
  if (cancelPressed()) {
    answerInput(se::kCancel);
  } else if (pressed(exchanges ? pad::kConfirm : pad::kSquare) || unitClicked()) {
    answerInput(se::kAccept);
    (exchanges ? swap_char : insert_char)(kept.chy + kept.chy_, kept.chy2 + kept.chy2_);
    kept.chy = kept.chy2;
    kept.chy_ = kept.chy2_;
  } else {
    return;
  }
  opening.itmode = kChooseFirst;
  kept.itsortmode = kNoOperation;
}

void drawOrderCursors(int rows) {
  if (opening.itmode == kChooseFirst) return yubi(145, 36 + kUnitRow * kept.chy, kPointerDepth);
  // The first unit's row as seen in the target's scroll position: row 2 with top 1 is unit 3,
  // which appears in row 0 once the target list starts at 3. It may lie outside the window and is
  // then not drawn.
  const int firstRow = kept.chy + kept.chy_ - kept.chy2_;
  // Drawn on every other count of GFT, which makes this cursor flicker and sets it apart from the
  // one that moves.
  if (GFT % 2 == 0 && firstRow >= 0 && firstRow < rows) {
    yubi(153, 36 + kUnitRow * firstRow, kPointerDepth);
  }
  // For an insertion the cursor sits 8 higher, pointing between two rows instead of at a unit.
  yubi(145, 36 + kUnitRow * kept.chy2 - (kept.itsortmode == kInsertion ? 8 : 0), kPointerDepth);
}

void drawOrder() {
  // The roster scrolls with the cursor that the player is moving, which is the target's only
  // during kChooseTarget.
  const int top = opening.itmode == kChooseTarget ? kept.chy2_ : kept.chy_;
  const int rows = drawRoster(135, 24, 277, kOrderedUnits, top, false);
  draw_window(19, 24, kWindowDepth, 106, 125, kMenuLevel);
  for (int command = 0; command < kOrderCommands; ++command) {
    // Takes the command texts by number, so they must stand in the same order as the commands,
    // starting with ordering by hand.
    menu::write(27, 29 + menu::kRow * command, text::kOrderByHand + command);
  }
  yubi(27, 29 + menu::kRow * opening.sty, kPointerDepth);
  if (opening.itmode != kChooseFirst && opening.itmode != kChooseTarget) return;

  drawOrderCursors(rows);
  draw_window(19, 154, kWindowDepth, 106, 40, kMenuLevel);
  menu::write(27, 159, text::kExchangeHint, kept.itsortmode == kExchange ? COL_W2 : MjCol);
  menu::write(27, 176, text::kInsertHint, kept.itsortmode == kInsertion ? COL_W2 : MjCol);
}

}  // namespace

bool switchUnit() {
  // At least 1, so that the remainder below never divides by 0 when the party is empty.
  const int count = std::max<int>(comd.activeCount, 1);
  const bool next = pushed(pad::kR);
  if (!next && !pushed(pad::kL)) return false;
  answerInput(se::kPage);
  // Going back adds count - 1 instead of subtracting 1, which keeps the sum from turning negative:
  // with 5 units, back from 0 gives 4.
  kept.FORchr = (kept.FORchr + (next ? 1 : count - 1)) % count;
  return true;
}

void FORmode100() {
  // Buttons are read before the cursor moves, so a confirm opens the unit that the cursor already
  // stood on.
  if (cancelPressed()) {
    answerInput(se::kCancel);
    opening.FORmode = kTopMenu;
  } else if (pressed(pad::kConfirm) || TOUCH_EVENT::isListClick(mouse_list::kCampUnits)) {
    answerInput(se::kAccept);
    openChosenUnit();
  }
  menu::followList(kept.chy, kept.chy_, comd.activeCount, kListedUnits, mouse_list::kCampUnits,
                   mouse_scroll::kCampUnits);

  drawRoster(19, 12, 290, kListedUnits, kept.chy_, true);
  // 24 is the roster's y of 12 plus the 12 that drawRoster leaves above its first row.
  yubi(29, 24 + kUnitRow * kept.chy, kPointerDepth);
  STATUS* unit = &comd.roster[unitUnderCursor()];
  RenderStatus(15, 175, kPopupTextDepth, unit, unit, status_page::kViewOnly, 0, nullptr);
}

void FORmode10() {
  // While Specialmode is set the screen is still drawn, but neither unit switching nor cancel is
  // read.
  if (!Specialmode) readStatusInput();
  STATUS* unit = &comd.roster[kept.FORchr];
  RenderStatus(15, 12, kWindowDepth, unit, unit, status_page::kChosen, 0, nullptr);
}

void FORmode3() {
  switch (opening.itmode) {
    case kChooseCommand: chooseCommand(); break;
    case kChooseFirst: chooseFirst(); break;
    case kChooseTarget: chooseTarget(); break;
    case kSorting:
      // Called in each frame until it returns true. opening.sty cannot be 0 here, because command
      // 0 goes to kChooseFirst, and it does not move while sorting; command 3 thus stays key 2
      // throughout.
      if (sort_char(opening.sty - 1)) opening.itmode = kChooseCommand;
      break;
  }
  drawOrder();
}

}  // namespace formation

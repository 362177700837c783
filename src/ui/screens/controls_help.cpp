/*
 * Shows the controls as pages of label and key pairs, with a help text for the row under the
 * cursor. A single state does the work: setListData registers the mouse areas of every page on
 * entry, runSelect moves the cursor, turns pages or leaves, and draw paints the rows from `top`
 * on. `page` picks the rows, the title and the mouse list together, and finalize removes the areas
 * again.
 */
#include "ui/screens/controls_help.h"

#include "game/units/sound.h"
#include "records/ids/sounds.h"
#include "shell/draw/colors.h"
#include "shell/draw/skin_draw.h"
#include "shell/draw/windows.h"
#include "shell/input/pad.h"
#include "shell/text/draw_text.h"
#include "shell/text/program_text.h"
#include "shell/text/text_width.h"
#include "shell/user_buttons.h"
#include "texts/controls_help.h"
#include "ui/input/mouse_areas.h"
#include "ui/widgets/list_cursor.h"
#include "ui/widgets/menu_parts.h"
#include "ui/widgets/widgets.h"

namespace OPERATION_HELP {
namespace {

constexpr int kSelect = 0;

// A control is an offset from the first label, the first value and the first help text.
constexpr int kTownControls[] = {0, 1, 2, 3, 4, 5, 6};
// The third row here is control 4, so its label, key and help are the texts at offset 4 of their
// groups. Those three groups have to keep the same order.
constexpr int kBattleControls[] = {0, 1, 4, 5, 6, 8, 9};
constexpr int kSceneControls[] = {7};
// The order is shared with the titles from kControlsTownTitle on and with the mouse lists from
// kHelpPages on, which are indexed by the same page number.
constexpr std::span<const int> kPages[] = {kTownControls, kBattleControls, kSceneControls};
constexpr int kPageCount = std::size(kPages);

constexpr int kLeft = 161;
constexpr int kWidth = 300;
constexpr int kTextLeft = 169;
constexpr int kTextWidth = 285;
constexpr int kFirstRow = 54;
using window_layout::kRow;
constexpr int kShownRows = 7;
constexpr int kArrowRow = 178;
constexpr int kLevel = 8;

// Keeps the text's right end at 453 whatever its width. The click area and the drawing both use
// it, so they stay in line.
int nextArrowLeft() { return 453 - widthOf(text::kControlsNextPage); }

void drawRed(int x, int y, int text) {
  draw_mj(x, y, kTextDepth, MjColr, GetInProgramText(text), kLevel);
}

}  // namespace

void clsOperationHelpTask::initialize() {
  clsTaskBase::initialize();
  top = cursor = page = 0;
  active = true;
  setNextState(kSelect);
}

void clsOperationHelpTask::finalize() {
  active = false;
  for (int i = 0; i < kPageCount; ++i) TOUCH_EVENT::resetList(mouse_list::kHelpPages + i);
  TOUCH_EVENT::resetMouseEvent(mouse_area::kHelpPreviousPage);
  TOUCH_EVENT::resetMouseEvent(mouse_area::kHelpNextPage);
}

void clsOperationHelpTask::stateFunction(eFUNC_TYPE function) {
  using Task = clsOperationHelpTask;
  static constexpr UI_TASK::StateRow<Task> kStates[] = {{.state = kSelect,
                                                         .init = &Task::setListData,
                                                         .update = &Task::runSelect,
                                                         .render = &Task::draw}};
  dispatch(kStates, function);
}

std::span<const int> clsOperationHelpTask::rows() const { return kPages[page]; }

void clsOperationHelpTask::setListData() {
  // Each page gets its own list because the row counts differ; runSelect then follows the one that
  // belongs to `page`.
  for (int i = 0; i < kPageCount; ++i) {
    TOUCH_EVENT::createList(mouse_list::kHelpPages + i, kLeft, kFirstRow, kWidth, kRow, kShownRows,
                            kPages[i].size());
  }
  TOUCH_EVENT::addMouseEventRect(mouse_area::kHelpPreviousPage, kTextLeft, kArrowRow,
                                 widthOf(text::kControlsPreviousPage), kRow, Touch::kLeftButton);
  TOUCH_EVENT::addMouseEventRect(mouse_area::kHelpNextPage, nextArrowLeft(), kArrowRow,
                                 widthOf(text::kControlsNextPage), kRow, Touch::kLeftButton);
}

void clsOperationHelpTask::runSelect() {
  if (PAD::isCancel()) {
    keyreset();
    SEplay(se::kCancel);
    result = kFinished;
    return;
  }
  // Runs before turnPage, so that cursor, row count and mouse list still belong to the same page.
  menu::followList(cursor, top, rowCount(), kShownRows, mouse_list::kHelpPages + page);
  turnPage();
}

void clsOperationHelpTask::turnPage() {
  const int back = pushed(pad::kLeft) + clicked(mouse_area::kHelpPreviousPage);
  const int forward = pushed(pad::kRight) + clicked(mouse_area::kHelpNextPage);
  // Covers no input as well as opposite inputs that cancel out.
  if (back == forward) return;
  // Adding kPageCount keeps the sum from going negative before the remainder: back from page 0 is
  // (0 + 3 - 1) % 3 = 2, and forward from page 2 is 6 % 3 = 0.
  page = (page + kPageCount + forward - back) % kPageCount;
  // The new page may be shorter, such as the scene page with its one row, so an old position could
  // lie past its end.
  cursor = top = 0;
  keyreset();
  SEplay(se::kCursor);
}

void clsOperationHelpTask::draw() {
  draw_window(kLeft, 24, kWindowDepth, kWidth, 171, kLevel);
  draw_window_line(kLeft, 46, kTextDepth, kWidth, kLevel);
  const int title = text::kControlsTownTitle + page;
  // Centres the title: one 100 wide starts at 169 + 185 / 2 = 261.
  drawRed(kTextLeft + (kTextWidth - widthOf(title)) / 2, 29, title);
  pr_UpDown(kLeft, 49, kWidth, 146, top, kShownRows, rowCount());

  for (int i = 0; i < kShownRows && top + i < rowCount(); ++i) {
    const int control = rows()[top + i];
    DrawStr1Str2Justification(kTextLeft, kFirstRow + kRow * i, kTextDepth, kTextWidth, MjCol,
                              GetInProgramText(text::kControlConfirm + control),
                              GetInProgramText(text::kControlConfirmKey + control));
    // `cursor` counts from the first visible row, not from the start of the page, so it is
    // compared with `i`, and the chosen control is rows()[top + cursor].
    if (i != cursor) continue;
    NEW_UI::draw_Help(-1, kTextDepth, MjCol, GetInProgramText(text::kControlConfirmHelp + control));
  }

  draw_window_line(kLeft, 173, kTextDepth, kWidth, kLevel);
  drawRed(kTextLeft, kArrowRow, text::kControlsPreviousPage);
  drawRed(nextArrowLeft(), kArrowRow, text::kControlsNextPage);
  yubi(kLeft, kFirstRow + kRow * cursor, kTextDepth);
}

}  // namespace OPERATION_HELP

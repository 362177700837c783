// The settings screen's pages of key and pad bindings.
#include <algorithm>
#include <iterator>

#include "game/units/sound.h"
#include "records/ids/sounds.h"
#include "shell/draw/depths.h"
#include "shell/draw/skin_draw.h"
#include "shell/draw/windows.h"
#include "shell/game_config.h"
#include "shell/input/pad.h"
#include "shell/text/draw_text.h"
#include "shell/text/new_skin_text.h"
#include "shell/text/program_text.h"
#include "shell/text/text_width.h"
#include "texts/answers.h"
#include "texts/settings.h"
#include "ui/menu_steps.h"
#include "ui/screens/settings.h"
#include "ui/widgets/list_cursor.h"

namespace UI_CONFIG {
namespace {

using mouse_area::kBindingsMenu;
using mouse_area::kBindingsQuestion;

/// What a row does that binds no slot.
enum Command { kReset = -1, kNextPage = -2, kPreviousPage = -3 };

// One line of a bindings page. The rows of all pages lie in one array, and a cursor is an index
// into that array, not into the page.
struct BindingRow {
  int label;
  int action;    ///< A binding slot, or a Command.
  int note = 0;  ///< A second help line, for the keyboard.
};

constexpr BindingRow kResetRow = {text::kSettingDefaults, kReset};
constexpr BindingRow kNextRow = {text::kBindingsNextPage, kNextPage};
constexpr BindingRow kPreviousRow = {text::kBindingsPreviousPage, kPreviousPage};

// clang-format off
constexpr BindingRow kRows[] = {
    {text::kBindUp, 6}, {text::kBindRight, 7}, {text::kBindDown, 8}, {text::kBindLeft, 9},
    kResetRow, kNextRow, kPreviousRow,

    {text::kBindMenu, 0}, {text::kBindCancel, 2}, {text::kBindConfirm, 1}, {text::kBindDetails, 3},
    {text::kBindTurnLeft, 4}, {text::kBindTurnRight, 5}, {text::kBindStart, 10},
    {text::kBindSelect, 11},
    kResetRow, kNextRow, kPreviousRow,

    {text::kBindExecute, 13, text::kBindExecuteNote},
    {text::kBindEndTurn, 14, text::kBindEndTurnNote},
    {text::kBindLift, 15, text::kBindLiftNote},
    kResetRow, kNextRow, kPreviousRow};
// clang-format on

constexpr struct Page {
  // Both ends are inclusive indices into kRows: the buttons page runs from 7 to 17, which is 11
  // rows. A row added to kRows moves the bounds of its own page and of those after it.
  int title;
  int first;
  int last;
} kPages[] = {{text::kBindingsDirections, 0, 6},
              {text::kBindingsButtons, 7, 17},
              {text::kBindingsShortcuts, 18, 23}};

// The values are cursor positions, so they follow the order in which drawSaveQuestion lists yes
// and no.
enum Answer { kSave, kDiscard, kAnswerCount };

// Negative because 0 is a valid pad input.
constexpr int kNoInput = -1;
constexpr int kUnbindableCode = 13;

/// The lowest key or pad input that went down in this frame, if it can be bound.
int freshInput(bool onPad) {
  const CKeyConfig& keys = *CKeyConfig::s_singleton;
  for (int code = 0; code < (onPad ? pad_input::kCount : CKeyConfig::kCountedKeys); ++code) {
    // A count other than 1 is passed over, so a button still held from choosing the row isn't
    // taken as the new binding.
    if ((onPad ? keys.getPushPadBtn(code) : keys.getPushKeyBtn(code)) != 1) continue;
    // The search ends at the first fresh input even when that one is refused. Code 0 is refused
    // for the keyboard but accepted for the pad.
    return code == kUnbindableCode || (code == 0 && !onPad) ? kNoInput : code;
  }
  return kNoInput;
}

// The area depends on the number of rows: 11 rows put its last value at 42 + 187 = 229. It has to
// be set again whenever the page changes.
void fitClickArea(const clsConfigTask::BindingList& list) {
  PAD::setRect(kBindingsMenu.box, {255, 42, 457, 42 + 17 * list.visible});
}

}  // namespace

void clsConfigTask::BindingList::openPage(int number) {
  page = number;
  cursor = first = kPages[page].first;
  last = kPages[page].last;
  visible = last - first + 1;
}

// Reads the device of the current state. The buffer needs room for kBindingSlots entries.
void clsConfigTask::readLiveBindings(std::uint16_t* out) const {
  const CKeyConfig& keys = *CKeyConfig::s_singleton;
  editsPad() ? keys.getAllPadConfig(out) : keys.getAllKeyConfig(out);
}

void clsConfigTask::openBindings() {
  bindMode = kBrowsing;
  // Editing works on this copy; CKeyConfig keeps its old bindings until applyBindings runs.
  readLiveBindings(bindings);
  fitClickArea(bindingList());
}

void clsConfigTask::closeBindings() { keyreset(); }

void clsConfigTask::runBindings() {
  switch (bindMode) {
    case kBrowsing: browseBindings(); break;
    case kWaitingForInput: waitForInput(); break;
    case kAskingToSave: askToSave(); break;
  }
}

void clsConfigTask::browseBindings() {
  moveBindingCursor();
  // Pressing both at once gives 1 - 1 = 0 and leaves the page as it is.
  if (const int turn = pushed(pad::kR) - pushed(pad::kL)) turnBindingPage(turn);
  if (cancelPressed()) {
    leaveBindings();
  } else if (pressed(pad::kConfirm) || clicked(kBindingsMenu.box)) {
    chooseBindingRow();
  }
}

// Not stepCursor: the cursor wraps within its page's rows, and sounds only when it moved.
void clsConfigTask::moveBindingCursor() {
  BindingList& list = bindingList();
  const int before = list.cursor;
  list.cursor += pushed(pad::kDown) - pushed(pad::kUp);
  // On the buttons page, up from row 7 gives 6 and wraps to 17, and down from 17 gives 18 and
  // wraps to 7.
  if (list.cursor < list.first) list.cursor = list.last;
  if (list.cursor > list.last) list.cursor = list.first;
  if (list.cursor != before) answerInput(se::kCursor);

  // The pointer helper counts from the top of the page, so the cursor is converted and back again:
  // 9 on the buttons page is row 2.
  int row = list.cursor - list.first;
  followPointer(row, {kBindingsMenu.box, kBindingsMenu.firstRow, list.visible});
  list.cursor = list.first + row;
}

void clsConfigTask::turnBindingPage(int direction) {
  BindingList& list = bindingList();
  answerInput(se::kCursor);
  list.openPage(wrapIndex(list.page + direction, std::size(kPages)));
  // Has to follow openPage, which sets the row count that is read here.
  fitClickArea(list);
}

void clsConfigTask::chooseBindingRow() {
  answerInput(se::kAccept);
  // Commands are negative and slots start at 0, so whatever isn't a command falls to the default
  // case as a slot.
  switch (const int action = kRows[bindingList().cursor].action) {
    case kReset:
      // Fills the edited copy, so the defaults too can still be discarded on leaving.
      editsPad() ? CKeyConfig::setDefaultPad(bindings) : CKeyConfig::setDefaultKeyBoard(bindings);
      break;
    case kNextPage: turnBindingPage(1); break;
    case kPreviousPage: turnBindingPage(-1); break;
    default:
      bindMode = kWaitingForInput;
      bindIndex = action;
      bindOld = bindings[action];
  }
}

void clsConfigTask::leaveBindings() {
  std::uint16_t live[kBindingSlots];
  readLiveBindings(live);
  // Compares values rather than tracking edits, so a binding changed and then changed back leaves
  // without a question.
  if (std::ranges::equal(bindings, live)) {
    answerInput(se::kCancel);
    setNextState(kSelect);
    return;
  }
  answerInput(se::kAccept);
  // Starts on discard, so a confirm pressed straight away keeps the live bindings.
  keyList.cursor = kDiscard;
  bindMode = kAskingToSave;
}

void clsConfigTask::waitForInput() {
  // Giving up leaves the edited copy and the cursor as they were.
  const bool abandoned =
      pressed(pad::kEnter) || clicked(mouse_area::kLeftButton) || clicked(mouse_area::kRightButton);
  if (!abandoned) {
    const int code = freshInput(editsPad());
    if (code == kNoInput) return;
    // Whichever slot had this input gets the one that is given up, so that none is left without.
    std::ranges::replace(bindings, code, bindOld);
    // Has to come after the swap. If slot 0 holds 30 and slot 2 holds 44, binding 44 to slot 0
    // first turns slot 2 into 30; in the other order the swap would turn slot 0 back into 30 as
    // well.
    bindings[bindIndex] = code;
    // Moves on so that slots can be bound one after another. It stays within the page, because
    // each page ends in command rows.
    ++bindingList().cursor;
  }
  answerInput(se::kAccept);
  bindMode = kBrowsing;
}

void clsConfigTask::askToSave() {
  stepCursor(keyList.cursor, kAnswerCount);
  followPointer(keyList.cursor, kBindingsQuestion);
  const bool cancelled = cancelPressed();
  if (!cancelled && !pressed(pad::kConfirm) && !clicked(kBindingsQuestion.box)) return;

  // Cancel discards even when the cursor stands on yes.
  const bool saves = !cancelled && keyList.cursor == kSave;
  answerInput(saves ? se::kAccept : se::kCancel);
  if (saves) applyBindings();
  setNextState(kSelect);
}

void clsConfigTask::applyBindings() {
  CKeyConfig& keys = *CKeyConfig::s_singleton;
  for (int slot = 0; slot < kBindingSlots; ++slot) {
    // editsPad still answers for the page being left, as curState doesn't change before the next
    // update().
    editsPad() ? keys.setPadConfig(slot, bindings[slot]) : keys.setKeyConfig(slot, bindings[slot]);
  }
  gameConfig().save_();
}

void clsConfigTask::drawBindings() {
  if (bindMode == kAskingToSave) return drawSaveQuestion();

  const BindingList& list = bindingList();
  const bool waiting = bindMode == kWaitingForInput;
  draw_window(251, 12, kWindowDepth, 210, 17 * list.visible + 35, kMenuLevel);
  draw_window_line(251, 34, kOnWindowDepth, 210, kMenuLevel);
  DrawStrWinCenter(259, 17, kTextDepth, 195, MjColr, GetInProgramText(kPages[list.page].title));
  for (int i = 0; i < list.visible; ++i) {
    const BindingRow& row = kRows[list.first + i];
    const int y = 42 + 17 * i;
    const int* colour = waiting && row.action == bindIndex ? COL_G : MjCol;
    draw_mj(259, y, kTextDepth, colour, GetInProgramText(row.label), kMenuLevel);
    // A command has no binding to show, and its negative number must not index the array.
    if (row.action < 0) continue;
    NEW_FONT::draw_ConfigBtn(432, y, kTextDepth, 14, 14, COL_W, bindings[row.action],
                             editsPad() ? kDispPad : kDispKey, kMenuLevel);
  }
  yubi(251, 42 + 17 * (list.cursor - list.first), kTextDepth);

  const int help = waiting ? text::kBindingsWaitHelp : text::kBindingsHelp;
  NEW_UI::draw_Help(-1, kWindowDepth, MjCol, GetInProgramText(help));
  if (const int note = kRows[list.cursor].note; note != 0 && !editsPad()) {
    NEW_UI::draw_Help(214, kWindowDepth, MjCol, GetInProgramText(note));
  }
}

void clsConfigTask::drawSaveQuestion() {
  const char* question = GetInProgramText(text::kBindingsSaveQuestion);
  DrawStrWindow(240, 24, GetStrWidth(question) + 16, kWindowDepth, kTextDepth, MjCol, kMenuLevel,
                'c', 't', {question});

  const char* yes = GetInProgramText(text::kYes);
  const char* no = GetInProgramText(text::kNo);
  const int width = GetStrWidth(isJapanese() ? no : yes) + 16;
  const int x = DrawStrWindow(240, 92, width, kWindowDepth, kTextDepth, MjCol, kMenuLevel, 'c', 't',
                              {yes, no});
  // The hand takes the x that DrawStrWindow returned. Yes, answer 0, is at y 97 and no, answer 1,
  // at 114.
  yubi(x, 97 + 17 * keyList.cursor, kTextDepth);
}

}  // namespace UI_CONFIG

// The window in which the player picks one of a talk's options.
#include <algorithm>
#include <initializer_list>

#include "game/rules/campaign/flags.h"
#include "game/script/talk/talk.h"
#include "game/units/sound.h"
#include "records/ids/flags.h"
#include "records/ids/pad.h"
#include "records/ids/sounds.h"
#include "shell/draw/windows.h"
#include "shell/input/pad.h"
#include "shell/text/draw_text.h"
#include "shell/text/text_width.h"
#include "ui/input/mouse_areas.h"
#include "ui/widgets/list_cursor.h"

namespace {

// Reads the options of a talk's choice, lets the player move among them, and sends the talk on at
// the text behind the picked one. openChoice runs from a control code: it fills the choice
// window's lines and talk.branches, then puts the talk into kChoice mode. From then on runChoice
// serves the player step by step until answer moves the picked branch into talk.text and sets
// kWriting again. drawChoice works from the same window and selection, and draws nothing while the
// window is closed.
constexpr int kTextRight = 445;
constexpr int kFirstRowY = 17;
using window_layout::kRow;
constexpr int kPadding = 8;

/// Moves `text` past the next such bytes. False when there are none.
bool skipPast(ByteSpan& text, std::initializer_list<std::uint8_t> marker) {
  // Without a match the text ends up empty, so a later search on it fails as well.
  const auto found = std::search(text.begin(), text.end(), marker.begin(), marker.end());
  const bool isThere = found != text.end();
  text = {isThere ? found + marker.size() : found, text.end()};
  return isThere;
}

// The first option starts at the next kLine, a later one at the next kChoice directly followed by
// kLine, which passes over the branch of the option before it. On success the text stands just
// behind the label's closing zero, where this option's branch begins.
bool readOption(ByteSpan& text, int option) {
  const bool found = option == 0 ? skipPast(text, {talkfile::kLine})
                                 : skipPast(text, {talkfile::kChoice, talkfile::kLine});
  const ByteSpan label = text;
  if (!found || !skipPast(text, {0})) return false;
  // Options beyond the limit are still read past, so that the search for kEndChoice starts behind
  // them, but they get no row and no branch.
  if (option >= talkfile::kMaxOptions) return true;

  TextWindow& window = choiceWindow();
  // The difference counts the label's closing zero: a three-letter label gives 4, of which 3 bytes
  // are copied. Longer labels are cut to 255 bytes.
  const std::size_t length =
      std::min<std::size_t>(label.size() - text.size(), TextWindow::kLineSize);
  *std::ranges::copy(label.first(length - 1), window.lines[option]).out = '\0';
  window.column =
      static_cast<std::int16_t>(std::max<int>(window.column, GetStrWidth(window.lines[option])));
  script.talk.branches[option] = text;
  return true;
}

void moveSelection(int step) {
  TalkState& talk = script.talk;
  // Adding the count keeps the remainder from going negative: with 3 options, a step of -1 from 0
  // gives 2. The count must not be 0, and openChoice leaves before entering kChoice mode when it
  // is.
  talk.selection =
      static_cast<std::int16_t>((talk.selection + step + talk.optionCount) % talk.optionCount);
  SEplay(se::kCursor);
}

void answer(int option, int sound) {
  TalkState& talk = script.talk;
  SEplay(sound);
  talk.selection = static_cast<std::int16_t>(option);
  f_on(flag::kChoiceFirst + option);
  talk.text = talk.branches[option];
  talk.mode = TalkMode::kWriting;
  // Makes a page wait that follows at once ignore the key that gave this answer.
  talkWindow().keyDelay = 0;
  choiceWindow().openState = 0;
  TOUCH_EVENT::resetScriptMouseEvent();
}

}  // namespace

bool openChoice(int count) {
  TalkState& talk = script.talk;
  TextWindow& window = choiceWindow();
  // Must come before linesRevealed is read below, which would otherwise still belong to the page
  // just turned.
  startPageIfDue();
  window.column = 0;
  for (int option = 0; option < count; ++option) {
    if (!readOption(talk.text, option)) return false;
  }
  if (!skipPast(talk.text, {talkfile::kEndChoice})) return false;
  if (count == 0) return true;

  // Clears the answer to an earlier choice, so that answer leaves one flag of this range on.
  for (int number = flag::kChoiceFirst; number <= flag::kChoiceLast; ++number) f_off(number);
  talk.mode = TalkMode::kChoice;
  talk.selection = 0;
  talk.optionCount = static_cast<std::int16_t>(std::min(count, talkfile::kMaxOptions));
  window.line = talk.optionCount;
  window.openState = 1;
  talkWindow().line = static_cast<std::int16_t>(talkWindow().linesRevealed % kPageLines);
  // The right edge stays at 461 and the left one follows the widest label: a width of 100 gives x
  // 345 and a width of 116, as in drawChoice.
  TOUCH_EVENT::addScriptMouseEvent(kTextRight - window.column, kFirstRowY,
                                   window.column + 2 * kPadding, kRow, window.line, false);
  return true;
}

// Not stepCursor: a talk's choice reads the player through the script's hold on the pad, and
// leaves the frame's keys for the answer.
void runChoice(bool mayAnswer) {
  TalkState& talk = script.talk;
  if (PAD::isPadPush(pad::kUp, true)) moveSelection(-1);
  if (PAD::isPadPush(pad::kDown, true)) moveSelection(1);
  for (std::int16_t option = 0; option < talk.optionCount; ++option) {
    if (PAD::isMousePress(option, true, 0)) talk.selection = option;
  }
  // The selection may already move while the key delay runs; just the answer has to wait.
  if (!mayAnswer) return;
  // The mouse area after the rows covers all of them.
  if (PAD::isPadDown(pad::kConfirm, true) || PAD::isMouseUp(talk.optionCount, true, 0)) {
    answer(talk.selection, se::kAccept);
  } else if (PAD::isPadDown(pad::kCancel, true) ||
             PAD::isMouseUp(mouse_area::kRightButton, true, 0)) {
    // Cancelling counts as picking the last option.
    answer(talk.optionCount - 1, se::kCancel);
  }
}

void drawChoice() {
  const TextWindow& window = choiceWindow();
  if (!window.openState) return;
  const int left = kTextRight - window.column;
  const int count = script.talk.optionCount;
  draw_window(left, 12, kTalkDepth - 5, window.column + 2 * kPadding, kRow * count + 6, kMenuLevel);
  for (int option = 0; option < count; ++option) {
    draw_mj(left + kPadding, kFirstRowY + kRow * option, kTalkDepth, MjCol, window.lines[option],
            kMenuLevel);
  }
  yubi(left, kFirstRowY + kRow * script.talk.selection, kTalkDepth);
}

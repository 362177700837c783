// Writing a talk's lines into its window, a few characters a frame.
#include <algorithm>
#include <string_view>

#include "game/rules/campaign/campaign.h"
#include "game/script/talk/talk.h"

namespace {

/// By the text-speed option. The slowest writes only every second frame.
constexpr int kCharactersPerStep[] = {1, 1, 2, 10};
// The length is given because a view made from the bare literal would stop at its first zero and
// be empty.
constexpr std::string_view kLineEnd{"\0\0", 2};

/// 0 for a byte that starts no character.
std::size_t characterLength(std::uint8_t lead) {
  // Follows the UTF-8 lead bytes: 0xE3 starts a character of 3 bytes, while 0x80 to 0xC1 start
  // none.
  if (lead < 0x80) return 1;
  if (lead < 0xC2) return 0;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  return lead < 0xF8 ? 4 : 0;
}

// The ASCII signs and their full-width forms mean the same. A whole name goes in at once and
// counts as one character of the step.
std::string_view expandPlaceholder(std::string_view character) {
  const TalkState& talk = script.talk;
  if (character == "#" || character == "\uFF03") return talk.name1;
  if (character == "$" || character == "\uFF04") return talk.name2;
  if (character == "@" || character == "\uFF20") return talk.name4;
  return character == "\u00A7" ? talk.number : character;
}

void openIfClosed(TextWindow& window) {
  if (window.openState != 0) return;
  window.openState = window.openStep = static_cast<std::int16_t>(windowOpeningSpeed());
  window.column = window.line = window.linesRevealed = 0;
  window.lines[0][0] = '\0';
}

/// What does not fit is dropped.
void append(TextWindow& window, std::string_view text) {
  if (window.line >= TextWindow::kLines) return;
  const int end = window.column + static_cast<int>(text.size());
  // Leaves room for the closing zero, so a line holds 255 bytes. A piece goes in whole or not at
  // all, which keeps characters from being cut.
  if (end >= TextWindow::kLineSize) return;
  *std::ranges::copy(text, window.lines[window.line] + window.column).out = '\0';
  window.column = static_cast<std::int16_t>(end);
}

void endLine(TextWindow& window) {
  // Appending nothing still writes the closing zero. The second call, after the line has moved on,
  // empties old text there.
  append(window, {});
  window.column = 0;
  if (window.line < TextWindow::kLines) ++window.line;
  append(window, {});
  script.talk.inLine = false;
}

/// False when the line, or the talk, has ended.
bool writeCharacter() {
  TextWindow& window = talkWindow();
  ByteSpan& text = script.talk.text;
  const std::string_view rest(reinterpret_cast<const char*>(text.data()), text.size());
  // Catches a character cut off by the end of the file before any of its bytes are taken.
  if (text.empty() || characterLength(text[0]) > text.size()) {
    abandonTalk();
    return false;
  }
  startPageIfDue();
  openIfClosed(window);
  if (rest.starts_with(kLineEnd)) {
    text = text.subspan(kLineEnd.size());
    endLine(window);
    return false;
  }
  const std::size_t length = characterLength(text[0]);
  // Set with each character and not in endLine, so it names the last line written to and not the
  // empty one after it.
  window.linesRevealed = window.line;
  append(window, expandPlaceholder(rest.substr(0, length)));
  // A byte that starts no character has length 0 and adds nothing; stepping over it keeps the loop
  // moving.
  text = text.subspan(std::max<std::size_t>(length, 1));
  script.talk.textWritten = true;
  return true;
}

}  // namespace

void startPageIfDue() {
  TextWindow& window = talkWindow();
  if (window.newPage) window.column = window.line = window.linesRevealed = window.newPage = 0;
}

void writeCharacters() {
  const std::size_t speed =
      std::min<std::size_t>(comd.textSpeed, std::size(kCharactersPerStep) - 1);
  if (speed == 0) {
    // turnPage leaves this false, so the first call on a new page writes and the second one
    // pauses.
    script.talk.slowToggle = !script.talk.slowToggle;
    if (!script.talk.slowToggle) return;
  }
  // Stops early at the end of a line, even if more characters were allowed.
  for (int left = kCharactersPerStep[speed]; left > 0 && writeCharacter();) --left;
}

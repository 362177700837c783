/*
 * Lets the player spell a name by picking letters from a grid with the pad. Each call of InputName
 * moves the cursors, draws, and then handles a confirmation, which types a letter or, on the last
 * row, ends the entry. The text being spelled is in nameBeingEntered and the cursors are in grid,
 * so both last from one frame to the next.
 */
#include "game/assembly/creation/name_grid.h"

#include <algorithm>
#include <string>

#include "game/assembly/assembly.h"
#include "records/ids/sounds.h"
#include "shell/game_config.h"
#include "shell/input/pad.h"
#include "shell/text/encoding.h"
#include "shell/text/program_text.h"
#include "shell/text/text_width.h"
#include "texts/name_entry.h"
#include "ui/menu_steps.h"
#include "ui/screens/name_entry.h"
#include "ui/widgets/list_cursor.h"
#include "ui/widgets/menu_parts.h"

using Conversion::getFontPos_utf8;
using Conversion::strlen_indifference_utf8;

namespace {

constexpr int kColumns = clsNameEdit::kColumns;
constexpr int kEndRow = clsNameEdit::kEndRow;
constexpr int kLongestName = 8;
constexpr int kCellWidth = 22;
// The texts of the letters: one page in English, and the first of many in Japanese.
constexpr int NMstr_US = text::kNameTableLatin;
constexpr int NMstr_JP = text::kNameTableFirst;

struct {
  int column, row, page;
  int place;  ///< The cursor in the name, in characters.
} grid;

// Cuts by characters, not bytes, since a letter may take several bytes in UTF-8. Positions past
// the end are moved to the end: from "Ana", first 2 and count 8 give "a", and first 5 gives an
// empty string.
std::string characters(const char* text, int first, int count) {
  const int length = strlen_indifference_utf8(text);
  const auto offset = [&](int n) {
    return n < length ? text + getFontPos_utf8(text, n) : text + std::string_view{text}.size();
  };
  return {offset(first), offset(first + count)};
}

// A page is one long text read row by row, so the index is row times kColumns plus column. The
// page number counts only in Japanese.
std::string letterAt(int column, int row) {
  const int page = isJapanese() ? NMstr_JP + grid.page : NMstr_US;
  return characters(GetInProgramText(page), row * kColumns + column, 1);
}

// Replaces the character under the cursor, or appends at the end: "Anna" with the cursor at 1 and
// the letter b becomes "Abna". The new name is built apart because its pieces are read from the
// buffer it then overwrites.
void typeLetter() {
  const std::string name = characters(nameBeingEntered.CMname, 0, grid.place) +
                           letterAt(grid.column, grid.row) +
                           characters(nameBeingEntered.CMname, grid.place + 1, kLongestName);
  copyWholeCharacters(nameBeingEntered.CMname, sizeof nameBeingEntered.CMname, name.c_str());
  ++grid.place;
}

void followKeys() {
  stepCursor(grid.row, kEndRow + 1);
  // Left and right pushed together cancel out, and the column wraps at both ends.
  if (const int step = pushed(pad::kRight) - pushed(pad::kLeft)) {
    grid.column = wrapIndex(grid.column + step, kColumns);
    answerInput(se::kCursor);
  }
  if (pressed(pad::kSquare)) {
    grid.page = (grid.page + 1) % clsNameEdit::kTableCount;
    answerInput(se::kPage);
  }
  if (pressed(pad::kTriangle)) {
    nameBeingEntered.CMname[0] = '\0';
    answerInput(se::kCancel);
  }
  grid.place += pushed(pad::kR) - pushed(pad::kL);
  // The cursor may stand one past the last letter but never beyond index 7. With three letters it
  // ranges from 0 to 3; after an eighth letter it comes back from 8 to 7. Clearing the name brings
  // it to 0.
  grid.place = std::clamp(
      grid.place, 0, std::min(strlen_indifference_utf8(nameBeingEntered.CMname), kLongestName - 1));
}

void draw() {
  draw_window(61, 12, kWindowDepth, 358, 23, kMenuLevel);
  menu::write(75, 17, nameBeingEntered.CMname);
  draw_box(75 + GetStrWidth(characters(nameBeingEntered.CMname, 0, grid.place).c_str()), 30,
           kTextDepth, 8, 2, MjCol);
  draw_window(61, 40, kWindowDepth, 358, 127, kMenuLevel);
  for (int row = 0; row < kEndRow; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      menu::write(81 + kCellWidth * column, 45 + menu::kRow * row, letterAt(column, row).c_str());
    }
  }
  menu::write(81, 45 + menu::kRow * kEndRow, text::kNameEnd);
  // The last row has a single entry, so the hand points at its start while grid.column is kept for
  // the way back up.
  const int column = grid.row == kEndRow ? 0 : grid.column;
  yubi(77 + kCellWidth * column, 45 + menu::kRow * grid.row, kTextDepth);
}

}  // namespace

// Drawing comes before the confirmation, so a typed letter shows in the next frame. An empty name
// leaves the unit's own as it was.
int InputName(STATUS* unit, int) {
  followKeys();
  draw();
  if (!pressed(pad::kConfirm)) return 0;
  answerInput(se::kAccept);
  if (grid.row != kEndRow) {
    typeLetter();
    return 0;
  }
  if (nameBeingEntered.CMname[0] != '\0')
    copyWholeCharacters(unit->name, sizeof unit->name, nameBeingEntered.CMname);
  // The cursors outlive the call, so they are cleared for the next entry.
  grid = {};
  return 1;
}

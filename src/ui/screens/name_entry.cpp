/*
 * Edits a name with a cursor in a grid of characters and a second cursor, pos, in the name itself.
 * Each update moves both cursors, applies the table and delete commands, draws, and then handles
 * cancel, random name and confirm. Japanese names have eight fixed places and several tables,
 * while other languages use one growing line limited by its drawn width. The owner reads the
 * outcome from update's result and the text through getName.
 */
#include "ui/screens/name_entry.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "game/assembly/assembly.h"
#include "game/assembly/bill_kinds.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/tables.h"
#include "game/rules/unit/creation.h"
#include "game/units/sound.h"
#include "library/random.h"
#include "records/ids/flags.h"
#include "records/ids/sounds.h"
#include "records/status.h"
#include "records/tables/classes.h"
#include "shell/game_config.h"
#include "shell/input/pad.h"
#include "shell/mouse/touch_area.h"
#include "shell/mouse/touch_registry.h"
#include "shell/text/encoding.h"
#include "shell/text/new_skin_text.h"
#include "shell/text/program_text.h"
#include "shell/text/text_width.h"
#include "shell/user_buttons.h"
#include "texts/name_entry.h"
#include "ui/input/mouse_areas.h"
#include "ui/menu_steps.h"

namespace {

using namespace mouse_area;
using Conversion::getFontPos_utf8;
using Conversion::strlen_indifference_utf8;

// Places count from 0, so a name holds at most 15 letters.
constexpr int kLastEnglishPos = 14;
constexpr int kMaxEnglishWidth = 120;
/// An English name wider than this has no room for another letter.
constexpr int kFullEnglishWidth = 115;
constexpr int kMissingCharacterWidth = 15;

constexpr int kLastOrdinaryDiathesis = 3;
constexpr int kNoNameList = -1;

/// The list of names that suits a unit's class.
int pickNameList(const STATUS* unit) {
  const stcCharacterDat* row = unit ? JOBgetAD(unit->classId) : nullptr;
  if (!row || row->nameKind <= kGenderFemale) return kNoNameList;
  switch (row->nameKind) {
    case kDrawnMaleName: return 0;
    case kDrawnFemaleName: return 1;
    case kDrawnNeutralName: return Frandom(100) < 50 ? 3 : 2;
    // The remaining kinds map to the list one below their number: kind 5, if in range and not one
    // of the cases above, gives list 4.
    default: return row->nameKind <= kNameCategories ? row->nameKind - 1 : kNoNameList;
  }
}

}  // namespace

// The result points into `text`, so it is valid only while that buffer is unchanged. An empty
// result points elsewhere, so callers must test empty() before they subtract pointers to get an
// offset.
std::string_view characterAt(const char* text, int n) {
  const int start = n < 0 ? -1 : getFontPos_utf8(text, n);
  const int end = start < 0 ? -1 : getFontPos_utf8(text, n + 1);
  return end < 0 ? std::string_view("") : std::string_view(text + start, text + end);
}

int getStrWidth_N(const char* text, int n, float scale) {
  const int present = std::min(n, strlen_indifference_utf8(text));
  std::string start;
  for (int i = 0; i < present; ++i) start += characterAt(text, i);
  // For a three-letter text and n = 5, this adds 2 * 15 = 30 to the scaled width of the three
  // letters.
  return static_cast<int>(GetStrWidth(start.c_str()) * scale) +
         kMissingCharacterWidth * (n - present);
}

void clsNameEdit::initialize() {
  col = row = pos = table = diathesisNo = 0;
  resetName();
  group = kNoGroup;
  mode = kWithRandomName;
  unit = nullptr;
  active = true;
}

// The destructor calls this as well, so it must bear a second run and a touch manager that no
// longer exists.
void clsNameEdit::finalize() {
  active = false;
  cells.clear();
  if (!clsTouchDataManager::s_singleton) return;
  // Clears by range: a name-entry mouse area whose id lies outside these two bounds would stay
  // registered.
  for (int id = kNameGrid; id <= kNameCursorRight; ++id) TOUCH_EVENT::resetMouseEvent(id);
}

void clsNameEdit::setName(const char* text) { copyWholeCharacters(name, kNameSize, text); }

void clsNameEdit::getName(char* out) const { copyWholeCharacters(out, kNameSize, name); }

void clsNameEdit::resetName() { setName(""); }

void clsNameEdit::setTableFont() {
  const auto load = [this](int into, int id) {
    copyWholeCharacters(tables[into], sizeof tables[into], GetInProgramText(id));
  };
  if (textLanguage() == kLanguageEnglish) load(0, text::kNameTableLatin);
  if (!isJapanese()) return;
  // Relies on the table texts having consecutive ids, one for each of the 54 tables.
  for (int i = 0; i < kTableCount; ++i) load(i, text::kNameTableFirst + i);
}

void clsNameEdit::getTableFont(char* out, int fromTable, int column, int line) const {
  constexpr std::size_t kLongestCharacter = 4;
  const char* text = fromTable >= 0 && fromTable < kTableCount ? tables[fromTable] : "";
  out[characterAt(text, line * kColumns + column).copy(out, kLongestCharacter)] = '\0';
}

bool clsNameEdit::isInGroup() const { return f_get(flag::kExtraNameCharacters) && group >= 0; }

// Cancelling still works when this is true; it only drops the sound, and drawCommands shows the
// label in another colour.
bool clsNameEdit::cancelIsSilent() const {
  return sponsorship.CMws && sponsorship.CMws->kind == bill::kCreate &&
         diathesisNo > kLastOrdinaryDiathesis;
}

int clsNameEdit::update() {
  moveGridCursor();
  moveNameCursor();
  // Must follow the cursor moves, which can leave row or col just outside the grid, and precede
  // everything that uses them as an index.
  wrapGridCursor();
  if (isJapanese() && (pressed(pad::kSquare) || clicked(kNameNextTable))) nextTable();
  if (pressed(pad::kTriangle) || clicked(kNameDelete)) deleteCharacter();
  draw();

  if (cancelPressed() || clicked(kNameCancel)) {
    if (!isInGroup()) {
      keyreset();
      if (!cancelIsSilent()) SEplay(se::kCancel);
      return kCancelled;
    }
    // Inside a group, cancel only goes back to the index, and the entry goes on.
    leaveGroup();
  }
  if (pressed(pad::kSelect) || (mode == kWithRandomName && clicked(kNameRandom))) pickRandomName();

  // A click types whatever the grid cursor is on. It hits the right cell because moveGridCursor
  // has already moved the cursor to the cell under the mouse.
  if (!pressed(pad::kConfirm) && !clicked(kNameGrid) && !clicked(kNameEnd)) return kEditing;
  if (row == kEndRow) {
    answerInput(se::kAccept);
    return kConfirmed;
  }
  isJapanese() ? typeJapanese() : typeEnglish();
  return kEditing;
}

// Not stepCursor: the cursor crosses a grid whose end row has one column, and Start jumps there.
void clsNameEdit::moveGridCursor() {
  const auto follow = [](pad::Bits direction, int& coordinate, int step) {
    if (!pushed(direction)) return;
    coordinate += step;
    answerInput(se::kCursor);
  };
  follow(pad::kUp, row, -1);
  follow(pad::kDown, row, 1);
  follow(pad::kLeft, col, -1);
  follow(pad::kRight, col, 1);

  if (PAD::isCommonMouseLock()) return;
  for (const clsTouchEvent_Name& cell : cells) {
    if (!cell.event->getPress() || (cell.col == col && cell.row == row)) continue;
    col = cell.col;
    row = cell.row;
    SEplay(se::kCursor);
  }
}

void clsNameEdit::moveNameCursor() {
  if ((pushed(pad::kL) || clicked(kNameCursorLeft)) && pos > 0) {
    --pos;
    SEplay(se::kCursor);
  }
  if ((pushed(pad::kR) || clicked(kNameCursorRight)) && mayMoveRight()) {
    ++pos;
    answerInput(se::kCursor);
  }
}

bool clsNameEdit::mayMoveRight() const {
  if (isJapanese()) return pos < kLastJapanesePos;
  // The cursor may stand just behind the last letter but no further. A Japanese cursor may go past
  // the end, since typeJapanese fills the gap.
  return pos < kLastEnglishPos && pos < strlen_indifference_utf8(name) &&
         getStrWidth_N(name, pos + 1, 1) <= kFullEnglishWidth;
}

void clsNameEdit::wrapGridCursor() {
  row = pressed(pad::kStart) ? kEndRow : wrapIndex(row, kEndRow + 1);
  // The end row has one cell, so the column is lost there and moving back into the grid starts at
  // column 0.
  col = row == kEndRow ? 0 : wrapIndex(col, kColumns);
}

void clsNameEdit::nextTable() {
  answerInput(se::kPage);
  ++table;
  if (isInGroup()) {
    // Inside a group the tables cycle from 4 to 53. Outside, they cycle from 0 to 3 with the
    // index, or 0 to 2 without it.
    if (table >= kTableCount) table = kFirstGroupTable;
  } else if (table >= (f_get(flag::kExtraNameCharacters) ? kFirstGroupTable : kIndexTable)) {
    table = 0;
  }
}

void clsNameEdit::deleteCharacter() {
  answerInput(se::kCancel);
  // Steps back first and then erases what stands there; at place 0 it erases the first character.
  // If the cursor was beyond the end of the name, say at 5 with two characters, it only moves to
  // 4.
  pos = std::max(pos - 1, 0);
  const std::string_view gone = characterAt(name, pos);
  if (!gone.empty()) setName(std::string(name).erase(gone.data() - name, gone.size()).c_str());
}

void clsNameEdit::leaveGroup() {
  table = kIndexTable;
  // Returns to the index cell that was chosen, whichever table was shown last: group 20 is row 1,
  // column 5.
  row = group / kColumns;
  col = group % kColumns;
  group = kNoGroup;
  SEplay(se::kCancel);
}

void clsNameEdit::pickRandomName() {
  const int list = mode == kWithRandomName ? pickNameList(unit) : kNoNameList;
  if (list == kNoNameList) return answerInput(se::kRefuse);
  answerInput(se::kAccept);
  resetName();
  set_NAME(list, name);
  col = row = pos = table = 0;
  group = kNoGroup;
}

void clsNameEdit::chooseGroup() {
  const int number = row * kColumns + col;
  // With 54 tables, numbers 0 to 49 are valid. Row 3, column 4 is the last group, and the cells
  // after it are refused.
  if (kFirstGroupTable + number >= kTableCount) return answerInput(se::kRefuse);
  answerInput(se::kAccept);
  group = number;
  table = kFirstGroupTable + number;
}

void clsNameEdit::typeJapanese() {
  if (pos > kLastJapanesePos) return answerInput(se::kRefuse);
  if (table == kIndexTable) return chooseGroup();

  answerInput(se::kAccept);
  std::string padded = name;
  // With two characters and the cursor at place 5, three fillers go in, so the new character lands
  // at 5.
  for (int i = strlen_indifference_utf8(name); i < pos; ++i) {
    padded += GetInProgramText(text::kNameFiller);
  }
  setName(padded.c_str());
  putCharacter();
  if (pos == kLastJapanesePos) {
    // pos stays on the last place, so typing again replaces the eighth character.
    row = kEndRow;
  } else {
    ++pos;
  }
}

void clsNameEdit::typeEnglish() {
  if (pos > kLastEnglishPos) return answerInput(se::kRefuse);
  const std::string before = name;
  putCharacter();
  const int width = GetStrWidth(name);
  // The letter is tried first and measured in place, because one that replaces another can widen
  // or narrow the name. At 121 the old name comes back; at 118 the letter stays, but the cursor
  // jumps to the end row.
  if (width > kMaxEnglishWidth) {
    setName(before.c_str());
    return answerInput(se::kRefuse);
  }
  answerInput(se::kAccept);
  if (pos == kLastEnglishPos || width > kFullEnglishWidth) {
    row = kEndRow;
  } else {
    ++pos;
  }
}

void clsNameEdit::putCharacter() {
  const std::string_view typed = characterAt(tables[table], row * kColumns + col);
  const std::string_view old = characterAt(name, pos);
  std::string edited = name;
  // Replaces the character under the cursor, or appends when there is none. The offset is taken in
  // name but holds for edited, which is still an exact copy.
  edited.replace(old.empty() ? edited.size() : old.data() - name, old.size(), typed);
  setName(edited.c_str());
}

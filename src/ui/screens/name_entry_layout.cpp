// Where name entry draws, and where the mouse can touch it.
#include <algorithm>
#include <string>

#include "game/rules/campaign/flags.h"
#include "records/ids/flags.h"
#include "records/ids/mouse_areas.h"
#include "shell/draw/depths.h"
#include "shell/draw/windows.h"
#include "shell/game_config.h"
#include "shell/mouse/touch_manager.h"
#include "shell/text/draw_text.h"
#include "shell/text/program_text.h"
#include "shell/text/text_width.h"
#include "texts/answers.h"
#include "texts/name_entry.h"
#include "ui/input/mouse_areas.h"
#include "ui/screens/name_entry.h"
#include "ui/widgets/list_cursor.h"
#include "ui/widgets/widgets.h"

namespace {

using namespace mouse_area;

constexpr int kCellSize = 15;
constexpr int kBarY = 147;
constexpr int kEndX = 27;
constexpr int kNextTableX = 278;
constexpr int kCursorColour[4] = {16, 16, 64, 64};

/// The columns stand in blocks of five.
int cellX(int column) { return 27 + 19 * column + 15 * (column / 5); }
// Row 6, the end row, gives 45 + 102 = 147, which is kBarY. With cellX(0) equal to kEndX, the
// pointer and the end cell line up with the end command.
int cellY(int row) { return 45 + 17 * row; }

/// Where the commands start.
struct CommandBar {
  int erase;
  int random;
  int cancel;
};

// The mouse areas and the drawn labels both take their places from here, so they stay together.
// Outside Japanese the commands are packed leftwards from x 338 with gaps of 8: widths of 40, 50
// and 45 for delete, random and cancel give 298, 240 and 187.
CommandBar commandBar() {
  if (isJapanese()) return {227, 144, 92};
  const int erase = 338 - widthOf(text::kNameDelete);
  const int random = erase - 8 - widthOf(text::kNameRandom);
  return {erase, random, random - 8 - widthOf(text::kNameCancel)};
}

void addCommand(int id, int x, int width) {
  TOUCH_EVENT::addMouseEventRect(id, x, kBarY, width, 17, Touch::kLeftButton);
}

/// Returns the x after it.
int drawCommand(int x, int id, const int* colour = COL_Rw) {
  return draw_mj(x, kBarY, kTextDepth, colour, GetInProgramText(id), kMenuLevel);
}

}  // namespace

void clsNameEdit::setTouchEvent() {
  const CommandBar bar = commandBar();
  // Ends at y 40 + 107 = 147, where the command bar begins, so a click on a command does not also
  // count as one on the grid.
  TOUCH_EVENT::addMouseEventRect(kNameGrid, 19, 40, 327, 107, Touch::kLeftButton);
  addCommand(kNameEnd, kEndX, widthOf(text::kNameEnd));
  if (isJapanese()) {
    // drawCommands puts two labels side by side here, so the area is as wide as two labels.
    addCommand(kNameNextTable, kNextTableX,
               widthOf(text::kNameAfterGroupFirst) + widthOf(text::kNameNextTable));
  }
  addCommand(kNameDelete, bar.erase, widthOf(text::kNameDelete));
  addCommand(kNameRandom, bar.random, widthOf(text::kNameRandom));
  addCommand(kNameCancel, bar.cancel, widthOf(isJapanese() ? text::kBack : text::kNameCancel));

  // The name stands further right without the random command, and the arrows' areas move with it.
  // The right arrow's position must directly follow the left one's in screen_pos.
  const int left =
      mode == kWithRandomName ? screen_pos::kUnitNameCursorLeft : screen_pos::kItemNameCursorLeft;
  TOUCH_EVENT::addMouseEvent(kNameCursorLeft, left, Touch::kLeftButton);
  TOUCH_EVENT::addMouseEvent(kNameCursorRight, left + 1, Touch::kLeftButton);
  createTouchEvent();
}

// The cells only track hovering; the click itself comes from the kNameGrid and kNameEnd areas.
void clsNameEdit::createTouchEvent() {
  const auto addCell = [this](int column, int line, int width) {
    // Column 7 lies in the second block, at 27 + 133 + 15 = 175.
    const tagRECT rect = rectAt(cellX(column), cellY(line), width, kCellSize);
    cells.push_back({touchManager().createPtr(rect, Touch::kHover, false), column, line});
  };
  // Drops the earlier cells, so that a repeated call does not leave two for one place.
  cells.clear();
  for (int line = 0; line < kRows; ++line) {
    for (int column = 0; column < kColumns; ++column) addCell(column, line, kCellSize);
  }
  // Stored as column 0 of kEndRow, so hovering over the end command moves the cursor to the row
  // that update treats as confirm.
  addCell(0, kEndRow, widthOf(text::kNameEnd));
}

void clsNameEdit::draw() const {
  drawName();
  drawGrid();
  drawCommands();
  pr_help(GetInProgramText(text::kNameHelp));
  yubi(cellX(col) - 4, cellY(row), kNameEntryPointerDepth);
}

void clsNameEdit::drawName() const {
  const int x = mode == kWithoutRandomName ? 154 : 122;
  draw_window(x - 8, 12, kWindowDepth, 136, 23, kMenuLevel);
  if (isJapanese()) {
    // Each Japanese character takes a fixed 15 pixels, so place 3 is at x + 45. Other letters vary
    // in width and must be measured.
    draw_box(x + kCellSize * std::min(pos, kLastJapanesePos), 17, kOnWindowDepth, kCellSize,
             kCellSize, kCursorColour);
  } else {
    const std::string character(characterAt(name, pos));
    // Behind the last letter `character` is empty, and getStrWidth_N then gives 15, so the cursor
    // box stays visible.
    draw_box(x + getStrWidth_N(name, pos, 1), 17, kOnWindowDepth,
             getStrWidth_N(character.c_str(), 1, 1), kCellSize, kCursorColour);
  }
  draw_mj(x, 17, kTextDepth, COL_TS, name, kMenuLevel);
  draw_btn(x - 34, 17, kTextDepth, 18, 18, COL_W, button_kind::kLeftShoulder, kMenuLevel);
  draw_btn(x + 136, 17, kTextDepth, 18, 18, COL_W, button_kind::kRightShoulder, kMenuLevel);
}

void clsNameEdit::drawGrid() const {
  draw_window(19, 40, kWindowDepth, 327, 125, kMenuLevel);
  for (int line = 0; line < kRows; ++line) {
    for (int column = 0; column < kColumns; ++column) {
      char character[8];
      getTableFont(character, table, column, line);
      // In the index each cell leads to a group and counts as a heading. In a group's table only
      // the first cell does, and in the ordinary tables none.
      const bool heading = table == kIndexTable || (table > kIndexTable && line + column == 0);
      draw_mj(cellX(column), cellY(line), kTextDepth, heading ? COL_Bw : COL_TS, character,
              kMenuLevel);
    }
  }
}

void clsNameEdit::drawCommands() const {
  const CommandBar bar = commandBar();
  draw_box(22, 145, kOnWindowDepth, 321, 19, COL_TSh);
  drawCommand(kEndX, text::kNameEnd);
  if (isJapanese()) {
    // Without the index, the last ordinary table leads where the index would.
    const bool skipsIndex = table == kIndexTable - 1 && !f_get(flag::kExtraNameCharacters);
    const int x = drawCommand(kNextTableX, text::kNameNextTable);
    // The label's id is offset by the table number, so these texts must stay in table order. From
    // table 2 without the index, the label of table 3 is used.
    drawCommand(x, text::kNameAfterTableFirst + (skipsIndex ? kIndexTable : table));
  }
  drawCommand(bar.erase, text::kNameDelete);
  // Without random names the label changes colour but its mouse area stays registered; update
  // ignores clicks on it.
  drawCommand(bar.random, text::kNameRandom, mode == kWithRandomName ? COL_Rw : COL_TSh);
  if (isInGroup()) {
    drawCommand(bar.cancel, text::kBack, COL_Bw);
  } else {
    drawCommand(bar.cancel, text::kNameCancel, cancelIsSilent() ? COL_TSh : COL_Rw);
  }
}

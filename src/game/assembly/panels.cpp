/*
 * Draws the parts that the assembly's screens share: title and hint windows, stat labels, ledgers
 * of labelled values and the roster list. A Ledger keeps its own position and moves down a row
 * with each line, so the order of calls is the order on screen. The rest get their position from
 * the caller and keep no state.
 */
#include "game/assembly/panels.h"

#include <algorithm>

#include "game/rules/campaign/campaign.h"
#include "shell/draw/skin_draw.h"
#include "shell/draw/system_textures.h"
#include "shell/text/format_text.h"
#include "shell/text/program_text.h"
#include "shell/text/text_width.h"
#include "texts/assembly.h"
#include "ui/widgets/list_cursor.h"
#include "ui/widgets/menu_parts.h"
#include "ui/widgets/widgets.h"

namespace assembly {
namespace {

constexpr int kOneLineHeight = 23;

void drawTextWindow(int x, int y, int text, const int* colour) {
  draw_window(x, y, kWindowDepth, widthOf(text) + menu::kPadding, kOneLineHeight, kMenuLevel);
  menu::write(x + 8, y + 5, text, colour);
}

}  // namespace

// Half of what the window leaves free of 480, so it is centred on 240 whatever the text's length.
void drawTitle(int text) {
  drawTextWindow((480 - menu::kPadding - widthOf(text)) / 2, 12, text, MjCol);
}

// The window's width is taken off the right edge, so hints of different lengths end at the same
// place.
void drawHint(int y, int text, const int* colour) {
  drawTextWindow(menu::kRightEdge - menu::kPadding - widthOf(text), y, text, colour);
}

void drawStatLabel(int stat, int x, int y, int height) {
  // Indexed by stat, so the labels must stay in the order of the stat numbers.
  constexpr int kLabels[kStatCount] = {sprite::kLabelHp,  sprite::kLabelSp,  sprite::kLabelAtk,
                                       sprite::kLabelDef, sprite::kLabelInt, sprite::kLabelSpd,
                                       sprite::kLabelHit, sprite::kLabelRes};
  drawSkinSprite(kLabels[stat], kLabels[stat] + classic_sprite::kSystem1Offset, &Stex1, x, y,
                 kTextDepth, 20, height, COL_W, kMenuLevel);
}

void Ledger::line(int text, const int* colour) { line(text, "", colour); }

void Ledger::line(int label, const char* value, const int* colour) {
  DrawStr1Str2Justification(x, y, kTextDepth, width, colour, GetInProgramText(label), value);
  y += menu::kRow;
}

// Sixteen characters hold any 32-bit number with its sign and terminator.
void Ledger::number(int label, int value) {
  char digits[16];
  line(label, formatText(digits, "%d", value));
}

// The format text is looked up by number and must take exactly one int.
void Ledger::formatted(int label, int format, int value) {
  char shown[64];
  line(label, formatText(shown, GetInProgramText(format), value));
}

// The limit itself is still shown as a number: with a limit of 999, 999 appears in digits and 1000
// as words.
void Ledger::mana(int label, int amount, int mostShown) {
  if (amount > mostShown) return line(label, GetInProgramText(text::kPlentyOfMana));
  number(label, amount);
}

// The cursor counts from the first visible row, not from the start of the roster. With 12 units, 8
// visible and top 4, the rows show entries 4 to 11, and cursor 2 points at entry 6.
void drawRoster(int y, int visible, int cursor, int top, const int* (*colourOf)(const STATUS&)) {
  const int count = comd.activeCount;
  const int rows = std::min(count, visible);
  const int height = menu::kRow * rows + 6;
  draw_window(19, y, kWindowDepth, 136, height, kMenuLevel);
  WinScrollBar(155, y, kWindowDepth, 16, height, top, rows, count);
  // The second condition keeps the list within the active units if top is too far down: with 12
  // units and top 6, it stops after six rows.
  for (int row = 0; row < rows && top + row < count; ++row) {
    const STATUS& unit = comd.roster[top + row];
    menu::write(27, y + 5 + menu::kRow * row, unit.name, colourOf(unit));
  }
  yubi(27, y + 5 + menu::kRow * cursor, kTextDepth);
  pr_UpDown(19, y, 136, height, top, rows, count);
}

}  // namespace assembly

/*
 * Draws the small pieces that menus are built from and steps the cursors of lists and two-way
 * questions. The drawing functions put everything on kMenuLevel; those for icons and faces ask
 * isNewSkin() on each call and take either a sprite id or a cell of a classic texture. Text goes
 * through the two write overloads, of which the one by id looks up its string and hands over to
 * the other. The cursor functions change the caller's ints in place, so a menu calls them once a
 * frame and then draws with the result. A question passes its layout on to the same code that
 * draws a bare pair of answers.
 */
#include "ui/widgets/menu_parts.h"

#include <algorithm>

#include "game/rules/item/bag.h"
#include "game/rules/portrait_textures.h"
#include "game/rules/scratch.h"
#include "game/rules/unit/creation.h"
#include "library/draw/sprites.h"
#include "records/ids/sounds.h"
#include "records/status.h"
#include "shell/draw/numbers.h"
#include "shell/draw/skin_draw.h"
#include "shell/draw/system_textures.h"
#include "shell/game_config.h"
#include "shell/input/pad.h"
#include "shell/script_operands.h"
#include "shell/text/draw_text.h"
#include "shell/text/program_text.h"
#include "shell/text/text_width.h"
#include "texts/camp.h"
#include "texts/panels.h"
#include "ui/input/mouse_areas.h"
#include "ui/menu_steps.h"
#include "ui/widgets/list_cursor.h"

namespace menu {
namespace {

void drawClassicFace(int face, int palette, int x, int y, int depth, int size) {
  // A face number past the loaded textures draws nothing, since it would index beyond the end of
  // WFtx.
  if (face >= kFaceTextureCount) return;
  sp_renderP(&WFtx[face], COL_W, x, y, depth, size, size, 0, 0, 64, 64, palette, kMenuLevel);
}

}  // namespace

void write(int x, int y, int text, const int* colour, int depth) {
  write(x, y, GetInProgramText(text), colour, depth);
}

void write(int x, int y, const char* text, const int* colour, int depth) {
  draw_mj(x, y, depth, colour, text, kMenuLevel);
}

// The limit counts bytes, not characters: "abc" and "def" with a limit of 5 give "abcde". The min
// matters because resize alone would pad a shorter line with zero bytes up to the limit.
std::string joined(std::initializer_list<std::string_view> pieces, std::size_t limit) {
  std::string line;
  for (const std::string_view piece : pieces) line += piece;
  line.resize(std::min(line.size(), limit));
  return line;
}

void drawIcon(int sprite, IconCell classic, int x, int y, int depth, int w, int h,
              const int* colour) {
  if (isNewSkin()) {
    NEW_UI::draw_ItemIcon(x, y, depth, colour, sprite, w, h);
  } else {
    sp_renderP(&Item, colour, x, y, depth, w, h, classic.u, classic.v, classic.w, classic.h, 0,
               kMenuLevel);
  }
}

void drawCodeIcon(int code, int x, int y, int depth, int size, const int* colour) {
  // The classic texture holds 16 icons to a row, each 16 by 16. Code 18 is column 2 of row 1, so
  // its cell starts at u 32, v 16.
  drawIcon(sprite::kItemIcon + code, {code % 16 * 16, code / 16 * 16}, x, y, depth, size, size,
           colour);
}

void drawSortHint(int x, int y) {
  constexpr struct {
    int sprite;
    IconCell classic;
  } kOrders[] = {{sprite::kIconSword, {16, 0}},
                 {sprite::kIconArmour, {16, 48}},
                 {sprite::kIconSupplies, {80, 48}}};
  // The thousands of the sort type choose the order: 1500 gives entry 1. The clamp keeps the index
  // inside the three entries for a type below zero or from 3000 up.
  const auto& order = kOrders[std::clamp(gs32SortItemType / 1000, 0, 2)];
  write(x, y, text::kSortHint);
  drawIcon(order.sprite, order.classic, x + widthOf(text::kSortHint) + 2, y, kTextDepth, 14, 14);
}

void drawPlace(int x, int y, int place) {
  constexpr int kDigitWidth = 8;
  constexpr int kGap = 3;
  constexpr float kSmall = 0.75f;
  const char* label = GetInProgramText(text::kPlaceLabel);
  const int width = static_cast<int>(kSmall * GetStrWidth(label));
  // The label ends 3 short of the leading digit, so it moves left as the number grows. When
  // get_place gives 2, the digits before the last take 8 and the label starts at x - 11 - width.
  const int left = x - kDigitWidth * (get_place(place) - 1) - kGap - width;
  draw_mjEX(left, y - 3, kTextDepth, MjCol, label, kSmall, kSmall, kMenuLevel);
  printS1(x, y, kTextDepth, MjCol, place, kMenuLevel);
}

int stepsFormat(int steps) { return steps == 1 ? text::kOneStepFormat : text::kStepsFormat; }

void drawLevelLabel(int x, int y) {
  drawSkinSprite(sprite::kSmallLevel, classic_sprite::kSmallLevel, &NumTex, x, y, kTextDepth, 14, 6,
                 MjCol, kMenuLevel);
}

void drawFace(const STATUS& unit, int x, int y, int depth, int size) {
  if (isNewSkin()) {
    NEW_UI::draw_WF(x, y, depth, size, size, COL_W, &unit);
  } else {
    drawClassicFace(unit.face, unit.facePalette, x, y, depth, size);
  }
}

void drawClassFace(int classId, int x, int y, int depth, int size) {
  if (isNewSkin()) {
    // The lookups answer 0 when there is a face to draw, and its two numbers are then read from
    // INT5 and INT6. These are shared globals, so nothing that may write them can come between the
    // lookup and the drawing.
    if (get_face_NEW(classId) == 0) NEW_UI::draw_WF(x, y, depth, size, size, COL_W, INT5, INT6);
  } else if (get_face(classId) == 0) {
    drawClassicFace(INT5, INT6, x, y, depth, size);
  }
}

void followList(int& row, int& top, int count, int visible, int mouseList, int mouseScroll,
                Paging paging) {
  // SelectCom answers through INT1 and INT2, which are copied out before anything else can
  // overwrite them. The mouse calls come afterwards and so start from the place that the keys have
  // left.
  SelectCom(row, top, count, visible, paging == Paging::kNone);
  row = INT1;
  top = INT2;
  TOUCH_EVENT::selectCom(mouseList, row, top);
  TOUCH_EVENT::scrollCom(mouseScroll, row, top);
}

void flipAnswer(int& answer) {
  // Up and down do the same thing with two answers, and both in one frame still flip only once.
  // The answer has to be 0 or 1 for the flip to stay within the two rows.
  if (!pressed(pad::kUp) && !pressed(pad::kDown)) return;
  answerInput(se::kCursor);
  answer ^= 1;
}

void followAnswer(int& answer, const MenuAreas& rows) {
  // Keys come first, so that a row picked by the pointer in the same frame is not flipped away
  // again.
  flipAnswer(answer);
  followPointer(answer, rows);
}

void drawAnswers(const Answers& answers, int answer) {
  write(answers.x, answers.y, answers.first, answers.colour, answers.depth);
  write(answers.x, answers.y + answers.rowHeight, answers.second, answers.colour, answers.depth);
  yubi(answers.pointerX, answers.y + answers.rowHeight * answer, answers.pointerDepth);
}

void drawQuestion(const Question& question, int answer) {
  // The pointer's indent is fixed, while that of the answers comes from the question, so
  // answersIndent has to leave room for the pointer.
  constexpr int kPointerIndent = 38;
  const int width = widthOf(question.line);
  const int x = (464 - width) / 2;
  const int lines = question.secondLine ? 2 : 1;
  // The height counts the question's lines and two rows for the answers: kRow * 4 + 6 when there
  // is a second line.
  draw_window(x, question.top, kPopupDepth, width + kPadding, kRow * (lines + 2) + 6, kMenuLevel);
  const int firstY = question.top + 5;
  write(x + 8, firstY, question.line, COL_TS, kPopupTextDepth);
  if (question.secondLine)
    write(x + 8, firstY + kRow, question.secondLine, COL_TS, kPopupTextDepth);
  drawAnswers({.x = x + question.answersIndent,
               .y = firstY + kRow * lines,
               .pointerX = x + kPointerIndent,
               .colour = COL_TS,
               .first = question.first,
               .second = question.second},
              answer);
}

}  // namespace menu

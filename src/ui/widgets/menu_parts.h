// The strokes that panels and menus are made of, in whichever skin is chosen. Everything goes on
// the menu level. Main thread only.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "shell/draw/windows.h"
#include "texts/answers.h"

struct MenuAreas;
struct STATUS;

namespace menu {

using window_layout::kPadding;
using window_layout::kRightEdge;
using window_layout::kRow;
using window_layout::kUnitRow;

// By text id.
void write(int x, int y, int text, const int* colour = MjCol, int depth = kTextDepth);
void write(int x, int y, const char* text, const int* colour = MjCol, int depth = kTextDepth);

/// The pieces in a row, cut to `limit` bytes.
std::string joined(std::initializer_list<std::string_view> pieces, std::size_t limit);

/// Where a picture lies on the classic skin's icon texture.
struct IconCell {
  int u, v;
  int w = 16, h = 16;
};

void drawIcon(int sprite, IconCell classic, int x, int y, int depth, int w, int h,
              const int* colour = COL_W);
/// A square icon by its code. The weapon types have the codes from 0.
void drawCodeIcon(int code, int x, int y, int depth, int size, const int* colour = COL_W);
/// The hint for sorting items, followed by the icon of the order that comes next.
void drawSortHint(int x, int y);
/// The 1-based place of a list's cursor, its units digit at x as for printS1, with a label before
/// it so that it does not read as a count.
void drawPlace(int x, int y, int place);
/// The text id of "%d panels", in the singular for one.
int stepsFormat(int steps);
/// "Lv", for a light window.
void drawLevelLabel(int x, int y);
void drawFace(const STATUS& unit, int x, int y, int depth, int size);
void drawClassFace(int classId, int x, int y, int depth, int size);

/// A list's scroll bar that is not there.
inline constexpr int kNoScrollBar = -1;
/// Whether L and R turn a list's page.
enum class Paging { kByLAndR, kNone };

/// One frame of a list's cursor: keys, wheel, the mouse's rows and its scroll bar.
void followList(int& row, int& top, int count, int visible, int mouseList,
                int mouseScroll = kNoScrollBar, Paging paging = Paging::kByLAndR);
/// Up or down flips a yes/no cursor.
void flipAnswer(int& answer);
/// The same, and the pointer on one of the menu's two rows picks it.
void followAnswer(int& answer, const MenuAreas& rows);

/// Two answers a row apart, with the pointer on the chosen one.
struct Answers {
  int x;
  int y;         ///< Of the first answer.
  int pointerX;  ///< As for yubi.
  const int* colour = MjCol;
  int depth = kPopupTextDepth;
  int pointerDepth = kPopupTextDepth;
  int first = text::kYes;
  int second = text::kNo;
  int rowHeight = kRow;
};
void drawAnswers(const Answers& answers, int answer);

/// A question of one or two lines in a window that its first line centres, over its answers.
struct Question {
  int top;
  int line;
  int secondLine = 0;  ///< 0 for none.
  int answersIndent;   ///< From the window's left edge. The pointer's row starts 38 in.
  int first = text::kYes;
  int second = text::kNo;
};
void drawQuestion(const Question& question, int answer);

}  // namespace menu

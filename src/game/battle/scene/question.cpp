/*
 * Shows a yes/no box and reports the player's answer. The caller runs ask once per frame until it
 * returns something other than kPending. The chosen row lives in the shared listCursor.sy, which
 * is not reset here, so the caller decides which answer is selected at first.
 */
#include "game/battle/scene/question.h"

#include <algorithm>

#include "game/battle/scene/command_state.h"
#include "game/battle/scene/mode_steps.h"
#include "game/units/sound.h"
#include "records/ids/mouse_areas.h"
#include "records/ids/pad.h"
#include "records/ids/sounds.h"
#include "shell/draw/windows.h"
#include "shell/input/pad.h"
#include "shell/text/draw_text.h"
#include "shell/text/program_text.h"
#include "shell/text/text_width.h"
#include "shell/user_buttons.h"
#include "texts/answers.h"
#include "ui/input/mouse_areas.h"
#include "ui/widgets/list_cursor.h"
#include "ui/widgets/menu_parts.h"

namespace {

constexpr int kTop = 58;

struct Box {
  int x;
  int width;
  int choicesY;
};

Box boxOf(const Question& question) {
  int width = GetStrWidth(GetInProgramText(question.textId));
  int lines = 1;
  if (question.secondTextId) {
    width = std::max(width, GetStrWidth(GetInProgramText(question.secondTextId)));
    ++lines;
  }
  // Centres the box on x 240: a text 100 wide gives x 182 and width 116. The answers start at y
  // 80, or at 97 with a second line.
  return {(464 - width) / 2, width + 16, kTop + 5 + kListRowHeight * lines};
}

void drawBox(const Question& question, const Box& box) {
  const int height = box.choicesY - kTop + 2 * kListRowHeight + 1;
  draw_window(box.x, kTop, kWindowDepth, box.width, height, kMenuLevel);
  draw_mj(box.x + 8, kTop + 5, kTextDepth, MjCol, GetInProgramText(question.textId), kMenuLevel);
  if (question.secondTextId) {
    draw_mj(box.x + 8, kTop + 5 + kListRowHeight, kTextDepth, MjCol,
            GetInProgramText(question.secondTextId), kMenuLevel);
  }
  const int x = 240 - GetStrWidth(GetInProgramText(text::kYes)) / 2;
  menu::drawAnswers({.x = x,
                     .y = box.choicesY,
                     .pointerX = x,
                     .depth = kTextDepth,
                     .pointerDepth = kTextDepth,
                     .rowHeight = kListRowHeight},
                    listCursor.sy);
}

// Unlike the menus' yes/no boxes, a flip here leaves the frame's keys, so that an answer given
// together with it still counts.
void moveChoice(const MenuAreas& areas) {
  // With two rows, up and down both flip the choice, and a key takes precedence over the pointer.
  const int row = pressed(pad::kUp | pad::kDown) ? !listCursor.sy : pointedRow(areas);
  if (row < 0 || row == listCursor.sy) return;
  listCursor.sy = row;
  SEplay(se::kCursor);
}

}  // namespace

Answer ask(const Question& question) {
  const Box box = boxOf(question);
  if (!TOUCH_EVENT::isMouseEvent(question.areas.box)) {
    TOUCH_EVENT::addQuestion(question.areas, box.x, box.choicesY, box.width);
  }
  // Runs before the answer is read, so a click counts for the row it points at.
  moveChoice(question.areas);
  drawBox(question, box);

  const bool cancelled = question.cancellable && PAD::isCancel();
  if (!cancelled && !pressed(pad::kConfirm) && !clicked(question.areas.box))
    return Answer::kPending;
  keyreset();
  TOUCH_EVENT::resetMouseEvent(question.areas);
  // Cancel gives kNo even on the yes row. Yes makes no sound here.
  if (!cancelled && listCursor.sy == kYesRow) return Answer::kYes;
  SEplay(se::kCancel);
  return Answer::kNo;
}

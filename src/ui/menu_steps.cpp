/*
 * Turns keys, clicks and the pointer into menu moves. Acting on a key uses up the frame's input,
 * while following the pointer leaves it alone, so a click in the same frame can still be taken.
 */
#include "ui/menu_steps.h"

#include "game/units/sound.h"
#include "records/ids/sounds.h"
#include "shell/input/pad.h"
#include "shell/user_buttons.h"

void answerInput(int sound) {
  keyreset();
  SEplay(sound);
}

bool cancelPressed() { return pressed(pad::kCancel) || clicked(mouse_area::kRightButton); }

bool stepCursor(int& cursor, int rows) {
  const int step = pushed(pad::kUp) ? -1 : pushed(pad::kDown) ? 1 : 0;
  if (step == 0) return false;
  cursor = wrapIndex(cursor + step, rows);
  answerInput(se::kCursor);
  return true;
}

void followPointer(int& cursor, const MenuAreas& menu) {
  const int row = pointedRow(menu);
  if (row < 0 || row == cursor) return;
  cursor = row;
  SEplay(se::kCursor);
}

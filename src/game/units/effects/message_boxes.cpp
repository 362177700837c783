/*
 * Shows boxes of text one after another as a doubly linked chain, with one job for each box.
 * gDLMes_Call measures and creates a waiting box, gDLMes_Link joins two, and gDLMes_SetStep sets
 * the first running; from then on each box starts its follower when its time is up. A finished box
 * draws nothing but keeps its job, and its hold on menus and actions, until its step is set to
 * kClosing and its job runs again.
 */
#include <algorithm>

#include "game/units/effects/popup_timing.h"
#include "shell/draw/depths.h"
#include "shell/draw/windows.h"
#include "shell/input/pad.h"
#include "shell/text/draw_text.h"
#include "shell/text/format_text.h"
#include "shell/text/text_width.h"

namespace {

constexpr int kConfirmKey = 0;

/// Nothing fills the key buffer on this platform, so the pad is asked as well.
bool isConfirmed() { return keyhit(kConfirmKey) == PAD::kPressed || pressed(pad::kConfirm); }

void drawOpen(const stcMesWk_DL& box) {
  for (int line = 0; line < box.lineCount; ++line) {
    const char* const text = box.lines[line];
    // The box is 16 wider than its widest line. With a widest line of 100 it is 116, so a centred
    // line of 60 is indented by (116 - 60) / 2 = 28.
    const int indent = box.centre ? (box.width - GetStrWidth(text)) / 2 : 8;
    draw_mj(box.x + indent, box.y + kLineHeight * line + 5, kPopupTextDepth, box.colour, text,
            kMenuLevel);
  }
  if (box.waitButton > 0) {
    gDrawButton(box.x + box.width - 22, box.y + box.height - 19, kPopupButtonDepth, kButtonSize,
                kButtonSize, COL_W, convert_UserButtonIcon(kConfirmKey), kMenuLevel);
  }
  draw_window(box.x, box.y, kPopupDepth, box.width, box.height, kMenuLevel);
}

/// The frame alone, `growth` frames from being gone.
void drawGrowing(const stcMesWk_DL& box, int growth) {
  // Runs from 3/13 of the size at a growth of 0 to the full 13/13 at kGrowFrames.
  const float scale = static_cast<float>(growth + 3) / 13;
  const int w = static_cast<int>(box.width * scale);
  const int h = static_cast<int>(box.height * scale);
  draw_window(box.x + box.width / 2 - w / 2, box.y + box.height / 2 - h / 2, kPopupDepth, w, h,
              kMenuLevel);
}

void run(stcMesWk_DL& box) {
  if (waitsOut(box.delay)) return;
  const int closingFrame = box.duration - kGrowFrames;
  // Clearing waitButton is what lets the box shrink: the branch below would otherwise hold it
  // open.
  if (box.waitButton > 0 && box.frame > box.minimum && isConfirmed()) {
    box.waitButton = 0;
    box.frame = closingFrame;
  }
  if (box.frame >= closingFrame) {
    // Returns before the frame is counted, so the box stays open without limit until it is
    // confirmed.
    if (box.waitButton > 0) return drawOpen(box);
    drawGrowing(box, box.duration - box.frame);
  } else if (box.frame < kGrowFrames) {
    drawGrowing(box, box.frame);
  } else {
    drawOpen(box);
  }
  box.frame += g_pause_incframe;
  if (box.frame < box.duration) return;
  box.step = stcMesWk_DL::kFinished;
  if (box.next) box.next->step = stcMesWk_DL::kRunning;
}

}  // namespace

stcMesWk_DL* gDLMes_Call(int x, int y, int duration, int minimum, int delay, int waitButton,
                         int centre, const int* colour, int lineCount, const char* const* lines) {
  stcMesWk_DL box{};
  box.lineCount = std::clamp(lineCount, 0, stcMesWk_DL::kMaxLines);
  int widest = 0;
  for (int line = 0; line < box.lineCount; ++line) {
    // The copy is measured, not the caller's text, because the copy is what gets drawn.
    widest = std::max(widest, GetStrWidth(formatText(box.lines[line], "%s", lines[line])));
  }
  box.width = widest + 16;
  box.height = kLineHeight * box.lineCount + 6 + (waitButton > 0 ? kButtonSize : 0);
  box.x = x <= 0 ? (480 - box.width) / 2 : x;
  box.y = y <= 0 ? (272 - box.height) / 2 : y;
  box.duration = duration;
  box.minimum = minimum;
  box.delay = delay;
  box.waitButton = waitButton;
  box.centre = centre;
  std::copy_n(colour, 4, box.colour);
  return openBlockingPopup(gDLMes_Job, box);
}

void gDLMes_Job(void* slot) {
  stcMesWk_DL& box = workState<stcMesWk_DL>(slot);
  if (box.step == stcMesWk_DL::kWaiting || box.step == stcMesWk_DL::kFinished) return;
  if (box.step != stcMesWk_DL::kClosing) return run(box);
  // Both neighbours must forget this box before its slot is freed, or a finishing leader would
  // write a step into freed state.
  if (box.previous) box.previous->next = nullptr;
  if (box.next) box.next->previous = nullptr;
  closeBlockingPopup(slot);
}

void gDLMes_SetStep(stcMesWk_DL* box, stcMesWk_DL::eSTEP step) {
  for (; box; box = box->next) {
    box->step = step;
    if (step != stcMesWk_DL::kClosing) return;
  }
}

void gDLMes_Link(stcMesWk_DL* first, stcMesWk_DL* follower) {
  // Without the last test, linking a pair twice would treat `first` as the former leader and close
  // it.
  if (!first || !follower || first->next == follower) return;
  if (stcMesWk_DL* const formerLeader = follower->previous) {
    // The link is cut before closing, so only the former leader closes. The former follower below
    // keeps its own links, so in A-B-C giving A a new follower closes both B and C.
    formerLeader->next = nullptr;
    gDLMes_SetStep(formerLeader, stcMesWk_DL::kClosing);
  }
  if (stcMesWk_DL* const formerFollower = first->next) {
    formerFollower->previous = nullptr;
    gDLMes_SetStep(formerFollower, stcMesWk_DL::kClosing);
  }
  first->next = follower;
  follower->previous = first;
}

// A null box counts as ended, and so does one that is closing.
int gDLMes_CheckEnd(const stcMesWk_DL* box) {
  for (; box; box = box->next) {
    if (box->step != stcMesWk_DL::kFinished && box->step != stcMesWk_DL::kClosing) return 0;
  }
  return 1;
}

/*
 * Runs the screen that removes a unit from the roster, one frame per call of CM_job311 after
 * openDismissal has reset its cursors. The screen has two states held in CMdelMODE: 0 while the
 * player picks from the list, 1 while a yes-or-no question covers it. Input is answered first, and
 * the cursor, figure, list and question follow only if the screen is still current. The list
 * cursor in keptCursors decides which unit is shown, asked about and deleted.
 */
#include "game/assembly/creation/dismissal.h"

#include <algorithm>
#include <string>

#include "game/assembly/assembly.h"
#include "game/assembly/creation/creation.h"
#include "game/assembly/model_view.h"
#include "game/assembly/panels.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/unit/creation.h"
#include "game/rules/unit/joining.h"
#include "game/units/menus/name_panels.h"
#include "game/units/scene_objects.h"
#include "records/ids/classes.h"
#include "records/ids/flags.h"
#include "records/ids/sounds.h"
#include "records/tables/classes.h"
#include "shell/draw/depths.h"
#include "shell/input/pad.h"
#include "shell/text/format_text.h"
#include "shell/text/program_text.h"
#include "shell/text/text_width.h"
#include "texts/answers.h"
#include "texts/assembly.h"
#include "ui/input/mouse_areas.h"
#include "ui/menu_steps.h"
#include "ui/widgets/list_cursor.h"
#include "ui/widgets/menu_parts.h"

using namespace assembly;

namespace {

constexpr int kVisibleUnits = 8;
constexpr int kYes = 0;
constexpr int kNo = 1;

/// The titles that stand before a unit's name, by its grade.
constexpr int jsname[kGradeCount] = {text::kGradeTitle,  text::kGradeTitle1, text::kGradeTitle2,
                                     text::kGradeTitle3, text::kGradeTitle4, text::kGradeTitle5};

// The cursor's row in the window plus the first row scrolled into view: qy 3 with qy_ 5 is roster
// entry 8. The reference points into the roster itself, which mayBeDismissed relies on.
STATUS& highlighted() { return comd.roster[keptCursors.qy + keptCursors.qy_]; }

// Goes back one step. With the question open it only closes it and the list stays; from the list
// it leaves for the bill list. The flag must therefore be tested before it is cleared.
void cancel() {
  answerInput(se::kCancel);
  if (!assemblyState.CMdelMODE) assemblyState.visit.CMmode = assembly_mode::kBillList;
  assemblyState.CMdelMODE = 0;
}

bool confirmed() {
  return pressed(pad::kConfirm) ||
         (assemblyState.CMdelMODE ? clicked(mouse_area::kDismissalQuestion.box)
                                  : TOUCH_EVENT::isListClick(mouse_list::kDismissalUnits));
}

// The first confirmation opens the question and the second answers it. The refusal is tested in
// both states, before anything changes.
void confirm() {
  if (!mayBeDismissed(highlighted())) return answerInput(se::kRefuse);
  if (!assemblyState.CMdelMODE) {
    answerInput(se::kAccept);
    assemblyState.CMdelMODE = 1;
    // The answer starts on No, so confirming twice in a row deletes nobody.
    keptCursors.yesy = kNo;
  } else if (keptCursors.yesy == kYes) {
    answerInput(se::kExplosion);
    delete_char(keptCursors.qy + keptCursors.qy_);
    returnToSponsorList();
  } else {
    cancel();
  }
}

void followCursor() {
  if (assemblyState.CMdelMODE) {
    menu::followAnswer(keptCursors.yesy, mouse_area::kDismissalQuestion);
  } else {
    menu::followList(keptCursors.qy, keptCursors.qy_, comd.activeCount, kVisibleUnits,
                     mouse_list::kDismissalUnits, mouse_scroll::kDismissalUnits);
  }
}

// DeleteChrNo is the class the figure was last given. At -1 the figure is loaded from nothing;
// later only a change of class swaps its animation file. Palette and group are set on each frame,
// since two units of one class may differ in them.
void showUnit(const STATUS& unit) {
  AO& figure = sceneObjects.Dchr[0];
  placeCamera(0, 0, 700);
  if (assemblyState.DeleteChrNo == -1) {
    loadFigure(figure, unit.classId);
  } else if (assemblyState.DeleteChrNo != unit.classId) {
    figure.set_anmfile4(unit.classId);
    figure.setview2(1);
  }
  assemblyState.DeleteChrNo = unit.classId;
  figure.palette = unit.palette;
  figure.set_group(0, classRowAt(unit.classRow).anime, unit.palette);
  figure.poseNo = kPoseIdle;
  showFigure(figure, 0, 6, 0);
}

void drawQuestion(const STATUS& unit) {
  char opening[192];
  formatText(opening, GetInProgramText(text::kDismissalOpening), sponsorship.MOst->name);
  // A grade beyond the table takes the last title.
  const int title = jsname[std::min<int>(unit.grade, kGradeCount - 1)];
  const std::string named = std::string{GetInProgramText(title)} + unit.name;
  const char* const lines[] = {opening, named.c_str(), GetInProgramText(text::kDismissalQuestion)};

  int width = 26;
  for (const char* line : lines) width = std::max(width, GetStrWidth(line) + menu::kPadding);
  // Centres the window on x 240: a width of 264 gives x 108, and 108 + 132 is 240.
  const int x = (464 - width) / 2 + 8;
  draw_window(x, 53, kPopupDepth, width, 76, kMenuLevel);
  int y = 58;
  for (const char* line : lines) {
    menu::write(x + 8, y, line, MjCol, kPopupTextDepth);
    y += menu::kRow;
  }
  menu::write(x + 8, y, text::kDismissalWarning, MjColr, kPopupTextDepth);

  draw_window(202, 131, kPopupDepth, 76, 41, kMenuLevel);
  menu::drawAnswers({.x = 222, .y = 136, .pointerX = 216}, keptCursors.yesy);
}

const int* nameColour(const STATUS& unit) { return mayBeDismissed(unit) ? COL_TS : COL_W2; }

}  // namespace

// The sponsor is recognised by address, so the unit must be the roster's own entry; a copy of the
// sponsor would pass this test. Of the classes, those from kGenericFirst up to but not including
// kClover qualify, and the puffcap family drops out while kServantsOnly is set.
bool mayBeDismissed(const STATUS& unit) {
  if (&unit == &comd.roster[sponsorship.MOpno]) return false;
  if (unit.classId < cls::kGenericFirst || unit.classId >= cls::kClover) return false;
  return cls::family(unit.classId) != cls::kPuffcap || !f_get(flag::kServantsOnly);
}

void openDismissal() {
  assemblyState.CMdelMODE = keptCursors.qy = keptCursors.qy_ = 0;
  // No class is loaded yet, so the first frame has to load the figure.
  assemblyState.DeleteChrNo = -1;
  assemblyState.visit.CMmode = assembly_mode::kDismissal;
  const int height = menu::kRow * std::min<int>(comd.activeCount, kVisibleUnits) + 6;
  TOUCH_EVENT::reMakeScroll(mouse_scroll::kDismissalUnits, height, kVisibleUnits, comd.activeCount,
                            0);
}

int CM_job311() {
  if (cancelPressed()) {
    cancel();
  } else if (confirmed()) {
    confirm();
  }
  // The input above may have left the screen. The figure is then released and nothing below reads
  // the roster through the old cursor.
  if (assemblyState.visit.CMmode != assembly_mode::kDismissal) {
    sceneObjects.Dchr[0].destroy_();
    return 0;
  }
  // The cursor moves after the confirmation is handled, so a confirmation acts on the row or
  // answer drawn in the frame before.
  followCursor();

  const STATUS& unit = highlighted();
  RenderName2ST(15, 175, &unit);
  showUnit(unit);
  drawRoster(12, kVisibleUnits, keptCursors.qy, keptCursors.qy_, nameColour);
  if (assemblyState.CMdelMODE) drawQuestion(unit);
  return 0;
}

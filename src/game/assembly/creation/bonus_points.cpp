/*
 * Runs the step in which the player moves points between the budget CMbns and the growth values in
 * CMst. On each frame CM_job14 registers the mouse areas, applies one request through raiseGrowth
 * or lowerGrowth, draws, and only then looks at the buttons that leave. openBonusPoints has to run
 * first, because its copy in CMab is both the reference for what was raised and what goBack
 * restores. The step can be finished only with CMbns at exactly zero; finishUnit then turns the
 * growth into base stats.
 */
#include "game/assembly/creation/bonus_points.h"

#include <algorithm>

#include "game/assembly/assembly.h"
#include "game/assembly/creation/creation.h"
#include "game/assembly/creation/inheritance.h"
#include "game/assembly/model_view.h"
#include "game/assembly/panels.h"
#include "game/rules/unit/creation.h"
#include "game/rules/unit/skills.h"
#include "game/rules/unit/stats.h"
#include "game/units/sound.h"
#include "library/random.h"
#include "records/ids/classes.h"
#include "records/ids/skills.h"
#include "records/ids/sounds.h"
#include "shell/draw/numbers.h"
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
#include "ui/widgets/widgets.h"

using namespace assembly;

namespace {

constexpr int kList = mouse_list::kBonusStats;
constexpr int kListTop = 64;
constexpr int kRowHeight = 8;
constexpr int kConfirmTop = 153;
constexpr int kBackTop = 181;

constexpr int kFastStep = 10;
constexpr int kMaxRaise = 200;

// Kept apart from statGrowth while points are being spent, so it has to be counted separately
// against kMaxGrowth and in the gauges.
int inheritedGrowth(int stat) { return isReincarnation() ? masteryBonus(stat) : 0; }

// A negative count moves points back to the budget. The sum of CMbns and all growth values never
// changes here, and nothing is range-checked, so the callers limit the count first.
bool movePoints(int stat, int points) {
  unitInMaking.CMst.statGrowth[stat] += points;
  unitInMaking.CMbns -= points;
  return points != 0;
}

/// A large budget gets longer gauges.
int listWidth() { return unitInMaking.CMbns2 > 10 ? 239 : 149; }

void addButton(int area, int y, int text) {
  const int width = widthOf(text) + menu::kPadding;
  TOUCH_EVENT::addMouseEventRect(area, menu::kRightEdge - width, y, width, 23, Touch::kLeftButton);
}

// Called every frame. The list stands for all three areas, so removeMouseAreas has to drop them
// together or the buttons would not match the list on the next visit.
void registerMouseAreas() {
  if (TOUCH_EVENT::isCreateList(kList)) return;
  TOUCH_EVENT::createList(kList, 19, kListTop, listWidth(), kRowHeight, kStatCount, kStatCount);
  addButton(mouse_area::kBonusConfirm, kConfirmTop, text::kCreationDone);
  addButton(mouse_area::kBonusBack, kBackTop, text::kBack);
}

void removeMouseAreas() {
  TOUCH_EVENT::resetList(kList);
  TOUCH_EVENT::resetMouseEvent(mouse_area::kBonusConfirm);
  TOUCH_EVENT::resetMouseEvent(mouse_area::kBonusBack);
}

/// A PAD::Push; a click counts as a fresh press.
int request(pad::Bits key, pad::Bits wheel, Touch::eTOUCH_MODE button) {
  if (TOUCH_EVENT::isClickUp(kList, button)) return PAD::kPressed;
  return std::max(PAD::isPadPush(key), PAD::isPadPush(wheel));
}

// CursolEnd remembers that the last request was refused. A key held at the limit therefore sounds
// the refusal once, while a fresh press sounds it again.
void answerRequest(int push, bool granted, int sound) {
  if (granted) {
    SEplay(sound);
  } else if (!assemblyState.CursolEnd || push == PAD::kPressed) {
    SEplay(se::kRefuse);
  }
  assemblyState.CursolEnd = !granted;
}

void followInput() {
  stepCursor(creationCursors.cmy, kStatCount);
  int top = 0;
  TOUCH_EVENT::selectCom(kList, creationCursors.cmy, top);

  // Looked up after both cursor updates, so the request acts on the row where the cursor now
  // stands. The cursor counts rows on the screen; kShownStats turns a row into a stat.
  const int stat = kShownStats[creationCursors.cmy];
  const bool fast = PAD::isPadPress(pad::kSquare);
  if (const int less = request(pad::kLeft, pad::kWheelDown, Touch::kRightButton)) {
    answerRequest(less, lowerGrowth(stat, fast), se::kCursor);
  } else if (const int more = request(pad::kRight, pad::kWheelUp, Touch::kLeftButton)) {
    answerRequest(more, raiseGrowth(stat, fast), se::kAccept);
  }
}

void goBack() {
  answerInput(se::kCancel);
  removeMouseAreas();
  // Budget and growth are restored together; restoring one alone would create or lose points.
  unitInMaking.CMbns = unitInMaking.CMbns2;
  std::ranges::copy(unitInMaking.CMab, unitInMaking.CMst.statGrowth);
  if (isReincarnation() && sponsorAtBill.TenNo == 1) {
    // The grade choice is where this mana was spent, so going back there returns it. The name
    // entry comes after the grade, so that way back leaves it paid.
    sponsorship.MOst->mana += unitInMaking.MOmana;
    assemblyState.visit.CMmode = assembly_mode::kGradeChoice;
  } else {
    creationCursors.cmy = 0;
    assemblyState.visit.CMmode = assembly_mode::kNameEntry;
  }
}

void finishUnit() {
  // Comes before the loop so that the base stats are worked out from growth that includes the
  // inherited part.
  if (isReincarnation()) inheritCareer();
  for (int stat = 0; stat < kStatCount; ++stat) {
    const unsigned percent = random(7) + 47;
    // At level 1 with growth 40 and a percent of 50 this gives 2 * 40 * 50 / 100 = 40. The percent
    // is rolled anew for each stat, and the division drops the fraction.
    unitInMaking.CMst.baseStats[stat] =
        (unitInMaking.CMst.level + 1) * unitInMaking.CMst.statGrowth[stat] * percent / 100;
  }
  unitInMaking.CMst.grade = unitInMaking.CMjs;
  MakeCharacterZk(&unitInMaking.CMst);
  if (!isReincarnation() && cls::family(unitInMaking.CMst.classId) == cls::kEmberblade) {
    for (const int spell : skill::kFirstSpellOfEachElement) sub_magic(&unitInMaking.CMst, spell);
  }
  recomputeAndRestore(&unitInMaking.CMst);
}

void goOn() {
  // Cleared before finishUnit runs; the confirmation stows the sponsor's old weapon only if this
  // is set by then.
  assemblyState.CMaddeqitem = 0;
  // Refuses both points still to be spent and, with a negative budget, points still to be taken
  // off.
  if (unitInMaking.CMbns != 0) return answerInput(se::kRefuse);
  answerInput(se::kAccept);
  removeMouseAreas();
  unitInMaking.CMEMode = 0;
  assemblyState.visit.CMmode = assembly_mode::kConfirmation;
  finishUnit();
}

void drawRows() {
  const int width = listWidth();
  draw_window(19, kListTop - 6, kWindowDepth, width, kRowHeight * kStatCount + 12, kMenuLevel);
  int y = kListTop;
  for (const Stat stat : kShownStats) {
    const int growth = unitInMaking.CMst.statGrowth[stat];
    const int inherited = inheritedGrowth(stat);
    // An inherited growth of 5 fills 6 units of the gauge, and the full gauge grows by the same 6.
    // The printed number stays exact.
    const int inheritedPart = inherited > 0 ? inherited + 1 : 0;
    drawStatLabel(stat, 33, y, kRowHeight);
    printS1(72, y, kTextDepth, MjCol, growth + inherited, kMenuLevel);
    RenderGauge3(84, y + 2, kTextDepth, width - 73, growth + inheritedPart, kMaxGrowth, COL_GAUGE1);
    RenderGauge3(84, y + 2, kTextDepth + 1, width - 73, inheritedPart, kMaxGrowth, COL_GAUGE2);
    y += kRowHeight;
  }
  yubi(27, kListTop - 4 + kRowHeight * creationCursors.cmy, kTextDepth);
}

void draw() {
  draw_window(19, 12, kWindowDepth, 239, 41, kMenuLevel);
  menu::write(27, 17, unitInMaking.CMst.name);
  menu::write(27, 34, unitInMaking.CMst.title, MjColb);
  drawRows();

  char line[64];
  draw_window(317, 12, kWindowDepth, 144, 23, kMenuLevel);
  menu::write(325, 17, formatText(line, GetInProgramText(text::kPointsLeft), unitInMaking.CMbns));
  drawHint(kConfirmTop, text::kCreationDone, unitInMaking.CMbns == 0 ? MjCol : MjColh);
  drawHint(kBackTop, text::kBack);
  pr_help(GetInProgramText(text::kGrowthHelp));
  render_chr(unitInMaking.CMst.classId, kViewCentred);
}

}  // namespace

bool raiseGrowth(int stat, bool fast) {
  const int growth = unitInMaking.CMst.statGrowth[stat];
  const int raised = growth - unitInMaking.CMab[stat];
  const int step = fast ? kFastStep : 1;
  // With a negative budget, raising only undoes earlier lowering. From a budget of -5 with 3 taken
  // off this stat, CMbns is -2 and raised is -3, so a fast step gives min(10, 3, 3) = 3 back.
  if (unitInMaking.CMbns2 < 0)
    return raised < 0 &&
           movePoints(stat, std::min({step, unitInMaking.CMbns - unitInMaking.CMbns2, -raised}));
  // The inherited growth is added later, so its share of kMaxGrowth is kept free now.
  const int room = kMaxGrowth - inheritedGrowth(stat) - growth;
  return raised < kMaxRaise && room > 0 &&
         movePoints(stat, std::min({step, unitInMaking.CMbns, room}));
}

bool lowerGrowth(int stat, bool fast) {
  const int growth = unitInMaking.CMst.statGrowth[stat];
  // A negative budget lets growth fall to 1 at the lowest, and no further than the debt. Otherwise
  // only points spent here come back: with budget 10, 4 left and growth 23 from 20, that is min(6,
  // 3) = 3.
  const int most = unitInMaking.CMbns2 < 0 ? std::min(-unitInMaking.CMbns, growth - 1)
                                           : std::min(unitInMaking.CMbns2 - unitInMaking.CMbns,
                                                      growth - unitInMaking.CMab[stat]);
  // Without the check for a positive limit, a negative one would turn the lowering into a raise.
  return most > 0 && movePoints(stat, -std::min(fast ? kFastStep : 1, most));
}

void openBonusPoints() {
  creationCursors.cmy = 0;
  std::ranges::copy(unitInMaking.CMst.statGrowth, unitInMaking.CMab);
  assemblyState.visit.CMmode = assembly_mode::kBonusPoints;
}

void CM_job14() {
  registerMouseAreas();
  followInput();
  // Drawn first: going on adds the inherited growth to the values.
  draw();
  if (pressed(pad::kCancel) || clicked(mouse_area::kBonusBack)) {
    goBack();
  } else if (pressed(pad::kConfirm) || clicked(mouse_area::kBonusConfirm)) {
    goOn();
  }
}

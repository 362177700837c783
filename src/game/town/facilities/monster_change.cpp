/*
 * Runs the lesson counter, from the list of monsters to the yes-or-no question. MCHANGE_Init
 * gathers the units that qualify and must run before MCHANGE_Main, which works on that list each
 * frame. The two steps hand over through MCHANGEmode: choosing a unit opens the question, and an
 * answer goes back to the list. A lesson, or a cancel on the list, calls leave(), which gives the
 * game back to the town.
 */
#include "game/town/facilities/monster_change.h"

#include <algorithm>
#include <vector>

#include "engine/graphics/device.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/campaign/roster.h"
#include "game/rules/combat/result.h"
#include "game/rules/tables.h"
#include "game/script/script.h"
#include "game/town/facilities/counter.h"
#include "game/units/menus/info_windows.h"
#include "game/units/menus/name_panels.h"
#include "records/ids/events.h"
#include "records/ids/flags.h"
#include "records/ids/sounds.h"
#include "shell/draw/background.h"
#include "shell/game_config.h"
#include "shell/game_mode.h"
#include "shell/input/pad.h"
#include "shell/text/text_width.h"
#include "texts/awards.h"
#include "texts/monster_change.h"
#include "ui/input/mouse_areas.h"
#include "ui/menu_steps.h"

using namespace facility;
using mouse_area::kClassChangeQuestion;
using mouse_list::kClassChangeUnits;

namespace {

constexpr int kVisible = 7;

// kChoose has to stay first, because the reset with {} in MCHANGE_Init picks the enumerator of
// value 0.
enum class Step { kChoose, kConfirm };

/// The visit, begun anew with each search of the roster.
struct ClassChange {
  Step MCHANGEmode;
  // Points at the units themselves, so that teach() marks the campaign's unit and not a copy.
  std::vector<STATUS*> MCHANGEchr;
  ListCursor cursor;
  int answer;
};
ClassChange classChange;

int candidateCount() { return static_cast<int>(classChange.MCHANGEchr.size()); }
// Needs a list that is not empty; MCHANGE_SelectChr and MCHANGE_Main test that first.
STATUS& chosen() { return *classChange.MCHANGEchr[classChange.cursor.index()]; }

bool canBeTaught(const STATUS& unit) {
  // A class without a row fails before visualKind is read, and monsterChange leaves out a unit
  // that was already taught.
  const stcCharacterDat* row = JOBgetAD(unit.classId);
  return tst_alive(&unit) != kFallen && row && row->visualKind == kVisualMonster &&
         !unit.monsterChange;
}

struct Question {
  std::string lines[2];
  int x;
  int width;
};

Question question() {
  const char* words = GetInProgramText(text::kTeachQuestion);
  const char* name = chosen().name;
  if (isJapanese()) {
    // Only the name is measured, with 90 as the least: a name 60 wide gives 90 + kPadding, one 120
    // wide gives 120 + kPadding.
    const int width = std::max(GetStrWidth(name), 90) + kPadding;
    return {{name, words}, (kScreenWidth - width) / 2, width};
  }
  const std::string named = formatted(text::kNamedQuestion, name);
  const int width = std::max(GetStrWidth(words), GetStrWidth(named.c_str())) + kPadding;
  return {{words, named}, (kScreenWidth - width) / 2, width};
}

void leave() {
  MCHANGEinitstep = 0;
  Mmode = game_mode::kTown;
  TOUCH_EVENT::resetList(kClassChangeUnits);
}

void MCHANGE_SelectChr() {
  menu::followList(classChange.cursor.row, classChange.cursor.top, candidateCount(), kVisible,
                   kClassChangeUnits, kNoScrollBar);
  if (PAD::isCancel()) {
    answerInput(se::kCancel);
    leave();
    script.talkjobset(talk::kMonsterTeacherFarewell, 0, 0, nullptr);
  } else if (pressed(pad::kConfirm) || TOUCH_EVENT::isListClick(kClassChangeUnits)) {
    // question() below reads the chosen unit, so an empty list has to be turned away here.
    if (classChange.MCHANGEchr.empty()) return answerInput(se::kRefuse);
    answerInput(se::kAccept);
    classChange.answer = kAnswerYes;
    classChange.MCHANGEmode = Step::kConfirm;
    const Question window = question();
    // The area starts at y 79, where drawQuestion() puts the answers.
    TOUCH_EVENT::addQuestion(kClassChangeQuestion, window.x, 79, window.width);
  }
}

void teach() {
  announce(formatted(text::kTaughtUnit, chosen().name), text::kTaughtLesson);
  chosen().monsterChange = 1;
  f_on(flag::kMonsterChangeTaught);
  leave();
}

void MCHANGE_GoMchange() {
  menu::followAnswer(classChange.answer, kClassChangeQuestion);
  // Cancel is read before the answer, so that backing out counts as no even while "yes" is marked.
  const bool backedOut = PAD::isCancel();
  if (!backedOut && !confirmed({kClassChangeQuestion.box})) return;

  const bool agreed = !backedOut && classChange.answer == kAnswerYes;
  answerInput(agreed ? se::kAccept : se::kCancel);
  if (agreed) teach();
  classChange.MCHANGEmode = Step::kChoose;
  TOUCH_EVENT::resetMouseEvent(kClassChangeQuestion);
}

void drawCandidates() {
  drawTitle(12, text::kTeacherTitle);
  if (classChange.MCHANGEchr.empty()) return drawHints(40, 136, {text::kNobodyToTeach});
  drawNameList(325, 40, 136, kVisible, candidateCount(), classChange.cursor,
               [](int entry) { return classChange.MCHANGEchr[entry]->name; });
}

void drawQuestion() {
  drawTitle(12, text::kTeacherConfirmTitle);
  const Question window = question();
  drawWindow(window.x, 40, window.width, heightOf(4));
  writeFitted(window.x + 8, 45, window.width - kPadding, window.lines[0].c_str());
  writeFitted(window.x + 8, 62, window.width - kPadding, window.lines[1].c_str());
  menu::drawAnswers(counterAnswers(window.x + 30, 79), classChange.answer);
}

}  // namespace

int MCHANGE_Init() {
  classChange = {};
  for (STATUS& unit : activeUnits()) {
    if (canBeTaught(unit)) classChange.MCHANGEchr.push_back(&unit);
  }
  MCHANGEinitstep = 1;
  // Comes after the search, since the mouse list is made for the number found.
  TOUCH_EVENT::createList(kClassChangeUnits, 325, 45, 136, kRow, kVisible, candidateCount());
  BGrender();
  return candidateCount();
}

void MCHANGE_Main() {
  useListKeyRepeat();
  // The branch is taken before input is read, so a step begun in this frame is first drawn in the
  // next.
  if (classChange.MCHANGEmode == Step::kChoose) {
    if (!noticeIsUp()) MCHANGE_SelectChr();
    drawCandidates();
  } else {
    if (!noticeIsUp()) MCHANGE_GoMchange();
    drawQuestion();
  }
  if (!classChange.MCHANGEchr.empty()) RenderName2ST(15, 175, &chosen());
  BGrender();
}

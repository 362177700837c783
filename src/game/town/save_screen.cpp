/*
 * Runs the save offer as a small state machine: Save_Init() starts it and Save_Main() advances it
 * by one frame. SVmode picks the question or slot menu that runs, while SVtime and SVtimef hold
 * the length of a pause and what follows it. Yes leads to the slots, after some endings by way of
 * the scenario question; cancelled slots lead to a second question. Each way out goes through
 * leave(), whose pause ends by setting the resume talk. The questions share the cursor YNy, so
 * whoever opens one must leave it on 0 or 1.
 */
#include "game/town/save_screen.h"

#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/script/new_cycle.h"
#include "game/script/script.h"
#include "records/ids/events.h"
#include "records/ids/flags.h"
#include "records/ids/sounds.h"
#include "shell/draw/depths.h"
#include "shell/draw/fade.h"
#include "shell/draw/windows.h"
#include "shell/input/pad.h"
#include "shell/text/draw_text.h"
#include "shell/text/program_text.h"
#include "shell/text/text_width.h"
#include "texts/answers.h"
#include "texts/saves.h"
#include "ui/input/mouse_areas.h"
#include "ui/menu_steps.h"
#include "ui/save/save_menu.h"
#include "ui/widgets/list_cursor.h"
#include "ui/widgets/menu_parts.h"

namespace {

using NSavedata::CSavedataMenu;

enum class Step { kOffer = 0, kSlots = 1, kReallyLeave = 2, kScenario = 50, kLeaving = 100 };
enum class Then { kNothing, kOpenSlots, kResume };
enum class Answer { kNone, kFirst, kSecond, kCancel };

/// The save screen's visit, begun anew on entry.
struct SaveScreen {
  Step SVmode = Step::kOffer;
  /// Frames for which no question takes input, and what their end brings.
  int SVtime = 0;
  Then SVtimef = Then::kNothing;
};
SaveScreen saveScreen;

constexpr int kPauseFrames = 30;

/// A question and the mouse areas that its answers have.
struct Question {
  int mouseLayout;
  menu::Question box;
};

// The answers stand further in than the pointer.
constexpr int kAnswersIndent = 46;
constexpr Question kChapterOffer = {
    0, {.top = 58, .line = text::kSaveOffer, .answersIndent = kAnswersIndent}};
constexpr Question kEndingOffer = {1,
                                   {.top = 58,
                                    .line = text::kEndingSaveOffer,
                                    .secondLine = text::kEndingSaveNote,
                                    .answersIndent = kAnswersIndent}};
constexpr Question kReallyLeave = {2,
                                   {.top = 48,
                                    .line = text::kLeaveUnsaved,
                                    .secondLine = text::kLeaveUnsavedQuestion,
                                    .answersIndent = kAnswersIndent}};
constexpr Question kScenario = {3,
                                {.top = 58,
                                 .line = text::kScenarioQuestion,
                                 .answersIndent = kAnswersIndent,
                                 .first = text::kScenarioSecond,
                                 .second = text::kScenarioMain}};

// Save_Main() counts this down before it runs the step. The pause of 30 set by Save_Init() thus
// draws the question for 29 frames without input, and the 30th already reads an answer.
void pauseInput(Then then) {
  saveScreen.SVtime = kPauseFrames;
  saveScreen.SVtimef = then;
}

void leave() {
  saveScreen.SVmode = Step::kLeaving;
  pauseInput(Then::kResume);
}

// SVmode stays as it is, so the question remains on screen while the picture goes black;
// endPause() makes the switch.
void fadeToSlots() {
  set_fade(kFadeBlack, kPauseFrames);
  pauseInput(Then::kOpenSlots);
}

// The cursor is 0 for the offer and 1 after cancelled slots, where the second answer goes back to
// them.
void fadeInQuestion(Step step, int cursor) {
  set_fade(kFadeClear, kPauseFrames);
  pauseInput(Then::kNothing);
  saveScreen.SVmode = step;
  YNy = cursor;
}

// The cursor moves before confirm is tested, so a confirm in the same frame takes the row just
// reached. A cancel wins over both answers.
Answer readAnswer(const Question& question, bool mayCancel) {
  TOUCH_EVENT::setMouseEventSave(question.mouseLayout);
  menu::followAnswer(YNy, mouse_area::kSaveQuestion);
  if (mayCancel && PAD::isCancel()) return Answer::kCancel;
  if (!pressed(pad::kConfirm) && !clicked(mouse_area::kSaveQuestion.box)) return Answer::kNone;
  return YNy == 0 ? Answer::kFirst : Answer::kSecond;
}

/// One frame of a question. A yes-or-no question may be cancelled, and its no sounds like a cancel.
Answer ask(const Question& question) {
  // The first label tells the kinds apart: kScenario brings its own, so it can't be cancelled and
  // both its answers sound like an accept.
  const bool yesOrNo = question.box.first == text::kYes;
  const Answer answer = saveScreen.SVtime == 0 ? readAnswer(question, yesOrNo) : Answer::kNone;
  menu::drawQuestion(question.box, YNy);
  if (answer == Answer::kNone) return answer;
  answerInput(answer == Answer::kFirst || !yesOrNo ? se::kAccept : se::kCancel);
  TOUCH_EVENT::resetMouseEventSave();
  return answer;
}

void runOffer() {
  const Answer answer = ask(comd.endingStage == 1 ? kChapterOffer : kEndingOffer);
  if (answer == Answer::kNone) return;
  if (answer != Answer::kFirst) return leave();
  const bool ordinary = comd.endingStage == 1 || comd.endingStage == 3;
  if (ordinary) return fadeToSlots();
  // No fade or pause here. YNy is still 0 from the yes just given, so the question opens on its
  // first answer in the next frame.
  saveScreen.SVmode = Step::kScenario;
}

void runSlots() {
  CSavedataMenu& menu = NSavedata::saveMenu();
  menu.run();
  // The outcome counts only once the menu has closed; until then, or while it is undecided, the
  // menu is drawn.
  if (menu.subState != CSavedataMenu::kClosed || menu.outcome == CSavedataMenu::kUndecided) {
    menu.draw();
  } else if (menu.outcome == CSavedataMenu::kSaved || menu.outcome == CSavedataMenu::kNotSaved) {
    leave();
  } else if (menu.outcome == CSavedataMenu::kCancelled) {
    fadeInQuestion(Step::kReallyLeave, 1);
  }
  keyreset();
}

void runReallyLeave() {
  const Answer answer = ask(kReallyLeave);
  if (answer != Answer::kNone) answer == Answer::kSecond ? fadeToSlots() : leave();
}

void runScenarioChoice() {
  const Answer answer = ask(kScenario);
  if (answer == Answer::kNone) return;
  if (answer == Answer::kFirst) {
    f_on(flag::kSecondScenario);
    comd.scenario = comd.playedSecondScenario = 1;
    recastForSecondScenario();
  } else {
    f_off(flag::kSecondScenario);
    comd.scenario = 0;
    recastForMainStory(true);
  }
  fadeToSlots();
  // Called again now that the campaign holds the chosen scenario; the call in Save_Init() came
  // before the choice.
  setSaveData();
}

// Runs once for each pause, in the frame in which SVtime reaches 0. SVtimef may therefore keep
// kResume: with SVtime at 0 nothing calls this again.
void endPause() {
  if (saveScreen.SVtimef == Then::kOpenSlots) {
    saveScreen.SVtimef = Then::kNothing;
    saveScreen.SVmode = Step::kSlots;
    comd.saveMenuMark = 0;
    NSavedata::saveMenu().init(&comd, sizeof comd, CSavedataMenu::kSave);
  } else if (saveScreen.SVtimef == Then::kResume) {
    f_off(flag::kEndingSave);
    script.talkjobset(talk::kResume, 0, 0, nullptr);
    saveScreen.SVmode = Step::kLeaving;
  }
}

}  // namespace

void Save_Init() {
  // Must come first, as fadeInQuestion() writes its pause and step into saveScreen.
  saveScreen = {};
  fadeInQuestion(Step::kOffer, 0);
  f_on(flag::kEndingSave);
  setSaveData();
}

void Save_Main() {
  if (saveScreen.SVtime > 0 && --saveScreen.SVtime == 0) endPause();
  switch (saveScreen.SVmode) {
    case Step::kOffer: runOffer(); break;
    case Step::kSlots: runSlots(); break;
    case Step::kReallyLeave: runReallyLeave(); break;
    case Step::kScenario: runScenarioChoice(); break;
    case Step::kLeaving: break;
  }
}

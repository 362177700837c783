/*
 * Shows the gate's two lists and hands the player's choice to the scripts. Dungeon_Init() and
 * Dungeon_Init2() fill the lists and set the step, and Dungeon_Main() then reads input and draws
 * for one frame. An area goes out through comd.chosenArea and an event, and Dungeon_Init2() reads
 * it back; a stage is copied into comd before its event is called. The areas list holds area
 * numbers, the stages list rows of comd.stages, not ids. All of it works on the one static gate,
 * whose cursors only Dungeon_Init() puts back to 0.
 */
#include "game/town/stage_gate.h"

#include <algorithm>
#include <initializer_list>

#include "game/map/map_render.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/scratch.h"
#include "game/rules/tables.h"
#include "game/script/events.h"
#include "game/script/script.h"
#include "game/town/town.h"
#include "game/units/menus/info_windows.h"
#include "game/units/sound.h"
#include "records/ids/events.h"
#include "records/ids/flags.h"
#include "records/ids/sounds.h"
#include "records/ids/stages.h"
#include "shell/draw/background.h"
#include "shell/draw/colors.h"
#include "shell/draw/depths.h"
#include "shell/draw/windows.h"
#include "shell/game_config.h"
#include "shell/input/pad.h"
#include "shell/text/draw_text.h"
#include "shell/text/program_text.h"
#include "shell/text/text_width.h"
#include "shell/user_buttons.h"
#include "texts/answers.h"
#include "texts/stage_gate.h"
#include "ui/input/mouse_areas.h"
#include "ui/menu_steps.h"
#include "ui/widgets/list_cursor.h"
#include "ui/widgets/menu_parts.h"
#include "ui/widgets/widgets.h"

namespace {

using menu::kRow;

constexpr int kIntroTalk = 1;
/// The longest label in the box beside the stage list.
constexpr int kWidestStageFact = 851;

/// The text of each area's name; 0 for none. The Tyrant's Keep (map 19) is named by its stair.
constexpr int DUNGEONname[51] = {
    412,  413,  414,  415,  416, 417, 0,   418, 419, 420, 421, 422, 423, 1064, 1065, 1066, 1067,
    1095, 1098, 424,  425,  426, 427, 428, 429, 430, 431, 432, 433, 434, 435,  1094, 1096, 1097,
    1098, 1099, 1100, 1101, 0,   0,   0,   0,   0,   0,   0,   0,   0,   0,    0,    436,  437};

// A scrolling window on entries: cursor counts from the top visible row, so top 3 and cursor 2
// select entries[5]. New entries can arrive while the old cursor stays, hence the range check in
// selected().
struct List {
  int count() const { return static_cast<int>(entries.size()); }
  /// -1 in an empty list.
  int selected() const { return top + cursor < count() ? entries[top + cursor] : -1; }

  int mouseList;
  int maxRows;
  std::vector<int> entries;
  int cursor = 0;
  int top = 0;
};

enum class Step { kAreas, kStages, kQuestion };

struct Gate {
  Step step = Step::kAreas;
  List areas{mouse_list::kGateAreas, 10};
  List stages{mouse_list::kGateStages, 8};
  int answer = 0;  ///< 0 is yes.
};

Gate gate;

// Takes the number that areaOf() makes from a stage id: id 1400 is area 13, whose entry is text
// 1064. An area outside the table falls back to text 0.
const char* areaName(int area) {
  return GetInProgramText(area >= 0 && area < std::ssize(DUNGEONname) ? DUNGEONname[area] : 0);
}

// The row indexes comd.stages unchecked, so only rows from stagesOfArea() may come in.
const char* stageName(int row) {
  const stcDungeonDat* stage = DUNGEONgetAD(comd.stages[row].id);
  return stage ? stage->name : "";
}

void moveCursor(List& list) {
  SelectCom(list.cursor, list.top, list.count(), list.maxRows, 0);
  // SelectCom() leaves its results in the shared scratch values INT1 and INT2, so both are read
  // before another call can overwrite them.
  const int keyCursor = list.cursor = INT1;
  list.top = INT2;
  TOUCH_EVENT::selectCom(list.mouseList, list.cursor, list.top);
  // If the mouse puts the cursor past the last entry, it goes back to where the keys had left it.
  if (list.cursor >= list.count()) list.cursor = keyCursor;
}

/// Whether an entry was chosen. An empty list refuses.
bool confirmEntry(const List& list, bool byButton = false) {
  if (!pressed(pad::kConfirm) && !TOUCH_EVENT::isListClick(list.mouseList) && !byButton)
    return false;
  answerInput(list.selected() >= 0 ? se::kAccept : se::kRefuse);
  return list.selected() >= 0;
}

void drawPicture(int slot) {
  if (BGno >= 0) drawScriptBackground(slot, 0, kNearBackdropDepth);
}

// The box is as tall as the rows it shows, up to maxRows. nameOf receives the entry itself, an
// area or a table row, not its position in the list.
void drawList(const List& list, int width, const char* (*nameOf)(int)) {
  const int rows = std::min(list.count(), list.maxRows);
  const int height = kRow * rows + 6;
  draw_window(19, 52, kWindowDepth, width, height, kMenuLevel);
  for (int row = 0; row < rows && list.top + row < list.count(); ++row) {
    draw_mj(27, 57 + kRow * row, kTextDepth, COL_TS, nameOf(list.entries[list.top + row]),
            kMenuLevel);
  }
  pr_UpDown(19, 52, 181, height, list.top, rows, list.count());
  yubi(27, 57 + kRow * list.cursor, kTextDepth);
}

/// At the right edge, ending above the help line.
void drawButtons(std::initializer_list<int> texts, int widestText) {
  const int width = widthOf(widestText);
  const int rows = static_cast<int>(texts.size());
  int y = 231 - kRow * rows;
  draw_window(445 - width, y - 5, kWindowDepth, width + 16, kRow * rows + 6, kMenuLevel);
  for (const int text : texts) {
    draw_mj(453 - width, y, kTextDepth, COL_TS, GetInProgramText(text), kMenuLevel);
    y += kRow;
  }
}

void drawTitleAndHelp(const char* title, int help) {
  const int width = GetStrWidth(title);
  // Centres the box, which is 16 wider than its title, on a width of 480: a title of 100 gives x =
  // 182 and a right edge of 298, with 182 left over.
  const int x = (464 - width) / 2;
  draw_window(x, 24, kWindowDepth, width + 16, 23, kMenuLevel);
  draw_mj(x + 8, 29, kTextDepth, COL_Bw, title, kMenuLevel);
  pr_help(GetInProgramText(help));
}

void Dmenu1() {
  moveCursor(gate.areas);
  if (cancelPressed() || clicked(mouse_area::kGateLeave)) {
    answerInput(se::kCancel);
    const bool cameFromTown = comd.currentStage.id / 100 == maps::kTown;
    ev_call(cameFromTown ? event::kReturnToTown : event::kLeaveGateAway, nullptr);
  }
  if (confirmEntry(gate.areas)) {
    comd.chosenArea = static_cast<std::int8_t>(gate.areas.selected());
    ev_call(event::kStageList, nullptr);
  }

  drawPicture(1);
  drawList(gate.areas, isJapanese() ? 181 : widthOf(text::kWidestAreaName) + 16, areaName);
  drawButtons({text::kBack}, text::kBack);
  drawTitleAndHelp(GetInProgramText(text::kGateTitle), text::kGateAreaHelp);
}

// Needs a selected stage, since the row indexes comd.stages unchecked; the callers make sure of
// one through confirmEntry() or offersTalk(). The flag is set either way, so an earlier choice
// doesn't linger.
void startStage(bool withTalk) {
  (withTalk ? f_on : f_off)(flag::kStageSceneChoice);
  comd.currentStageRow = static_cast<std::int16_t>(gate.stages.selected());
  comd.currentStage = comd.stages[comd.currentStageRow];
  f_off(flag::kStageListOpen);
  comd.keepsParty = 0;
  ITown_Destroy();
  ev_call(Dtype != 0 ? event::kStartHiddenStage : event::kStartStage, nullptr);
}

/// Whether the selected stage's opening talk can be seen again.
bool offersTalk() {
  if (script.runningEvents != 0) return false;
  // More than a test: once no event runs, each call turns kStageListOpen on before it asks
  // talktst2(), and startStage() turns it off again.
  f_on(flag::kStageListOpen);
  if (gate.stages.selected() < 0) return false;
  const int id = comd.stages[gate.stages.selected()].id;
  const bool hasTalk = script.talktst2(0, id, kIntroTalk, nullptr) != -1;
  return hasTalk && Dtype != 1 && !(id <= stage::kMainStoryLast && f_get(flag::kHardWorld));
}

void chooseStage(bool talkOffered) {
  moveCursor(gate.stages);
  if (cancelPressed() || clicked(mouse_area::kGateBack)) {
    answerInput(se::kCancel);
    // Dungeon_Init2() has filled the areas too, so the first list can be shown from the next frame
    // on, without an event.
    gate.step = Step::kAreas;
  }
  if (confirmEntry(gate.stages, clicked(mouse_area::kGateEnterStage))) startStage(false);
  if (talkOffered && (pressed(pad::kTriangle) || clicked(mouse_area::kGateTalk))) {
    answerInput(se::kAccept);
    gate.step = Step::kQuestion;
    // The question opens on no, so a hasty confirm only returns to the list.
    gate.answer = 1;
  }
}

void answerQuestion() {
  menu::followAnswer(gate.answer, mouse_area::kGateQuestion);
  const bool backedOut = cancelPressed();
  if (!backedOut && !pressed(pad::kConfirm) && !clicked(mouse_area::kGateQuestion.box)) return;
  if (backedOut || gate.answer != 0) {
    answerInput(se::kCancel);
    gate.step = Step::kStages;
  } else {
    answerInput(se::kAccept);
    startStage(true);
  }
}

void drawQuestion() {
  menu::drawQuestion({.top = 58,
                      .line = text::kGateQuestion,
                      .secondLine = text::kGateQuestionEnd,
                      .answersIndent = 38},
                     gate.answer);
}

void drawStages(bool talkOffered) {
  drawPicture(0);
  drawList(gate.stages, isJapanese() ? 166 : widthOf(text::kWidestStageName) + 16, stageName);
  if (gate.stages.selected() >= 0) {
    const int x = isJapanese() ? 295 : 437 - widthOf(kWidestStageFact) - GetStrWidth("99999");
    Dst_render(&comd.stages[gate.stages.selected()], x, 52, Dtype);
  }
  if (talkOffered) {
    drawButtons({text::kGateWithTalk, text::kGateEnter, text::kBack}, text::kGateWithTalk);
  } else {
    // Measured by the talk label in both cases, so the box keeps its width when that row is
    // absent.
    drawButtons({text::kGateEnter, text::kBack}, text::kGateWithTalk);
  }
  drawTitleAndHelp(areaName(comd.chosenArea), text::kGateStageHelp);
}

void Dmenu11() {
  const bool talkOffered = offersTalk();
  if (!script.talkOpen && gate.step == Step::kStages) {
    chooseStage(talkOffered);
  } else if (!script.talkOpen) {
    answerQuestion();
    drawQuestion();
  }
  drawStages(talkOffered);
}

// The mouse areas are made from the list sizes, so the entries must be filled before this call.
void open(Step step) {
  gate.step = step;
  SetCsRender(0);
  TOUCH_EVENT::resetMouseEvent();
  TOUCH_EVENT::addMouseEventDungeonSelect(gate.areas.count(), gate.stages.count());
}

}  // namespace

void Dungeon_Init() {
  gate.areas.entries = Dungeons_Set();
  for (List* list : {&gate.areas, &gate.stages}) list->cursor = list->top = 0;
  open(Step::kAreas);
}

void Dungeon_Init2() {
  BGno = 0;
  // Comes before stagesOfArea(), because it also sets the unlock flags of the guests' stages,
  // which help decide what the next line finds.
  gate.areas.entries = Dungeons_Set();
  gate.stages.entries = stagesOfArea(comd.chosenArea);
  gate.answer = 0;
  open(Step::kStages);
}

void Dungeon_Main() {
  if (gate.step == Step::kAreas) {
    Dmenu1();
  } else {
    Dmenu11();
  }
}

int gateAreaUnderCursor() { return gate.step == Step::kAreas ? gate.areas.selected() : -1; }

// Looks the id up in the campaign's table, as the list holds rows. The question counts as part of
// the stage list here.
int gateStageUnderCursor() {
  const int row = gate.step == Step::kAreas ? -1 : gate.stages.selected();
  return row >= 0 ? comd.stages[row].id : 0;
}

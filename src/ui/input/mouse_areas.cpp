// The registry's wrappers, and the areas that come and go within a screen.
#include "ui/input/mouse_areas.h"

#include <algorithm>

#include "game/units/map_unit.h"
#include "game/units/menus/status/skill_list.h"
#include "shell/data/databases.h"
#include "shell/game_config.h"
#include "shell/mouse/touch_manager.h"
#include "shell/mouse/touch_registry.h"
#include "shell/text/text_width.h"
#include "ui/input/area_layout.h"

namespace TOUCH_EVENT {
namespace {

constexpr int kBattleSkillRows = 8;

// A short list gets a short bar: 3 entries with room for 8 give three rows plus 15.
int skillScrollHeight(int count, int visible) { return std::min(count, visible) * kRow + 15; }

}  // namespace

// Besides the areas, lists and scroll bars, this drops the gesture bits, so a gesture armed on one
// screen cannot complete on the next.
void resetMouseEvent() {
  touchRegistry().reset();
  touchRegistry().listReset();
  touchRegistry().scrollReset();
  touchManager().gestures = 0;
}

void resetMouseEvent(int id) { touchRegistry().del(id); }

// Takes away the box and as many hover areas as the given menu counts, which makes it the
// counterpart of addMenu and addMenuFromTable.
void resetMouseEvent(const MenuAreas& menu) {
  resetMouseEvent(menu.box);
  for (int i = 0; i < menu.hoverAreas(); ++i) resetMouseEvent(menu.row(i));
}

// Several setMouseEvent functions ask this first, so repeated calls register their areas once.
bool isMouseEvent(int id) { return touchRegistry().getData(id, false) != nullptr; }

void addMouseEvent(int id, int record, Touch::eTOUCH_MODE mode, bool show) {
  touchRegistry().add(id, record, mode, show);
}

// Without the database, or without the record, the result is all zeros, and a window built around
// it lies at the screen's origin.
ScreenRect tableRect(int record) {
  if (!clsDatabaseManager::s_singleton) return {};
  const stcScreenPosDataBase* row = databases().mouseAreas.expect(record);
  return row ? ScreenRect{row->x, row->y, row->width, row->height} : ScreenRect{};
}

void addMouseEventRect(int id, int x, int y, int w, int h, Touch::eTOUCH_MODE mode, bool show) {
  touchRegistry().add(id, rectAt(x, y, w, h), mode, show);
}

void addQuestion(const MenuAreas& question, int x, int y, int w) {
  // The first row starts at the box's own top and the box is exactly as high as its rows, so the
  // two cover the same ground.
  addMenu(question, x, y, w, question.rows * kRow, y);
}

void createList(int id, int x, int y, int w, int rowHeight, int visible, int count, bool show) {
  // The registry takes the count before the visible rows, the reverse of the order here. Both are
  // plain integers, so a swap would compile unnoticed.
  touchRegistry().addList(id, x, y, w, rowHeight, count, visible, show);
}

bool isCreateList(int id) { return touchRegistry().isCreateList(id); }

void reMakeList(int id, int visible, int count, bool show) {
  if (const auto list = touchRegistry().getListData(id)) list->make(count, visible, show);
}

void resetList(int id) { touchRegistry().listReset(id); }

int listCount(int id) {
  const auto list = touchRegistry().getListData(id);
  // A missing list and an empty one both give 0; isCreateList tells them apart.
  return list ? list->count() : 0;
}

void selectCom(int id, int& cursor, int& top) {
  // Without the list, cursor and top keep their values.
  if (const auto list = touchRegistry().getListData(id)) list->selectCom(cursor, top);
}

bool isListClick(int id, unsigned options) { return isClickUp(id, Touch::kLeftButton, options); }

bool isClickUp(int id, Touch::eTOUCH_MODE mode, unsigned options) {
  const auto list = touchRegistry().getListData(id);
  return list && list->isClickUp(mode, options);
}

void createScroll(int id, int x, int y, int w, int h, int visible, int count, bool show) {
  touchRegistry().addScroll(id, x, y, w, h, count, visible, show);
}

bool isCreateScroll(int id) { return touchRegistry().isCreateScroll(id); }

void reMakeScroll(int id, int height, int visible, int count, int top) {
  // The order changes here too: count comes before visible.
  if (const auto bar = touchRegistry().getScrollData(id)) bar->reMake(height, count, visible, top);
}

void resetScroll(int id) { touchRegistry().scrollReset(id); }

void scrollCom(int id, int& cursor, int& top) {
  if (const auto bar = touchRegistry().getScrollData(id)) bar->scrollCom(cursor, top);
}

// Rows take the ids 0 to n - 1 and the whole box takes n: three rows are 0, 1 and 2, with the box
// as 3. A single row gets no hover area, just the box with id 1, and an n below 1 adds nothing.
void addScriptMouseEvent(int x, int y, int w, int rowHeight, int n, bool show) {
  if (n < 1) return;
  for (int row = 0; n > 1 && row < n; ++row) {
    touchRegistry().add_rect(row, rectAt(x, y + rowHeight * row, w, rowHeight), Touch::kHover,
                             show);
  }
  touchRegistry().add_rect(n, rectAt(x, y, w, rowHeight * n), Touch::kLeftButton, show);
}

void resetScriptMouseEvent() { touchRegistry().resetFromRect(); }

int getMagicListNum(STATUS* status, CHARACTER* unit) {
  // When both are given, the unit's status replaces the one passed in; with neither, the result is
  // -1.
  if (unit) status = unit->status;
  return status ? listSkills(*status, SkillListForm::kInteractive).count : -1;
}

void createMagicList(int x, int y, int w, int rowHeight, int visible, STATUS* status,
                     CHARACTER* unit) {
  createList(mouse_list::kSkills, x, y, w, rowHeight, visible, getMagicListNum(status, unit));
}

void createMagicScroll(int x, int y, int w, int visible) {
  // The length of the bar comes from the list, so createMagicList has to run first.
  if (!isCreateList(mouse_list::kSkills)) return;
  const int count = listCount(mouse_list::kSkills);
  createScroll(mouse_scroll::kSkills, x, y, w, skillScrollHeight(count, visible), visible, count);
}

void reMakeMagicList(int visible, STATUS* status, CHARACTER* unit) {
  reMakeList(mouse_list::kSkills, visible, getMagicListNum(status, unit));
}

// This overload rebuilds the scroll bar, not the list. It reads the list's count, so after a
// change of skills the other overload has to run before it.
void reMakeMagicList(int visible) {
  if (!isCreateList(mouse_list::kSkills)) return;
  const int count = listCount(mouse_list::kSkills);
  // A top of 0 puts the bar back at its start.
  reMakeScroll(mouse_scroll::kSkills, skillScrollHeight(count, visible), visible, count, 0);
}

void createMagicHelp() {
  addHintButton(mouse_area::kStatusSortSkills, 153, label::kSort);
  addHintButton(mouse_area::kStatusChooseSkill, 181, label::kChooseSkill);
}

void resetMagicHelp() {
  resetMouseEvent(mouse_area::kStatusSortSkills);
  resetMouseEvent(mouse_area::kStatusChooseSkill);
}

void setMouseEventStealList(int count) {
  if (isCreateList(mouse_list::kStealTargets)) return;
  // As many rows are visible as there are targets, so this list never scrolls and needs no bar.
  createList(mouse_list::kStealTargets, 19, 45, 203, kRow, count, count);
}

void resetMouseEventStealList() { resetList(mouse_list::kStealTargets); }

void setMouseEventMagicList(int count) {
  // The Japanese list has a fixed place and width; in the other case the width follows the skill
  // name's text, with 178 more for the rest of the row.
  const Span list = isJapanese() ? Span{19, 298} : Span{5, widthOf(label::kSkillName) + 178};
  // List and bar are checked separately, so whichever is missing is made without touching the
  // other.
  if (!isCreateList(mouse_list::kBattleSkills)) {
    createList(mouse_list::kBattleSkills, list.x, 26, list.w, kRow, kBattleSkillRows, count);
  }
  if (!isCreateScroll(mouse_scroll::kBattleSkills)) {
    // The bar starts where the rows end, at 19 + 298 = 317 in Japanese. Starting at 12 against the
    // rows' 26, with 15 added to its height, it reaches 14 above the shown rows and 1 below them.
    createScroll(mouse_scroll::kBattleSkills, list.x + list.w, 12, kBarWidth,
                 skillScrollHeight(count, kBattleSkillRows), kBattleSkillRows, count);
  }
}

void resetMouseEventMagicList() {
  resetList(mouse_list::kBattleSkills);
  resetScroll(mouse_scroll::kBattleSkills);
}

void setMouseEventMagicRange(int sizes) {
  // A copy, so that the number of rows can be set to the sizes on offer before the areas are
  // added.
  MenuAreas menu = mouse_area::kSkillSizes;
  if (isMouseEvent(menu.box)) return;
  menu.rows = sizes;
  addMenuFromTable(menu, screen_pos::kSkillSizes);
}

void resetMouseEventMagicRange() { resetMouseEvent(mouse_area::kSkillSizes); }

void setMouseEventMagicMuki() {
  if (isMouseEvent(mouse_area::kSkillTurnShape)) return;
  const Span hint = rightAligned(label::kTurnShape);
  // Japanese fixes the left edge alone; the width still comes from the text.
  addButton(mouse_area::kSkillTurnShape, isJapanese() ? 371 : hint.x, 147, hint.w, kHintHeight);
}

void reMakeMouseEventMagicMuki(int y) {
  const TouchAreaPtr area = touchRegistry().get(mouse_area::kSkillTurnShape);
  if (!area) return;
  const auto [left, top, right, bottom] = area->getRect();
  // The rectangle is kept as edges, so the bottom has to move along to keep the height: edges 147
  // and 170 moved to 100 become 100 and 123.
  area->setRect({left, y, right, y + bottom - top});
}

void resetMouseEventMagicMuki() { resetMouseEvent(mouse_area::kSkillTurnShape); }

void setMouseEventDemoSkip() {
  // A question that is already up is left alone, so this can be called again while it is shown.
  if (isMouseEvent(mouse_area::kSkipSceneQuestion.box)) return;
  const Span window = centred(label::kSkipScene);
  addQuestion(mouse_area::kSkipSceneQuestion, window.x, 97, window.w);
}

void resetMouseEventDemoSkip() { resetMouseEvent(mouse_area::kSkipSceneQuestion); }

void setMouseEventSave(int type) {
  // Indexed by type: the text that sets the window's width, and the y of its first row.
  static constexpr struct {
    int text;
    int y;
  } kQuestions[] = {{955, 80}, {956, 97}, {958, 87}, {1068, 80}};

  // This comes before the type is looked at, so a question of another type needs
  // resetMouseEventSave first.
  if (isMouseEvent(mouse_area::kSaveQuestion.box)) return;
  // A type outside the table adds no areas.
  if (type < 0 || type >= std::ssize(kQuestions)) return;
  const Span window = centred(kQuestions[type].text);
  addQuestion(mouse_area::kSaveQuestion, window.x, kQuestions[type].y, window.w);
}

void resetMouseEventSave() { resetMouseEvent(mouse_area::kSaveQuestion); }

}  // namespace TOUCH_EVENT

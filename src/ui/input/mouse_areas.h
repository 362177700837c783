// Where the mouse can touch each screen, and the lists and scroll bars that menus share. A screen
// calls resetMouseEvent(), then its own function here. Whatever depends on a text is measured at
// that moment. Calls on a number that is not registered do nothing. Main thread only.
#pragma once

#include "records/ids/mouse_areas.h"
#include "shell/mouse/touch_types.h"

struct CHARACTER;
struct STATUS;

namespace TOUCH_EVENT {

/// Removes the screen's areas, lists and scroll bars, and forgets any gesture.
void resetMouseEvent();
void resetMouseEvent(int id);
/// Removes a menu's box, rows and arrows.
void resetMouseEvent(const MenuAreas& menu);
bool isMouseEvent(int id);
/// `record` is a value of screen_pos.
void addMouseEvent(int id, int record, Touch::eTOUCH_MODE mode, bool show = false);

/// A rectangle of the screen-position table, in screen units.
struct ScreenRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  constexpr int right() const { return x + w; }
};
/// What the mouse reads for `record`, so that a screen can draw its window around the same place.
/// Empty when the table lacks the record, which the log then names.
ScreenRect tableRect(int record);
void addMouseEventRect(int id, int x, int y, int w, int h, Touch::eTOUCH_MODE mode,
                       bool show = false);
/// A question's box and, from its top, its rows of 17.
void addQuestion(const MenuAreas& question, int x, int y, int w);

void createList(int id, int x, int y, int w, int rowHeight, int visible, int count,
                bool show = false);
bool isCreateList(int id);
void reMakeList(int id, int visible, int count, bool show = false);
void resetList(int id);
/// The entries that the list was made for; 0 when there is no such list.
int listCount(int id);
/// Once a frame: follows the pointer over the rows and the arrows.
void selectCom(int id, int& cursor, int& top);
bool isListClick(int id, unsigned options = 0);
bool isClickUp(int id, Touch::eTOUCH_MODE mode, unsigned options = 0);

void createScroll(int id, int x, int y, int w, int h, int visible, int count, bool show = false);
bool isCreateScroll(int id);
void reMakeScroll(int id, int height, int visible, int count, int top);
void resetScroll(int id);
/// Once a frame: lets the held bar move `top`.
void scrollCom(int id, int& cursor, int& top);

/// The `n` choices of a talk, as script areas: 0 to n - 1 the rows, and n the click over them all.
void addScriptMouseEvent(int x, int y, int w, int rowHeight, int n, bool show = false);
void resetScriptMouseEvent();

// Whole screens.
void addMouseEventTitle();
inline void addMouseEventItemTown() {}
void addMouseEventMenu();
void addMouseEventFormation();
void addMouseEventOption();
void addMouseEventEquip();
void addMouseEventShop();
void addMouseEventMusicShop();
void addMouseEventRecordShop();
void addMouseEventHospital();
void addMouseEventPaintShop();
void addMouseEventPostShop();
void addMouseEventDungeonSelect(int areas, int stages);
void addMouseEventItemWorld();
void addMouseEventAssembry();
void addMouseEventBattle();

// The status screen's skill list. The unit, if there is one, holds over the status.

/// The rows that the list shows at once.
inline constexpr int kSkillRows = 7;

/// How many skills the list shows; -1 with neither.
int getMagicListNum(STATUS* status, CHARACTER* unit);
void createMagicList(int x, int y, int w, int rowHeight, int visible, STATUS* status,
                     CHARACTER* unit);
/// After createMagicList.
void createMagicScroll(int x, int y, int w, int visible);
void reMakeMagicList(int visible, STATUS* status, CHARACTER* unit);
/// Fits the scroll bar to the list.
void reMakeMagicList(int visible);
void createMagicHelp();
void resetMagicHelp();

// These register only what is not there yet, so they may be called in every frame.
void setMouseEventStealList(int count);
void resetMouseEventStealList();
void setMouseEventMagicList(int count);
void resetMouseEventMagicList();
void setMouseEventMagicRange(int sizes);
void resetMouseEventMagicRange();
void setMouseEventMagicMuki();
void reMakeMouseEventMagicMuki(int y);
void resetMouseEventMagicMuki();
void setMouseEventDemoSkip();
void resetMouseEventDemoSkip();
/// One of the save screen's questions, 0 to 3.
void setMouseEventSave(int type);
void resetMouseEventSave();

}  // namespace TOUCH_EVENT

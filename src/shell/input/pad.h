// The one place where the game asks about pad, keys and mouse. Main thread only.
//
// Everything answers no while the window is minimised or the pad is on hold. While an event script
// holds the input (KEYstop), only callers that pass `fromScript` see the player; the others see the
// buttons that the script presses. An area that is not registered answers no.
#pragma once

#include <cstdint>

#include "engine/math/matrix.h"
#include "records/ids/mouse_areas.h"
#include "records/ids/pad.h"
#include "shell/mouse/touch_types.h"

struct AO;
struct CHARACTER;
struct WORLD_ADM;

namespace PAD {

/// What isPadPush and isMousePush answer.
enum Push : int { kNotPushed, kRepeated, kPressed };

/// Options of the mouse queries: reasons to ignore the mouse that the caller waives.
enum MouseOption : unsigned {
  kEvenIfSwitchedOff = 0x1,
  kEvenIfMinimised = 0x2,
  kEvenIfPadHeld = 0x4,
  kEvenIfUsedUp = 0x8,
};

/// Once a frame, before any question.
void updatePad();

/// A button of the mask went down in this frame.
bool isPadDown(pad::Bits mask, bool fromScript = false);
/// It went down, or repeats.
bool isPadRepeat(pad::Bits mask, bool fromScript = false);
/// It is held.
bool isPadPress(pad::Bits mask, bool fromScript = false);
int isPadPush(pad::Bits mask, bool fromScript = false);
std::uint32_t getPadTrig();
/// The left stick. Either may be null.
void getPadAnlg(std::int16_t* x, std::int16_t* y);

/// Swallow buttons for the rest of the frame; without a mask, the mouse too.
void padBtnClear(pad::Bits mask);
void padBtnClear();
void setPadHold(bool hold);
bool isConnectGamePad();
bool isConnectGamePad_Xbox();

/// The mask is one direction of the wheel and nothing else.
bool isMousePadNo(pad::Bits mask);
/// The mouse is to be ignored.
bool isCommonMouseLock(unsigned options = 0);

// `fromScript` also chooses the script's areas in place of the screen's.
bool isMouseDown(int id, bool fromScript = false, unsigned options = 0);
/// A click: released inside.
bool isMouseUp(int id, bool fromScript = false, unsigned options = 0);
/// Held or, for a hover area, pointed at.
bool isMousePress(int id, bool fromScript = false, unsigned options = 0);
bool isMouseRepeat(int id, bool fromScript = false, unsigned options = 0);
int isMousePush(int id, bool fromScript = false, unsigned options = 0);
bool isMouseDrag(int id, bool fromScript = false, unsigned options = 0);
// Asking charges the arrow, so ask once a frame.
bool isMouseScrollUp(int id, bool fromScript = false, unsigned options = 0);
bool isMouseScrollDown(int id, bool fromScript = false, unsigned options = 0);
/// The pointer's last move inside the area, as earlier minus later position.
VEC2 getDragPos(int id);
void setRect(int id, tagRECT rect);

// A fresh press of the button, or a click anywhere.
bool isOK();
bool isCancel();
bool isMenu();
bool isOK_Script();
bool isCancel_Script();

// The mouse on a map.

/// Sends the cursor to the pointed cell, within the bounds. True when that is another cell.
bool MouseMoveChara_Battle(AO* cursor, int minX, int maxX, int minZ, int maxZ, int frames);
/// Confirm, or the button going down on the cursor's cell.
bool isMovePointDecision(AO* cursor);
/// Confirm, or a click on the cursor's cell. A click on another cell of the map sends the cursor
/// there over that many frames instead, so that a click is never taken at a cell on the way.
bool isAimDecision(AO* cursor, int frames);
/// Confirm, or a click on the unit of that index in Bchr.
bool isCharaTtalk(AO* player, int unit);
/// Confirm, or a click while the cursor is on the unit, which may be null.
bool isCharaMenu(AO* cursor, AO* unit);
/// Confirm, or a click that ends no camera drag.
bool isBaseMenu();
bool MouseMoveCamera_Battle();
/// Drags the camera's focus. True while the left button is held.
bool MouseDragCamera_Battle(WORLD_ADM* camera);
// True on the release of a right-button drag, which then is no click.
bool isCameraRot_L();
bool isCameraRot_R();
bool isCameraZoom_U();
bool isCameraZoom_D();
/// Walks toward the pointer while the left button is held.
bool MouseMoveChara_Town(AO* walker);
/// The side, 0 to 3, on which the moved pointer lies, or -1. Also sets the unit's throw distance.
int getMouseCharaMuki(CHARACTER* unit, WORLD_ADM* camera);
/// The same, but -1 while the pointer is on the cell that is already aimed at.
int getMouseCharaThrow(AO* target, CHARACTER* thrower, WORLD_ADM* camera);

}  // namespace PAD

/// A fresh press; a repeat does not count.
inline bool pressed(pad::Bits mask) { return PAD::isPadDown(mask); }
/// A fresh press or a repeat.
inline bool pushed(pad::Bits mask) { return PAD::isPadPush(mask) != PAD::kNotPushed; }
inline bool clicked(int area) { return PAD::isMouseUp(area); }
/// The first of the menu's rows that the pointer is on, or -1.
int pointedRow(const MenuAreas& menu);

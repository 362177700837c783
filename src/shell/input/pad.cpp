/*
 * Answers whether a button or a mouse area was used, for the screens and for the scripts.
 * updatePad runs first in a frame: it copies the buttons for the scripts and, while a script holds
 * the keys, puts the script's own presses in their place. Button queries then pass through
 * testButtons and area queries through listeningArea, which decide by fromScript who may see the
 * input. Apart from padBtnClear and the connection checks, whatever touches the pad's state needs
 * CPadMgr to exist.
 */
#include "shell/input/pad.h"

#include "engine/graphics/device.h"
#include "platform/input/pad_manager.h"
#include "shell/game_config.h"
#include "shell/host.h"
#include "shell/mouse/touch_manager.h"
#include "shell/mouse/touch_registry.h"

namespace PAD {
namespace {

CPad& padState() { return CPadMgr::s_singleton->pad; }
bool isPadOnHold() { return CPadMgr::s_singleton->hold; }
// Before the graphics manager exists the game counts as not minimised.
bool isMinimised() { return g_pGraMgr && !g_pGraMgr->isActive(); }
bool scriptHoldsInput() { return host::scriptHoldsKeys(); }

bool testButtons(pad::Bits mask, bool fromScript, pad::Bits live, pad::Bits savedForScript) {
  // The wheel arrives as button bits but belongs to the mouse, so it obeys the mouse's locks too.
  if (isMinimised() || (isMousePadNo(mask) && isCommonMouseLock())) return false;
  // While a script holds the keys, updatePad has replaced the live buttons, so a script's query
  // reads the copy taken before that. The pad hold does not apply to it. Other callers fall
  // through to the live bits, which are then the script's presses.
  if (scriptHoldsInput() && fromScript) return savedForScript & mask;
  return !isPadOnHold() && (live & mask);
}

/// Null when there is no such area, or this caller is not to see the mouse.
TouchAreaPtr listeningArea(int id, bool fromScript, unsigned options) {
  // While a script holds the keys, only callers that ask for the script see the mouse. At other
  // times both kinds do.
  if (isCommonMouseLock(options) || (scriptHoldsInput() && !fromScript)) return nullptr;
  return touchRegistry().getData(id, fromScript);
}

// The member pointer picks the signal, so one function serves down, up, press, repeat and drag. An
// unknown area answers false.
bool testArea(int id, bool fromScript, unsigned options, bool clsTouchEvent::*signal) {
  const TouchAreaPtr area = listeningArea(id, fromScript, options);
  return area && (*area).*signal;
}

bool testScroll(int id, bool fromScript, unsigned options, Touch::eTOUCH_SCROLL direction) {
  const TouchAreaPtr area = listeningArea(id, fromScript, options);
  return area && area->getScroll(direction);
}

bool isPressOrClick(pad::Bits mask, int area, bool fromScript) {
  // A button counts when it goes down, a click when the mouse button is released.
  return isPadDown(mask, fromScript) || isMouseUp(area, fromScript);
}

}  // namespace

void updatePad() {
  CPad& state = padState();
  // The copy must come before the live state is overwritten below, or the scripts would lose the
  // player's real buttons.
  host::scriptButtons().held = state.now;
  host::scriptButtons().trigger = state.trigger;
  host::scriptButtons().repeat = state.repeat;
  if (!scriptHoldsInput()) return;

  state.clearBtn(pad::kGamePad);
  // An injected button is both newly pressed and held, so isPadDown and isPadPress both find it.
  state.trigger = state.now = host::scriptButtons().injected;
  // Cleared so that one injection lasts a single frame. While no script holds the keys, injected
  // buttons stay waiting.
  host::scriptButtons().injected = 0;
}

bool isPadDown(pad::Bits mask, bool fromScript) {
  return testButtons(mask, fromScript, padState().trigger, host::scriptButtons().trigger);
}

bool isPadRepeat(pad::Bits mask, bool fromScript) {
  return testButtons(mask, fromScript, padState().repeat, host::scriptButtons().repeat);
}

bool isPadPress(pad::Bits mask, bool fromScript) {
  return testButtons(mask, fromScript, padState().now, host::scriptButtons().held);
}

int isPadPush(pad::Bits mask, bool fromScript) {
  // A new press wins over a repeat when both are set.
  if (isPadDown(mask, fromScript)) return kPressed;
  return isPadRepeat(mask, fromScript) ? kRepeated : kNotPushed;
}

std::uint32_t getPadTrig() {
  // Keeps the low 32 bits only. There is no check for a script, so while one holds the keys these
  // are its injected buttons.
  return isMinimised() || isPadOnHold() ? 0 : static_cast<std::uint32_t>(padState().trigger);
}

void getPadAnlg(std::int16_t* x, std::int16_t* y) {
  // Unlike the buttons, the stick is withheld from every caller while a script holds the keys.
  // Either pointer may be null.
  const bool silent = isMinimised() || isPadOnHold() || scriptHoldsInput();
  const CPad::SAnlgStk stick = silent ? CPad::SAnlgStk{} : padState().stick;
  if (x) *x = stick.x;
  if (y) *y = stick.y;
}

void padBtnClear(pad::Bits mask) {
  if (CPadMgr::s_singleton) padState().clearBtn(mask);
  // The scripts' copy is cleared as well; otherwise a query with fromScript could still find the
  // press in this frame.
  host::scriptButtons().held &= ~mask;
  host::scriptButtons().trigger &= ~mask;
  host::scriptButtons().repeat &= ~mask;
}

void padBtnClear() {
  padBtnClear(~pad::Bits{0});
  // Clears the mouse along with the buttons, so that a click does not outlive them.
  if (clsTouchDataManager::s_singleton) touchRegistry().mouseReset();
}

void setPadHold(bool hold) { CPadMgr::s_singleton->hold = hold; }

bool isConnectGamePad() { return CPadMgr::s_singleton && padState().padPresent; }

bool isConnectGamePad_Xbox() {
  return CPadMgr::s_singleton && padState().deviceType == ControlDevice::kXboxPad;
}

// The whole mask must be one wheel direction. Both directions together, or a wheel bit joined to a
// button, count as ordinary buttons.
bool isMousePadNo(pad::Bits mask) { return mask == pad::kWheelUp || mask == pad::kWheelDown; }

bool isCommonMouseLock(unsigned options) {
  // No option lifts this one. Each lock below has an option of its own, and a caller may combine
  // them.
  if (padState().mouseOutside) return true;
  if (!(options & kEvenIfSwitchedOff) && !gameConfig().isMouse()) return true;
  if (!(options & kEvenIfMinimised) && isMinimised()) return true;
  if (!(options & kEvenIfPadHeld) && isPadOnHold()) return true;
  return !(options & kEvenIfUsedUp) && touchManager().isHold();
}

bool isMouseDown(int id, bool fromScript, unsigned options) {
  return testArea(id, fromScript, options, &clsTouchEvent::down);
}

bool isMouseUp(int id, bool fromScript, unsigned options) {
  return testArea(id, fromScript, options, &clsTouchEvent::up);
}

bool isMousePress(int id, bool fromScript, unsigned options) {
  return testArea(id, fromScript, options, &clsTouchEvent::press);
}

bool isMouseRepeat(int id, bool fromScript, unsigned options) {
  return testArea(id, fromScript, options, &clsTouchEvent::repeat);
}

int isMousePush(int id, bool fromScript, unsigned options) {
  // As with isPadPush, the first press is reported ahead of a repeat.
  if (isMouseDown(id, fromScript, options)) return kPressed;
  return isMouseRepeat(id, fromScript, options) ? kRepeated : kNotPushed;
}

bool isMouseDrag(int id, bool fromScript, unsigned options) {
  return testArea(id, fromScript, options, &clsTouchEvent::drag);
}

bool isMouseScrollUp(int id, bool fromScript, unsigned options) {
  return testScroll(id, fromScript, options, Touch::kScrollUp);
}

bool isMouseScrollDown(int id, bool fromScript, unsigned options) {
  return testScroll(id, fromScript, options, Touch::kScrollDown);
}

VEC2 getDragPos(int id) {
  // Does not go through listeningArea, so the position is given even while the mouse is locked.
  const TouchAreaPtr area = touchRegistry().getData(id, false);
  return area ? area->dragged : VEC2{};
}

void setRect(int id, tagRECT rect) {
  // An id without an area is ignored.
  if (const TouchAreaPtr area = touchRegistry().get(id)) area->setRect(rect);
}

bool isOK() { return isPressOrClick(pad::kConfirm, mouse_area::kLeftButton, false); }
bool isCancel() { return isPressOrClick(pad::kCancel, mouse_area::kRightButton, false); }
// Shares the right button with isCancel, so one click answers both. A screen that asks both has to
// settle which comes first.
bool isMenu() { return isPressOrClick(pad::kMenu, mouse_area::kRightButton, false); }
// The script forms go on seeing the player's buttons and mouse while a script holds the keys.
bool isOK_Script() { return isPressOrClick(pad::kConfirm, mouse_area::kLeftButton, true); }
bool isCancel_Script() { return isPressOrClick(pad::kCancel, mouse_area::kRightButton, true); }

}  // namespace PAD

int pointedRow(const MenuAreas& menu) {
  for (int row = 0; row < menu.rows; ++row) {
    // The lowest row wins where areas overlap. A menu without rows gives -1.
    if (PAD::isMousePress(menu.row(row))) return row;
  }
  return -1;
}

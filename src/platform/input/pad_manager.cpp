/*
 * Builds each frame's word of pad bits from the raw pad, the fixed keys and the mouse, and works
 * out presses, auto-repeat, the stick and the pointer. CPad::run has the raw pad read its devices
 * first, compares the new word with `last`, and handles the pointer at the end, because that step
 * clears the wheel flags that the word was built from. The singletons of CPadMgr and CKeyConfig
 * must be set before a pass runs.
 */
#include "platform/input/pad_manager.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/host.h"
#include "platform/input/devices.h"
#include "platform/letterbox.h"
#include "platform/log.h"

namespace {

// In raw stick units.
constexpr int kStickDirection = 64;
constexpr int kStickDeadBand = 48;
constexpr int kStickTravel = 78;
// In adjusted stick units.
constexpr int kStickMax = 127;
constexpr int kStickDeadZone = 12;

constexpr std::pair<int, pad::Bits> kFixedKeys[] = {{key::kLeftAlt, pad::kLeftAlt},
                                                    {key::kEnter, pad::kEnter},
                                                    {key::kEscape, pad::kEscape},
                                                    {key::kBackspace, pad::kBackspace}};
constexpr std::pair<MouseButton, pad::Bits> kMouseButtons[] = {
    {MouseButton::kLeft, pad::kMouseLeft},
    {MouseButton::kRight, pad::kMouseRight},
    {MouseButton::kMiddle, pad::kMouseMiddle}};

/// The cursor on the logical screen, not clamped: outside the picture it lies off the screen.
CPad::Point logicalCursor() {
  const CursorPosition cursor = inputDevices().cursorPosition();
  const int height = host::clientAreaHeight();
  const Viewport picture = letterbox(host::clientAreaWidth(), height);
  // The cursor counts from the top, the picture from the bottom.
  const int top = height - picture.y - picture.height;
  // Multiplying comes before dividing to keep precision: with a picture 960 wide at x 0, a cursor
  // at 481 gives 481 * 480 / 960 = 240.
  return {(static_cast<int>(cursor.x) - picture.x) * kScreenWidth / picture.width,
          (static_cast<int>(cursor.y) - top) * kScreenHeight / picture.height};
}

}  // namespace

void CPad::clear(unsigned padIndex) {
  padIndex_ = static_cast<std::uint8_t>(padIndex);
  now = trigger = repeat = previous = last = 0;
  padPresent = repeatStopped = touch = mouseOutside = false;
  repeatCounter_ = 0;
  deviceType = ControlDevice::kUnknown;
  stick = {};
}

// `last` keeps the bits, so a button that is still held does not trigger again in the next pass.
void CPad::clearBtn(pad::Bits mask) {
  now &= ~mask;
  trigger &= ~mask;
  repeat &= ~mask;
}

void CPad::run() {
  touch = false;
  CRawPad::instance().check();
  padPresent = device().connected;
  deviceType = device().getControlDeviceType();

  unsigned short keys[kBindingSlots];
  unsigned short pads[kBindingSlots];
  CKeyConfig::s_singleton->getAllKeyConfig(keys);
  CKeyConfig::s_singleton->getAllPadConfig(pads);
  pad::Bits word = device().getNow(keys, pads);
  word |= readFixedKeysAndMouse();

  previous = last;
  now = anlg_to_dgt(device().suppress ? 0 : word);
  getAnlg();
  trigger = now & ~previous;
  reptCk();
  last = now;
  mouserun();
}

// Reuses the last word, so held buttons stay down without a new reading of the raw pad. A new
// press shows in `trigger` but not in `now`.
void CPad::run_for_syoriOchi() {
  now = device().suppress ? 0 : last;
  trigger = readFixedKeysAndMouse() & ~now;
  previous = last;
  reptCk();
  mouserun();
  // Or the full pass that follows would report the same press again.
  last |= trigger;
}

pad::Bits CPad::readFixedKeysAndMouse() {
  if (!isActiveWindow()) return 0;
  pad::Bits word = (wheelUp ? pad::kWheelUp : 0) | (wheelDown ? pad::kWheelDown : 0);
  for (const auto& [key, bit] : kFixedKeys) {
    if (inputDevices().isKeyDown(key)) word |= bit;
  }
  for (const auto& [button, bit] : kMouseButtons) {
    if (inputDevices().isMouseButtonDown(button)) word |= bit;
  }
  if (word & pad::kMouse) noteMouseUse();
  return word;
}

// Both copies change, because run takes the raw record's type again at the start of its pass.
void CPad::noteMouseUse() { deviceType = device().deviceType = ControlDevice::kMouse; }

pad::Bits CPad::anlg_to_dgt(pad::Bits word) const {
  const CRawPad1& raw = device();
  if (raw.suppress) return word;
  word &= ~pad::kStick;
  if (raw.stickX < -kStickDirection) word |= pad::kStickLeft;
  if (raw.stickX > kStickDirection) word |= pad::kStickRight;
  if (raw.stickY < -kStickDirection) word |= pad::kStickUp;
  if (raw.stickY > kStickDirection) word |= pad::kStickDown;
  return word;
}

// A raw 64 is 16 beyond the dead band and gives 16 * 127 / 78 = 26; a raw 128 would give 130 and
// is cut to 127.
int CPad::adjustAnlgStkValue(int raw) {
  const int travel = std::max(0, std::abs(raw) - kStickDeadBand);
  const int value = std::min(kStickMax, travel * kStickMax / kStickTravel);
  return raw < 0 ? -value : value;
}

void CPad::getAnlg() {
  const auto x = static_cast<std::int16_t>(adjustAnlgStkValue(device().stickX));
  const auto y = static_cast<std::int16_t>(adjustAnlgStkValue(device().stickY));
  stick = {.adjustedX = x, .adjustedY = y};
  // The zone is a circle: 9 on both axes is active, since 81 + 81 = 162 exceeds 144, while 9 on
  // one axis alone is not.
  if (x * x + y * y <= kStickDeadZone * kStickDeadZone) return;
  stick.active = true;
  stick.x = x;
  stick.y = y;
}

// Any change of the word restarts the delay, even one from another button. With the default 20 and
// 4, a button held from frame 0 pulses in frames 20, 24 and 28: at 24 the counter goes back to 20.
void CPad::reptCk() {
  repeat = trigger;
  if (now != previous) {
    repeatStopped = false;
    repeatCounter_ = 0;
    return;
  }
  if (repeatStopped) return;

  const CPadMgr& manager = *CPadMgr::s_singleton;
  ++repeatCounter_;
  if (repeatCounter_ >= manager.repeatDelay + manager.repeatInterval) {
    repeatCounter_ = manager.repeatDelay;
  }
  if (repeatCounter_ == manager.repeatDelay) repeat = now & pad::kRepeating;
}

void CPad::mouserun() {
  mouseMoved = false;
  mouseIfMoved = {};
  if (!isActiveWindow() || !CPadMgr::s_singleton->mouseEnabled) return;

  const Point cursor = logicalCursor();
  mouse = {std::clamp(cursor.x, 0, kScreenWidth), std::clamp(cursor.y, 0, kScreenHeight)};
  mouseOutside = mouse != cursor;
  // Clamped positions are compared, so a cursor that only moves farther out past the same edge
  // point does not count as moved.
  if (mouse != lastMouse_) {
    noteMouseUse();
    mouseMoved = true;
    mouseIfMoved = lastMouse_ = mouse;
  }
  wheelUp = wheelDown = false;
}

void CPadMgr::init() {
  CRawPad::instance().init();
  setReptFrm(kDefaultRepeatDelay, kDefaultRepeatInterval);
  pad.clear(0);
  hold = false;
  inputDevices().watchEvents();
}

void CPadMgr::term() {
  pad.clear(0);
  CRawPad::term();
}

void CPadMgr::setReptFrm(int first, int interval) {
  if (first > 0) repeatDelay = static_cast<std::uint8_t>(first);
  if (interval > 0) repeatInterval = static_cast<std::uint8_t>(interval);
}

// A step that reaches or passes an end lands on it and sets repeatStopped, which ends the pulses
// of the held button; only a step from the end itself wraps. With 10 rows and a step of 5, row 7
// goes to 9, and the next press goes to 0.
bool CPadMgr::pad_inpLst(int& cursor, int count, int decreaseBits, int increaseBits, int fastBits,
                         int fastStep, int fasterBits, int fasterStep) {
  int step = (pad.repeat & increaseBits ? 1 : 0) - (pad.repeat & decreaseBits ? 1 : 0);
  if (fastStep != 0 && (pad.now & fastBits)) {
    step *= fasterStep != 0 && (pad.now & fasterBits) ? fasterStep : fastStep;
  }
  if (step == 0 || count <= 1) return false;

  const int lastRow = count - 1;
  int moved = cursor + step;
  if (step < 0 && moved <= 0) {
    pad.repeatStopped |= cursor > 0;
    moved = cursor > 0 ? 0 : lastRow;
  } else if (step > 0 && moved >= lastRow) {
    pad.repeatStopped |= cursor < lastRow;
    moved = cursor < lastRow ? lastRow : 0;
  }
  // A list that has shrunk can leave the cursor beyond it: with 5 rows, 12 stepped back to 11
  // becomes 0.
  if (moved >= count) moved = 0;
  return std::exchange(cursor, moved) != moved;
}

void CPadMgr::OnGameOverlayActivated(GameOverlayActivated_t* event) {
  err_printf(event->active ? "Steam Overlay Activate.\n" : "Steam Overlay nonActivate.\n");
  mouseEnabled = !event->active;
}

// Several turns one way between two passes merge into one flag, and a purely sideways scroll, with
// y at 0, sets none.
void scroll_callback(GLFWwindow*, double /*x*/, double y) {
  CPadMgr* manager = CPadMgr::s_singleton;
  if (manager && y > 0) manager->setMouseWheelUp();
  if (manager && y < 0) manager->setMouseWheelDown();
}

/*
 * Picks a controller, reads it and the keyboard, and folds both through the bindings into one word
 * of pad bits. In a pass CRawPad::check first settles whether a pad is connected; then getNow
 * chooses the controller, wipes the old reading, takes the pad's input before the keys, and last
 * advances the hold counters in CKeyConfig, whose singleton must exist by then. s_padCheckThread
 * shares two atomics with the rest: it publishes a joystick id for check and stops after term.
 */
#include "platform/input/raw_pad.h"

#include <atomic>
#include <string_view>

#include "platform/clock.h"
#include "platform/input/devices.h"
#include "platform/log.h"

namespace {

using enum pad_input::Code;

constexpr int kNoJoystick = -1;
constexpr int kPolledJoysticks = 15;
constexpr float kAxisThreshold = 0.25F;
/// Beyond this the stick counts as the d-pad while the player chooses a binding.
constexpr int kStickAsDpad = 31;

/// The axes of an Xbox-style pad on Linux.
enum Axis : std::size_t { kStickX, kStickY, kTriggerLeft, kTriggerRight = 5, kDpadX, kDpadY };

struct ButtonSource {
  pad_input::Code code;
  std::size_t button;
};
constexpr ButtonSource kButtons[] = {{kA, 0},
                                     {kB, 1},
                                     {kX, 2},
                                     {kY, 3},
                                     {kLeftShoulder, 4},
                                     {kRightShoulder, 5},
                                     {kBack, 6},
                                     {kStart, 7},
                                     {kLeftStick, 9},
                                     {kRightStick, 10},
                                     {kLeft, 11},
                                     {kRight, 12},
                                     {kUp, 13},
                                     {kDown, 14}};

/// Drivers report the d-pad as buttons, as a pair of axes or as a hat.
struct DirectionSource {
  pad_input::Code code;
  Axis axis;
  float sign;
  JoystickState::Hat hat;
};
// `sign` makes the wanted direction positive: up on the d-pad axis reads -1, and -1 * -1 = 1
// passes the threshold.
constexpr DirectionSource kDirections[] = {{kUp, kDpadY, -1, JoystickState::kHatUp},
                                           {kRight, kDpadX, 1, JoystickState::kHatRight},
                                           {kDown, kDpadY, 1, JoystickState::kHatDown},
                                           {kLeft, kDpadX, -1, JoystickState::kHatLeft}};

// Starts at 0 and not at kNoJoystick, so check tries joystick 0 as long as the thread has
// published nothing.
std::atomic<int> publishedJoystick = 0;
std::atomic<bool> stopPolling = false;

int firstJoystickBelow(int limit) {
  for (int id = 0; id < limit; ++id) {
    if (inputDevices().isJoystickPresent(id)) return id;
  }
  return kNoJoystick;
}

// A pad may report fewer axes than the enum names; a missing one reads as at rest.
float axisOr(const JoystickState& joystick, Axis axis, float resting) {
  return axis < joystick.axes.size() ? joystick.axes[axis] : resting;
}

void logJoystickInput(int slot, int code) {
  switch (code) {
    case kA: return err_printf("[GLFW]BUTTONS_DEF_CIRCLE:%d\n", code);
    case kB: return err_printf("[GLFW]BUTTONS_DCONTROLLER_EF_CROSS:%d\n", code);
    case kY: return err_printf("[GLFW]BUTTONS_DEF_TRIANGLE:%d\n", code);
    case kLeftShoulder: return err_printf("[GLFW]BUTTONS_DEF_LB:%d\n", code);
    case kRightShoulder: return err_printf("[GLFW]BUTTONS_DEF_RB:%d\n", code);
    case kBack: return err_printf("[GLFW]BUTTONS_DEF_BACK:%d\n", code);
    case kStart: return err_printf("[GLFW]BUTTONS_DEF_START:%d\n", code);
    case kLeftStick: return err_printf("[GLFW]BUTTONS_DEF_LS: i:%d, inputPad[i]:%d\n", slot, code);
    case kRightStick: return err_printf("[GLFW]BUTTONS_DEF_RS: i:%d, inputPad[i]:%d\n", slot, code);
    case kLeftTrigger: return err_printf("[GLFW]PAD_LT\n");
    case kRightTrigger: return err_printf("[GLFW]PAD_RT\n");
    case kUp: return err_printf("[GLFW]PAD_UP_BUTTON\n");
    case kRight: return err_printf("[GLFW]PAD_RIGHT_BUTTON\n");
    case kDown: return err_printf("[GLFW]PAD_DOWN_BUTTON\n");
    case kLeft: return err_printf("[GLFW]PAD_LEFT_BUTTON\n");
    default: return;
  }
}

/// The printable keys, which are those that the settings screen can bind.
bool isCountedKey(int key) {
  constexpr std::string_view kOtherPrintables = " ',-./[\\]";
  // The range from '0' to 'Z' also takes in the signs between the digits and the letters, such as
  // ';' and '='.
  return (key >= '0' && key <= 'Z') ||
         kOtherPrintables.find(static_cast<char>(key)) != std::string_view::npos;
}

}  // namespace

pad::Bits CRawPad1::getNow(const unsigned short* keys, const unsigned short* pads) {
  chooseController();
  // Wipes the last frame's slots, inputs, bits and stick, since press and the direction flags only
  // add. The mode, the joystick in use and deviceType lie outside this base and stay.
  static_cast<_GamepadStruct&>(*this) = {.joystickId = joystickId, .connected = connected};

  if (m_padMode == GAME_PAD_MODE::kSteamController) GetSteamControllerInput(pads);
  if (m_padMode == GAME_PAD_MODE::kJoystick) GetGLFWControllerInput(pads);
  for (int slot = 0; slot < kBindingSlots; ++slot) {
    if (!slotPressed[slot] && inputDevices().isKeyDown(keys[slot])) press(slot);
  }

  if (!isActive()) return bits = 0;
  updatePad(*this);
  updateKey();
  return bits;
}

void CRawPad1::chooseController() {
  CRawPad::instance().pollSteamController();
  if (CRawPad::instance().hasSteamController()) {
    // Within CRawPad1 this calls its own setPadMode, which is not virtual, so controller_ is not
    // cleared from here.
    setPadMode(GAME_PAD_MODE::kSteamController);
  } else {
    setPadMode(FindGLFWController() ? GAME_PAD_MODE::kJoystick : GAME_PAD_MODE::kNone);
  }
}

// `connected` changes here only together with the mode; otherwise the value that check found
// stands.
void CRawPad1::setPadMode(GAME_PAD_MODE mode) {
  if (mode == m_padMode) return;
  err_printf("m_padMode: [%d] --> [%d]\n", static_cast<int>(m_padMode), static_cast<int>(mode));
  m_padMode = mode;
  connected = mode != GAME_PAD_MODE::kNone;
}

void CRawPad1::setPadPresent(int id) {
  if (id == joystickInUse_) return;
  err_printf("setPadPresent: [%d] --> [%d]\n", joystickInUse_, id);
  joystickInUse_ = id;
}

// With no joystick present the old id is kept, and check goes on asking about that one.
bool CRawPad1::FindGLFWController() {
  const int id = firstJoystickBelow(InputDevices::kJoysticks);
  if (id != kNoJoystick) setPadPresent(id);
  return id != kNoJoystick;
}

void CRawPad1::GetGLFWControllerInput(const unsigned short* pads) {
  const JoystickState joystick = inputDevices().joystick(joystickInUse_);
  for (const auto& [code, button] : kButtons) {
    inputDown[code] = button < joystick.buttons.size() && joystick.buttons[button];
  }
  // These add to what kButtons assigned for the same four codes, so the buttons have to come
  // first.
  for (const auto& [code, axis, sign, hat] : kDirections) {
    inputDown[code] |= axisOr(joystick, axis, 0) * sign > kAxisThreshold || (joystick.hat & hat);
  }
  // A trigger rests at -1.
  inputDown[kLeftTrigger] = axisOr(joystick, kTriggerLeft, -1) > -kAxisThreshold;
  inputDown[kRightTrigger] = axisOr(joystick, kTriggerRight, -1) > -kAxisThreshold;
  applyPadBindings(pads, logJoystickInput);

  // The cast drops the fraction: 0.5 gives 64 and 0.51 gives 65, and only the second is beyond the
  // 64 that CPad::anlg_to_dgt asks for.
  stickX = connected ? static_cast<int>(axisOr(joystick, kStickX, 0) * kStickScale) : 0;
  stickY = connected ? static_cast<int>(axisOr(joystick, kStickY, 0) * kStickScale) : 0;
}

void CRawPad1::applyPadBindings(const unsigned short* pads, InputLogger log) {
  if (!connected) return;
  for (int slot = 0; slot < kBindingSlots; ++slot) {
    const int code = pads[slot];
    // The range is tested first, as kNone is 255 and would index past the 32 entries of inputDown.
    if (code >= pad_input::kCount || !inputDown[code]) continue;
    log(slot, code);
    dpadUp |= code == kUp;
    dpadDown |= code == kDown;
    dpadLeft |= code == kLeft;
    dpadRight |= code == kRight;
    press(slot);
  }
}

void CRawPad1::press(int slot) {
  slotPressed[slot] = true;
  bits |= padBtn[slot];
}

void CRawPad1::updateKey() {
  for (int key = 0; key < CKeyConfig::kCountedKeys; ++key) {
    CKeyConfig::s_singleton->countKey(key, isCountedKey(key) && inputDevices().isKeyDown(key));
  }
}

void CRawPad1::updatePad(_GamepadStruct reading) {
  CKeyConfig& config = *CKeyConfig::s_singleton;
  for (int code = 0; code < pad_input::kCount; ++code) {
    config.countPad(code, reading.connected && reading.inputDown[code]);
  }
  if (!reading.connected) return;
  if (reading.stickX < -kStickAsDpad) config.countPad(kLeft, true);
  if (reading.stickX > kStickAsDpad) config.countPad(kRight, true);
  if (reading.stickY < -kStickAsDpad) config.countPad(kUp, true);
  if (reading.stickY > kStickAsDpad) config.countPad(kDown, true);
}

bool CRawPad1::isActive() { return inputDevices().isActive(); }

CRawPad& CRawPad::instance() {
  if (!s_pInstance) s_pInstance = new CRawPad;
  return *s_pInstance;
}

void CRawPad::init() {
  initSteamController();
  check();
}

void CRawPad::term() { stopPolling = true; }

// The joystick in use goes before the published id, which counts only until one has been taken
// into use. The result covers the joystick alone: with a Steam Controller it can be 0 while
// `connected` is true.
int CRawPad::check() {
  joystickId = publishedJoystick;
  const int id = getPadPresent() == kNoJoystick ? joystickId : getPadPresent();
  const bool present = id != kNoJoystick && GamePadOK(id);
  connected = present || getPadMode() == GAME_PAD_MODE::kSteamController;
  return present;
}

// Hides CRawPad1's version for callers that hold a CRawPad. With controller_ at 0,
// hasSteamController says no until it is set again.
void CRawPad::setPadMode(GAME_PAD_MODE mode) {
  CRawPad1::setPadMode(mode);
  if (mode == GAME_PAD_MODE::kJoystick) controller_ = 0;
}

bool CRawPad::GamePadOK(int id) { return inputDevices().isJoystickPresent(id); }

void* s_padCheckThread(void*) {
  // The flag is tested once a round, so after term the thread may still finish its search and its
  // sleep.
  while (!stopPolling) {
    publishedJoystick = firstJoystickBelow(kPolledJoysticks);
    Sleep(1);
  }
  return nullptr;
}

// The raw pad's Steam Controller, which the store client presents as named actions.
#include <algorithm>
#include <cinttypes>
#include <iterator>

#include "platform/input/raw_pad.h"
#include "platform/log.h"
#include "platform/store/client/steam_api.h"

namespace {

using enum pad_input::Code;

// Ties one store action to a pad code and to the label that the log prints for it. A null name
// marks a row without a store action: its handle stays 0 and its code is reported as up.
struct DigitalAction {
  const char* name;
  pad_input::Code code;
  const char* logName;
};

/// In the order of STEAM_CONTROLLER_DIGITAL_ACTION.
constexpr DigitalAction kActions[] = {
    {"menu_y", kY, "BUTTONS_DEF_TRIANGLE"},
    {"menu_select", kA, "BUTTONS_DEF_CIRCLE"},
    {"menu_cancel", kB, "BUTTONS_DEF_CROSS"},
    {"menu_x", kX, "BUTTONS_DEF_SQUARE"},
    {"menu_l1", kLeftShoulder, "BUTTONS_DEF_LB"},
    {"menu_r1", kRightShoulder, "BUTTONS_DEF_RB"},
    {"menu_up", kUp, "PAD_UP_BUTTON"},
    {"menu_right", kRight, "PAD_RIGHT_BUTTON"},
    {"menu_down", kDown, "PAD_DOWN_BUTTON"},
    {"menu_left", kLeft, "PAD_LEFT_BUTTON"},
    {"menu_start", kStart, "BUTTONS_DEF_START"},
    {"menu_back", kBack, "BUTTONS_DEF_BACK"},
    {nullptr, kRightStick, nullptr},
    {"menu_l2", kLeftTrigger, "PAD_LT"},
    {"menu_r2", kRightTrigger, "PAD_RT"},
    {"menu_ls", kLeftStick, "CONTROLLER_BUTTONS_DEF_LS"},
};

/// Null unless the controller may be read now.
store::Controller* readableController() {
  // The store context may lack a controller even in Big Picture mode, so callers test this one
  // result for null and need no other check.
  return CRawPad::isBigPictureMode() ? store::context().controller : nullptr;
}

void logActionInput(int /*slot*/, int code) {
  err_printf("[steam]%s:%d\n", std::ranges::find(kActions, code, &DigitalAction::code)->logName,
             code);
}

}  // namespace

void CRawPad1::GetSteamControllerInput(const unsigned short* pads) {
  const CRawPad& device = CRawPad::instance();
  for (int index = 0; index < std::ssize(kActions); ++index) {
    const auto action = static_cast<STEAM_CONTROLLER_DIGITAL_ACTION>(index);
    // The row number is also the action's enum value, which is why the table's order matters. Each
    // call rewrites the entry of every row, so a released button, or a controller that can no
    // longer be read, turns its entries false.
    inputDown[kActions[index].code] =
        device.isOnSteamControllerDigitalActionButton(action) && kActions[index].name;
  }
  applyPadBindings(pads, logActionInput);
  device.isOnSteamControllerAnalogActionJoyStick(&stickX, &stickY);
}

bool CRawPad::isBigPictureMode() {
  store::Utils* utils = store::context().utils;
  return utils && utils->isBigPictureMode();
}

void CRawPad::initSteamController() {
  store::Controller* controllers = store::context().controller;
  if (controllers && !controllers->init()) {
    err_printf("CRawPad::steamControllerInit, Fatal Error\n");
  }
  err_printf("initSteamController:true\n");
}

void CRawPad::pollSteamController() {
  store::Controller* controllers = readableController();
  if (!controllers) return;
  store::Controller::Handle handles[store::Controller::kMaxControllers] = {};
  if (controllers->connected(handles) == 0) {
    controller_ = 0;
    return;
  }
  if (handles[0] != controller_) {
    controller_ = handles[0];
    err_printf("[OK]checkSteamController:%" PRIu64 "\n", controller_);
  }
  if (controller_ == 0) return;

  // The handle of one action stands for the whole table: while it is 0, the lookup is tried again
  // on each poll. The poll that loads the handles does not activate the set; later polls do, each
  // time, while a controller is connected. A change of controller keeps the handles already found.
  if (digitalActions_[static_cast<int>(STEAM_CONTROLLER_DIGITAL_ACTION::kUp)] == 0) {
    loadSteamControllerAction();
  } else {
    controllers->activate(controller_, actionSet_);
  }
}

void CRawPad::loadSteamControllerAction() {
  // One index serves both the table and the handle array, so their lengths must match.
  static_assert(std::size(kActions) == kDigitalActions);
  store::Controller* controllers = store::context().controller;
  if (!controllers) return;
  actionSet_ = controllers->findActionSet("MenuControlsB");
  for (int index = 0; index < kDigitalActions; ++index) {
    const char* name = kActions[index].name;
    digitalActions_[index] = name ? controllers->findDigitalAction(name) : 0;
    err_printf("m_ControllerDigitalActionHandles[%d]:%" PRIu64 "\n", index, digitalActions_[index]);
  }
  analogAction_ = controllers->findAnalogAction("move_joystick");
  err_printf("m_ControllerActionSetHandles[%d]:%" PRIu64 "\n", 0, actionSet_);
  err_printf("m_ControllerAnalogActionHandles[%d]:%" PRIu64 "\n", 0, analogAction_);
}

bool CRawPad::isOnSteamControllerDigitalActionButton(STEAM_CONTROLLER_DIGITAL_ACTION action) const {
  store::Controller* controllers = readableController();
  if (!controllers) return false;
  const auto state = controllers->digital(controller_, digitalActions_[static_cast<int>(action)]);
  // An inactive action counts as up, whatever its pressed flag says.
  return state.active && state.pressed;
}

// Leaves both outputs as they were when no controller can be read; an inactive action sets them to
// 0. The y axis changes sign, so a state of (0.5, 0.5) gives half of kStickScale in x and minus
// half of it in y.
void CRawPad::isOnSteamControllerAnalogActionJoyStick(int* x, int* y) const {
  store::Controller* controllers = readableController();
  if (!controllers) return;
  const auto state = controllers->analog(controller_, analogAction_);
  *x = state.active ? static_cast<int>(kStickScale * state.x) : 0;
  *y = state.active ? static_cast<int>(-kStickScale * state.y) : 0;
}

/*
 * Turns GLFW's keyboard, mouse and joystick input into values that stay the same for a whole
 * frame. Key and button callbacks, and joystick samples taken between frames, go into latches;
 * newFrame settles these into the shown values, which the queries return. Joysticks send no such
 * events here, so they are polled through liveJoystick, which WindowDevices answers from GLFW. Key
 * and button events arrive only after watchEvents has been called with a window in place. Callers
 * reach the devices through inputDevices, and setInputDevices can put others in their place.
 */
#include "platform/input/devices.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <algorithm>
#include <cmath>

#include "platform/host.h"
#include "platform/input/pad_manager.h"

// GLFW's codes are used as they come, as array indices and hat bits, so these constants have to
// agree with GLFW's.
static_assert(key::kLast == GLFW_KEY_LAST && GLFW_MOUSE_BUTTON_LAST < 8);
static_assert(key::kEscape == GLFW_KEY_ESCAPE && key::kEnter == GLFW_KEY_ENTER &&
              key::kTab == GLFW_KEY_TAB && key::kBackspace == GLFW_KEY_BACKSPACE &&
              key::kLeftControl == GLFW_KEY_LEFT_CONTROL && key::kLeftAlt == GLFW_KEY_LEFT_ALT);
static_assert(static_cast<int>(MouseButton::kRight) == GLFW_MOUSE_BUTTON_RIGHT &&
              static_cast<int>(MouseButton::kMiddle) == GLFW_MOUSE_BUTTON_MIDDLE);
static_assert(JoystickState::kHatUp == GLFW_HAT_UP && JoystickState::kHatRight == GLFW_HAT_RIGHT &&
              JoystickState::kHatDown == GLFW_HAT_DOWN && JoystickState::kHatLeft == GLFW_HAT_LEFT);

void AxisLatch::note(float value) {
  // Keeps the value farthest from the one on show. With 0 shown, 0.9 followed by 0.1 leaves 0.9,
  // so a short flick between frames is not lost.
  if (std::abs(value - shown_) > std::abs(farthest_ - shown_)) farthest_ = value;
}

float AxisLatch::settle(float value) {
  note(value);
  // From here the distance starts again at zero. After that flick the frame shows 0.9, and the
  // next one, settling with 0.1, shows 0.1.
  shown_ = farthest_;
  return shown_;
}

bool LatchedDevices::isKeyDown(int key) {
  // The space character is GLFW's lowest key code; its code for an unknown key is -1.
  return key >= ' ' && key <= key::kLast && keys_[key].shown;
}

bool LatchedDevices::isMouseButtonDown(MouseButton button) {
  return buttons_[static_cast<int>(button)].shown;
}

JoystickState LatchedDevices::joystick(int id) {
  const Joystick& stick = joysticks_.at(id);
  // The button and axis lists refer to the stick's own vectors, which are replaced when the number
  // of buttons or axes changes.
  return {stick.shownButtons, stick.shownAxes, stick.shownHat};
}

void LatchedDevices::keyEvent(int key, bool down) {
  if (key < 0 || key > key::kLast) return;
  keys_[key].down = down;
  keys_[key].latch.note(down);
}

void LatchedDevices::mouseButtonEvent(int button, bool down) {
  if (button < 0 || button >= kMouseButtons) return;
  buttons_[button].down = down;
  buttons_[button].latch.note(down);
}

void LatchedDevices::newFrame() {
  // Settles with the present state, so a key held without new events still counts as down.
  for (Input& input : keys_) input.shown = input.latch.settle(input.down);
  for (Input& input : buttons_) input.shown = input.latch.settle(input.down);
  for (int id = 0; id < kJoysticks; ++id) takeJoystick(id, true);
}

void LatchedDevices::sampleJoysticks() {
  for (int id = 0; id < kJoysticks; ++id) takeJoystick(id, false);
}

// With settle the sample ends the frame and updates what is shown; without it the sample is merely
// noted. A missing joystick reads as one without buttons or axes, which clears the old state
// below.
void LatchedDevices::takeJoystick(int id, bool settle) {
  Joystick& stick = joysticks_[id];
  const JoystickState live = isJoystickPresent(id) ? liveJoystick(id) : JoystickState{};
  // Another joystick, or none: nothing of the old one's carries over.
  if (live.buttons.size() != stick.buttons.size() || live.axes.size() != stick.axes.size()) {
    // The hat is not named here, so its latches and shown bits start afresh too.
    stick = {.buttons = std::vector<FrameLatch>(live.buttons.size()),
             .axes = std::vector<AxisLatch>(live.axes.size()),
             .shownButtons = std::vector<unsigned char>(live.buttons.size()),
             .shownAxes = std::vector<float>(live.axes.size())};
  }
  for (std::size_t i = 0; i < live.buttons.size(); ++i) {
    const bool down = live.buttons[i] != 0;
    if (settle) {
      stick.shownButtons[i] = stick.buttons[i].settle(down) ? 1 : 0;
    } else {
      stick.buttons[i].note(down);
    }
  }
  for (std::size_t i = 0; i < live.axes.size(); ++i) {
    if (settle) {
      stick.shownAxes[i] = stick.axes[i].settle(live.axes[i]);
    } else {
      stick.axes[i].note(live.axes[i]);
    }
  }
  if (settle) stick.shownHat = 0;
  for (int direction = 0; direction < kHatDirections; ++direction) {
    // Each direction has its own bit and latch: a hat value of 3, up and right, sets directions 0
    // and 1.
    const bool down = (live.hat & (1U << direction)) != 0;
    if (!settle) {
      stick.hat[direction].note(down);
    } else if (stick.hat[direction].settle(down)) {
      stick.shownHat |= 1U << direction;
    }
  }
}

namespace {

constexpr int kButtonsPerHat = 4;

class WindowDevices final : public LatchedDevices {
 public:
  bool isActive() override { return host::gameWindow() && host::isWindowActive(); }

  CursorPosition cursorPosition() override {
    CursorPosition cursor;
    if (GLFWwindow* window = host::gameWindow()) glfwGetCursorPos(window, &cursor.x, &cursor.y);
    return cursor;
  }

  void watchEvents() override;

  bool isJoystickPresent(int id) override { return glfwJoystickPresent(id) == GLFW_TRUE; }

 protected:
  JoystickState liveJoystick(int id) override {
    int buttonCount = 0;
    int axisCount = 0;
    int hatCount = 0;
    const unsigned char* buttons = glfwGetJoystickButtons(id, &buttonCount);
    const float* axes = glfwGetJoystickAxes(id, &axisCount);
    const unsigned char* hats = glfwGetJoystickHats(id, &hatCount);
    if (!buttons || !axes) return {};

    // GLFW repeats each hat behind the real buttons, in another order than d-pad buttons have.
    buttonCount = std::max(0, buttonCount - hatCount * kButtonsPerHat);
    // These refer to GLFW's own arrays; takeJoystick copies what it needs straight away.
    return {std::span(buttons, buttonCount), std::span(axes, axisCount), hatCount ? hats[0] : 0U};
  }
};

WindowDevices windowDevices;
InputDevices* current = &windowDevices;

void keyCallback(GLFWwindow*, int key, int /*scancode*/, int action, int /*mods*/) {
  // A key repeat counts as down.
  windowDevices.keyEvent(key, action != GLFW_RELEASE);
}

void mouseButtonCallback(GLFWwindow*, int button, int action, int /*mods*/) {
  windowDevices.mouseButtonEvent(button, action != GLFW_RELEASE);
}

void WindowDevices::watchEvents() {
  GLFWwindow* window = host::gameWindow();
  // Without a window nothing is registered, so this has to be called again once there is one.
  if (!window) return;
  glfwSetScrollCallback(window, scroll_callback);
  glfwSetKeyCallback(window, keyCallback);
  glfwSetMouseButtonCallback(window, mouseButtonCallback);
}

}  // namespace

InputDevices& inputDevices() { return *current; }

// Null brings the window's devices back, so current is never null. Ownership stays with the
// caller, who must keep the object alive while it is in use.
void setInputDevices(InputDevices* devices) { current = devices ? devices : &windowDevices; }

#include "platform/input/devices.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <algorithm>

#include "platform/host.h"
#include "platform/input/pad_manager.h"

static_assert(key::kEscape == GLFW_KEY_ESCAPE && key::kEnter == GLFW_KEY_ENTER &&
              key::kTab == GLFW_KEY_TAB && key::kBackspace == GLFW_KEY_BACKSPACE &&
              key::kLeftControl == GLFW_KEY_LEFT_CONTROL && key::kLeftAlt == GLFW_KEY_LEFT_ALT);
static_assert(static_cast<int>(MouseButton::kRight) == GLFW_MOUSE_BUTTON_RIGHT &&
              static_cast<int>(MouseButton::kMiddle) == GLFW_MOUSE_BUTTON_MIDDLE);
static_assert(JoystickState::kHatUp == GLFW_HAT_UP && JoystickState::kHatRight == GLFW_HAT_RIGHT &&
              JoystickState::kHatDown == GLFW_HAT_DOWN && JoystickState::kHatLeft == GLFW_HAT_LEFT);

namespace {

constexpr int kButtonsPerHat = 4;

class WindowDevices final : public InputDevices {
 public:
  bool isActive() override { return host::gameWindow() && host::isWindowActive(); }

  bool isKeyDown(int key) override {
    GLFWwindow* window = host::gameWindow();
    return window && key >= GLFW_KEY_SPACE && key <= GLFW_KEY_LAST &&
           glfwGetKey(window, key) == GLFW_PRESS;
  }

  bool isMouseButtonDown(MouseButton button) override {
    GLFWwindow* window = host::gameWindow();
    return window && glfwGetMouseButton(window, static_cast<int>(button)) == GLFW_PRESS;
  }

  CursorPosition cursorPosition() override {
    CursorPosition cursor;
    if (GLFWwindow* window = host::gameWindow()) glfwGetCursorPos(window, &cursor.x, &cursor.y);
    return cursor;
  }

  void watchWheel() override {
    if (GLFWwindow* window = host::gameWindow()) glfwSetScrollCallback(window, scroll_callback);
  }

  bool isJoystickPresent(int id) override { return glfwJoystickPresent(id) == GLFW_TRUE; }

  JoystickState joystick(int id) override {
    int buttonCount = 0;
    int axisCount = 0;
    int hatCount = 0;
    const unsigned char* buttons = glfwGetJoystickButtons(id, &buttonCount);
    const float* axes = glfwGetJoystickAxes(id, &axisCount);
    const unsigned char* hats = glfwGetJoystickHats(id, &hatCount);
    if (!buttons || !axes) return {};

    // GLFW repeats each hat behind the real buttons, in another order than d-pad buttons have.
    buttonCount = std::max(0, buttonCount - hatCount * kButtonsPerHat);
    return {std::span(buttons, buttonCount), std::span(axes, axisCount), hatCount ? hats[0] : 0U};
  }
};

WindowDevices windowDevices;
InputDevices* current = &windowDevices;

}  // namespace

InputDevices& inputDevices() { return *current; }

void setInputDevices(InputDevices* devices) { current = devices ? devices : &windowDevices; }

// The keyboard, the mouse and the joysticks. Nothing else in the game asks the window library
// about them, so tests can put their own in place. Main thread only.
#pragma once

#include <span>

/// Key codes are the window library's: a printable key has the ASCII code of its capital.
namespace key {

inline constexpr int kEscape = 256;
inline constexpr int kEnter = 257;
inline constexpr int kTab = 258;
inline constexpr int kBackspace = 259;
inline constexpr int kLeftControl = 341;
inline constexpr int kLeftAlt = 342;

}  // namespace key

enum class MouseButton { kLeft, kRight, kMiddle };

/// In pixels of the window.
struct CursorPosition {
  double x = 0;
  double y = 0;
};

/// A joystick at one moment; valid until the next reading.
struct JoystickState {
  enum Hat : unsigned { kHatUp = 1, kHatRight = 2, kHatDown = 4, kHatLeft = 8 };

  std::span<const unsigned char> buttons;  ///< Non-zero while down.
  std::span<const float> axes;             ///< -1 to 1.
  unsigned hat = 0;
};

class InputDevices {
 public:
  static constexpr int kJoysticks = 16;

  virtual ~InputDevices() = default;

  /// Whether the window takes input: it exists and is not iconified.
  virtual bool isActive() = 0;
  /// False for a code that is no key.
  virtual bool isKeyDown(int key) = 0;
  virtual bool isMouseButtonDown(MouseButton button) = 0;
  virtual CursorPosition cursorPosition() = 0;
  /// From now on, turns of the wheel are to reach `scroll_callback`.
  virtual void watchWheel() = 0;
  virtual bool isJoystickPresent(int id) = 0;
  virtual JoystickState joystick(int id) = 0;
};

InputDevices& inputDevices();

/// Null brings back the window's real devices. The replacement must outlive its use.
void setInputDevices(InputDevices* devices);

// The keyboard, the mouse and the joysticks. Nothing else in the game asks the window library
// about them, so tests can put their own in place. Main thread only.
#pragma once

#include <array>
#include <span>
#include <vector>

/// Key codes are the window library's: a printable key has the ASCII code of its capital.
namespace key {

inline constexpr int kEscape = 256;
inline constexpr int kEnter = 257;
inline constexpr int kTab = 258;
inline constexpr int kBackspace = 259;
inline constexpr int kLeftControl = 341;
inline constexpr int kLeftAlt = 342;
inline constexpr int kLast = 348;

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
  /// From now on, turns of the wheel are to reach `scroll_callback`, and the window's key and
  /// button events reach the devices.
  virtual void watchEvents() = 0;
  virtual bool isJoystickPresent(int id) = 0;
  virtual JoystickState joystick(int id) = 0;

  /// The window's events are in, and a frame is to read them: until the next call the keys,
  /// buttons and joysticks answer as they stood now.
  virtual void newFrame() {}
  /// Notes what the joysticks hold at this moment of the frame, so that a button pressed and let
  /// go before the next frame still counts.
  virtual void sampleJoysticks() {}
};

/// One key or button as the frames read it. A press that began and ended between two frames
/// still reads as down for one frame (and a release as short reads as up); otherwise the input
/// reads as it is.
class FrameLatch {
 public:
  /// At any moment between two frames.
  void note(bool down) { changed_ |= down != shown_; }
  /// Once a frame, with the input as it is now. Returns what the frame reads.
  bool settle(bool down) {
    shown_ = changed_ ? !shown_ : down;
    changed_ = false;
    return shown_;
  }

 private:
  bool shown_ = false;
  bool changed_ = false;
};

/// An axis as the frames read it: the value farthest from what the last frame read, of those
/// that it took since.
class AxisLatch {
 public:
  void note(float value);
  float settle(float value);

 private:
  float shown_ = 0;
  float farthest_ = 0;
};

/// Devices that learn of keys and mouse buttons through events and poll the joysticks, and give
/// each frame the state of its own moment, so that no press is lost between two frames at any
/// frame rate and a held input reads as held throughout.
class LatchedDevices : public InputDevices {
 public:
  bool isKeyDown(int key) override;
  bool isMouseButtonDown(MouseButton button) override;
  JoystickState joystick(int id) override;
  void newFrame() override;
  void sampleJoysticks() override;

  /// As the window reports them. A key or button outside the known codes is ignored.
  void keyEvent(int key, bool down);
  void mouseButtonEvent(int button, bool down);

 protected:
  /// The joystick as it is at this moment; empty spans when it is absent.
  virtual JoystickState liveJoystick(int id) = 0;

 private:
  static constexpr int kMouseButtons = 8;
  static constexpr int kHatDirections = 4;

  struct Input {
    bool down = false;
    bool shown = false;
    FrameLatch latch;
  };
  struct Joystick {
    std::vector<FrameLatch> buttons;
    std::vector<AxisLatch> axes;
    std::array<FrameLatch, kHatDirections> hat;
    std::vector<unsigned char> shownButtons;
    std::vector<float> shownAxes;
    unsigned shownHat = 0;
  };

  /// Notes the joystick's state; with `settle` also fixes what the frame reads of it.
  void takeJoystick(int id, bool settle);

  std::array<Input, key::kLast + 1> keys_{};
  std::array<Input, kMouseButtons> buttons_{};
  std::array<Joystick, kJoysticks> joysticks_{};
};

InputDevices& inputDevices();

/// Null brings back the window's real devices. The replacement must outlive its use.
void setInputDevices(InputDevices* devices);

// Reads the keyboard and one controller each frame and applies the bindings. The controller is the
// Steam Controller if there is one, else the first joystick. Main thread only.
#pragma once

#include <cstdint>

#include "platform/input/key_config.h"
#include "records/ids/pad.h"

enum class GAME_PAD_MODE : std::int32_t { kNone, kSteamController, kJoystick };

/// What the player last used. No device reports itself as kXboxPad.
enum class ControlDevice : std::int32_t { kUnknown, kXboxPad, kMouse };

/// The digital actions of the Steam Controller. The right stick's press has none behind it.
enum class STEAM_CONTROLLER_DIGITAL_ACTION {
  kY,
  kA,
  kB,
  kX,
  kLeftShoulder,
  kRightShoulder,
  kUp,
  kRight,
  kDown,
  kLeft,
  kStart,
  kBack,
  kRightStick,
  kLeftTrigger,
  kRightTrigger,
  kLeftStick,
  kCount
};

/// What a stick at its edge reads, where the devices give 1.
inline constexpr float kStickScale = 128;

/// One frame's reading.
struct _GamepadStruct {
  std::int32_t joystickId = 0;  ///< As published by s_padCheckThread.
  bool connected = false;
  /// Whether a bound direction of the controller is down.
  bool dpadUp = false, dpadDown = false, dpadLeft = false, dpadRight = false;
  bool slotPressed[kBindingSlots] = {};
  bool inputDown[pad_input::kCount] = {};  ///< By pad input code.
  pad::Bits bits = 0;
  /// About -128 to 128, up being negative.
  std::int32_t stickX = 0, stickY = 0;
};

class CRawPad1 : public _GamepadStruct {
 public:
  ControlDevice deviceType = ControlDevice::kUnknown;
  /// Makes the pad manager treat the bits as 0.
  bool suppress = false;

  /// The bits of every slot whose key or pad input is down; 0 while the window is inactive.
  pad::Bits getNow(const unsigned short* keys, const unsigned short* pads);

  void setPadMode(GAME_PAD_MODE mode);
  GAME_PAD_MODE getPadMode() const { return m_padMode; }
  /// The id of the joystick in use; -1 before there was any.
  void setPadPresent(int id);
  int getPadPresent() const { return joystickInUse_; }
  /// Takes the first joystick that is present into use.
  bool FindGLFWController();

  /// Read one kind of controller and apply the pad bindings.
  void GetGLFWControllerInput(const unsigned short* pads);
  void GetSteamControllerInput(const unsigned short* pads);

  /// Advance the hold counters of CKeyConfig.
  static void updateKey();
  static void updatePad(_GamepadStruct reading);

  ControlDevice getControlDeviceType() const { return deviceType; }
  static bool isActive();

 private:
  using InputLogger = void (*)(int slot, int code);

  void chooseController();
  void applyPadBindings(const unsigned short* pads, InputLogger log);
  void press(int slot);

  GAME_PAD_MODE m_padMode = GAME_PAD_MODE::kNone;
  std::int32_t joystickInUse_ = -1;
};

class CRawPad : public CRawPad1 {
 public:
  static inline CRawPad* s_pInstance = nullptr;

  /// Made on first use and kept to the end of the process.
  static CRawPad& instance();

  void init();
  /// Asks s_padCheckThread to end.
  static void term();
  /// Refreshes `joystickId` and `connected`; returns whether the joystick in use is present.
  int check();
  /// There is one record.
  CRawPad1* get(int /*index*/) { return this; }

  /// Choosing the joystick also lets go of the Steam Controller.
  void setPadMode(GAME_PAD_MODE mode);
  static bool GamePadOK(int id);
  // The bindings are stored with the settings, so these have nothing to do.
  void savePadCfg() {}
  void loadPadCfg() {}
  void loadDefPadCfg() {}

  /// The Steam Controller is read in Big Picture mode only.
  static bool isBigPictureMode();
  static void initSteamController();
  void pollSteamController();
  void loadSteamControllerAction();
  bool hasSteamController() const { return controller_ != 0; }
  bool isOnSteamControllerDigitalActionButton(STEAM_CONTROLLER_DIGITAL_ACTION action) const;
  /// Leaves both alone outside Big Picture mode.
  void isOnSteamControllerAnalogActionJoyStick(int* x, int* y) const;

 private:
  static constexpr int kDigitalActions = static_cast<int>(STEAM_CONTROLLER_DIGITAL_ACTION::kCount);

  std::uint64_t controller_ = 0;
  std::uint64_t actionSet_ = 0;
  std::uint64_t digitalActions_[kDigitalActions] = {};
  std::uint64_t analogAction_ = 0;
};

/// A thread function that publishes the first joystick's id every millisecond. The game does not
/// start it, since `getNow` searches each frame.
void* s_padCheckThread(void* unused);

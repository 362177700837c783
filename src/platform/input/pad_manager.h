// Turns all input into one word of pad bits a frame, a stick, and a mouse position on the
// 480 x 272 screen. The game asks through the PAD functions. Main thread only.
#pragma once

#include <cstdint>

#include "platform/input/raw_pad.h"
#include "platform/store/client/steam_api.h"
#include "records/ids/pad.h"

struct GLFWwindow;

class CPad {
 public:
  /// The left stick, -127 to 127, up being negative.
  struct SAnlgStk {
    bool active = false;
    std::int16_t x = 0, y = 0;                  ///< 0 inside the dead zone.
    std::int16_t adjustedX = 0, adjustedY = 0;  ///< Before the dead zone.

    void invariant() const {}
  };

  /// On the logical screen: 0 to 480 and 0 to 272.
  struct Point {
    std::int32_t x = 0, y = 0;

    bool operator==(const Point&) const = default;
  };

  pad::Bits now = 0;      ///< Down in this frame.
  pad::Bits trigger = 0;  ///< Went down in this frame.
  pad::Bits repeat = 0;   ///< The triggers and the auto-repeat pulses.
  pad::Bits previous = 0;
  pad::Bits last = 0;          ///< Becomes `previous`; what the game clears from `now` stays here.
  bool repeatStopped = false;  ///< No pulses until the word changes.

  Point mouse;         ///< Where the pointer is.
  Point mouseIfMoved;  ///< The same in a frame in which it moved, else (0, 0).
  bool mouseMoved = false;
  bool mouseOutside = false;  ///< It lies outside the picture, and `mouse` is clamped.
  bool wheelUp = false, wheelDown = false;
  bool touch = false;

  SAnlgStk stick;
  bool padPresent = false;
  ControlDevice deviceType = ControlDevice::kUnknown;

  /// Forgets the buttons and the stick, and chooses the raw pad record to read.
  void clear(unsigned padIndex);
  /// Take buttons away for the rest of this frame.
  void clearBtn(pad::Bits mask);
  void clearAllBtn() { clearBtn(~pad::Bits{0}); }

  /// The frame's full pass.
  void run();
  /// The pass before a late frame's extra update: only fixed keys and mouse can trigger.
  void run_for_syoriOchi();

  // The steps of a pass.
  void mouserun();
  void reptCk();
  /// Puts the raw stick's direction bits into the word.
  pad::Bits anlg_to_dgt(pad::Bits word) const;
  void getAnlg();
  /// Stretches the raw stick's range beyond its dead band to -127 to 127.
  static int adjustAnlgStkValue(int raw);

  static bool isActiveWindow() { return CRawPad1::isActive(); }

 private:
  CRawPad1& device() const { return *CRawPad::instance().get(padIndex_); }
  pad::Bits readFixedKeysAndMouse();
  void noteMouseUse();

  Point lastMouse_;
  std::uint8_t padIndex_ = 0;
  std::int16_t repeatCounter_ = 0;
};

/// The pad takes its timing from `s_singleton`, and its bindings from CKeyConfig's.
class CPadMgr {
 public:
  static constexpr std::uint8_t kDefaultRepeatDelay = 20;
  static constexpr std::uint8_t kDefaultRepeatInterval = 4;

  static inline CPadMgr* s_singleton = nullptr;

  CPad pad;
  std::uint8_t repeatDelay = kDefaultRepeatDelay;        ///< In frames.
  std::uint8_t repeatInterval = kDefaultRepeatInterval;  ///< In frames.
  bool hold = false;         ///< While set, every pad question is answered with no.
  bool mouseEnabled = true;  ///< Cleared while the store's overlay is open.

  ~CPadMgr() { term(); }

  /// Needs the window, for the wheel.
  void init();
  void term();
  void run() { pad.run(); }
  void run_for_syoriOchi() { pad.run_for_syoriOchi(); }

  /// A value of 0 or less is left as it is.
  void setReptFrm(int first, int interval);
  void setMouseWheelUp() { pad.wheelUp = true; }
  void setMouseWheelDown() { pad.wheelDown = true; }
  void clrMouseWheel() { pad.wheelUp = pad.wheelDown = false; }
  void mouseMove() { pad.touch = true; }
  void wmMouseButton(int, int) {}
  int wmSetAcquire(int) { return 0; }

  /// Moves a list cursor by the repeat word and returns whether it moved. A held direction stops
  /// at the end of the list; a fresh press there wraps around.
  bool pad_inpLst(int& cursor, int count, int decreaseBits, int increaseBits, int fastBits,
                  int fastStep, int fasterBits, int fasterStep);

  void OnGameOverlayActivated(GameOverlayActivated_t* event);

 private:
  store::Callback<CPadMgr, GameOverlayActivated_t> overlay_{this, &CPadMgr::OnGameOverlayActivated};
};

/// The window's scroll callback.
void scroll_callback(GLFWwindow* window, double x, double y);

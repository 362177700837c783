// Reads the mouse into every live area once a frame, finds the point of the map under the pointer,
// and notices when the mouse has been left alone. Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "shell/mouse/touch_area.h"

/// Bits of clsTouchManager::gestures.
namespace gesture {

// A right-button drag that takes effect on its release.
inline constexpr std::uint64_t kTurnLeft = 0x1;
inline constexpr std::uint64_t kTurnRight = 0x2;
inline constexpr std::uint64_t kZoomIn = 0x4;
inline constexpr std::uint64_t kZoomOut = 0x8;

inline constexpr std::uint64_t kSteering = 0x10;  ///< The mouse leads the battle cursor or camera.
inline constexpr std::uint64_t kFacingChanged = 0x20;
inline constexpr std::uint64_t kDraggingCamera = 0x40;
inline constexpr std::uint64_t kNoCameraDrag = 0x80;

}  // namespace gesture

/// The debug switch under which the overlay shows the areas that were asked about in this frame.
inline constexpr int kShowQueriedAreas = 0;

class clsTouchManager {
 public:
  static inline clsTouchManager* s_singleton = nullptr;

  void initialize();
  void finalize() { reset(); }
  void reset() { areas_.clear(); }

  /// A new area. It is updated for as long as somebody else holds it.
  TouchAreaPtr createPtr(tagRECT rect, Touch::eTOUCH_MODE mode, bool show);
  /// From a row of the screen-position table; null when there is no such row.
  TouchAreaPtr createPtr(int record, Touch::eTOUCH_MODE mode, bool show);

  /// After the pad manager's run. `step` is the time since the last update, in frames.
  void update(float step);
  static void readTouch(stcReadTouchEvent* area);
  /// Silences the hover areas until the mouse moves again.
  void resetMoveFlag();
  bool isHold() const { return hold; }

  /// The point of the map under a point of the screen: on the ground if that is asked for and
  /// found, else at `height`.
  static VEC3 getScreenToWorld(int x, int y, float height, bool ground);

  /// The debug overlay.
  void render();

  bool drawAreas = true;
  bool hold = false;  ///< This frame's release has been used up. Every update clears it.
  std::uint64_t gestures = 0;

 private:
  std::vector<TouchAreaPtr> areas_;
};

inline clsTouchManager& touchManager() { return *clsTouchManager::s_singleton; }

/// Whether the pointer counts as visible: it does until the mouse has rested for ten seconds.
class clsCursorShow {
 public:
  static inline clsCursorShow* s_singleton = nullptr;

  void update();
  void setActive(bool on);
  void setView(bool on);
  void setCursorShow(bool) {}
  void rangeCheck() {}

  bool isVisible() const { return visible_; }

 private:
  bool active_ = true;
  bool visible_ = true;
  int idleFrames_ = 0;
};

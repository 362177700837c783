// A change of one property of an animation object, spread over frames or put off for some.
#pragma once

#include <cstdint>

namespace Anm {

class clsPlayManager;

enum class EventType : std::int32_t {
  kColour,
  kScreenAngle,
  kPivot,
  kScreenScale,
  kScreenScale2,
  kAnime,     ///< Switches to `to` when the time is up.
  kSequence,  ///< Likewise; `from` tells whether the frame is kept.
  kScaleX,
  kScaleY,
  kScaleZ,
  kRotationX,
  kRotationY,
  kRotationZ,
  kPositionX,
  kPositionY,
  kPositionZ,
};

/// Only frames in which the object is drawn and the player is not paused count.
class clsPlayEvent {
 public:
  /// Counts one frame and drives the target.
  void Run();
  bool isOver() const { return elapsed >= duration; }

  clsPlayEvent* prev = nullptr;
  clsPlayEvent* next = nullptr;
  EventType type = EventType::kColour;
  std::int16_t duration = 0;
  std::int16_t elapsed = 0;
  std::int32_t from = 0;  ///< A pair is packed as x * 65536 + y.
  std::int32_t to = 0;
  clsPlayManager* target = nullptr;
};

}  // namespace Anm

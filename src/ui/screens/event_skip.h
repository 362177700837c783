// Skipping a scene takes two presses: the first slides a banner in, and a second one while the
// banner stands still confirms. Main thread only.
#pragma once

class clsSkipConfirmation {
 public:
  static inline clsSkipConfirmation* s_singleton = nullptr;

  void reset() { *this = {}; }
  void updateFrame();
  /// Call on a press of the skip button. True when this press confirms.
  bool isSkip();
  void darw() const;

 private:
  int bannerX() const;

  int counter_ = 0;
  bool shown_ = false;
};

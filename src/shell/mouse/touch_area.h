// A rectangle that reports what the mouse does to it, and the list and the scroll bar that are
// built from such areas. The touch manager makes areas and fills them once a frame. Main thread
// only.
#pragma once

#include <memory>
#include <vector>

#include "engine/math/matrix.h"
#include "shell/mouse/touch_types.h"

/// What the touch manager reads for one area.
struct stcReadTouchEvent {
  tagRECT rect{};
  bool inside = false;  ///< Its button is held with the pointer inside.
  bool began = false;
  bool ended = false;
  bool movedInside = false;
  VEC2 last{};      ///< The pointer when the button was last held.
  VEC2 delta{};     ///< Earlier minus later position.
  VEC2 previous{};  ///< The pointer at the previous read.
  Touch::eTOUCH_MODE mode = Touch::kHover;
  bool moved = false;
};

class clsTouchEvent : public stcReadTouchEvent {
 public:
  bool getDown() const { return down; }
  bool getUp() const { return up; }
  bool getPress() const { return press; }
  bool getRepeat() const { return repeat; }
  bool getDrag() const { return drag; }
  /// Whether a held arrow fires now: sooner the further out the pointer is. Ask once a frame.
  bool getScroll(Touch::eTOUCH_SCROLL direction);

  tagRECT getRect() const { return rect; }
  void setRect(tagRECT area) { rect = area; }
  void setMode(Touch::eTOUCH_MODE button) { mode = button; }
  /// Silences it until the next update.
  void reset();

  bool enabled = true;
  float repeatTimer = 0;  ///< In seconds.
  bool repeat = false;
  bool down = false;
  bool up = false;  ///< A click.
  bool press = false;
  bool drag = false;
  VEC2 position{};
  VEC2 dragged{};
  bool show = false;  ///< In the debug overlay.
  float scrollCharge = 0;
  bool fixedScroll = false;  ///< It scrolls at one speed, wherever the pointer is.
  bool movedSinceReset = false;
};

using TouchAreaPtr = std::shared_ptr<clsTouchEvent>;

/// The areas of a list or a scroll bar, by part number.
class TouchParts {
 public:
  bool isTouch(int part) const;
  void reset();

 protected:
  void addPart(tagRECT rect, Touch::eTOUCH_MODE mode, bool show);
  /// Null when there is no such part, or the mouse is to be ignored.
  clsTouchEvent* listeningPart(int part, unsigned options = 0) const;

  std::vector<TouchAreaPtr> parts_;
};

/// Parts: the visible rows, the left and the right click over all of them, then the two arrows.
class clsTouchList : public TouchParts {
 public:
  void setUp(int x, int y, int width, int rowHeight, int count, int visible, bool show);
  /// Replaces every part. Does nothing before setUp.
  void make(int count, int visible, bool show);

  bool isClickUp(Touch::eTOUCH_MODE mode, unsigned options) const;
  bool isListClick(unsigned options) const { return isClickUp(Touch::kLeftButton, options); }
  bool isScroll(int part, Touch::eTOUCH_SCROLL direction);
  /// Follows the pointer over rows and arrows, with the cursor sound. `cursor` counts from `top`.
  void selectCom(int& cursor, int& top);

  int count() const { return count_; }
  int visible() const { return visible_; }

 private:
  bool setUp_ = false;
  int x_ = 0, y_ = 0, width_ = 0, rowHeight_ = 0;
  int count_ = 0;
  int visible_ = 0;
};

class clsTouchScroll : public TouchParts {
 public:
  enum Part { kBar, kKnob };

  void setUp(int x, int y, int width, int height, int count, int visible, bool show);
  /// The bar's own area keeps the height that it was set up with.
  void reMake(int height, int count, int visible, int top);
  /// Places the knob.
  void make(int top);

  /// The y of the knob's top. `knobHeight` may be null.
  int getScrollPos(int top, int* knobHeight = nullptr) const;
  /// Moves `top` one way until the knob's middle has passed the pointer.
  int getScrollTop(int mouseY, int top, bool down) const;
  /// Once a frame: lets the held bar move `top`.
  void scrollCom(int& cursor, int& top);

 private:
  int draggedTop(int mouseY, int top) const;

  bool dragging_ = false;
  int x_ = 0, y_ = 0, width_ = 0, height_ = 0;
  int count_ = 1;
  int visible_ = 1;
  int lastMouseY_ = 0;
  int knobTop_ = 0, knobHeight_ = 0;
};

/*
 * Builds scrolling lists and scroll bars out of single mouse areas that the touch manager fills.
 * Lists and bars keep their areas by part number and ask for them through listeningPart, which
 * also decides whether the mouse counts at all. After setUp, selectCom or scrollCom is called once
 * a frame and changes the caller's `top` and, for a list, its `cursor`. Neither stores the scroll
 * position, so the caller passes it in each time.
 */
#include "shell/mouse/touch_area.h"

#include <algorithm>

#include "platform/input/pad_manager.h"
#include "shell/debug_switches.h"
#include "shell/host.h"
#include "shell/input/pad.h"
#include "shell/mouse/touch_manager.h"

namespace {

// A step is due when the charges added per call reach this sum: at 2, 10 or 20 a held arrow fires
// on every 30th, 6th or 3rd call, at the fixed charge on every 12th.
constexpr float kChargePerStep = 60;
constexpr float kFixedCharge = 5;
constexpr int kArrowHeight = 17;
constexpr int kKnobMargin = 2;
constexpr int kShortestKnob = 8;

/// A list's parts after its rows.
enum ListPart { kLeftClick, kRightClick, kUpArrow, kDownArrow };

/// `depth` is how far into the arrow the pointer lies, 0 to 1.
float chargeAt(float depth) {
  if (depth < 0.33f) return 2;
  return depth < 0.66f ? 10 : 20;
}

}  // namespace

bool clsTouchEvent::getScroll(Touch::eTOUCH_SCROLL direction) {
  if (down) repeatTimer = 0;
  if (!press) return false;

  const float fromTop =
      (position.y - static_cast<float>(rect.top)) / static_cast<float>(rect.bottom - rect.top);
  const float depth = direction == Touch::kScrollUp ? 1 - fromTop : fromTop;
  scrollCharge += fixedScroll ? kFixedCharge : chargeAt(depth);
  if (scrollCharge < kChargePerStep) return false;
  scrollCharge = 0;
  return true;
}

// Clears only the published results. What the last read found stays, so a button still held inside
// shows as press again after the next update, but not as down.
void clsTouchEvent::reset() {
  repeat = down = up = press = drag = false;
  dragged = {};
}

bool TouchParts::isTouch(int part) const {
  const clsTouchEvent* area = listeningPart(part);
  return area && area->getPress();
}

void TouchParts::reset() {
  for (const TouchAreaPtr& part : parts_) {
    if (part) part->reset();
  }
}

void TouchParts::addPart(tagRECT rect, Touch::eTOUCH_MODE mode, bool show) {
  parts_.push_back(touchManager().createPtr(rect, mode, show));
}

clsTouchEvent* TouchParts::listeningPart(int part, unsigned options) const {
  if (PAD::isCommonMouseLock(options) || host::scriptHoldsKeys()) return nullptr;
  if (part < 0 || part >= std::ssize(parts_) || !parts_[part]) return nullptr;
  if (DEBUG_FLAG::isFlag(kShowQueriedAreas)) parts_[part]->show = true;
  return parts_[part].get();
}

void clsTouchList::setUp(int x, int y, int width, int rowHeight, int count, int visible,
                         bool show) {
  x_ = x;
  y_ = y;
  width_ = width;
  rowHeight_ = rowHeight;
  setUp_ = true;
  make(count, visible, show);
}

void clsTouchList::make(int count, int visible, bool show) {
  if (!setUp_) return;
  parts_.clear();
  count_ = count;
  visible_ = std::min(visible, count);
  if (count < 1) return;

  for (int row = 0; row < visible_; ++row) {
    // Parts are found by position, so a row without an area still needs its empty slot. With 10
    // entries and 4 visible, parts 0 to 3 are rows, 4 and 5 the clicks, 6 and 7 the arrows.
    if (count == 1) {
      parts_.emplace_back();  // There is nowhere to move the cursor to.
    } else {
      addPart(rectAt(x_, y_ + row * rowHeight_, width_, rowHeight_), Touch::kHover, show);
    }
  }
  const int height = visible_ * rowHeight_;
  addPart(rectAt(x_, y_, width_, height), Touch::kLeftButton, show);
  addPart(rectAt(x_, y_, width_, height), Touch::kRightButton, show);
  if (count <= visible) return;
  addPart(rectAt(x_, y_ - kArrowHeight, width_, kArrowHeight), Touch::kHover, show);
  addPart(rectAt(x_, y_ + height, width_, kArrowHeight), Touch::kHover, show);
}

bool clsTouchList::isClickUp(Touch::eTOUCH_MODE mode, unsigned options) const {
  if (mode != Touch::kLeftButton && mode != Touch::kRightButton) return false;
  const int part = visible_ + (mode == Touch::kLeftButton ? kLeftClick : kRightClick);
  const clsTouchEvent* area = listeningPart(part, options);
  return area && area->getUp();
}

bool clsTouchList::isScroll(int part, Touch::eTOUCH_SCROLL direction) {
  clsTouchEvent* area = listeningPart(part);
  return area && area->getScroll(direction);
}

void clsTouchList::selectCom(int& cursor, int& top) {
  const int before = cursor + top;
  for (int row = 0; row < visible_; ++row) {
    if (!isTouch(row)) continue;
    cursor = row;
    break;
  }
  // The bound is tested before isScroll, so an arrow gathers no charge while the list cannot move
  // that way.
  if (top != 0 && isScroll(visible_ + kUpArrow, Touch::kScrollUp)) {
    --top;
  } else if (top < count_ - visible_ && isScroll(visible_ + kDownArrow, Touch::kScrollDown)) {
    ++top;
  }
  if (cursor + top != before) host::playCursorSound();
}

void clsTouchScroll::setUp(int x, int y, int width, int height, int count, int visible, bool show) {
  x_ = x;
  y_ = y;
  width_ = width;
  lastMouseY_ = 0;
  parts_.clear();
  addPart(rectAt(x, y, width, height), Touch::kLeftButton, show);
  // The knob's slot must exist before reMake, which gives it its rectangle.
  addPart({}, Touch::kLeftButton, show);
  reMake(height, count, visible, 0);
}

void clsTouchScroll::reMake(int height, int count, int visible, int top) {
  height_ = height;
  count_ = std::max(count, 1);
  visible_ = std::max(visible, 1);
  make(top);
}

void clsTouchScroll::make(int top) {
  if (parts_.empty()) return;
  knobTop_ = getScrollPos(top, &knobHeight_);
  parts_[kKnob]->setRect(rectAt(x_, knobTop_, width_, knobHeight_));
}

int clsTouchScroll::getScrollPos(int top, int* knobHeight) const {
  const int track = height_ - 2 * kKnobMargin;
  const int shown = std::min(visible_, count_);
  const int proportional = track * shown / count_;
  const int knob = std::max(proportional, kShortestKnob);
  // What the minimum adds to the knob is taken off its travel, or the last position would overrun
  // the track. Height 104, 100 entries, 5 visible: track 100, knob 8 instead of 5, usable 97, and
  // top 95 gives 92 + 8 = 100.
  const int usable = track - (knob - proportional);
  if (knobHeight) *knobHeight = knob;

  // Rounding down can leave the knob short of the end; one more unit closes that gap.
  const bool fallsShort = track > (count_ - shown) * usable / count_ + knob;
  // Height 104, 30 entries, 10 visible: the knob is 33 and top 20 gives 66, which ends at 99 of
  // 100, so every top but 0 is shifted by one.
  return y_ + kKnobMargin + top * usable / count_ + (fallsShort && top != 0 ? 1 : 0);
}

// With y_ 0, height 104, 30 entries and 10 visible, the knob's middle lies at 18, 22, 25, 29 and
// 32 for top 0 to 4, so a pointer at 30 takes top from 0 to 4.
int clsTouchScroll::getScrollTop(int mouseY, int top, bool down) const {
  const int half = knobHeight_ / 2;
  if (down) {
    const int lastTop = count_ - visible_;
    while (mouseY > getScrollPos(top) + half) {
      if (++top >= lastTop) return lastTop;
    }
  } else {
    while (mouseY < getScrollPos(top) + half) {
      if (--top <= 0) return 0;
    }
  }
  return top;
}

int clsTouchScroll::draggedTop(int mouseY, int top) const {
  // A held knob follows the pointer's movement; the bar beside it draws the knob to the pointer.
  const int from = isTouch(kKnob) ? lastMouseY_ : knobTop_ + knobHeight_ / 2;
  return mouseY == from ? top : getScrollTop(mouseY, top, mouseY > from);
}

void clsTouchScroll::scrollCom(int& /*cursor*/, int& top) {
  if (visible_ >= count_) return;

  const bool held = isTouch(kBar);
  if (held) {
    const int mouseY = CPadMgr::s_singleton->pad.mouse.y;
    // In the first held frame the movement is therefore nil: a press on the knob leaves `top`
    // alone, while a press beside it draws the knob over at once.
    if (!dragging_) lastMouseY_ = mouseY;
    if (!dragging_ || mouseY != lastMouseY_) top = draggedTop(mouseY, top);
    lastMouseY_ = mouseY;
  }
  dragging_ = held;
  make(top);
}

/*
 * Keeps the live mouse areas and refreshes them from the pad manager's mouse state. For each area,
 * update runs readTouch, which compares this read with the previous one, then publish, which
 * copies the outcome to the fields that the game queries, then updateRepeat, which works from
 * those published fields, so the order matters. The cursor watcher at the end counts frames
 * without mouse activity and hides the pointer.
 */
#include "shell/mouse/touch_manager.h"

#include <cmath>

#include "engine/graphics/primitives.h"
#include "platform/clock.h"
#include "platform/input/pad_manager.h"
#include "shell/data/databases.h"
#include "shell/debug_switches.h"
#include "shell/draw/depths.h"
#include "shell/input/pad.h"

namespace {

// A held button repeats when its timer reaches the first value, and starts again at the second.
constexpr float kRepeatAtSeconds = 0.33199868f;
// The first repeat comes about 0.332 seconds after the press and later ones about 0.065 seconds
// apart, each at the first update to reach the limit.
constexpr float kRepeatRestartSeconds = 0.26693362f;

// The counter is compared before it is raised, so the pointer goes in the 600th update, counting
// the one that saw the last activity as the first.
constexpr int kLastVisibleIdleFrame = 598;

constexpr unsigned kPressedOverlayColour = 0x8000ffff;
constexpr unsigned kIdleOverlayColour = 0x80ffffff;

const CPad& padState() { return CPadMgr::s_singleton->pad; }

VEC2 pointer() {
  return {static_cast<float>(padState().mouse.x), static_cast<float>(padState().mouse.y)};
}

VEC2 difference(VEC2 a, VEC2 b) { return {a.x - b.x, a.y - b.y}; }

/// A hand resting on the mouse shifts it by a unit now and then.
bool isMovement(VEC2 step) { return std::abs(step.x) >= 2 || std::abs(step.y) >= 2; }

bool contains(const tagRECT& rect, CPad::Point point) {
  return rect.left <= point.x && point.x <= rect.right && rect.top <= point.y &&
         point.y <= rect.bottom;
}

bool isEngaged(const stcReadTouchEvent& area) {
  switch (area.mode) {
    case Touch::kHover: return area.moved;
    case Touch::kLeftButton: return padState().now & pad::kMouseLeft;
    case Touch::kRightButton: return padState().now & pad::kMouseRight;
    case Touch::kMiddleButton: return padState().now & pad::kMouseMiddle;
  }
  return false;
}

void publish(clsTouchEvent& area) {
  // A disabled area is still read, so one that is enabled while its button is held inside reports
  // press but no down.
  if (!area.enabled) return area.reset();
  area.down = area.began;
  area.up = area.ended;
  area.press = area.inside;
  area.drag = area.movedInside;
  area.position = area.last;
  area.dragged = area.delta;
}

void updateRepeat(clsTouchEvent& area, float seconds) {
  area.repeat = area.down;
  area.repeatTimer = area.down ? 0 : area.repeatTimer + seconds;
  if (area.repeatTimer < kRepeatAtSeconds) return;
  area.repeatTimer = kRepeatRestartSeconds;
  area.repeat = area.press;
}

}  // namespace

void clsTouchManager::initialize() {
  drawAreas = true;
  hold = false;
  gestures = 0;
}

TouchAreaPtr clsTouchManager::createPtr(tagRECT rect, Touch::eTOUCH_MODE mode, bool show) {
  TouchAreaPtr area = std::make_shared<clsTouchEvent>();
  area->rect = rect;
  area->mode = mode;
  area->show = show;
  // Otherwise the first read would measure from 0, 0 and could take a resting mouse for a moved
  // one, which wakes a hover area.
  area->previous = pointer();
  areas_.push_back(area);
  return area;
}

TouchAreaPtr clsTouchManager::createPtr(int record, Touch::eTOUCH_MODE mode, bool show) {
  if (!clsDatabaseManager::s_singleton) return nullptr;
  const stcScreenPosDataBase* row = databases().mouseAreas.expect(record);
  return row ? createPtr(rectAt(row->x, row->y, row->width, row->height), mode, show) : nullptr;
}

void clsTouchManager::update(float step) {
  // A count of 1 means that only this list still holds the area, so letting go of the last outside
  // handle is enough to retire it.
  std::erase_if(areas_, [](const TouchAreaPtr& area) { return area.use_count() == 1; });
  for (const TouchAreaPtr& area : areas_) {
    area->moved = area->movedSinceReset;
    readTouch(area.get());
    area->movedSinceReset = area->moved;
    publish(*area);
    updateRepeat(*area, step / kFramesPerSecond);
  }
  hold = false;
}

void clsTouchManager::readTouch(stcReadTouchEvent* area) {
  const VEC2 now = pointer();
  // Movement is measured from read to read and not summed: a mouse that creeps 1 unit per update
  // never counts.
  if (isMovement(difference(area->previous, now))) area->moved = true;
  area->previous = now;

  const bool engaged = isEngaged(*area);
  const bool wasInside = area->inside;
  area->inside = engaged && contains(area->rect, padState().mouse);
  // A button already held when the pointer enters also begins here. Leaving with it held clears
  // `inside`, so a release outside ends nothing and gives no click.
  area->began = area->inside && !wasInside;
  area->ended = !engaged && wasInside;
  area->movedInside = false;
  if (area->inside && wasInside) {
    area->delta = difference(area->last, now);
    area->movedInside = isMovement(area->delta);
  } else if (area->began) {
    area->delta = {};  // Or the end of the last drag would turn this click into a gesture.
  }
  if (engaged) area->last = now;
}

// Leaves `moved` and this frame's results as they are; the next update loads the cleared flag
// before it reads.
void clsTouchManager::resetMoveFlag() {
  for (const TouchAreaPtr& area : areas_) area->movedSinceReset = false;
}

void clsTouchManager::render() {
  if (!drawAreas) return;
  for (const TouchAreaPtr& area : areas_) {
    if (!area->show) continue;
    const auto& [left, top, right, bottom] = area->rect;
    CGraDraw::drawBoxFill(static_cast<float>(left), static_cast<float>(top), kTouchAreaDepth,
                          static_cast<float>(right - left), static_cast<float>(bottom - top),
                          area->press ? kPressedOverlayColour : kIdleOverlayColour,
                          CGraDraw::ABM_DEFAULT);
    if (DEBUG_FLAG::isFlag(kShowQueriedAreas)) area->show = false;
  }
}

void clsCursorShow::update() {
  if (!active_) {
    idleFrames_ = 0;
    return;
  }
  // Passing true lets the watcher see the player's buttons while an event script holds the input.
  if (PAD::isMousePress(mouse_area::kLeftButton, true) ||
      PAD::isMousePress(mouse_area::kRightButton, true) || padState().mouseMoved) {
    setView(true);
  }
  if (visible_ && idleFrames_++ > kLastVisibleIdleFrame) setView(false);
}

void clsCursorShow::setActive(bool on) {
  if (on == active_) return;
  active_ = visible_ = on;
  idleFrames_ = 0;
}

void clsCursorShow::setView(bool on) {
  if (active_) visible_ = on;
  idleFrames_ = 0;
}

/*
 * Runs the timed changes queued on an animation object. Events come from the shared gEventManager
 * pool and hang on the object's own chain, in the order they were queued. runEvents advances the
 * chain by a frame, letting Run write interpolated values or fire a delayed switch, and then
 * returns finished events to the pool.
 */
#include "library/anim/timed_event.h"

#include "library/anim/layers/arithmetic.h"
#include "library/anim/tree/pools.h"

namespace Anm {
namespace {

// Blends the four bytes separately, so that no channel carries into its neighbour.
std::uint32_t lerpBytes(std::uint32_t from, std::uint32_t to, float t) {
  std::uint32_t result = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const std::uint32_t byte = lerpWhole(from >> shift & 0xFF, to >> shift & 0xFF, t) & 0xFF;
    result |= byte << shift;
  }
  return result;
}

// The shift keeps the sign of the upper half and the cast that of the lower: 0x0003FFFE is x = 3,
// y = -2.
void lerpPair(const clsPlayEvent& event, float t, std::int16_t& x, std::int16_t& y) {
  x = lerpWhole(event.from >> 16, event.to >> 16, t);
  y = lerpWhole(static_cast<std::int16_t>(event.from), static_cast<std::int16_t>(event.to), t);
}

}  // namespace

void clsPlayEvent::Run() {
  ++elapsed;
  // The frame is counted first, so a 4-frame event starts at t = 0.25 and reaches 1 on its last
  // frame; t = 0 is not applied.
  const float t = 1.0f / duration * elapsed;
  const std::int32_t value = lerpWhole(from, to, t);
  // The cast is unchecked: an event may only be queued on an object that really is a
  // clsPlayManager3D.
  auto& object = static_cast<clsPlayManager3D&>(*target);
  using enum EventType;
  switch (type) {
    case kColour: object.colour = lerpBytes(from, to, t); break;
    case kScreenAngle: object.screenAngle = value; break;
    case kPivot: lerpPair(*this, t, object.pivotX, object.pivotY); break;
    case kScreenScale: lerpPair(*this, t, object.screenScaleX, object.screenScaleY); break;
    case kScreenScale2: lerpPair(*this, t, object.screenScale2X, object.screenScale2Y); break;
    case kAnime:
      if (isOver()) object.SetAnm(to, 0);
      break;
    case kSequence:
      if (isOver()) object.SetSeq(to, from != 0, 0);
      break;
    case kScaleX: object.scaleX = value; break;
    case kScaleY: object.scaleY = value; break;
    case kScaleZ: object.scaleZ = value; break;
    case kRotationX: object.rotX = value; break;
    case kRotationY: object.rotY = value; break;
    case kRotationZ: object.rotZ = value; break;
    case kPositionX: object.position.x = value; break;
    case kPositionY: object.position.y = value; break;
    case kPositionZ: object.position.z = value; break;
  }
}

clsPlayEvent* clsPlayManager::_NewTimeEvent() {
  clsPlayEvent* event = gEventManager.Take();
  if (!event) return nullptr;
  event->target = this;
  if (firstEvent) {
    // Appending means that of two events on the same property, the later one runs last and its
    // value stands.
    event->prev = &lastSibling(*firstEvent);
    event->prev->next = event;
  } else {
    firstEvent = event;
  }
  return event;
}

// With the pool exhausted the change is dropped silently. `frames` has to fit in 16 bits.
void clsPlayManager::queueEvent(EventType type, int frames, std::int32_t from, std::int32_t to) {
  clsPlayEvent* event = _NewTimeEvent();
  if (!event) return;
  event->type = type;
  event->duration = static_cast<std::int16_t>(frames);
  event->from = from;
  event->to = to;
}

void clsPlayManager::removeEvent(clsPlayEvent& event) {
  (event.prev ? event.prev->next : firstEvent) = event.next;
  if (event.next) event.next->prev = event.prev;
  gEventManager.Return(&event);
}

void clsPlayManager::_DelTimeEvent(EventType type) {
  for (clsPlayEvent* event = firstEvent; event; event = event->next) {
    // Removes just the oldest event of this type, and leaves at once because the node is no longer
    // in the chain.
    if (event->type == type) return removeEvent(*event);
  }
}

void clsPlayManager::ReleaseEvent() {
  while (firstEvent) removeEvent(*firstEvent);
}

void clsPlayManager::runEvents() {
  // A delayed switch takes itself off the chain as it fires, so retiring is a walk of its own.
  for (clsPlayEvent *event = firstEvent, *following; event; event = following) {
    // Read before Run, which may take the event off the chain.
    following = event->next;
    event->Run();
  }
  for (clsPlayEvent *event = firstEvent, *following; event; event = following) {
    following = event->next;
    if (event->isOver()) removeEvent(*event);
  }
}

}  // namespace Anm

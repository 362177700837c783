/*
 * Holds the settings of an animation object and hands them to the task that plays it. Setters with
 * a delay or tween first drop the pending event of their type, then either write the value at once
 * or queue a new event. Drawing runs those events through beginDraw, turns the colour and screen
 * transform into the data the layers inherit, lets the task draw with it, and then draws the child
 * objects.
 */
#include "library/anim/play_manager.h"

#include <algorithm>
#include <bit>

#include "library/anim/anim.h"
#include "library/anim/host.h"
#include "library/anim/layers/arithmetic.h"
#include "library/anim/tree/pools.h"
#include "library/colour.h"

namespace Anm {
namespace {

constexpr int kWholeObject = 0;
constexpr float kPivotUnitsPerPixel = 16;

// Packs two scales into the single value an event carries, x in the upper 16 bits. The y is added,
// not masked in, so a negative one borrows from the upper half: (1, -1) gives 65535. Shifting as
// unsigned keeps a negative x well defined.
std::int32_t packPair(int x, int y) {
  return wrappingAdd(static_cast<std::int32_t>(static_cast<std::uint32_t>(x) << 16), y);
}

bool isSkipPoint(const KEY_INFO& key) {
  return key.control == va1::kLoopUntilSkip || key.control == va1::kHoldUntilSkip;
}

float screenRadians(int screenAngle) {
  const int degrees = fullTurnAngle(-screenAngle);
  // Angles above half a turn become the equal negative ones: 270 becomes -90.
  return toRadians(degrees > 180 ? degrees - 360 : degrees);
}

/// The first screen scale, with the object's mirrorings as its signs.
VEC2 signedScale(const clsPlayManager& object) {
  const float x = toFactor(object.screenScaleX);
  const float y = toFactor(object.screenScaleY);
  return {object.sequenceNo < 0 ? -x : x, object.flipY ? -y : y};
}

// The pivot fields count sixteenths of a pixel, so 24 is 1.5 pixels.
VEC2 pivotOf(const clsPlayManager& object) {
  return {object.pivotX / kPivotUnitsPerPixel, object.pivotY / kPivotUnitsPerPixel};
}

}  // namespace

void clsPlayManager::Reset() {
  RenderStop();
  animeNo = sequenceNo = 0;
  palette = palette2 = kCellPalette;
  drawLevel = 0;
  speed = kOneFrame;
  colour = kUntinted;
  screenAngle = 0;
  screenScaleX = screenScaleY = screenScale2X = screenScale2Y = kUnitScale;
  flipY = 0;
  groups->Init();
}

int clsPlayManager::RenderPlay(int frame) {
  // A task that already exists is reused, so playing again does not take another one from the
  // pool.
  if (!task) task = gAnimePlayControl.NewTask();
  if (!task) return 0;
  task->owner = this;
  sequenceNo = host::skinSequenceNo(animeNo, sequenceNo);
  return task->Play(animeNo, sequenceNo, toTime(frame), va1::kEndless, speed, drawLevel, palette,
                    palette2, nullptr, groups);
}

void clsPlayManager::RenderStop() {
  if (task) gAnimePlayControl.DelTask(task);
}

void clsPlayManager::SetFrame(int frame) {
  if (!task) return;
  task->KillAnimation(nullptr);
  // The threads are remade before the jump, so that the new frame is set on the new threads.
  task->RemakeThread();
  task->SetFrameDirect(toTime(frame));
}

int clsPlayManager::SetAnm(int anime, int delay) {
  // Asking for the file that already plays returns before the pending event is dropped, so a
  // delayed switch queued earlier stays queued.
  if (task && animeNo == anime) return 0;
  _DelTimeEvent(EventType::kAnime);
  if (delay > 0) {
    queueEvent(EventType::kAnime, delay, 0, anime);
  } else if (task) {
    animeNo = anime;
    task->SetAnm(anime, 0);
  }
  return 0;
}

int clsPlayManager::SetSeq(int sequence, bool keepFrame, int delay) {
  // The field holds converted numbers, so the request is converted before it is compared or
  // stored.
  const int converted = host::skinSequenceNo(animeNo, sequence);
  if (task && sequenceNo == converted) return 0;
  _DelTimeEvent(EventType::kSequence);
  if (delay > 0) {
    // A sequence switch has nothing to blend, so the event's `from` value carries keepFrame
    // instead.
    queueEvent(EventType::kSequence, delay, keepFrame, converted);
  } else if (task) {
    sequenceNo = converted;
    task->SetSeq(converted, keepFrame);
  }
  return 0;
}

void clsPlayManager::SetPal(int pal, int pal2, int group) {
  if (group != kWholeObject) {
    if (clsIdTable* entry = groups->GetGroupData(group)) {
      entry->palette = pal;
      entry->palette2 = pal2;
    }
    return;
  }
  // The field has eight bits, so a palette of -1 is stored as 255, which is kCellPalette.
  palette = pal;
  palette2 = pal2;
  if (task) {
    task->palette = pal;
    task->palette2 = pal2;
  }
}

void clsPlayManager::SetPalOffset(int pal2, int group) {
  if (group != kWholeObject) return SetPal(palette, pal2, group);
  palette2 = pal2;
  if (task) task->palette2 = pal2;
}

void clsPlayManager::SetDrawLevel(int level) {
  drawLevel = level;
  if (task) task->SetDrawLevel(level);
}

void clsPlayManager::SetColor(std::uint32_t argb, int frames) {
  // A tween still pending would go on to overwrite the new colour, so it is dropped even when the
  // change is immediate.
  _DelTimeEvent(EventType::kColour);
  if (frames < kShortestTween) {
    colour = argb;
  } else {
    queueEvent(EventType::kColour, frames, colour, argb);
  }
}

void clsPlayManager::SetColor(const std::uint8_t (&bytes)[4], int frames) {
  // The bytes run blue, green, red, alpha. The doubled alpha is capped because packColour keeps
  // only eight bits: 128 would become 256, wrap to 0 and hide the object. 100 becomes 200.
  SetColor(packColour(bytes[2], bytes[1], bytes[0], std::min(bytes[3] * 2, 255)), frames);
}

void clsPlayManager::SetScreenRot(int angle, float px, float py, int frames) {
  _DelTimeEvent(EventType::kScreenAngle);
  pivotX = truncateToInt(px);
  pivotY = truncateToInt(py);
  if (frames < kShortestTween) {
    screenAngle = angle;
  } else {
    queueEvent(EventType::kScreenAngle, frames, screenAngle, angle);
  }
}

// `x` and `y` refer to the object's own fields, and one event tweens both. A factor of 1.5 becomes
// 384. The fields are 16 bits wide, so a factor must stay below 128, which would already be 32768.
void clsPlayManager::setScalePair(EventType type, std::int16_t& x, std::int16_t& y, float sx,
                                  float sy, int frames) {
  _DelTimeEvent(type);
  const std::int32_t targetX = truncateToInt(sx * kUnitScale);
  const std::int32_t targetY = truncateToInt(sy * kUnitScale);
  if (frames < kShortestTween) {
    x = targetX;
    y = targetY;
  } else {
    queueEvent(type, frames, packPair(x, y), packPair(targetX, targetY));
  }
}

void clsPlayManager::SetScreenScale(float sx, float sy, int frames) {
  setScalePair(EventType::kScreenScale, screenScaleX, screenScaleY, sx, sy, frames);
}

void clsPlayManager::SetScreenScale2(float sx, float sy, int frames) {
  setScalePair(EventType::kScreenScale2, screenScale2X, screenScale2Y, sx, sy, frames);
}

void clsPlayManager::SetDepthOffset(int offset, int group) {
  // Negative groups also mean the whole object here, whereas SetPal takes only 0 that way.
  if (group <= kWholeObject) {
    depthOffset = offset;
  } else if (clsIdTable* entry = groups->GetGroupData(group)) {
    entry->depthOffset = offset;
  }
}

int clsPlayManager::SetView(bool show) {
  if (!task) return 0;
  task->view = show;
  return 1;
}

bool clsPlayManager::SetGroupView(int group, bool show) {
  return group == kWholeObject ? SetView(show) != 0 : groups->SetView(group, show);
}

void clsPlayManager::SetGroupData(int index, int groupId, int anime) {
  groups->SetData(index, groupId, anime);
}

void clsPlayManager::UpdateGroup() {
  if (task) task->SetView(task->view, true);
}

int clsPlayManager::Skip() {
  if (!task || !task->controlKey) return va1::kNoControl;
  const KEY_INFO& key = *task->controlKey;
  // The request is set only while the current control key is a skip point. A loop back or an end
  // is just reported, and other controls count as none.
  if (isSkipPoint(key)) {
    task->skipRequest = 1;
    return key.control;
  }
  if (key.control == va1::kLoopBack || key.control == va1::kEnd) return key.control;
  return va1::kNoControl;
}

void clsPlayManager::SkipJump() {
  if (!task || !task->controlKey) return;
  const KEY_INFO* end = &task->controlKeys().back() + 1;
  // The search starts after the current control key, so a skip point already reached is not found
  // again. When none is left, nothing happens.
  const KEY_INFO* point = std::find_if(task->controlKey + 1, end, isSkipPoint);
  // Landing one frame past the point keeps its control from being the frame jumped to: a point at
  // 40 leads to 41.
  if (point != end) task->SetFrameDirect(toTime(point->frame + 1));
}

clsRectArea* clsPlayManager::GetHitAreaByKindId(int kind) const {
  // Only the direct children of the root are searched, and the first with the kind wins. Null when
  // there is no root or no match.
  clsRectArea* area = hitAreaRoot ? hitAreaRoot->child : nullptr;
  while (area && area->kindId != kind) area = area->next;
  return area;
}

// Mirroring is not tested here: it only changes the signs of the scale, which the short path in
// both draw methods applies as well.
bool clsPlayManager::hasScreenTransform() const {
  return screenAngle != 0 || pivotX != 0 || pivotY != 0 || screenScaleX != kUnitScale ||
         screenScaleY != kUnitScale || screenScale2X != kUnitScale || screenScale2Y != kUnitScale;
}

bool clsPlayManager::beginDraw(stcDrawInfo& drawInfo, clsInheritData& inherit) {
  if (!task) return false;
  drawInfo.mirror = sequenceNo < 0;
  drawInfo.flipY = flipY;
  // While paused the timed events stand still, but the object is still drawn. They run before the
  // colour and transform below are read, so this draw uses their new values.
  if (!VelAnmCheckPause()) runEvents();

  const auto tint = std::bit_cast<va1::Colour>(Conversion::col_argb_to_abgr(colour));
  if (tint.alpha == 0) {
    // An invisible object draws nothing, yet its keys must still start and stop child animations,
    // so they are fired here.
    task->CheckAnimeEvent();
    return false;
  }
  inherit.Init(tint);
  // Must follow Init, which clears the flag.
  inherit.matrixActive = hasScreenTransform();
  drawInfo.x = screenX;
  drawInfo.y = screenY;
  drawInfo.z = screenZ;
  drawInfo.depthOffset = depthOffset;
  return true;
}

bool clsPlayManager::mRender2d(stcDrawInfo& drawInfo) {
  // Taken before the timed events run, so a scale tween shows one frame late.
  const VEC2 scale = signedScale(*this);
  clsInheritData inherit;
  if (!beginDraw(drawInfo, inherit)) return false;

  Mtx33* matrix = &inherit.matrix;
  if (inherit.matrixActive) {
    const VEC2 pivot = pivotOf(*this);
    Matrix33Translation2d(matrix, -pivot.x, pivot.y);
    Matrix33Scale2d(matrix, scale.x, scale.y);
    Matrix33Rotation2d(matrix, screenRadians(screenAngle));
    Matrix33Translation2d(matrix, pivot.x, pivot.y);
    Matrix33Scale2d(matrix, toFactor(screenScale2X), toFactor(screenScale2Y));
  } else {
    Matrix33MakeScale2d(matrix, scale.x, scale.y);
  }

  bool drew = task->mRender2d(drawInfo, inherit);
  for (clsPlayManager3D* object = child; object; object = object->next) {
    // The call comes on the right of |=, so each child is drawn even when something has been drawn
    // already.
    drew |= object->mRender2d(drawInfo);
  }
  drewNothing = !drew;
  return drew;
}

bool clsPlayManager::mRender3d(stcDrawInfo& drawInfo) {
  const VEC2 scale = signedScale(*this);
  clsInheritData inherit;
  if (!beginDraw(drawInfo, inherit)) return false;

  Mtx33* matrix = &inherit.matrix;
  if (inherit.matrixActive) {
    const VEC2 pivot = pivotOf(*this);
    // Here the first scale comes before the shift to the pivot, so only the rotation works about
    // the pivot. These steps do not commute, so their order must stay.
    Matrix33MakeScale2d(matrix, scale.x, scale.y);
    Matrix33Translation2d(matrix, -pivot.x, pivot.y);
    Matrix33Rotation2d(matrix, screenRadians(screenAngle));
    Matrix33Translation2d(matrix, pivot.x, -pivot.y);
    Matrix33Scale2d(matrix, toFactor(screenScale2X) * drawInfo.scaleX,
                    toFactor(screenScale2Y) * drawInfo.scaleY);
  } else {
    Matrix33MakeScale2d(matrix, scale.x * drawInfo.scaleX, scale.y * drawInfo.scaleY);
  }
  // Must follow beginDraw, which sets z to screenZ alone. An offset of 10 with a depth factor of
  // 1.5 and a screenZ of 100 gives 115.
  drawInfo.z = wrappingAdd(truncateToInt(depthOffset * drawInfo.depthFactor), screenZ);

  const bool drew = task->mRender3d(drawInfo, inherit);
  // The children's results are not collected, so the return value and drewNothing speak for this
  // object's own layers only.
  for (clsPlayManager3D* object = child; object; object = object->next) object->Draw();
  drewNothing = !drew;
  return drew;
}

}  // namespace Anm

// Turning an AO, and choosing the view of it that the camera sees.
#include <cstdlib>
#include <span>

#include "game/rules/campaign/campaign.h"
#include "game/rules/world_camera.h"
#include "game/units/grid/geometry.h"
#include "game/units/objects/anim_object.h"

namespace {

constexpr int kTurnStep = 15;
/// A turn and a half plus half an eighth: it keeps the angle positive and centres the sectors.
constexpr int kSectorBias = 562;

// The last digit of the sequence for each sector. A negative view is mirrored.
constexpr int kFourViews[] = {1, 7, -7, -1};
constexpr int kEightViews[] = {2, 1, 4, 7, 8, -7, -4, -1};
constexpr int kViewsWithOwnBack[] = {1, 7, -7, 3};

// The running sum stays unwrapped in spinAngle, and only the copies are wrapped. Facing moves
// along with shownFacing, so nothing is left to catch up when the spin ends.
void spin(AO& object) {
  object.spinAngle += object.spinSpeed;
  object.shownFacing = object.facing = wrapDegrees(static_cast<int>(object.spinAngle));
  --object.spinFrames;
}

// Until the turn ends, facing may lie beyond a full circle, which sets the direction. From 270 to
// 450 with 5 of 10 frames left, turned is 180 * 5 / 10 = 90, so the object turns on through 360
// and not back.
void stepTimedTurn(AO& object) {
  object.turnFrames -= F30;
  if (object.turnFrames <= 0 || object.turnLength == 0) {
    object.shownFacing = object.facing = wrapDegrees(object.facing);
    object.turnFrames = 0;
    return;
  }
  const std::int64_t elapsed = object.turnLength - object.turnFrames;
  const int turned = (object.facing - object.turnStart) * elapsed / object.turnLength;
  object.shownFacing = wrapDegrees(object.turnStart + turned);
}

// From 350 to 10 the gap is 340, so the step goes upward to 5; the remaining 5 degrees are less
// than a step, and it lands on 10. The upper limit on `left` catches the same case across zero.
void turnTheShorterWay(AO& object) {
  const int gap = object.shownFacing - object.facing;
  const bool upward = (gap < 0 && gap > -180) || gap >= 180;
  const int next = wrapDegrees(object.shownFacing + (upward ? kTurnStep : -kTurnStep));
  const int left = std::abs(next - object.facing);
  object.shownFacing = left > kTurnStep && left < 360 - kTurnStep ? next : object.facing;
}

void turn(AO& object) {
  if (object.spinFrames > 0) spin(object);
  if (object.turnFrames > 0) {
    stepTimedTurn(object);
  } else if (object.shownFacing != object.facing) {
    turnTheShorterWay(object);
  }
}

void face(AO& object, const WORLD_ADM& camera, std::span<const int> views) {
  turn(object);
  const auto angle =
      static_cast<std::int16_t>(static_cast<int>(object.shownFacing - camera.yawDeg + kSectorBias));
  const int sectorWidth = 360 / static_cast<int>(views.size());
  // Equal object and camera angles leave 562 % 360 = 202, which is sector 2 of four or 4 of eight.
  object.facingSector = (angle % 360 + 360) % 360 / sectorWidth;

  const auto pose = static_cast<std::uint16_t>(object.poseNo);
  // A wantedSequence set elsewhere stays until the sector or the pose changes.
  if (object.facingSector == object.cachedSector && pose == object.cachedPose) return;
  const int view = views[object.facingSector];
  const int sequence = object.poseNo * 10 + std::abs(view);
  // Pose 2 with view -7 gives -27.
  object.wantedSequence = view < 0 ? -sequence : sequence;
  object.sequenceOption = AnmObj_MukiMode ? object.chrNo / 4 : 0;
  object.cachedSector = object.facingSector;
  object.cachedPose = pose;
}

}  // namespace

void AO::muki(WORLD_ADM* camera) { face(*this, *camera, kFourViews); }
void AO::muki2(WORLD_ADM* camera) { face(*this, *camera, kEightViews); }
void AO::muki3(WORLD_ADM* camera) { face(*this, *camera, kViewsWithOwnBack); }

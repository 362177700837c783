/*
 * Moves a unit one waypoint at a time, called once per frame for a slot of Bchr. move_job waits
 * for turns and glides to end, then builds a short-lived Leg that takes one step towards the
 * current waypoint. What must last between frames is kept in strides, so a warp, float or jump can
 * spread over several calls. When the last waypoint is passed, arrive books the steps as a bonus
 * and saves the streak counts that undoing the move puts back.
 */
#include "game/battle/action/movement.h"

#include <algorithm>
#include <cmath>

#include "game/battle/action/landmarks.h"
#include "game/battle/battle_state.h"
#include "game/map/ground.h"
#include "game/map/map_area.h"
#include "game/map/panels.h"
#include "game/rules/combat/modifiers.h"
#include "game/rules/unit/stats.h"
#include "game/rules/world_camera.h"
#include "game/units/objects/sprite_player.h"
#include "library/anim/play_task.h"
#include "library/sound/front_end.h"
#include "records/ids/classes.h"
#include "records/ids/skills.h"
#include "records/ids/sounds.h"
#include "shell/script_operands.h"

namespace {

/// The poses of a unit on its way. One that floats keeps kPoseIdle.
enum TravelPose { kStand = 0, kWalk = 1, kWarpOut = 10, kWarpIn = 11, kJump = 103 };

/// How far a unit has come on its way to the next waypoint.
enum class Stride : std::uint8_t {
  // A warp goes through kVanishing and kAppearing, a float upward through kRising, kCrossing and
  // kSettling, and a jump through kCrouching and kLeaping. A level step finishes in kChoosing
  // itself.
  kChoosing,
  kVanishing,
  kAppearing,
  kRising,
  kCrossing,
  kSettling,
  kCrouching,
  kLeaping,
};

// Indexed like Bchr. It outlives the Leg, which is rebuilt on each call and holds only references.
Stride strides[kMaxUnits];

constexpr int kMaxCountedPanels = 9999;
constexpr int kStepFrames = 15;
/// A greater difference in height takes a jump.
constexpr float kWalkableHeight = 6;

int speedOption() { return comd.moveSpeed; }
// With a speed option of 2, 15 frames become 15 / 3 = 5.
int hasten(int frames) { return frames / (speedOption() + 1); }

bool isStillTurning(const CHARACTER& unit) {
  // Brings both angles into 0 to 359, so that -90 and 270 compare as equal.
  const auto positive = [](int degrees) { return (degrees % 360 + 360) % 360; };
  return std::abs(positive(unit.shownFacing) - positive(unit.facing)) > 90;
}

/// An animation that loops counts after one round, and a missing one at once.
bool hasPlayedOut(const CHARACTER& unit) {
  if (!unit.player || !unit.player->task) return true;
  return unit.player->task->ended || unit.player->Skip() != va1::kNoControl;
}

void strikePose(CHARACTER& unit, int pose) {
  unit.poseNo = pose;
  unit.muki(&BWadm);
  showWantedSequence(unit, false, 0);
}

// A negative colour clears the panel. Barred panels and those under the base or a gate keep what
// they have.
void paintPanel(int x, int z, int colour) {
  if (!isOnGrid(x, z)) return;
  MF_CUBE* cube = g_aaInfoCube[kMainLayer][x][z];
  if (!cube || (cube->flags & kCubeBarred)) return;
  for (const Landmark& landmark :
       {baseLandmark(), gateLandmark(), gate2Landmark(), gate3Landmark(), gate4Landmark()}) {
    if (landmark.liesOn(x, z)) return;
  }
  cube->geoFlag = colour >= 0;
  cube->geoColour = std::max(colour, 0);
  ClearEffectPanel();
  MakeEffectPanel();
}

/// The way to one waypoint. Each step returns true when the next waypoint is due.
class Leg {
 public:
  Leg(CHARACTER& walker, Stride& progress, int cellX, int cellZ)
      : unit(walker), stride(progress), goal{middleOfCell(cellX), 0, middleOfCell(cellZ)} {
    goal.y = get_hy(goal.x, goal.z, kAnyLayer);
  }

  bool advance() {
    switch (stride) {
      case Stride::kChoosing: return setOff();
      case Stride::kVanishing: return warp();
      case Stride::kAppearing: return hasPlayedOut(unit);
      case Stride::kRising: return rise();
      case Stride::kCrossing: return cross();
      case Stride::kSettling: unit.gravity = kStandardGravity; return true;
      case Stride::kCrouching: return takeOff();
      case Stride::kLeaping: return land();
    }
    return true;
  }

 private:
  /// Heights grow downward, so this is positive for a higher goal.
  float climb() const { return unit.pos.y - goal.y; }

  void glideAcross(float frames) { unit.moveto(goal.x, unit.pos.y, goal.z, frames); }

  bool goOnWith(Stride next) {
    stride = next;
    return false;
  }

  void faceGoal() {
    // A goal within half a cell, such as the panel under the unit, gives no useful direction, so
    // the old facing stays.
    const int dx = static_cast<int>(goal.x - unit.pos.x);
    const int dz = static_cast<int>(goal.z - unit.pos.z);
    if (std::abs(dx) + std::abs(dz) > kCellSize / 2) unit.facing = static_cast<int>(getR(dx, dz));
  }

  // A level step or a direct move returns true as soon as it is started; move_job then holds the
  // next waypoint back while moveFrames is not zero.
  bool setOff() {
    const int moveKind = unit.status->moveKind;
    if (moveKind == kMoveWarp) {
      unit.poseNo = kWarpOut;
      return goOnWith(Stride::kVanishing);
    }
    faceGoal();
    if (unit.moveRange >= kMaxMove) {
      strikePose(unit, kWalk);
      unit.moveto(goal.x, goal.y, goal.z, 0);
      return true;
    }
    if (std::abs(climb()) <= kWalkableHeight) {
      unit.poseNo = cls::family(unit.status->classId) == cls::kSkydancer ? +kPoseIdle : +kWalk;
      glideAcross(hasten(kStepFrames));
      return true;
    }
    // For other kinds of movement the waypoint counts as passed without a glide.
    if (moveKind != kMoveWalk && moveKind != kMoveFloat) return true;

    // Floating is for higher goals only. Towards a lower one the unit jumps like a walker.
    const bool floats = moveKind == kMoveFloat && climb() > 0;
    strikePose(unit, floats ? +kPoseIdle : +kJump);
    return goOnWith(floats ? Stride::kRising : Stride::kCrouching);
  }

  bool warp() {
    if (!hasPlayedOut(unit)) return false;
    unit.moveto(goal.x, goal.y, goal.z, 0);
    strikePose(unit, kWarpIn);
    return goOnWith(Stride::kAppearing);
  }

  bool rise() {
    // A walk lets go of the ground, so the unit may be sinking as it sets off; a rise that kept
    // that speed without gravity to turn it would sink for ever and never end the walk.
    unit.gravity = 0;
    unit.velocity.y = 0;
    // One frame per unit of height before the speed option: a climb of 24 at option 1 takes 12
    // frames.
    unit.moveto(unit.pos.x, goal.y, unit.pos.z, hasten(static_cast<int>(std::abs(climb()))));
    return goOnWith(Stride::kCrossing);
  }

  bool cross() {
    // Gravity is still off, which keeps the height steady until kSettling turns it on again.
    glideAcross(hasten(kStepFrames));
    return goOnWith(Stride::kSettling);
  }

  bool takeOff() {
    if (!hasPlayedOut(unit)) return false;
    const float speed = speedOption();
    // The frames that it takes to rise to 3 units above the difference in height.
    const float rise = std::abs(climb()) + 3;
    // Speed changes by gravity each frame, so n frames cover gravity * n(n + 1) / 2, solved here
    // for n. A rise of 21 times gravity gives (sqrt(169) - 1) / 2 = 6, and 1 + 2 + ... + 6 = 21.
    // Low jumps still get 5 frames.
    const float frames = std::max(5.0f, (std::sqrt(8 * rise / kStandardGravity + 1) - 1) / 2);
    glideAcross(5 + frames / (0.5f * speed + 1));
    if (climb() >= 0) {
      SndVoice_RandomPlay(unit.status->classId, 128, voice::kKindJump);
      unit.velocity.y = -kStandardGravity * frames * (1 + 0.02f * speed);
    } else {
      // A jump down starts with a small hop and ignores the ground, so that land() can tell when
      // the goal's height is reached.
      unit.velocity.y = -1;
      unit.landsOnGround = 0;
      unit.gravity = (1 + 0.1f * speed) * kStandardGravity;
    }
    return goOnWith(Stride::kLeaping);
  }

  bool land() {
    if (!unit.landsOnGround) {
      // Looks one frame ahead, so the ground catches the unit before it would pass the goal. A
      // higher speed option adds to the fall only once it is heading down.
      if (unit.pos.y + unit.velocity.y < goal.y) {
        if (unit.velocity.y > 0) unit.velocity.y += 3 * speedOption() * unit.gravity;
        return false;
      }
      unit.landsOnGround = 1;
    }
    strikePose(unit, kStand);
    return true;
  }

  CHARACTER& unit;
  Stride& stride;
  WorldPos goal;
};

void saveStreaks(CHARACTER& unit) {
  unit.comboSave = unit.comboCount;
  unit.receiveSave = unit.receiveCount;
}

void tradeStreaksForSteps(CHARACTER& unit) {
  // The first waypoint earns nothing: with a skill value of 3 and pathStep at 4, the bonus is 9.
  unit.moveBonus = tst_skill_val(unit.status, skill::kBoostPerStep) * (unit.pathStep - 1);
  unit.comboCount = 0;
  unit.receiveCount = 0;
}

void stayPut(CHARACTER& unit) {
  // Also reached when move_job is called again after arrive. The streaks must not be saved then,
  // as they are already zero.
  if (unit.pathStep != 0) return tradeStreaksForSteps(unit);
  unit.moveBonus = 0;
  saveStreaks(unit);
}

void arrive(CHARACTER& unit, int x, int z) {
  unit.pathLen = 0;
  unit.pathX[0] = x;
  unit.pathZ[0] = z;
  // Saving comes first because the trade clears both counts.
  saveStreaks(unit);
  tradeStreaksForSteps(unit);
  if (unit.side == kSidePlayer) {
    stageStatistics.StageMovePanels =
        std::min(stageStatistics.StageMovePanels + unit.pathStep - 1, kMaxCountedPanels);
  }
}

}  // namespace

void resetStride(int n) { strides[n] = Stride::kChoosing; }

int move_job(int n) {
  CHARACTER& unit = Bchr[n];
  if (isStillTurning(unit)) return 0;
  if (unit.pathLen == 0) {
    stayPut(unit);
    return 1;
  }
  if (unit.moveFrames != 0) return 0;

  // The path includes its waypoint 0, so a pathLen of 3 means four waypoints and leaves pathStep
  // at 4.
  const int waypoint = std::clamp<int>(unit.pathStep, 0, kMaxPathLength - 1);
  const int x = unit.pathX[waypoint];
  const int z = unit.pathZ[waypoint];
  if (unit.paintOn) paintPanel(x, z, unit.paintColour);
  if (!Leg(unit, strides[n], x, z).advance()) return 0;

  // Without this the next leg would start in the middle of the last one's jump or warp.
  resetStride(n);
  if (++unit.pathStep <= unit.pathLen) return 0;
  arrive(unit, x, z);
  return 1;
}

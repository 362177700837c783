/*
 * Runs one frame of walking: keys, stick or mouse become the leader's speed and pose, and requests
 * to talk, to open the camp or to jump are answered. runWalk clears the speed, steer sets it anew,
 * and stopAtWalls and then keepClearOfResidents correct it. These steps work on the velocity, not
 * on the position, so their order decides the result. The index of the near resident has to be up
 * to date before runWalk is called.
 */
#include "game/town/walk/walk.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "game/map/ground.h"
#include "game/map/map_area.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/world_camera.h"
#include "game/script/script.h"
#include "game/town/camp/camp_menu.h"
#include "game/town/town.h"
#include "game/town/walk/idle_time.h"
#include "game/town/walk/residents.h"
#include "game/units/effects/popups.h"
#include "game/units/grid/geometry.h"
#include "game/units/grid/map_cursor.h"
#include "game/units/map_unit.h"
#include "game/units/menus/name_panels.h"
#include "game/units/objects/sprite_player.h"
#include "game/units/scene_objects.h"
#include "game/units/sound.h"
#include "records/ids/animations.h"
#include "records/ids/classes.h"
#include "records/ids/sounds.h"
#include "shell/input/pad.h"
#include "shell/script_operands.h"
#include "shell/user_buttons.h"
#include "ui/menu_steps.h"

namespace {

// World units a frame.
constexpr float kWalkSpeed = 1.2f;
// 1.2 / 1.4, so that a diagonal step is about as long as a straight one: 0.857 on both axes makes
// 1.21.
constexpr float kDiagonalSpeed = 0.8571429f;
// Negative, because y grows downwards.
constexpr float kJumpSpeed = -2.5f;

// Above kRunningStrength, so walking by keys always plays at the faster rate.
constexpr float kKeyStrength = 152;
constexpr float kLeastStrength = 45;
constexpr float kRunningStrength = 110;
constexpr float kLookAhead = 3;
constexpr float kStepUp = 6;
constexpr float kCornerStepUp = 8;
constexpr float kPersonalSpace = 6;
constexpr int kRestlessFrames = -5;

/// As seen on the screen.
struct Steering {
  float down = 0;
  float right = 0;
  float strength = 0;
};

// The cast drops the fraction, so a gap of less than 1 unit still counts as standing.
bool isOnGround() {
  return static_cast<int>(sceneObjects.Bcp.pos.y - sceneObjects.Bcp.groundY) == 0;
}

// Such a spot shows no name and does not hold the leader off, yet it can still be addressed.
bool isUnseenSpot(const CHARACTER& unit) {
  return unit.status && unit.status->classId == cls::kTownSpot;
}

void showNearResident() {
  if (residentNearLeader() < 0 || script.talkOpen) return;
  CHARACTER& resident = Bchr[residentNearLeader()];
  if (resident.status && !isUnseenSpot(resident)) RenderName(15, 175, &resident, 0, 0);
}

Steering readKeys() {
  const bool up = PAD::isPadPress(pad::kDpadUp);
  const bool down = PAD::isPadPress(pad::kDpadDown);
  const bool left = PAD::isPadPress(pad::kDpadLeft);
  const bool right = PAD::isPadPress(pad::kDpadRight);
  if (!up && !down && !left && !right) return {};
  // Down wins over up, and left over right.
  Steering keys{.strength = kKeyStrength};
  if (up || down) keys.down = down ? kWalkSpeed : -kWalkSpeed;
  const auto veer = [&](float side) {
    keys.right = side * (keys.down != 0 ? kDiagonalSpeed : kWalkSpeed);
    // For up and right this gives -1.2 / 1.4 = -0.857, which matches the sideways speed.
    keys.down /= 1.4f;
  };
  if (right) veer(1);
  if (left) veer(-1);
  return keys;
}

Steering readSteering() {
  if (const Steering keys = readKeys(); keys.strength > 0) return keys;
  std::int16_t x = 0;
  std::int16_t y = 0;
  PAD::getPadAnlg(&x, &y);
  // The strength returned below is then 0, so steer leaves early and does not overwrite what the
  // mouse call has set.
  if (x == 0 && y == 0) PAD::MouseMoveChara_Town(&sceneObjects.Bcp);
  // A stick at 90 moves 1 unit a frame. The strength is the length of the push: 30 on both axes
  // gives about 42, which is under kLeastStrength and ignored.
  return {y / 90.0f, x / 90.0f, std::sqrt(static_cast<float>(x * x + y * y))};
}

void steer() {
  const Steering steering = readSteering();
  if (steering.strength < kLeastStrength) return;
  float yaw = BWadm.ang[kYaw] * kRadiansToDegrees;
  yaw += yaw < 0 ? 360 : yaw >= 360 ? -360 : 0;
  const float cosine = std::cos(yaw * kDegreesToRadians);
  const float sine = std::sin(yaw * kDegreesToRadians);
  // Turns screen directions by the camera's yaw. At 0 degrees STX is right and STY is down; at 90,
  // STX is minus down and STY is right. z takes -STY, so at yaw 0 down on the screen leads to
  // smaller z.
  STX = steering.right * cosine - steering.down * sine;
  STY = steering.right * sine + steering.down * cosine;
  sceneObjects.Bcp.velocity.x = STX;
  sceneObjects.Bcp.velocity.z = -STY;
  // In a jump the speed still follows the input, but the facing and the jump's pose stay.
  if (sceneObjects.Bcp.poseNo == action::kTownJump) return;

  const int degrees =
      static_cast<int>(getR(sceneObjects.Bcp.velocity.x, sceneObjects.Bcp.velocity.z));
  // Rounds to the nearest 15 degrees: 52 becomes 59 / 15 * 15 = 45, and 53 becomes 60. Integer
  // division cuts towards zero, so negative angles need the -7: -53 becomes -60.
  const int snapped = (degrees + (degrees < 0 ? -7 : 7)) / 15 * 15;
  sceneObjects.Bcp.facing = wrapDegrees(snapped);
  sceneObjects.Bcp.poseNo = action::kWalk;
  sceneObjects.Bcp.playspeed(steering.strength > kRunningStrength ? 1.5f : 1.0f);
}

void talkIfAsked() {
  if (sceneObjects.MAPzoomT || sceneObjects.MAProtT ||
      !PAD::isCharaTtalk(&sceneObjects.Bcp, residentNearLeader()) || !isOnGround())
    return;
  // Uses up the press, so that jumpIfAsked does not answer it later in the same frame.
  keyreset();
  addressNearResident();
}

void openCampIfAsked() {
  if (!(pressed(pad::kMenu) || clicked(mouse_area::kRightButton)) || !isOnGround()) return;
  answerInput(se::kAccept);
  FOR_Init(0);
  townState.visit.Tmode = town_mode::kCamp;
  // steer may already have set a speed in this frame, and runWalk, which would clear it, does not
  // run while the camp is open.
  haltLeader();
  sceneObjects.StopTime = kRestlessFrames;
}

/// A little more for every hundred levels of the leader.
float jumpSpeed() {
  const std::span roster(comd.roster, comd.activeCount);
  const auto leader = std::ranges::find(roster, comd.heroClass, &STATUS::classId);
  // Level 250 gives 250 / 100 = 2 steps and a speed of -2.55. Below level 100, or with no such
  // class in the roster, it stays at -2.5.
  return kJumpSpeed - (leader != roster.end() ? leader->level / 100 * 0.025f : 0);
}

void jumpIfAsked() {
  if (!pressed(pad::kCircle)) return;
  keyreset();
  // Also accepts a press just before touching down: at y -2 and a speed of 2.5 over ground at 0,
  // the next step would reach 0.5, below the ground.
  const bool isLanding =
      sceneObjects.Bcp.velocity.y > 0 &&
      sceneObjects.Bcp.groundY < sceneObjects.Bcp.pos.y + sceneObjects.Bcp.velocity.y;
  if (!isLanding && !isOnGround()) return;
  sceneObjects.Bcp.velocity.y = jumpSpeed();
  sceneObjects.Bcp.verticalMode = kSpeedSteady;
  SEplay(se::kJump);
}

/// `plainStepUp` is how high a cube without an object may be to be stepped onto.
bool isBlocked(float x, float z, float plainStepUp) {
  const MF_CUBE* cube = GetCube(kMainLayer, cellAt(x), cellAt(z));
  if (!cube || cube->noEntry || cube->flags & kCubeBarred) return true;
  // A smaller y is higher: from y -10, ground at -16 can be stepped onto and ground at -17 blocks.
  // Lower ground never blocks by its height.
  if (cube->step != 0) return get_hy(x, z, kAnyLayer) < sceneObjects.Bcp.pos.y - kStepUp;
  return cube->heights[0] < sceneObjects.Bcp.pos.y - plainStepUp;
}

float lookAhead(float speed) { return speed > 0 ? kLookAhead : speed < 0 ? -kLookAhead : 0; }

// Tests each axis alone first, so that the leader slides along a wall. The last test uses the
// speeds that are left and stops both axes at a corner, with 8 units of height allowed instead of
// 6.
void stopAtWalls() {
  WorldPos& speed = sceneObjects.Bcp.velocity;
  const float x = sceneObjects.Bcp.pos.x + lookAhead(speed.x);
  const float z = sceneObjects.Bcp.pos.z + lookAhead(speed.z);
  if (isBlocked(x + speed.x, sceneObjects.Bcp.pos.z, kStepUp)) speed.x = 0;
  if (isBlocked(sceneObjects.Bcp.pos.x, z + speed.z, kStepUp)) speed.z = 0;
  if (isBlocked(x + speed.x, z + speed.z, kCornerStepUp)) speed.x = speed.z = 0;
}

void keepClearOfResidents() {
  WorldPos& speed = sceneObjects.Bcp.velocity;
  for (const CHARACTER& unit : Bchr) {
    if (!unit.active || isUnseenSpot(unit)) continue;
    const float dx = sceneObjects.Bcp.pos.x + speed.x - (unit.pos.x + unit.velocity.x);
    const float dz = sceneObjects.Bcp.pos.z + speed.z - (unit.pos.z + unit.velocity.z);
    const float distance = std::sqrt(dx * dx + dz * dz);
    const bool anyMoves =
        speed.x != 0 || speed.z != 0 || unit.velocity.x != 0 || unit.velocity.z != 0;
    // A distance of 0 gives no direction to push in and would divide by zero.
    if (distance > kPersonalSpace || distance == 0 || !anyMoves) continue;
    // Makes the gap 6 units again: with dx 3 and dz 0, 3 * 6 / 3 - 3 adds 3. The next unit in the
    // loop is tested against the corrected speed.
    speed.x += dx * kPersonalSpace / distance - dx;
    speed.z += dz * kPersonalSpace / distance - dz;
  }
}

}  // namespace

void runWalk() {
  showNearResident();
  // Speed lasts one frame, so the leader stops as soon as nothing steers.
  sceneObjects.Bcp.velocity.x = sceneObjects.Bcp.velocity.z = 0;
  if (sceneObjects.Bcp.poseNo != action::kTownJump) sceneObjects.Bcp.poseNo = action::kStand;
  if (!script.talkOpen) rotjob(&BWadm, 0);
  if (!script.talkOpen && !MES_HIDE) {
    sceneObjects.Bcp.gravity = kStandardGravity;
    steer();
    talkIfAsked();
    openCampIfAsked();
    jumpIfAsked();
  }
  // Read before stopAtWalls can clear an axis, so the count below goes by the speed asked for.
  const bool movesOnBothAxes = sceneObjects.Bcp.velocity.x != 0 && sceneObjects.Bcp.velocity.z != 0;
  stopAtWalls();
  countIdleFrame(sceneObjects.Bcp.pos.y == sceneObjects.Bcp.groundY && !movesOnBothAxes,
                 kRestlessFrames);
  keepClearOfResidents();
}

// Leaves velocity.y alone, so a fall goes on.
void haltLeader() {
  sceneObjects.Bcp.velocity.x = sceneObjects.Bcp.velocity.z = 0;
  sceneObjects.Bcp.poseNo = action::kStand;
}

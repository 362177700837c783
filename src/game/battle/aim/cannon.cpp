/*
 * Runs a timed shooting mode in which one aim point steers all guns and one press fires them
 * together. Each frame runCannon moves the point, lets every gun fire, and only then gives the
 * barrels new target angles. Shots follow the barrel's present yaw and pitch rather than the point
 * itself, though they home on a unit that is pointed at. When sharedClocks.Btime runs out,
 * endShooting removes the shots and goes back to the field.
 */
#include "game/battle/aim/cannon.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "game/battle/ai/planner.h"
#include "game/battle/battle_state.h"
#include "game/battle/scene/battle_mode.h"
#include "game/battle/scene/battle_scene.h"
#include "game/battle/scene/command_state.h"
#include "game/battle/scene/mode_steps.h"
#include "game/battle/scene/upkeep.h"
#include "game/rules/world_camera.h"
#include "game/units/grid/map_cursor.h"
#include "game/units/map_unit.h"
#include "game/units/objects/anim_object.h"
#include "game/units/objects/simple_object.h"
#include "game/units/scene_objects.h"
#include "game/units/shots.h"
#include "library/legacy_pad.h"
#include "library/random.h"
#include "records/ids/animations.h"
#include "records/ids/pad.h"
#include "records/kinds.h"
#include "shell/game_mode.h"
#include "shell/input/pad.h"
#include "shell/script_operands.h"

namespace {

constexpr int kClockSlideFrames = 30;
/// The unit that presides in the chamber.
constexpr int kChairUnit = kMaxUnits - 1;

/// How a gun fires, by SHkind.
struct Salvo {
  int shots;
  // Degrees added to the gun's yaw, one for each shot. Entries from shots onward are not read.
  float turns[3];
  float muzzleLength;
  float muzzleDrop;
};
constexpr Salvo kSalvos[] = {{1, {0}, 3, 3}, {2, {-20, 20}, 12, 4}, {3, {0, -30, 30}, 8, 4}};

// Any active player or neutral unit with an object kind counts, so units of other sides neither
// fire nor turn.
bool isGun(const CHARACTER& unit) {
  return unit.active && unit.objectKind != kObjectNone && !unit.outOfPlay &&
         (unit.side == kSidePlayer || unit.side == kSideNeutral);
}

// Draws of 0 to 60 become offsets from -3 to 3 in steps of 0.1.
float scatter() { return (Frandom(61) - 30) / 10.0f; }

void homeOnPointedUnit(SO& shot) {
  const WorldPos& target = Bchr[unitSelection.Achr].pos;
  shot.homingPoint.x = target.x + scatter();
  shot.homingPoint.y = target.y + scatter() - 12;
  shot.homingPoint.z = target.z + scatter();
  ++shot.homingCount;
  ++shotsAimedAt[unitSelection.Achr];
}

void fire(int index) {
  CHARACTER& gun = Bchr[index];
  // An SHkind outside the table falls back to its nearest end.
  const Salvo& salvo = kSalvos[std::clamp<int>(gunChoice.SHkind, 0, std::size(kSalvos) - 1)];
  // A single shot belongs to the gun, while the shots of a salvo belong to its side.
  const int owner = salvo.shots == 1 ? index : kSideOwner + gun.side;
  // Brings the yaw into one positive turn: -30 becomes 330 and 390 becomes 30.
  const float yaw = gun.turretYaw < 0 ? gun.turretYaw + 360 : std::fmod(gun.turretYaw, 360.0f);
  for (int i = 0; i < salvo.shots; ++i) {
    const float angle = yaw + salvo.turns[i];
    const TurnedVector muzzle = rotxy(angle, 0, salvo.muzzleLength);
    const auto [down, forward] = rotxy(gun.turretPitch, 0, kShotSpeed);
    const int shot = set_SHOT(owner, SHtype, gun.status->stats[kStatAtk], gun.pos.x + muzzle.x,
                              gun.pos.y + salvo.muzzleDrop, gun.pos.z + muzzle.y, 0, down, forward,
                              static_cast<int>(angle));
    // A negative index means that no shot was created. It costs nothing, and the rest of the salvo
    // is still tried.
    if (shot < 0) continue;
    shots.SHn = std::max(shots.SHn - 1, 0);
    restartSequence(gun);
    // A gun never homes on itself, so its shot flies straight when the point rests on it.
    if (unitSelection.Achr != kNoUnit && unitSelection.Achr != index)
      homeOnPointedUnit(SHchr[shot]);
  }
}

void turnBarrel(CHARACTER& gun) {
  constexpr float kNearestSquared = 72;
  const float dx = sceneObjects.Bcp.pos.x - gun.pos.x;
  const float dz = sceneObjects.Bcp.pos.z - gun.pos.z;
  const float squared = dx * dx + dz * dz;
  // Within about 8.5 units on the ground the direction would swing wildly, so the barrel keeps its
  // last target angles.
  if (squared < kNearestSquared) return;
  gun.turretTargetYaw = getR(dx, dz);
  const float pitch = getR(std::sqrt(squared), sceneObjects.Bcp.pos.y - 3 - gun.pos.y) - 90;
  gun.turretTargetPitch = std::clamp(pitch, -30.0f, 60.0f);
}

void endShooting() {
  for (CHARACTER& unit : Bchr) {
    if (isGun(unit) && unit.side == kSidePlayer) unit.set_RenderHp(unit.status->hp, 0);
  }
  for (SO& shot : SHchr) shot.destroy();
  set_Amode(amode::kField);
  Mmode = game_mode::kAssembly;
  Bchr[kChairUnit].facing = 180;
  Bchr[kChairUnit].poseNo = action::kStand;
}

}  // namespace

void runCannon() {
  rotjob(&BWadm, 1);
  // Holding the button freezes the point and the gunner, but the guns go on firing and turning.
  if (!PAD::isPadPress(pad::kSquare)) {
    MovePoint(&BWadm, &sceneObjects.Bcp, 0);
    CHARACTER& gunner = Bchr[shots.Achr2];
    gunner.facing = gunner.shownFacing =
        getMU(sceneObjects.Bcp.pos.x, sceneObjects.Bcp.pos.z, gunner.pos.x, gunner.pos.z);
  }
  const bool firing = pushed(pad::kConfirm);
  for (int i = 0; i < kMaxUnits; ++i) {
    if (!isGun(Bchr[i])) continue;
    if (firing) fire(i);
    turnBarrel(Bchr[i]);
  }

  // JNtime climbs to 30 and stays there, then follows Btime down over the last 30 frames' worth:
  // at Btime 12 it is 12.
  sharedClocks.JNtime = sharedClocks.Btime <= kClockSlideFrames
                            ? sharedClocks.Btime
                            : std::min(sharedClocks.JNtime + g_pause_incframe, kClockSlideFrames);
  sharedClocks.Btime -= g_pause_incframe;
  if (sharedClocks.Btime < 1) endShooting();
}

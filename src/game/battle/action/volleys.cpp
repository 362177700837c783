// The actions of turrets and of the shooting stage symbol. The scene flies their shots.
#include <algorithm>
#include <cmath>

#include "game/battle/action/action_steps.h"
#include "game/battle/action/execution.h"
#include "game/battle/battle_state.h"
#include "game/battle/scene/battle_scene.h"
#include "game/battle/scene/mode_steps.h"
#include "game/battle/symbol/stage_rules.h"
#include "game/map/ground.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/world_camera.h"
#include "game/script/events.h"
#include "game/units/grid/geometry.h"
#include "game/units/grid/map_cursor.h"
#include "game/units/objects/simple_object.h"
#include "game/units/scene_objects.h"
#include "game/units/shots.h"
#include "library/legacy_pad.h"
#include "records/ids/events.h"
#include "records/ids/flags.h"

namespace {

constexpr int kCameraFrames = 15;
constexpr int kAimFrames = 20;
constexpr int kUnitShot = 2;
constexpr int kSymbolInterval = 10;

/// Angles are added to the shooter's facing.
struct Muzzle {
  // The muzzle lies `distance` units from the shooter's centre, in the direction of its facing
  // plus this angle.
  int start;
  float distance;
  // This turns the shot's flight and not its starting point. The two muzzles of kParallel start 30
  // degrees to either side but have heading 0, so their shots never spread, while those of kFan
  // fly apart by 30 degrees.
  int heading;
};
constexpr Muzzle kSingle[] = {{0, 0, 0}};
constexpr Muzzle kParallel[] = {{-30, 4, 0}, {30, 4, 0}};
constexpr Muzzle kFan[] = {{0, 8, 0}, {-30, 8, -30}, {30, 8, 30}};
/// By SymbolShot.
constexpr std::span<const Muzzle> kPatterns[] = {{}, kSingle, kParallel, kFan};

// Both kinds of shooter come through here, turrets from startShooting and the symbol from
// runSymbolVolley. It sets the two countdowns that runVolleys uses up.
void beginVolleys(RESULT& action) {
  CHARACTER& shooter = actorOf(action);
  if (shooter.aimedUnit != kNoUnit) {
    // Shots fly along the facing, and the barrel must not still be on its way.
    shooter.facing = static_cast<int>(std::lround(shooter.turretTargetYaw));
    shooter.turretPitch = shooter.turretTargetPitch;
  }
  actionInProgress.ABtime2 = kAimFrames;
  SHtype = kUnitShot;
  // The count falls from here and a volley leaves at each multiple of the interval. 3 shots at
  // interval 10 start it at 30, so volleys leave at 30, 20 and 10, and at 0 too if an earlier shot
  // is still active.
  actionInProgress.ABtime = shooter.shotCount * shooter.shotInterval;
  endCombo();
  action.step = kActionVolleys;
}

// Makes one shot for each muzzle. With an empty pattern no shot is made, yet volleyAnime is still
// set.
void fire(CHARACTER& shooter, std::span<const Muzzle> muzzles) {
  for (const Muzzle& muzzle : muzzles) {
    // A facing turns the other way round than rotxy.
    const TurnedVector offset = rotxy(-(shooter.facing + muzzle.start), 0, muzzle.distance);
    // The pitch splits the fixed shot speed into a downward and a forward part, so a steeper
    // barrel gives up forward speed.
    const auto [down, forward] = rotxy(shooter.turretPitch, 0, kShotSpeed);
    set_SHOT(kSideOwner + shooter.side, SHtype, shooter.status->stats[kStatAtk],
             shooter.pos.x + offset.x, shooter.pos.y, shooter.pos.z + offset.y, 0, down, forward,
             shooter.facing + muzzle.heading);
  }
  shooter.volleyAnime[0] = 0;
  shooter.volleyAnime[1] = 1;
}

void endVolleys() {
  ++actionQueue.actdatn;
  f_on(flag::kSymbolSceneDone);
  BWadm.zoom(kZoomMiddle, kCameraFrames);
  sceneObjects.CameraMode = 0;
}

}  // namespace

// Returns false, with nothing changed, when the actor is neither a symbol in play nor a turret.
// The turret kinds must stay contiguous from kObjectCannon to kObjectBattery for the range test to
// hold.
bool startShooting(RESULT& action) {
  const CHARACTER& shooter = actorOf(action);
  if (shooter.objectKind == kObjectSymbol) {
    if (stageSymbol.SymbolOn == kNoSymbol) return false;
    // Clears what an earlier action may have left, since runSymbolVolley waits for this same
    // counter.
    actionInProgress.ABtime2 = 0;
    action.step = kActionSymbolVolley;
    return true;
  }
  if (shooter.objectKind < kObjectCannon || shooter.objectKind > kObjectBattery) return false;
  sceneObjects.CameraMode = 0;
  moveCursorTo(shooter, kCameraFrames);
  BWadm.zoom(700, kCameraFrames);
  beginVolleys(action);
  return true;
}

void runSymbolVolley(RESULT& action) {
  if (actionInProgress.ABtime2 > 0) {
    --actionInProgress.ABtime2;
    return;
  }
  sceneObjects.CameraMode = kFollowNothing;
  BWadm.move(kMapMiddleUnits, get_hy(kMapMiddleUnits, kMapMiddleUnits, kAnyLayer), kMapMiddleUnits,
             kCameraFrames);
  BWadm.zoom(2000, kCameraFrames);

  // The event gets a record of its own, because its actor is the stage symbol while the queued
  // action must go on naming the shooter.
  RESULT& show = Bres2[0];
  show.reset();
  show.actors[show.actorCount++] = stageSymbol.Symchr;
  show.facing = 0;
  show.aimX = actorOf(action).pos.x;
  show.aimZ = actorOf(action).pos.z;
  f_off(flag::kSymbolSceneDone);
  // If the event cannot be presented, nothing else here would raise the signal, and runVolleys
  // would end the action without a shot.
  if (!presentOrFinish(event::kSymbolVolley, &show)) f_on(flag::kPresentationReady);
  beginVolleys(action);
}

void runVolleys(RESULT& action) {
  CHARACTER& shooter = actorOf(action);
  if (!f_get(flag::kPresentationReady)) {
    // Only a script gives the signal to fire.
    if (gCheckBattleScriptRun()) return;
    // The script ended without the signal. A symbol is used up all the same, while a turret keeps
    // its objectKind.
    if (shooter.objectKind == kObjectSymbol) shooter.objectKind = kObjectNone;
    return endVolleys();
  }
  if (actionInProgress.ABtime2 > 0) {
    --actionInProgress.ABtime2;
    return;
  }

  // At least 1, as the remainder below would otherwise divide by zero. It is read before
  // shotInterval is overwritten, so the first volley still goes by the interval from which ABtime
  // was computed.
  const int interval = std::max<int>(shooter.shotInterval, 1);
  const auto muzzles =
      kPatterns[stageSymbol.SymbolShot < std::size(kPatterns) ? stageSymbol.SymbolShot : 0];
  if (!muzzles.empty()) shooter.shotInterval = kSymbolInterval;
  if (actionInProgress.ABtime >= 0 && actionInProgress.ABtime % interval == 0)
    fire(shooter, muzzles);
  actionInProgress.ABtime -= g_pause_incframe;
  // The action lasts until the last shot is gone, even if the countdown ran out long before.
  if (actionInProgress.ABtime <= 0 && std::ranges::none_of(SHchr, &SO::active)) {
    shooter.objectKind = kObjectNone;
    endVolleys();
  }
}

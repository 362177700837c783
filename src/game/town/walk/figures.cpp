/*
 * Moves the town's camera and draws the sky, the leader, the residents, the actors and the shots.
 * followCameraTarget is meant to come first in a frame, since the sprites are set up from the
 * camera there. runFigures then passes one depth offset to each group in turn. Units and actors
 * have their ground looked up before their job runs, the leader only after being drawn.
 */
#include "game/town/walk/figures.h"

#include <algorithm>

#include "game/battle/battle_state.h"
#include "game/map/ground.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/combat/result.h"
#include "game/rules/scratch.h"
#include "game/rules/world_camera.h"
#include "game/units/grid/geometry.h"
#include "game/units/map_unit.h"
#include "game/units/objects/simple_object.h"
#include "game/units/scene_objects.h"
#include "game/units/unit_render.h"
#include "library/anim/play_manager_3d.h"
#include "records/ids/stages.h"
#include "shell/draw/background.h"
#include "shell/draw/colors.h"
#include "shell/draw/depths.h"

namespace {

constexpr int kPoseHit = 5;
/// A pose that no sequence belongs to, so that the lying one stays.
constexpr int kPoseFrozen = 1000;
constexpr int kLyingSequence = 15;

// Values from 1 to the size of Bchr name the unit one index lower, and those from
// kFirstFollowedActor on name an actor. Any other value gives null, and followCameraTarget then
// sets no new target.
const AO* cameraTarget() {
  if (sceneObjects.CameraMode == kFollowCursor) return &sceneObjects.Bcp;
  if (sceneObjects.CameraMode > 0 && sceneObjects.CameraMode <= std::ssize(Bchr))
    return &Bchr[sceneObjects.CameraMode - 1];
  const int actor = sceneObjects.CameraMode - kFirstFollowedActor;
  return actor >= 0 && actor < std::ssize(sceneObjects.Dchr) ? &sceneObjects.Dchr[actor] : nullptr;
}

void findGround(AO& figure) {
  const float ground = get_hy(figure.pos.x, figure.pos.z, kAnyLayer);
  // get_hy leaves the layer it found in INT1, so this has to be read before another lookup. A
  // negative one means no ground, and the figure keeps its last height and layer.
  if (INT1 < 0) return;
  figure.groundY = ground;
  figure.mapLayer = INT1;
}

void place(AO& figure, int depth) {
  figure.set_panelpos();
  chr_render(&figure, depth);
}

void runLeader(int depth) {
  if (sceneObjects.CSmode & kHideCursor) return;
  sceneObjects.Bcp.job_(&BWadm, 1);
  place(sceneObjects.Bcp, depth);
  // Comes after the job, so that groundY fits the leader's present place when the next frame tests
  // for standing and landing.
  findGround(sceneObjects.Bcp);
}

/// In this one camp the fallen are shown, and two of them lie down with their neighbours.
bool liesDown(int index) {
  if (comd.currentStage.id != stage::kCampFourth) return false;
  // Units 3 and 5 go by the status of units 4 and 6 instead of their own.
  const STATUS* status = Bchr[index == 3 || index == 5 ? index + 1 : index].status;
  return status && tst_alive(status) == kFallen;
}

void layDown(CHARACTER& unit) {
  unit.poseNo = unit.poseTime = kPoseFrozen;
  // The pose is set again each frame, but the sequence is started only once, or it would begin
  // anew every time.
  if (unit.shownSequence == kLyingSequence || !unit.player) return;
  unit.shownSequence = kLyingSequence;
  unit.player->SetSeq(kLyingSequence, true, 0);
}

void runResidents(int depth) {
  std::ranges::fill(sideCounts.Npcs, 0);
  for (int index = 0; index < std::ssize(Bchr); ++index) {
    CHARACTER& unit = Bchr[index];
    // Units with a screenLayer wait for the second loop, which draws them after those on the map.
    if (!unit.active || unit.screenLayer) continue;
    findGround(unit);
    if (liesDown(index)) {
      // A lying unit runs no job. One whose job returns true is neither placed nor drawn in this
      // frame.
      layDown(unit);
    } else if (unit.job(&BWadm, 0)) {
      continue;
    }
    place(unit, depth);
    unit.end_job2(depth);
  }
  for (CHARACTER& unit : Bchr) {
    if (unit.active && unit.screenLayer) unit.render2();
  }
}

void runActors(int depth) {
  for (AO& actor : sceneObjects.Dchr) {
    if (!actor.active) continue;
    findGround(actor);
    if (actor.screenLayer) {
      actor.job2d_();
      actor.render(&BWadm, depth);
    } else {
      actor.job_(&BWadm, 0);
      place(actor, depth);
    }
  }
}

// y grows downwards, so a shot with a greater y than the ground has sunk into it: y 3 over ground
// at 0 ends the shot.
bool hasLeftTheAir(const WorldPos& shot) {
  return std::min(shot.x, shot.z) < -12 || std::max(shot.x, shot.z) > 780 ||
         shot.y > get_hyq(cellAt(shot.x), cellAt(shot.z));
}

// Compares squared distances: gaps of 5, 5 and 6 give 86 and strike, 5, 5 and 7 give 99 and miss.
// The loop goes on after a hit, so one shot can strike several units.
bool strikeResidents(const WorldPos& shot) {
  bool struck = false;
  for (CHARACTER& unit : Bchr) {
    const WorldPos gap{shot.x - unit.pos.x, shot.y - unit.pos.y, shot.z - unit.pos.z};
    if (!unit.active || gap.x * gap.x + gap.y * gap.y + gap.z * gap.z >= 90) continue;
    unit.poseNo = kPoseHit;
    struck = true;
  }
  return struck;
}

void runShots(int depth) {
  for (SO& shot : SHchr) {
    if (!shot.active) continue;
    // The strike is tested first, so a shot that reaches a resident and the ground in the same
    // frame still counts as a hit.
    if (strikeResidents(shot.pos) || hasLeftTheAir(shot.pos)) {
      shot.destroy();
    } else {
      shot.render(&BWadm, depth);
    }
  }
}

}  // namespace

void followCameraTarget() {
  if (const AO* target = cameraTarget()) BWadm.move(target->pos.x, target->pos.y, target->pos.z, 5);
  BWadm.job();
  rotsprite_set(&BWadm);
}

void drawSky() {
  if (mapBackdrop.BGmode != 0) {
    specialBG(mapBackdrop.BGmode, COL_W, 0);
  } else if (BGno < 0) {
    BGrender();
  }
  drawScriptBackground(BGno, BWadm.get_viby(), kTownBackdropDepth);
}

void runFigures(int depth) {
  runLeader(depth);
  runResidents(depth);
  runActors(depth);
  runShots(depth);
}

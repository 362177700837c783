/*
 * Sets up, advances and removes the units in Bchr. CHARACTER::set wipes what an earlier unit left,
 * then binds the sprite or model of the class, reading the palette from the status. From then on
 * job does one frame at a time: it counts down to vanishing, turns a turret, runs the object's own
 * job_ and ends a timed pose. Removal releases the overlays and the object, and frees a record of
 * tk_status by emptying its name; destroy also recomputes units that drew strength from the one
 * leaving.
 */
#include "game/units/map_unit.h"

#include <cmath>
#include <cstdlib>

#include "game/rules/campaign/campaign.h"
#include "game/rules/combat/modifiers.h"
#include "game/rules/tables.h"
#include "game/rules/unit/joining.h"
#include "game/rules/world_camera.h"
#include "game/units/effects/starters.h"
#include "game/units/objects/sprite_player.h"
#include "game/units/sound.h"
#include "library/random.h"
#include "records/ids/animations.h"
#include "records/ids/classes.h"
#include "records/ids/skills.h"
#include "records/ids/sounds.h"

CHARACTER Bchr[kMaxUnits];

namespace {

/// Clears all that a CHARACTER adds to its AO.
void clearUnitFields(CHARACTER& unit) {
  // The AO part, status included, is set aside because the assignment below resets the whole unit.
  const AO object = unit;
  unit = CHARACTER{};
  static_cast<AO&>(unit) = object;
  // These need -1, since the 0 left by the reset would name the first unit of Bchr.
  unit.holderIdx = unit.carryIdx = kNoUnit;
  unit.defeatedBy = kNoUnit;
  unit.throwDistance = 1;
  unit.hpBar.maximum = unit.hpBar.start = unit.hpBar.target = 1;
  unit.hpBar.frame = unit.hpBar.length = 1;
}

void bindClass(CHARACTER& unit, const stcCharacterDat& row) {
  unit.visualKind = row.visualKind;
  unit.palette = unit.status->palette;
  if (row.visualKind == kVisualModel) {
    unit.set_3dobjfile(row.anime, &BWadm);
    return;
  }
  const bool ownAnimation = row.visualKind != kVisualHumanoid;
  bindClassSprite(unit, row.anime, ownAnimation, 0);
  if (ownAnimation) applyPalette(unit, unit.palette);
}

// Compares addresses, so a status that is null or lies outside tk_status changes nothing.
void freeEnemyRecord(const STATUS* status) {
  for (STATUS& record : tk_status) {
    if (&record == status) record.name[0] = '\0';
  }
}

void releaseVisuals(CHARACTER& unit) {
  unit.cond_obj_destroy();
  unit.end_obj_destroy();
  unit.curse_obj_destroy();
  unit.destroy_();
}

/// Recomputes the units whose strength depended on one that has left.
void refreshDependants(const STATUS& gone) {
  if (tst_skill(&gone, skill::kInspireSide) || tst_skill(&gone, skill::kBoostPerFoxfire)) {
    get_Statuss();
    return;
  }
  constexpr int kMaleOfFixedName = 10 + kGenderMale;
  // The last skill looked at counts males, so the loss of any other unit cannot change it.
  if (gone.gender != kGenderMale && gone.gender != kMaleOfFixedName) return;
  for (CHARACTER& other : Bchr) {
    // The leaver is passed over as well, because destroy has cleared its active flag by now.
    if (!other.active || !other.status || other.status->side != gone.side) continue;
    const int classId = other.status->classId;
    if (cls::isGeoSymbol(classId) || cls::isTurret(classId)) continue;
    if (tst_skill(other.status, skill::kBoostPerMale)) get_Statuss2(&other, 1);
  }
}

// The cast drops the fraction, so any gap below 4 degrees snaps. Without this, yaw steps of 3
// could swing around the target for ever.
void snapWhenClose(float& angle, float target) {
  if (std::abs(static_cast<int>(angle - target)) <= 3) angle = target;
}

// One frame of turning, with yaw taking the shorter way round. From 170 to -170 the gap is -340,
// so the sign is flipped and yaw climbs: 173, 176, 179, then 182 wraps to -178, then -175, and
// -172 snaps to -170.
void aimTurret(CHARACTER& unit) {
  constexpr float kPitchStep = 1;
  constexpr float kYawStep = 3;
  const float pitchGap = unit.turretTargetPitch - unit.turretPitch;
  if (pitchGap != 0) unit.turretPitch += std::copysign(kPitchStep, pitchGap);
  snapWhenClose(unit.turretPitch, unit.turretTargetPitch);

  const float yawGap = unit.turretTargetYaw - unit.turretYaw;
  if (yawGap != 0) {
    unit.turretYaw += std::copysign(kYawStep, std::fabs(yawGap) > 180 ? -yawGap : yawGap);
  }
  // The wrap comes before the snap, which compares plain numbers and would miss a target across
  // the 180 line.
  if (unit.turretYaw > 180) unit.turretYaw -= 360;
  if (unit.turretYaw < -180) unit.turretYaw += 360;
  snapWhenClose(unit.turretYaw, unit.turretTargetYaw);
}

// Carrying goes before being carried, so a unit in the middle of a stack takes the carrying pose.
// During a throw both indices can be negative, which gives the idle pose.
Pose restingPose(const CHARACTER& unit, Pose whileCarrying) {
  if (unit.carryIdx >= 0) return whileCarrying;
  return unit.holderIdx >= 0 ? kPoseCarried : kPoseIdle;
}

void showPoseAtOnce(CHARACTER& unit) {
  unit.muki(&BWadm);
  showWantedSequence(unit, false, 0);
}

}  // namespace

void CHARACTER::set(int classId) {
  clearUnitFields(*this);
  player = nullptr;
  sourceId = classId;
  mapLayer = kNoMapLayer;
  thiefIndex = Frandom(static_cast<int>(gameTables().THIEFdat.size())) + 1;
  if (cls::isGeoSymbol(classId)) geoSymbol = geoEffect = 1;

  const int row = JOBgetIndex(classId);
  // A class without a row in jobdat gets its animation by class id, and its overlays stay off.
  if (row < 0) return set_anmfile(classId, 0, 0);
  classRow = row;
  bindClass(*this, gameTables().jobdat[row]);
  if (classId >= cls::kCannon && classId <= cls::kTurretThree) {
    // Relies on the class ids and the object kinds running in the same order.
    objectKind = kObjectCannon + classId - cls::kCannon;
  }
  overlaysOn = 1;
}

void CHARACTER::destroy() {
  // Cleared first, so that refreshDependants does not count this unit among those left.
  active = 0;
  randomGeoMark = paintOn = 0;
  if (status) {
    refreshDependants(*status);
    if (status->side != kSidePlayer) freeEnemyRecord(status);
  }
  releaseVisuals(*this);
}

// Leaves active as it is, unlike destroy.
void CHARACTER::destroy2() {
  freeEnemyRecord(status);
  releaseVisuals(*this);
}

int CHARACTER::job(WORLD_ADM* camera, int climb) {
  // When the count reaches 0 the unit is gone, so nothing else of the frame may run on it.
  if (vanishFrames > 0 && --vanishFrames == 0) {
    destroy();
    return 1;
  }
  if (objectKind != kObjectNone) aimTurret(*this);
  job_(camera, climb);
  if (poseTime > 0 && --poseTime == 0) poseNo = restingPose(*this, kPoseCarrying);
  return 0;
}

void CHARACTER::DefaultMv(int /*mode*/) {
  poseNo = restingPose(*this, kPoseLifting);
  if (poseNo != kPoseLifting) return;
  // The load is up already, so the lift itself is skipped.
  constexpr int kLiftFinishedFrame = 20;
  showPoseAtOnce(*this);
  if (player) player->SetFrame(kLiftFinishedFrame);
}

void CHARACTER::LvupAnm(int quiet, bool fast) {
  constexpr int kLevelUpSequence = 1;
  constexpr int kInScene = 2;
  float place[] = {pos.x, pos.y - 6, pos.z, 1000};
  ef_call2D(anm::kMarkers, kLevelUpSequence, 60, 100, fast ? 200 : 100, place, &BWadm, kInScene);
  if (!quiet) SEplay(se::kLevelUp);
  poseNo = kPoseVictory;
  showPoseAtOnce(*this);
  // Has the bar's width worked out anew instead of taken from the cache.
  hpBar.settledHp = 0;
  // job counts this down and then returns the unit to its resting pose.
  poseTime = 90;
}

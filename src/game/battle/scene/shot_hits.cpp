// Shots in flight, and what they do to the units that they hit.
#include "game/battle/scene/upkeep.h"

#include "game/battle/battle_state.h"
#include "game/battle/scene/battle_mode.h"
#include "game/battle/scene/command_state.h"
#include "game/battle/scene/mode_steps.h"
#include "game/battle/symbol/stage_rules.h"
#include "game/map/ground.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/progress.h"
#include "game/rules/combat/formulas.h"
#include "game/rules/combat/result.h"
#include "game/rules/id_range.h"
#include "game/rules/unit/joining.h"
#include "game/rules/unit/skills.h"
#include "game/rules/world_camera.h"
#include "game/units/apply_result.h"
#include "game/units/effects/popups.h"
#include "game/units/effects/starters.h"
#include "game/units/grid/geometry.h"
#include "game/units/map_unit.h"
#include "game/units/objects/anim_object.h"
#include "game/units/objects/simple_object.h"
#include "game/units/shots.h"
#include "game/units/sound.h"
#include "library/random.h"
#include "library/sound/front_end.h"
#include "records/ids/animations.h"
#include "records/ids/sounds.h"
#include "records/ids/stages.h"
#include "records/kinds.h"

namespace {

// An owner number above this is not a unit's, and a hit from one on a player unit is added to
// StatgeDamaged.
constexpr int kLastUnitOwner = 99;
/// The kinds of shot that burst where they hit: this one, and the cannon's.
constexpr int kBurstingShot = 2;
constexpr int kFirstCannonShot = 100;
constexpr int kExplosionLockFrames = 90;

// Takes any number, so callers can pass owners and symbol indices unchecked. A slot without a
// status record gives null; whether the unit is alive or in play is not tested here.
CHARACTER* unitOrNull(int index) {
  return index >= 0 && index < kMaxUnits && Bchr[index].status ? &Bchr[index] : nullptr;
}

/// Counts the shot's life down too.
bool hasExpired(SO& shot) {
  // World y grows downwards, so a y greater than the ground's height means that the shot has sunk
  // into the ground.
  const WorldPos& p = shot.pos;
  if (comd.mapKind != kMapAssembly && p.y > get_hyq(cellAt(p.x), cellAt(p.z))) return true;
  if (p.x < -12 || p.z < -12 || p.x > 780 || p.z > 780) return true;
  // A life that starts at 0 or below sets no time limit: only a positive one is counted down, and
  // a life of 1 ends in this very call. A shot caught by the tests above returns before its life
  // is touched.
  return shot.life > 0 && --shot.life == 0;
}

// An explosion reaches units of any side, while other shots reach only player units that are not
// gate guards. The distance is taken to a point 5 above the unit's position and compared squared,
// which saves the root: with a radiusSquared of 100, offsets of 6, 0 and 8 give 36 + 64 = 100 and
// still hit.
bool reaches(const SO& shot, const CHARACTER& unit) {
  if (!standsOnMap(unit) || !unit.visible || tst_alive(unit.status) == kFallen) return false;
  if (shot.kind != kShotExplosion && (unit.side != kSidePlayer || unit.gateGuard)) return false;
  const float dx = shot.pos.x - unit.pos.x;
  const float dy = shot.pos.y - (unit.pos.y - 5);
  const float dz = shot.pos.z - unit.pos.z;
  return dx * dx + dy * dy + dz * dz <= shot.radiusSquared;
}

RESULT resultFor(int target) {
  RESULT result{};
  result.reset();
  result.targetCount = 1;
  result.target[0] = target;
  return result;
}

RESULT fixedDamage(int target, std::int64_t amount) {
  RESULT result = resultFor(target);
  result.hit[0] = kHit;
  result.amount[0] = amount;
  return result;
}

// While the stage symbol is a unit, it stands in as the attacker and the combat formulas set the
// damage, whoever fired. Explosions, and shots on a stage without such a unit, deal their own
// power unchanged.
RESULT damageOf(const SO& shot, int target) {
  const CHARACTER* symbol = unitOrNull(stageSymbol.Symchr);
  if (shot.kind == kShotExplosion || !symbol) return fixedDamage(target, shot.power);
  RESULT result = resultFor(target);
  result.actorCount = 1;
  result.actors[0] = stageSymbol.Symchr;
  Battack_1(&result, symbol, &Bchr[target]);
  return result;
}

bool explodesWhenHit(const CHARACTER& unit) {
  constexpr IdRange kSafeStages = {stage::kPuffcapCatchFirst, stage::kPuffcapCatchLast};
  return Judge_UnitTypeGrunt(unit.status, 0) && !kSafeStages.contains(comd.currentStage.id) &&
         comd.mapKind != kMapAssembly;
}

// The explosion is itself a shot, and shots of that kind reach any side. A neighbour that it hits
// and that passes explodesWhenHit goes off in turn, so one hit can run through a whole group.
void explode(int index) {
  CHARACTER& unit = Bchr[index];
  ++comd.explosions;
  sharedClocks.Pcombt = kExplosionLockFrames;
  // The power is read before the Attack below takes the unit's remaining hp: 101 hp give 101 / 2 +
  // 1 = 51, and the added 1 keeps the power above zero.
  set_SHOT(index, kShotExplosion, unit.status->hp / 2 + 1, unit.pos.x, unit.pos.y - 3, unit.pos.z,
           0, 0, 0, 0);
  DelaySE(se::kExplosion, 128, 25000, 0);
  RESULT result = fixedDamage(index, unit.status->hp);
  Attack(nullptr, &unit, &result, 0, 1, 0);
  unit.poseNo = kPoseCarried;
  unit.poseTime = 60;
}

void showBurst(const CHARACTER& unit) {
  float position[] = {unit.pos.x, unit.pos.y - 5, unit.pos.z, 1};
  // Moves each axis by -3.0 to 3.0 in steps of a tenth, so that bursts on one unit do not lie
  // exactly over each other.
  for (int axis = 0; axis < 3; ++axis) position[axis] += (Frandom(61) - 30) / 10.0f;
  int scale[3];
  for (int& percent : scale) percent = 80 + Frandom(41);
  // Held on its first frame for SHeftime frames; the life only lets it free itself once played.
  constexpr int kBurstLifeAfterDelay = 600;
  ef_call(effect::kExplosion, position, kNoRotation, kFullColour, 0, scale, 100, 0,
          gunChoice.SHeftime, gunChoice.SHeftime + kBurstLifeAfterDelay);
  SndSe_Play(se::kCannonShot, 70, 25000);
  BWadm.setvib(3, 8);
}

void hit(const SO& shot, int index) {
  CHARACTER& unit = Bchr[index];
  RESULT result = damageOf(shot, index);
  Attack(unitOrNull(shot.owner), &unit, &result, 0, 0, 0);
  if (shot.owner > kLastUnitOwner && unit.side == kSidePlayer)
    stageStatistics.StatgeDamaged += result.amount[0];
  if (explodesWhenHit(unit)) explode(index);

  showNumberOver(unit, kDamageHit, result.amount[0], 1);
  ++shots.MAHcombs;
  // Lowered by any shot that hits, an explosion included, so the test is needed to keep the count
  // from going below zero.
  if (shotsAimedAt[index] > 0) --shotsAimedAt[index];

  // Read after explode, which leaves a poseTime of 60. A unit that has just blown up therefore
  // counts as reeling: it keeps that long pose instead of the 6 frames below, and a cannon shot
  // adds no burst to it.
  const bool reeling = unit.poseTime != 0;
  if (shot.kind == kBurstingShot || (shot.kind >= kFirstCannonShot && !reeling)) showBurst(unit);
  if (!reeling) {
    unit.poseNo = kPoseCarried;
    unit.poseTime = 6;
  }
}

// Does not stop at the first unit, so one shot damages everybody within its radius in the same
// frame.
bool hitUnits(const SO& shot) {
  bool any = false;
  for (int i = 0; i < kMaxUnits; ++i) {
    if (!reaches(shot, Bchr[i])) continue;
    hit(shot, i);
    any = true;
  }
  return any;
}

}  // namespace

void updateShots() {
  shots.ShotNum = 0;
  // In these modes the shots are neither moved nor drawn but stay in SHchr as they are, while
  // ShotNum reads 0.
  if (battleMode.Amode == amode::kVictory || battleMode.Amode == amode::kAfterVictory ||
      battleMode.Amode == amode::kSkipSceneQuestion) {
    return;
  }
  bool anyHit = false;
  for (SO& shot : SHchr) {
    if (!shot.active) continue;
    // Counted before its fate is known, so a shot that is destroyed in this frame is still part of
    // ShotNum.
    ++shots.ShotNum;
    if (hasExpired(shot)) {
      shot.destroy();
    } else if (shot.hitCooldown > 0) {
      // Until the cooldown has run out the shot flies through units without hitting them. Its life
      // runs on meanwhile, because hasExpired is asked first.
      --shot.hitCooldown;
      shot.render(&BWadm, 0);
    } else if (hitUnits(shot)) {
      anyHit = true;
      shot.destroy();
    } else {
      shot.render(&BWadm, 0);
    }
  }
  // Once for the frame, after the last shot, however many units were hit.
  if (anyHit) learn_EGmagics(0);
}

/*
 * Starts an effect in one call and leaves its end to a job. ef_call fills the record of a 3D
 * instance and starts it; ef_call2D and ChrAnm_call each pair a job with a player or an object,
 * which that job releases before it frees its own slot. The flag cancel_job2d is shared by the 2D
 * effects alone and does not touch the other two kinds.
 */
#include "game/units/effects/starters.h"

#include <algorithm>
#include <cmath>

#include "game/rules/job_pool.h"
#include "game/rules/world_camera.h"
#include "game/units/effects/effect3d.h"
#include "game/units/objects/sprite_player.h"
#include "library/legacy_pad.h"
#include "library/model/works.h"
#include "records/formats/animation_bank.h"
#include "records/ids/animations.h"

namespace {

constexpr int kOverlayDrawLevel = 10;
constexpr int kLastEffectList = kEffectLists - 1;

struct Effect2d {
  Anm::clsPlayManager3D* player;  ///< Owned.
  int life;
  int frame = 0;
};

struct OneShot {
  AO object{};
  int life;
  int delay;
  int frame = 0;
};

float fromPercent(int percent) { return static_cast<float>(percent) / 100; }

/// Advances it by a frame.
bool runsOut(Effect2d& effect) {
  if (effect.life == kUntilCancelled) return false;
  effect.frame += g_pause_incframe;
  if (effect.life != kUntilLoopEnds) return effect.frame > effect.life;
  // An animation that is in no bank has no task, and would never report its end.
  return !effect.player->task || effect.player->Skip() == va1::kLoopBack;
}

}  // namespace

void ef_call(int effect, const float* position, const int* rotation, const int* colour, int palette,
             const int* scale, int speed, int depthOffset, int holdCount, int life) {
  WORK* const slot = VelEffect_Set(effect);
  if (!slot) return;
  stcEffectWork& record = workState<stcEffectWork>(slot);
  std::copy_n(position, 3, record.position);
  std::copy_n(rotation, 3, record.rotation);
  // The caller's percentages become factors: 150 is stored as 1.5.
  std::transform(scale, scale + 3, record.localScale, fromPercent);
  std::transform(colour, colour + 4, record.colour, fromPercent);
  Vel3dSetWorkPaletteIndex(record.workId, palette);
  Vel3dSetWorkDepthOffset(record.workId, depthOffset);
  record.holdCount = holdCount;
  // A life of 0 or less leaves the record's own life and freeAtEnd as VelEffect_Set made them.
  if (life > 0) {
    record.life = life;
    record.freeAtEnd = 1;
  }
  record.frameStep = fromPercent(speed);
  VelEffect_Start(slot, effect, kEffectPlaying);
  if (effect == effect::kDust) VelEffect_SetPriority(&record, kLastEffectList);
}

void ef_call2D(int anime, int sequence, int life, float scale, float speed, const float* position,
               WORLD_ADM* /*camera*/, int kind) {
  Anm::clsPlayManager3D* player = newWorldPlayer(anime, sequence);
  if (!player) return;
  // No job will own the player in this case, so it has to be released here.
  if (!startJob(ef_job2D, Effect2d{player, life})) return releasePlayer(player);

  player->RenderPlay(0);
  player->speed = static_cast<std::int32_t>(speed / 100 * Anm::kOneFrame);
  // The task is null for an animation that is in no bank.
  if (player->task) player->task->SetSpeed(player->speed);
  player->SetView(true);
  player->UpdateGroup();
  if (kind == kEffect2dOnScreen) {
    player->mode2d = Anm::kOnScreen;
    player->SetDrawLevel(kOverlayDrawLevel);
  } else if (kind == kEffect2dInScene) {
    // Only this kind may read a fourth float; callers of the others can pass three, as mes_call2
    // does.
    player->SetDepthOffset(static_cast<int>(position[3]), kWholeSprite);
    player->SetDrawLevel(kUnitDrawLevel);
  }
  player->SetPos(position[0], position[1], position[2], 0);
  // The sign of the scale is dropped: -85 gives 0.85.
  const float factor = std::abs(scale) / 100;
  player->SetScreenScale(factor, factor, 0);
}

void ef_job2D(void* slot) {
  Effect2d& effect = workState<Effect2d>(slot);
  // The flag stays set until ef_call2D_run, so an effect started meanwhile ends at its first run.
  if (!cancel_job2d && !runsOut(effect)) return;
  releasePlayer(effect.player);
  WorkFreeWork(static_cast<WORK*>(slot));
}

void ChrAnm_call(int anime, int sequence, const float* position, int delay, int life,
                 int /*extra*/) {
  WORK* const slot = startJob(ChrAnm_job, OneShot{.life = life, .delay = delay});
  if (!slot) return;
  AO& object = workState<OneShot>(slot).object;
  object.set_anmfile(anime, 0, sequence);
  object.pos = {position[0], position[1], position[2]};
  object.shadowMode = kShadowNone;
  object.facingMode = kFacingFixed;
  object.velocity.y = 0;
}

void ChrAnm_job(void* slot) {
  OneShot& shot = workState<OneShot>(slot);
  // The delay uses up none of the life, and nothing is drawn during it.
  if (shot.delay > 0) {
    shot.delay -= g_pause_incframe;
    return;
  }
  shot.object.render(&BWadm, 10000);
  shot.frame += g_pause_incframe;
  // Tested after drawing, so even a life of 0 is drawn once.
  if (shot.frame <= shot.life) return;
  shot.object.destroy_();
  WorkFreeWork(static_cast<WORK*>(slot));
}

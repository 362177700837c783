/*
 * Keeps a fixed pool of playing model effects, steps their frames and draws them in layers.
 * VelEffect_Set pairs a job slot with a record and enters it in a draw list, VelEffect_Start sets
 * it going, VelEffect_CallBack advances it each frame, and VelEffect_Render draws the list that
 * belongs to a point in the frame. A record is in use exactly while it stands in the list named by
 * its priority, so lists and priority have to change together.
 */
#include "game/units/effects/effect3d.h"

#include <algorithm>
#include <span>

#include "game/map/map_render.h"
#include "game/rules/job_pool.h"
#include "game/rules/world_camera.h"
#include "library/model/container.h"
#include "library/model/render.h"
#include "library/model/works.h"
#include "records/ids/animations.h"
#include "records/ids/sprites.h"
#include "shell/draw/fade.h"

namespace {

stcEffectWork ssWorkData[kMaxEffects];
/// Each list is packed at its front, in the order of arrival.
stcEffectWork* spaWorkData[kEffectLists][kMaxEffects];
std::int32_t saWorkCount[kEffectLists];

std::span<stcEffectWork*> listed(int list) {
  return {spaWorkData[list], static_cast<std::size_t>(saWorkCount[list])};
}

// The record must not be in a list yet. As each stands in one at most, a list cannot outgrow its
// kMaxEffects places.
void append(stcEffectWork& record, int list) {
  spaWorkData[list][saWorkCount[list]++] = &record;
  record.priority = list;
}

/// False when the record was in no list.
bool unlist(stcEffectWork& record) {
  for (int list = 0; list < kEffectLists; ++list) {
    const auto records = listed(list);
    // Closes the gap without changing the order of the rest, which is also the order of drawing.
    const auto vacated = std::remove(records.begin(), records.end(), &record);
    if (vacated == records.end()) continue;
    *vacated = nullptr;
    --saWorkCount[list];
    return true;
  }
  return false;
}

/// An instance that got no work still plays, unseen, so the lists tell what is free.
bool isFree(const stcEffectWork& record) {
  const auto list = listed(record.priority);
  return std::ranges::find(list, &record) == list.end();
}

/// Null for a slot that is free or holds another kind of job.
stcEffectWork* recordOf(const WORK* slot) {
  if (!slot || slot->group != kAllJobGroups) return nullptr;
  // Effect_WorkFreeWork clears mem, so a slot it has freed gives null here and freeing it twice
  // does no harm.
  return static_cast<stcEffectWork*>(slot->mem);
}

std::int16_t frameCount(const stcEffectWork& record) {
  return static_cast<std::int16_t>(Vel3dGetWorkEndFrame(record.workId));
}

void captureView(stcEffectWork& record) {
  // The view is copied once. Later calls find the mode at kCaptureTaken and keep the old matrix
  // until a new capture is asked for.
  if (record.captureMode == kCaptureWanted) record.capturedView = gaViewMtx44;
  if (record.captureMode != kCaptureNever) record.captureMode = kCaptureTaken;
}

void prepareWork(int work, int scene) {
  Vel3dSetWorkRotateOrder(work, 0);
  if (scene == effect::kDepthTestedA || scene == effect::kDepthTestedB || scene == effect::kDust) {
    Vel3dSetWorkDepthFlag(work, 1);
  }
  if (scene == effect::kBattleFlash) Vel3dSetWorkTexture(work, ui_texture::kBlack);
  Vel3dWorkUpdate(work);
}

/// Returns true when the last of its plays is over.
bool advance(stcEffectWork& record) {
  // Waits on the hold frame, one count a call, before stepping on. The fraction is cut off, so
  // 12.5 counts as frame 12.
  if (static_cast<int>(record.frame) == record.holdFrame && record.holdCount > 0) {
    --record.holdCount;
  } else {
    record.frame += record.frameStep;
  }
  const bool forward = record.frameStep > 0;
  // The end frame itself is still played: from 0 to 30 in steps of 1, the 31st call ends the play.
  // Steps below 0 run towards startFrame, and a step of 0 does not end.
  if (forward ? record.frame <= record.endFrame : record.frame >= record.startFrame) return false;
  if (record.loops > 0) --record.loops;
  // A negative count is not lowered and so repeats without end. With 2 loops the first end rewinds
  // and the second is the last.
  if (record.loops == 0) return true;
  record.frame = forward ? record.startFrame : record.endFrame;
  return false;
}

void draw(stcEffectWork& record) {
  const auto setVector = [&record](void (*setter)(int, float, float, float), const float* xyz) {
    setter(record.workId, xyz[0], xyz[1], xyz[2]);
  };
  const int work = record.workId;
  // Read again at each drawing, so the followed coordinates have to outlive the effect or be unset
  // first.
  if (record.followed) std::copy_n(record.followed, 3, record.position);
  setVector(Vel3dSetWorkPosition, record.position);
  captureView(record);
  setVector(Vel3dSetWorkRotation, record.rotation);
  setVector(Vel3dSetWorkRotationLocal, record.localRotation);
  setVector(Vel3dSetWorkScaleLocal, record.localScale);
  const auto [red, green, blue, alpha] = record.colour;
  Vel3dSetWorkColor(work, red, green, blue, alpha);
  Vel3dSetWorkVisible(work, alpha != 0);
  // The job alone steps the frame.
  Vel3dSetWorkPlaySpeed(work, 0);
  Vel3dSetWorkPlayFrame(work, record.frame);
  Vel3dWorkUpdate(work);
  Vel3dWorkRender(work);
}

void drawList(int list) {
  for (stcEffectWork* record : listed(list)) {
    if (record->workId != kNoWork && record->state == kEffectPlaying) draw(*record);
  }
}

void emptyLists() {
  for (auto& list : spaWorkData) std::ranges::fill(list, nullptr);
  std::ranges::fill(saWorkCount, 0);
}

}  // namespace

void EffectInit() {
  // Releases no model works, unlike ResetEffectWork, which gives back those of the listed records.
  for (stcEffectWork& record : ssWorkData) {
    record = {};
    record.workId = kNoWork;
  }
  emptyLists();
}

void ResetEffectWork() {
  for (stcEffectWork& record : ssWorkData) {
    if (!isFree(record)) Vel3dReleaseWork(record.workId);
    record.workId = kNoWork;
  }
  emptyLists();
}

WORK* VelEffect_Set(int effect, int, WORLD_ADM*, int) {
  WORK* const slot = std::ranges::find_if(Work, [](const WORK& work) { return !work.job; });
  stcEffectWork* const record = std::ranges::find_if(ssWorkData, isFree);
  // Both searches come before the first write, so a failure leaves neither slot nor record half
  // taken.
  if (slot == std::end(Work) || record == std::end(ssWorkData)) return nullptr;

  slot->job = VelEffect_CallBack;
  slot->mem = record;
  slot->priority = kGameJobPriority;
  slot->group = kAllJobGroups;
  slot->stopFlag = slot->clearFlag = 0;
  slot->onClear = nullptr;

  *record = {.localScale = {1, 1, 1},
             .colour = {1, 1, 1, 1},
             .workId = Vel3dGetWork(kEffectModelSlot, effect),
             .loops = 1,
             .capturedView = record->capturedView,
             .frameStep = 1,
             .life = kUnlimitedLife,
             .scene = effect,
             .index = static_cast<std::int32_t>(record - ssWorkData)};
  // Needs the workId that the assignment above has just stored.
  record->endFrame = frameCount(*record);
  append(*record, kDefaultEffectList);
  prepareWork(record->workId, effect);
  return slot;
}

void VelEffect_Start(WORK* slot, int scene, int state) {
  stcEffectWork* const record = recordOf(slot);
  if (!record) return;
  // A finished play leaves 0 behind, so starting it again plays it once, whatever the count was
  // before.
  if (record->loops == 0) record->loops = 1;
  if (scene != kSameScene) {
    record->scene = scene;
    Vel3dChangeWorkScene(record->workId, scene);
  }
  // In the same scene an end frame set by hand survives the start; a new scene takes its own
  // length.
  if (scene != kSameScene || record->endFrame <= 0) record->endFrame = frameCount(*record);
  record->frame = record->frameStep >= 0 ? record->startFrame : record->endFrame;
  // A state below kEffectPlaying is raised to it.
  record->state = std::max<int>(state, kEffectPlaying);
  captureView(*record);
}

void VelEffect_CallBack(void* slot) {
  WORK* const job = static_cast<WORK*>(slot);
  stcEffectWork& record = workState<stcEffectWork>(slot);
  if (record.state == kEffectIdle) return;
  if (record.state == kEffectEnding) return Effect_WorkFreeWork(job);
  // Idle frames do not use up life, held ones do. A life of 3 allows three calls, and the fourth
  // frees the effect.
  if (record.life != kUnlimitedLife && record.life-- == 0) return Effect_WorkFreeWork(job);
  Vel3dSetWorkPlayFrame(record.workId, record.frame);
  if (record.state == kEffectHeld || !advance(record)) return;
  if (record.freeAtEnd == 1) return Effect_WorkFreeWork(job);
  // Record and slot stay taken, ready for another VelEffect_Start, until they are freed.
  record.state = kEffectIdle;
}

void Effect_WorkFreeWork(WORK* slot) {
  stcEffectWork* const record = recordOf(slot);
  if (!record) return;
  Vel3dReleaseWork(record->workId);
  record->workId = kNoWork;
  unlist(*record);
  slot->mem = nullptr;
  slot->job = nullptr;
}

void VelEffect_SetPriority(stcEffectWork* record, int list) {
  if (!record || list == record->priority || list < 0 || list >= kEffectLists) return;
  // Joins the new list at its end and is drawn after those already there. A free record is in no
  // list and must stay out, or it would count as taken.
  if (unlist(*record)) append(*record, list);
}

void VelEffect_Render(int type) {
  struct DrawPoint {
    int type;
    int what;
  };
  // Pairs the caller's type with a list, and below with a map pass: -4 draws list 2, and 0 draws
  // map pass 6. A type found in neither table draws nothing.
  constexpr DrawPoint kLists[] = {{-2, 0}, {-3, 1}, {-4, 2}, {1, 3}, {-5, 4}};
  constexpr DrawPoint kMapPasses[] = {{3, 5}, {0, 6}, {2, 7}};
  for (const auto [point, list] : kLists) {
    if (point == type) drawList(list);
  }
  for (const auto [point, pass] : kMapPasses) {
    if (point == type) MapRender(&BWadm, pass, mapf.current);
  }
}

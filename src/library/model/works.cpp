/*
 * Keeps a fixed array of works, each a playing scene of a bound model, and the heap that their
 * part poses come from. Vel3dInitialize has to run first; until then the array's size is 0 and
 * every lookup fails. Vel3dGetWork takes a free entry, the setters store values in it, and
 * Vel3dWorkUpdate poses it and moves its frame on. A work finds its model anew at each use,
 * because the model may have gone in the meantime.
 */
#include "library/model/works.h"

#include <memory>
#include <type_traits>

#include "engine/compat/file_io.h"
#include "library/buffer_heap.h"
#include "library/model/host.h"
#include "library/model/motion.h"
#include "library/model/work_state.h"

namespace {

using Work = stcPsp3dPlayInfo;
using PartState = stcPsp3dPlayMotionInfo;

constexpr int kPartAlignment = 16;

Work* spsPsp3dPlayInfo;
alignas(kPartAlignment) std::uint8_t ss8Psp3dPlayMotionInfoBuffer[344'064];
Vel::Util::clsHeapMemory scPsp3dPlayMotionInfoHeap(ss8Psp3dPlayMotionInfoBuffer,
                                                   sizeof ss8Psp3dPlayMotionInfoBuffer);

// Clearing the span keeps a second release from freeing the same block again.
void releaseParts(Work& work) {
  scPsp3dPlayMotionInfoHeap.mFree(work.parts.data());
  work.parts = {};
}

/// False when there is no room for the parts; the work then has none.
bool startScene(Work& work, const BoundModel& bound, int number) {
  // Goes first so that the old parts' room can serve the new scene. On failure the work has
  // therefore lost its former parts as well.
  releaseParts(work);
  work.scene = bound.sceneIndex(number);
  work.frame = 0;
  work.scroll = {};

  const auto& parts = bound.scenes[work.scene].parts;
  auto* const states = static_cast<PartState*>(
      scPsp3dPlayMotionInfoHeap.mAllocate(parts.size() * sizeof(PartState), kPartAlignment));
  // A scene without parts counts as started even if the heap gives null for zero bytes.
  if (!states) return parts.empty();
  work.parts = {states, parts.size()};
  std::uninitialized_value_construct(work.parts.begin(), work.parts.end());
  for (std::size_t i = 0; i < parts.size(); ++i) states[i].record = parts[i].record;
  return true;
}

const stcPsp3dScene* sceneOf(const Work* work) {
  const BoundModel* const bound = work ? work->model() : nullptr;
  return bound ? bound->scenes[work->scene].record : nullptr;
}

// The identity type leaves `Field` to be deduced from the member pointer alone, which lets callers
// pass a braced list such as {x, y, z, 1}.
template <typename Field>
void setField(int index, Field Work::*field, std::type_identity_t<Field> value) {
  if (Work* const work = workInUse(index)) work->*field = value;
}

float wrappedOnce(float scroll) {
  if (scroll >= 1) scroll -= 1;
  if (scroll < 0) scroll += 1;
  return scroll;
}

}  // namespace

Work* workInUse(int index) {
  if (index < 0 || index >= Work::ss32MyArrayNum) return nullptr;
  return spsPsp3dPlayInfo[index].scene == Work::kFree ? nullptr : &spsPsp3dPlayInfo[index];
}

void Vel3dInitialize(int workCount) {
  scPsp3dPlayMotionInfoHeap.mPurgeAll();
  spsPsp3dPlayInfo =
      workCount > 0 ? static_cast<Work*>(glMallocHiAlign16(workCount * sizeof(Work))) : nullptr;
  Work::ss32MyArrayNum = spsPsp3dPlayInfo ? workCount : 0;
  // The struct's initializers mark every entry as free, which the raw heap memory would not be.
  std::uninitialized_default_construct_n(spsPsp3dPlayInfo, Work::ss32MyArrayNum);
}

void Vel3dFinalize() {
  if (spsPsp3dPlayInfo) _glFreeHi(spsPsp3dPlayInfo);
  spsPsp3dPlayInfo = nullptr;
  Work::ss32MyArrayNum = 0;
}

// Only the pointers are kept, so both matrices must outlive the updates that read them.
void Vel3dSetBillBoardMatrix(const CMtx44* full, const CMtx44* vertical) {
  spsBillBoardMatrix = full;
  spsBillBoardMatrixY = vertical;
}

int Vel3dGetWork(int slot, int scene) {
  const BoundModel* const bound = modelInSlot(slot);
  if (!bound || bound->scenes.empty()) return kNoWork;
  for (int index = 0; index < Work::ss32MyArrayNum; ++index) {
    if (workInUse(index)) continue;
    // Built apart and copied in only on success, so that a failed start leaves the entry free. The
    // copy takes over the parts, as the span has no destructor that would free them.
    Work work;
    work.slot = static_cast<std::int16_t>(slot);
    work.modelSerial = bound->serial;
    if (!startScene(work, *bound, scene)) return kNoWork;
    spsPsp3dPlayInfo[index] = work;
    return index;
  }
  return kNoWork;
}

void Vel3dReleaseWork(int index) {
  Work* const work = workInUse(index);
  if (!work) return;
  releaseParts(*work);
  work->scene = Work::kFree;
}

void Vel3dChangeWorkScene(int index, int scene) {
  Work* const work = workInUse(index);
  // The result is ignored: without room the work stays in use, in the new scene but without parts.
  if (work && work->model()) startScene(*work, *work->model(), scene);
}

void Vel3dSetWorkPosition(int work, float x, float y, float z) {
  setField(work, &Work::position, {x, y, z, 1});
}

void Vel3dSetWorkRotation(int work, float x, float y, float z) {
  setField(work, &Work::rotation, {x, y, z, 1});
}

void Vel3dSetWorkRotationLocal(int work, float x, float y, float z) {
  setField(work, &Work::localRotation, {x, y, z, 1});
}

void Vel3dSetWorkScale(int work, float x, float y, float z) {
  setField(work, &Work::scale, {x, y, z, 1});
}

void Vel3dSetWorkScaleLocal(int work, float x, float y, float z) {
  setField(work, &Work::localScale, {x, y, z, 1});
}

void Vel3dSetWorkColor(int work, float r, float g, float b, float a) {
  setField(work, &Work::colour, {r, g, b, a});
}

void Vel3dSetWorkRotateOrder(int work, int order) {
  setField(work, &Work::rotateOrder, static_cast<std::int16_t>(order));
}

void Vel3dSetWorkVisible(int work, int visible) {
  setField(work, &Work::visible, static_cast<std::uint8_t>(visible));
}

void Vel3dSetWorkPaletteIndex(int work, int palette) {
  setField(work, &Work::palette, static_cast<std::int8_t>(palette));
}

void Vel3dSetWorkDirection(int work, float direction) {
  setField(work, &Work::direction, direction);
}

void Vel3dSetWorkTexScrollUV(int work, float u, float v) { setField(work, &Work::scroll, {u, v}); }
void Vel3dSetWorkDepthOffset(int work, int offset) { setField(work, &Work::depthOffset, offset); }
void Vel3dSetWorkDepthFlag(int work, char flag) { setField(work, &Work::depthFlag, flag); }
void Vel3dSetWorkTexture(int work, int texture) { setField(work, &Work::textureOverride, texture); }
void Vel3dSetWorkPlayFrame(int work, float frame) { setField(work, &Work::frame, frame); }
void Vel3dSetWorkPlaySpeed(int work, float speed) { setField(work, &Work::speed, speed); }

float Vel3dGetWorkPlayFrame(int index) {
  const Work* const work = workInUse(index);
  return work ? work->frame : 0;
}

float Vel3dGetWorkEndFrame(int index) {
  const stcPsp3dScene* const scene = sceneOf(workInUse(index));
  return scene ? static_cast<float>(scene->frameCount) : 0;
}

void Vel3dWorkUpdate(int index) {
  Work* const work = workInUse(index);
  const stcPsp3dScene* const scene = sceneOf(work);
  if (!scene) return;
  // Posing before the advance lets a frame that was just set be shown itself.
  Vel3dWorkUpdateMatrix(index);
  work->frame += work->speed;
  // The remainder is dropped: with 30 frames and speed 2, frame 29 goes to 31 and then to 0, not
  // to 1.
  if (work->frame >= static_cast<float>(scene->frameCount)) work->frame = 0;
  work->scroll.x = wrappedOnce(work->scroll.x + scene->scrollU * work->speed);
  work->scroll.y = wrappedOnce(work->scroll.y + scene->scrollV * work->speed);
}

void Vel3D_Reset() { host::resetModelUsers(); }

CMtx44* dbg3d_Ctrl() {
  static CMtx44 work_matrix;
  return &work_matrix;
}

/*
 * Ties objects to running 3D effects through a fixed array of slots. set_3dobjfile claims a free
 * slot, starts the effect and binds the object; set_3dinfo then carries position, scale, colour
 * and rotation over in each frame. Freeing a slot also tells its effect to end, so a slot has to
 * stay claimed for as long as its model is shown.
 */
#include "game/units/objects/model_slots.h"

#include <algorithm>

#include "game/rules/job_pool.h"
#include "game/units/effects/effect3d.h"
#include "game/units/grid/geometry.h"
#include "game/units/objects/sprite_player.h"

namespace {

constexpr int kForEver = -1;

bool isSlotIndex(int index) { return index >= 0 && index < kModelSlots; }

bool hasModel(const AO& object) { return object.modelSlot && object.modelSlot->instance; }

}  // namespace

int on_Char3dObject(int index, WORK* job) {
  if (!isSlotIndex(index) || Char3dObject[index].inUse) return -1;
  Char3dSlot& slot = Char3dObject[index];
  slot.job = job;
  slot.inUse = 1;
  slot.instance = static_cast<stcEffectWork*>(job->mem);
  // Fades of 0 frames set the starting values, so nothing is left from the slot's last user.
  slot.rotation.fade(0, 0, 0, 0, 0);
  slot.colour.fade(100, 100, 100, 100, 0);
  return index;
}

int on_Char3dObject2(WORK* job, int index) { return on_Char3dObject(index, job); }

void off_Char3dObject(int index) {
  if (!isSlotIndex(index)) return;
  Char3dSlot& slot = Char3dObject[index];
  // Has to come before the slot is wiped, which loses the pointer to the instance.
  if (slot.job) slot.instance->state = kEffectEnding;
  slot = {};
}

void off_Char3dObject2(WORK* job) {
  // A job that no slot holds gives the index kModelSlots, which off_Char3dObject rejects.
  off_Char3dObject(std::ranges::find(Char3dObject, job, &Char3dSlot::job) - Char3dObject);
}

void reset_Char3dObject() {
  for (int index = 0; index < kModelSlots; ++index) off_Char3dObject(index);
}

int get_Char3dObject(int index) { return isSlotIndex(index) && Char3dObject[index].inUse; }

void applyModelRotation(const AO& object) {
  if (!hasModel(object)) return;
  const Char3dSlot& slot = *object.modelSlot;
  std::copy_n(slot.rotation.current, 3, slot.instance->rotation);
  // Added to the fresh copy, so it does not pile up over calls. A facing of 90 degrees adds about
  // 1.571 radians.
  slot.instance->rotation[1] += object.shownFacing * kDegreesToRadians;
}

void applyModelColour(const Char3dSlot& slot) {
  std::copy_n(slot.colour.current, 4, slot.instance->colour);
}

int AO::set_3dobjfile(int model, WORLD_ADM* camera) {
  player = nullptr;
  modelSlot = nullptr;
  // With every slot taken this gives kModelSlots, and no effect is started.
  const int index = std::ranges::find(Char3dObject, 0, &Char3dSlot::inUse) - Char3dObject;
  WORK* job = isSlotIndex(index) ? VelEffect_Set(model, 0, camera, 0) : nullptr;
  if (!job) return 1;

  on_Char3dObject2(job, index);
  modelSlot = &Char3dObject[index];
  modelSlot->scale.fade(100, 100, 100, 0, 0);
  // The instance keeps a pointer into the slot, so set_3dinfo2 moves the model just by writing
  // there.
  modelSlot->instance->followed = modelSlot->position;
  modelSlot->instance->loops = kForEver;
  VelEffect_Start(job, kSameScene, kEffectPlaying);
  resetBinding(*this, kBoundModel, model, palette, 0);
  bodyAnime = model;
  return 0;
}

void AO::set_3dinfo() {
  if (!hasModel(*this)) return;
  set_3dinfo2();
  Char3dSlot& slot = *modelSlot;
  if (slot.scale.advance()) std::copy_n(slot.scale.current, 3, slot.instance->localScale);
  if (slot.colour.advance()) applyModelColour(slot);
  if (slot.rotation.advance()) {
    applyModelRotation(*this);
  } else {
    slot.instance->rotation[1] = shownFacing * kDegreesToRadians;
  }
}

void AO::set_3dinfo2() {
  if (!modelSlot) return;
  modelSlot->position[0] = pos.x;
  modelSlot->position[1] = pos.y;
  modelSlot->position[2] = pos.z;
}

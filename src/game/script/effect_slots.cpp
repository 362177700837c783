/*
 * Binds effects to numbered slots and writes the values of their faders into the effect records.
 * Binding leaves the slot's mark in the record, and later access goes through
 * EffectSlot::effect(), which compares it.
 */
#include "game/script/effect_slots.h"

#include <algorithm>

#include "game/rules/job_pool.h"
#include "game/units/effects/effect3d.h"

namespace {

bool isSlot(int slot) { return slot >= 0 && slot < kEffectSlots; }

void copyAxes(const FADECOL& fader, float (&axes)[3]) { std::copy_n(fader.current, 3, axes); }

/// Null once the job is free, or has become one of the game's own.
stcEffectWork* effectOfJob(const WORK* job) {
  return job && job->job && job->group == kAllJobGroups ? static_cast<stcEffectWork*>(job->mem)
                                                        : nullptr;
}

/// Left in a bound effect's spare word. A later effect in the same job and record starts without.
int markOf(const EffectSlot& slot) { return static_cast<int>(&slot - effect_flg) + 1; }

void follow(EffectSlot& slot) {
  WorldPos at{};
  slot.followed->GetPos(&at);
  slot.position = {at.x + slot.offset.x, at.y + slot.offset.y, at.z + slot.offset.z};
}

// A fader writes only when advance() reports a change; otherwise the effect keeps its value.
void runFaders(EffectSlot& slot, stcEffectWork& effect) {
  if (slot.scale.advance()) copyAxes(slot.scale, effect.localScale);
  if (slot.colour.advance()) std::ranges::copy(slot.colour.current, effect.colour);
  if (slot.rotation.advance()) {
    copyAxes(slot.rotation, effect.rotation);
    // Added after the yaw was overwritten, so it doesn't pile up over the frames.
    effect.rotation[1] += Bmuki2;
  }
  if (slot.localRotation.advance()) copyAxes(slot.localRotation, effect.localRotation);
}

}  // namespace

// Marks start at 1, so a cleared spare word doesn't match slot 0 either.
stcEffectWork* EffectSlot::effect() const {
  stcEffectWork* record = effectOfJob(job);
  return record && record->spare[0] == markOf(*this) ? record : nullptr;
}

int on_Effecttflag2(WORK* effect, int slot) {
  if (!isSlot(slot) || effect_flg[slot].taken) return -1;
  effect_flg[slot].job = effect;
  if (stcEffectWork* record = effectOfJob(effect)) record->spare[0] = markOf(effect_flg[slot]);
  // The slot counts as taken even if the job had no effect record to mark.
  effect_flg[slot].taken = 1;
  return slot;
}

int on_Effectflag(int slot, WORK* effect) {
  if (on_Effecttflag2(effect, slot) < 0) return -1;
  effect_flg[slot].rotation.fade(0, 0, 0, 0, 0);
  effect_flg[slot].colour.fade(100, 100, 100, 100, 0);
  return slot;
}

void off_Effectflag(int slot) {
  if (!isSlot(slot)) return;
  // Has to come before the slot is cleared, which drops the job.
  if (stcEffectWork* effect = effect_flg[slot].effect()) effect->state = kEffectEnding;
  effect_flg[slot] = {};
}

void reset_Effectflag() {
  for (int slot = 0; slot < kEffectSlots; ++slot) off_Effectflag(slot);
}

int get_Effectflag(int slot) { return isSlot(slot) && effect_flg[slot].taken; }

void job_Effectflag() {
  for (EffectSlot& slot : effect_flg) {
    if (!slot.taken) continue;
    // Goes on after the effect has ended, until the slot is freed.
    if (slot.followed) follow(slot);
    if (stcEffectWork* effect = slot.effect()) runFaders(slot, *effect);
  }
}

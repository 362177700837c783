// The slots through which scripts steer 3D effects: each binds an effect's job to four faders and,
// if wanted, to an actor that it follows. Main thread only. A slot out of range is never taken.
#pragma once

#include "game/units/objects/anim_object.h"
#include "shell/draw/fade.h"

struct WORK;
struct stcEffectWork;

inline constexpr int kEffectSlots = 64;

struct EffectSlot {
  /// The bound effect's record; null when there is none, or when it has ended by itself.
  stcEffectWork* effect() const;

  WORK* job;
  int taken;
  AO* followed;
  WorldPos position;  ///< The effect may point at it.
  WorldPos offset;    ///< From the followed actor.
  FADECOL colour;
  FADECOL rotation;
  FADECOL localRotation;
  FADECOL scale;
};

inline EffectSlot effect_flg[kEffectSlots];
/// Radians, added to the yaw of every slot's effect.
inline float Bmuki2;

/// Binds an effect, unturned and in full colour. Returns the slot, or -1 when it is taken.
int on_Effectflag(int slot, WORK* effect);
/// The same, leaving the faders as they are.
int on_Effecttflag2(WORK* effect, int slot);
/// Ends the slot's effect and frees the slot.
void off_Effectflag(int slot);
void reset_Effectflag();
/// 1 when the slot is taken.
int get_Effectflag(int slot);
/// Once a frame: follows the actors and steps the faders.
void job_Effectflag();

// The slots that tie an AO to the 3D effect instance which shows its model. Main thread only.
#pragma once

#include <cstdint>

#include "game/units/objects/anim_object.h"
#include "shell/draw/fade.h"

struct stcEffectWork;
struct WORK;

inline constexpr int kModelSlots = 15;

struct Char3dSlot {
  WORK* job;  ///< Null in a free slot.
  stcEffectWork* instance;
  std::int32_t inUse;
  float position[3];  ///< The instance follows it.
  FADECOL colour;
  FADECOL rotation;  ///< Radians. The object's facing is added to y.
  FADECOL scale;
};

inline Char3dSlot Char3dObject[kModelSlots];

/// Claims a slot for an effect's job. Returns the index, or -1 when the slot is in use.
int on_Char3dObject(int index, WORK* job);
int on_Char3dObject2(WORK* job, int index);
/// Frees a slot; its effect ends in its next frame.
void off_Char3dObject(int index);
void off_Char3dObject2(WORK* job);
void reset_Char3dObject();
/// 1 while the slot is in use.
int get_Char3dObject(int index);

/// Gives the object's model the slot's rotation and the object's facing, without waiting a frame.
void applyModelRotation(const AO& object);
/// Likewise for the colour that the slot's fader has reached.
void applyModelColour(const Char3dSlot& slot);

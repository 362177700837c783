// What the battle does to everything on the map in each frame, whatever the mode. Main thread only.
#pragma once

#include <cstdint>

#include "game/units/map_unit.h"

/// The values of CCHmode.
enum CarriedFade { kCarriedShown, kCarriedFadingOut, kCarriedFadingIn };

/// By unit: how many shots are homing on it.
inline std::int16_t shotsAimedAt[kMaxUnits];

/// Recounts Npcs, steps and draws the units, and settles those that have just vanished.
void updateUnits(int depth);
/// Puts a carried unit on top of its stack.
void followCarrier(CHARACTER& unit);
void updateActorsAndMarkers(int depth);
/// Recounts ShotNum, moves the shots and applies their hits.
void updateShots();

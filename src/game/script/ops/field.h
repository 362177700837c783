// What the operations on the map's look share with the extended operations. Main thread only.
#pragma once

#include "game/units/scene_objects.h"

inline constexpr AO* kGates[] = {&sceneObjects.Gate, &sceneObjects.Gate2, &sceneObjects.Gate3,
                                 &sceneObjects.Gate4};

/// Fades the object to a fader's four channels.
void tintLike(AO& object, const float (&channels)[4], int frames);

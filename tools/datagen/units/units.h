// Everything that shows a unit: its animation, weapons, shadow, faces and bust-ups (data/units/).
// Defines the names of the kinds "look", "bust" and "action".
#pragma once

#include "datagen/core/plan.h"

namespace datagen {

void planUnits(Plan& plan);

}  // namespace datagen

// The maps, the makings of generated floors, and the skies, from data/maps/.
//
// Defines the names of the kind "sky", and for each named place of a map NAME_x and NAME_z of the
// kinds "cell" and "place" (world units).
#pragma once

#include "datagen/core/plan.h"

namespace datagen {

void planMaps(Plan& plan);

}  // namespace datagen

// The model that holds every 3D effect, from data/effects/. Defines their names, of the kind
// "effect". See "Effects" in docs/making-content.md.
#pragma once

#include "datagen/core/plan.h"

namespace datagen {

void planEffects(Plan& plan);

}  // namespace datagen

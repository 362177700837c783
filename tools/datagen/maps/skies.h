// The pictures behind the maps, from data/maps/skies.toml.
#pragma once

#include "datagen/core/plan.h"

namespace datagen::mapping {

void planSkies(Plan& plan);

}  // namespace datagen::mapping

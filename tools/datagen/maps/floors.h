// What the item world's floors are generated from: pieces, arenas, texture sets and objects.
#pragma once

#include "datagen/core/plan.h"

namespace datagen::mapping {

void planFloors(Plan& plan);

}  // namespace datagen::mapping

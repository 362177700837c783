// The interface's small tables, from data/interface: mouse areas, and what the new skin replaces.
#pragma once

#include "datagen/core/plan.h"

namespace datagen {

void planInterface(Plan& plan);

}  // namespace datagen

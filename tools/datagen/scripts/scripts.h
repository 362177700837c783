// data/scripts/: the events and talks. Each folder whose name starts with a number makes the pair
// of files of that number. Macros and names are shared by all sources.
#pragma once

#include "datagen/core/plan.h"

namespace datagen {

void planScripts(Plan& plan);

}  // namespace datagen

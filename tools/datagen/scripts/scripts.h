// data/scripts/: the events and talks. Each folder whose name starts with a number makes the pair
// of files of that number. Macros and names are shared by all sources.
#pragma once

#include "datagen/core/plan.h"
#include "datagen/scripts/events.h"

namespace datagen {

void planScripts(Plan& plan);

/// What the English scripts do, after the same checks as their build. For a job.
scene::Use surveyScripts();

}  // namespace datagen

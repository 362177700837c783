// Music, sound effects and voices, with the five sound tables. Sources: data/audio/.
#pragma once

#include "datagen/core/plan.h"

namespace datagen {

void planAudio(Plan& plan);

}  // namespace datagen

// The fonts of both skins, as data/fonts/fonts.toml describes them.
#pragma once

#include "datagen/core/plan.h"

namespace datagen {

void planFonts(Plan& plan);

}  // namespace datagen

// The interface of both skins, from data/skins/: sprite sheets with their table, and the
// full-screen pictures.
#pragma once

#include "datagen/core/plan.h"

namespace datagen {

void planSkins(Plan& plan);

}  // namespace datagen

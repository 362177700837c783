// Sprays: the glows, rings and showers of sparks from which effects are made.
#pragma once

#include <vector>

#include "datagen/core/source/toml.h"
#include "datagen/models/model.h"

namespace datagen {

/// One part for each particle. They are scattered evenly, and alike on every build.
std::vector<ModelPart> readSpray(const Toml& source, int sceneFrames);

}  // namespace datagen

// The textures of ground that the game builds for itself, where no light can be baked in.
#pragma once

#include "datagen/maps/materials.h"

namespace datagen::mapping {

/// The five of a generated floor: `ground` and its walls, the pieces' `paving` and its walls, and
/// the rims.
std::vector<Image> floorTextures(const std::string& ground, const std::string& paving);

/// A top and a wall for each of the materials, for the field that scripts raise.
std::vector<Image> fieldTextures(const std::vector<std::string>& names);

}  // namespace datagen::mapping

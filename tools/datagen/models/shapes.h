// The solids and sheets that models are put together from. See "Models" in docs/making-content.md.
#pragma once

#include "datagen/core/source/toml.h"
#include "datagen/models/model.h"

namespace datagen {

/// `[x, y, z]`, or one number for all three.
Vec3 readVec3(const Toml& value);
Vec3 readVec3Or(const Toml& table, std::string_view key, Vec3 fallback);
model::Blend readBlend(const Toml& shape, std::string_view fallback);

/// A shape's triangles, not yet lit.
Surface readShape(const Toml& shape);

/// Scales, turns and then moves it.
void place(Surface& surface, const PartKey& pose);

/// Multiplies a colour's red, green and blue by the light's x, y and z.
Rgba lit(Rgba colour, Vec3 light);

}  // namespace datagen

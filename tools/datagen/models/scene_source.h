// Reads a model's scene from TOML. See "Models" in docs/making-content.md.
#pragma once

#include "datagen/core/source/toml.h"
#include "datagen/models/model.h"

namespace datagen {

/// Takes the keys frames, billboard, scroll, shapes and part, and leaves any other to the caller.
/// `shapes` become the first part. Nothing is lit yet.
ModelScene readScene(const Toml& source);

/// Bakes a plain light from above into whatever does not shine by itself.
void shade(ModelScene& scene);

}  // namespace datagen

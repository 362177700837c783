// A map's props, from data/maps/props.toml, joined into one model so that they take a single work.
#pragma once

#include "datagen/maps/layout.h"
#include "datagen/maps/lighting.h"
#include "datagen/models/model.h"

namespace datagen::mapping {

/// One prop on its own, standing on the origin, not yet lit. A `tint` multiplies its colours.
ModelScene readProp(const std::string& name, Vec3 tint = {1, 1, 1});

/// All the props in their places. Their lamps and shadows go into `lighting`, and its light into
/// their colours. The first part holds all that stands still.
ModelScene buildScenery(const Layout& layout, Lighting& lighting);

/// Glints that drift over the liquid cells. It has no parts when there are none.
ModelScene buildRipples(const Layout& layout);

}  // namespace datagen::mapping

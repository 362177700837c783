// The animations of units and of the weapons that they hold.
#pragma once

#include "datagen/units/rig.h"

namespace datagen {

/// A look's own animation. A person's sheet also serves the shared rig, whose cells it matches.
Animation drawUnit(const Look& look, const Toml& actions);

/// The rig that the game dresses with a person's sheet and a weapon's.
Animation makeSharedRig(const Toml& actions);

/// A weapon that points up from its grip. Its sheet matches the shared rig's weapon cell.
Animation drawWeapon(const Drawing& drawing, std::span<const Paints> palettes);

}  // namespace datagen

// The one skeleton that every unit moves on: data/units/actions.toml as sequences.
#pragma once

#include "datagen/animations/animation.h"
#include "datagen/units/look.h"

namespace datagen {

/// Texels of a unit's sheet for each screen unit.
inline constexpr int kUnitDetail = 3;

/// The cells of a unit's animation. A cell seen from behind follows its front view.
enum UnitCell {
  kHeadCell,
  kHeadBackCell,
  kBodyCell,
  kBodyBackCell,
  kBehindCell,
  kBehindBackCell,
  kHurtHeadCell,
  kArmCell,
  kOffArmCell,
  kLegCell,
  kWeaponCell,  ///< In the texture of whatever weapon is held.
  kUnitCellCount,
};

enum class Dressing {
  kOwnArt,
  kGroups,  ///< The game supplies the body and the weapon through groups.
};

/// Every action from the front and from behind. Cells without an area get no layer.
std::vector<Sequence> rigSequences(const Toml& actions, const Build& build,
                                   std::span<const Cell> cells, Dressing dressing);

}  // namespace datagen

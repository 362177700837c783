// Markers, popups and other simple animations: the pictures and keys of data/animations/.
#pragma once

#include "datagen/animations/animation.h"
#include "datagen/core/source/toml.h"

namespace datagen {

void planAnimations(Plan& plan);

/// The animation that these sources make together. docs/making-content.md describes them. In
/// Japanese a value whose key ends in _ja stands in for its namesake.
Animation loadAnimation(std::span<const Toml> sources, Language language = Language::kEnglish);

/// The control keys of a table with `length`, `end` and `controls`.
std::vector<ControlKey> readControls(const Toml& sequence);

}  // namespace datagen

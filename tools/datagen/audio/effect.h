// Sound effects and wordless voices, synthesized from a few words each. data/audio/effects.csv and
// voices.toml explain them.
#pragma once

#include "datagen/audio/sound.h"
#include "datagen/core/source/toml.h"

namespace datagen {

Sound renderEffect(std::string_view recipe, const Where& where);

/// A call such as "a:1.0>1.3:0.2 ka:1.2:0.1": syllables of an optional consonant, vowels, pitch
/// glide and seconds.
Sound renderCall(const Toml& throat, const Toml& call);

}  // namespace datagen

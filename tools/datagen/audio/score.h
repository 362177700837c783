// A piece of music as text, played by a General MIDI synthesizer. docs/making-content.md explains
// the notation.
#pragma once

#include "datagen/audio/sound.h"
#include "datagen/core/source/toml.h"

namespace datagen {

/// A looping piece is recorded this far into its second round and loops back to the same place in
/// its first, so that the last notes ring on across the joint.
inline constexpr int kLoopOverlapFrames = 3 * kSampleRate;

inline bool scoreLoops(const Toml& score) { return score.booleanOr("loop", true); }

Sound renderScore(const Toml& score);

}  // namespace datagen

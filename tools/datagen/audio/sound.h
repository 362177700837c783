// Sampled sound on its way to an Ogg Vorbis file.
#pragma once

#include <string_view>
#include <vector>

#include "datagen/core/byte_writer.h"
#include "datagen/core/error.h"

namespace datagen {

inline constexpr int kSampleRate = 32000;

struct Sound {
  int channels = 1;
  std::vector<float> samples;  ///< Interleaved; full scale is 1.
};

/// Scales the sound so that its loudest sample is `peak`.
void setPeak(Sound& sound, float peak);

/// Scales the sound to a mean level, and rounds off the peaks that would clip.
void setLoudness(Sound& sound, float rms);

Bytes encodeVorbis(const Sound& sound);

/// "a4" is 69; "f#3" and "bb5" have accidentals.
int midiNote(std::string_view name, const Where& where);

}  // namespace datagen

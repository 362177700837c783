// Making sounds for tests, and listening to what OpenAL plays.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace test {

inline constexpr int kAudioRate = 44100;

/// A sine wave at half of full scale.
std::vector<float> tone(float hertz, float seconds, int rate = kAudioRate);

/// A mono Ogg Vorbis file, made by libvorbisenc. Files of other serial numbers may follow it, and
/// make a chained stream.
std::vector<std::uint8_t> encodeOgg(std::span<const float> samples, int rate = kAudioRate,
                                    int serial = 1);

/// Has OpenAL write its mix to a file. OpenAL reads its set-up once, so this must come before the
/// process first opens a device.
void recordAudio();

/// The left channel of the device that was closed last, without the silence at both ends.
std::vector<float> recordedAudio();

float frequencyOf(std::span<const float> samples);
float peakOf(std::span<const float> samples);

}  // namespace test

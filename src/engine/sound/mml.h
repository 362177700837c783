// A six-channel tone synthesizer for texts in music macro language, such as "T120L8CDE,O3C2".
// Commas part the channels. The texts are upper case.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

/// How many characters `value` takes when it is printed in decimal.
int s_getNumKeta(int value);

namespace mml {

inline constexpr int kSampleRate = 44100;
inline constexpr int kBlockSamples = 2048;

enum class Waveform { kRest = -1, kSquare, kTriangle, kSaw, kSine, kNoise };

struct Channel {
  static constexpr int kRingSamples = 3072;

  // The note that sounds.
  int position = 0;  ///< Samples.
  int length = 0;
  float carry = 0;  ///< What the notes so far have left of a sample.
  float frequency = 0;
  Waveform noteWaveform = Waveform::kRest;
  bool silent = false;
  int noteVolume = 0;

  // Where the text stands, and what its commands have set.
  int textStart = 0;
  int textPosition = 0;
  int octave = 4;
  float defaultLength = 4;
  float dotFactor = 1;
  int volume = 15;
  Waveform waveform = Waveform::kSquare;
  bool ended = false;
  char command = 'R';
};

/// 0 for a valid text, else minus one more than the position of the first mistake.
int check(const char* text);

/// Turns a text, which must outlive it, into samples.
class Song {
 public:
  explicit Song(const char* text);

  /// Runs the channel's commands up to its next note or rest. A scan leaves the tempo alone.
  void runCommands(Channel& channel, bool scanOnly);
  /// Reads the note at the channel's position in `text`, with its length and ties.
  void readNote(Channel& channel, const char* text) const;

  /// Mixes the next block, starting the text over `repeats` times (for ever when negative).
  /// Returns false, with nothing mixed, once the song is over.
  bool mix(std::span<std::int16_t, kBlockSamples> block, int& repeats);

 private:
  struct Track {
    Channel channel;
    std::vector<std::int16_t> ready;  ///< Rendered but not yet mixed.
  };

  void setTempo(int tempo);
  void render(Track& track);
  /// Returns whether all channels have ended.
  bool padEndedTracks();
  void rewind();

  const char* text_;
  std::vector<Track> tracks_;
  int tempo_;
  bool over_ = false;
};

}  // namespace mml

/*
 * Synthesizes sounds sample by sample from short texts. An effect is a list of layers split at
 * semicolons, whose notes are mixed into one buffer at their own start times. A call is a list of
 * syllables split at spaces, each appended to the end of the buffer as an optional consonant and a
 * vowel. Both draw on the same noise source and band-pass filter, and both set the peak last, when
 * the whole sound is there.
 */
#include "datagen/audio/effect.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <map>
#include <numbers>
#include <string>

#include "datagen/core/build/files.h"

namespace datagen {
namespace {

constexpr float kTurn = 2 * std::numbers::pi_v<float>;

// The number must fill the whole word: "12x" and an empty word both fail.
float numberIn(std::string_view word, const Where& where) {
  float value = 0;
  if (std::from_chars(word.begin(), word.end(), value).ptr != word.end() || word.empty()) {
    fail(where, "\"" + std::string(word) + "\" is not a number");
  }
  return value;
}

/// "440", "a4" or "880>220".
struct Glide {
  Glide(std::string_view word, const Where& where) {
    const auto valueOf = [&](std::string_view end) {
      // A letter at the start means a note name, tuned so that MIDI key 69 is 440 Hz: a4 gives 440
      // and a5 gives 880. Anything else is read as a plain number.
      if (!std::isalpha(end[0])) return numberIn(end, where);
      return 440 * std::exp2((midiNote(end, where) - 69) / 12.0f);
    };
    const auto ends = splitAt(word, ">");
    if (ends.empty()) fail(where, "a glide needs a pitch");
    from = valueOf(ends.front());
    // With a single pitch, front and back are the same word, so the glide stands still.
    to = valueOf(ends.back());
  }
  // Moves by equal ratios and so by equal musical intervals: 880>220 passes 440 halfway, not 550.
  float at(float progress) const { return from * std::pow(to / from, progress); }

  float from;
  float to;
};

class Noise {
 public:
  // A congruential generator that relies on unsigned wrap-around, scaled to between -1 and 1. The
  // fixed starting state makes each new Noise repeat the same sequence, so a recipe gives the same
  // sound in every build.
  float next() {
    state_ = state_ * 1664525 + 1013904223;
    return static_cast<std::int32_t>(state_) / 2147483648.0f;
  }

 private:
  std::uint32_t state_ = 1;
};

// A state-variable filter that remembers two values from sample to sample. Each stream of sound
// needs its own filter, fed in order.
class BandPass {
 public:
  /// The higher `sharpness`, the narrower the band.
  float filter(float input, float hertz, float sharpness) {
    // The tangent shoots up towards half the sample rate, so the centre is capped at 0.45 of it.
    const float g = std::tan(kTurn / 2 * std::min(hertz / kSampleRate, 0.45f));
    const float band = (g * (input - low_) + band_) / (1 + g * (g + 1 / sharpness));
    low_ += 2 * g * band;
    band_ = 2 * band - band_;
    // Dividing by the sharpness keeps the gain at the centre at 1, however narrow the band.
    return band / sharpness;
  }

 private:
  float band_ = 0;
  float low_ = 0;
};

// One layer of an effect. The views point into the recipe's text, which must outlive the layer.
struct Layer {
  std::string_view wave;
  std::vector<Glide> notes;
  std::map<std::string_view, float> settings = {{"at", 0},    {"len", 0.2f},      {"step", 0},
                                                {"gain", 1},  {"attack", 0.003f}, {"decay", 2},
                                                {"wobble", 0}};
};

Layer parseLayer(std::string_view text, const Where& where) {
  const auto words = splitAt(text, " ");
  if (words.size() < 2) fail(where, "a layer needs a wave and a pitch");
  Layer layer{words.front()};
  for (const std::string_view word : std::span(words).subspan(1)) {
    const auto sides = splitAt(word, "=");
    // A word that is not of the form name=value counts as a pitch, so settings and notes may be
    // mixed in any order. The wave's name is not checked until a sample is made.
    if (sides.size() != 2) {
      layer.notes.emplace_back(word, where);
    } else if (layer.settings.contains(sides[0])) {
      layer.settings[sides[0]] = numberIn(sides[1], where);
    } else {
      fail(where, "no setting is called " + std::string(sides[0]));
    }
  }
  return layer;
}

/// `phase` is in turns, `progress` runs from 0 to 1 over the note.
float toneSample(std::string_view wave, float phase, float progress, const Where& where) {
  // The factors below keep the sum of the partials near 1. For reed that is 0.7 * (1 + 1/3 + 1/6)
  // = 1.05 at most.
  const auto partial = [&](float multiple) { return std::sin(kTurn * phase * multiple); };
  if (wave == "sine") return partial(1);
  if (wave == "reed") return 0.7f * (partial(1) + partial(3) / 3 + partial(5) / 6);
  if (wave == "horn") return 0.6f * (partial(1) + partial(2) / 2 + partial(3) / 3 + partial(4) / 5);
  // The third partial bends the phase, and less and less as the note goes on: by 1.1 at the start
  // but only about 0.05 halfway. The strike is bright and the tail almost a pure sine.
  if (wave == "bell") return std::sin(kTurn * phase + 1.1f * std::exp(-6 * progress) * partial(3));
  if (wave == "metal") return 0.5f * (partial(1) + partial(2.76f) * 0.7f + partial(5.4f) * 0.4f);
  fail(where, "no wave is called " + std::string(wave));
}

void addNote(Sound& sound, const Layer& layer, std::size_t index, const Where& where) {
  const auto setting = [&](const char* name) { return layer.settings.at(name); };
  // With at=0.1 and step=0.05 the third note starts at 0.2 seconds. A step of 0 starts all notes
  // together, as a chord.
  const auto first =
      static_cast<std::size_t>((setting("at") + index * setting("step")) * kSampleRate);
  const auto count = static_cast<std::size_t>(setting("len") * kSampleRate);
  const float gain = setting("gain"), attack = setting("attack"), decay = setting("decay");
  const float wobble = setting("wobble");
  // Only ever lengthens the buffer, since an earlier note or layer may reach further than this
  // one.
  sound.samples.resize(std::max(sound.samples.size(), first + count));

  Noise noise;
  BandPass band;
  double phase = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const float seconds = static_cast<float>(i) / kSampleRate;
    const float progress = static_cast<float>(i) / count;
    // The wobble swings the pitch by 8 percent either way, `wobble` times a second: 440 Hz moves
    // between about 405 and 475.
    const float hertz =
        layer.notes[index].at(progress) * (1 + 0.08f * std::sin(kTurn * wobble * seconds));
    // The phase is summed up step by step, so that a changing pitch bends the wave without a jump.
    phase += hertz / kSampleRate;
    // The noise band widens with its pitch and would grow louder, which the root evens out: the
    // factor is 3 at 900 Hz and 1 at 8100 Hz.
    const float sample = layer.wave == "noise"
                             ? band.filter(noise.next(), hertz, 1.2f) * 90 / std::sqrt(hertz)
                             : toneSample(layer.wave, phase, progress, where);
    const float rise = attack > 0 ? std::min(1.0f, seconds / attack) : 1;
    // Added, not assigned, so that overlapping notes mix. With a decay of 2 a note is down to a
    // quarter halfway through.
    sound.samples[first + i] += sample * gain * rise * std::pow(1 - progress, decay);
  }
}

/// A consonant ahead of a syllable's vowels, shaped from the same breath and hum as the vowels.
struct Onset {
  float closure;     ///< Seconds of silence, as the tongue stops the air.
  float seconds;     ///< Of the sound itself.
  float noiseHertz;  ///< Where a hiss or burst sits; 0 breathes through the vowel's formants.
  float noise;       ///< How loud the hiss is.
  float hum;         ///< How loud the voiced part is; its formants follow.
  std::array<float, 3> formants;
};

// Null for a letter that is no consonant here, vowels included. The pointer leads into a static
// table and stays valid.
const Onset* onsetOf(char letter) {
  static const std::map<char, Onset> kOnsets = {{'k', {0.018f, 0.016f, 1900, 0.9f, 0, {}}},
                                                {'t', {0.014f, 0.011f, 4200, 0.8f, 0, {}}},
                                                {'s', {0, 0.07f, 5600, 0.45f, 0, {}}},
                                                {'h', {0, 0.045f, 0, 0.7f, 0, {}}},
                                                {'n', {0, 0.05f, 0, 0, 0.45f, {260, 1650, 2650}}},
                                                {'m', {0, 0.05f, 0, 0, 0.45f, {250, 1050, 2300}}},
                                                {'r', {0, 0.02f, 0, 0, 0.3f, {360, 1350, 2250}}}};
  const auto found = kOnsets.find(letter);
  return found == kOnsets.end() ? nullptr : &found->second;
}

using Formants = std::array<float, 3>;

void addOnset(Sound& sound, const Onset& onset, const Formants& vowel, float pitch, float size) {
  // New samples are zero, so this appends the closure's silence.
  sound.samples.resize(sound.samples.size() +
                       static_cast<std::size_t>(onset.closure * kSampleRate));
  const int count = static_cast<int>(onset.seconds * kSampleRate);
  Noise noise;
  BandPass hiss;
  BandPass formants[3];
  float phase = 0;
  for (int i = 0; i < count; ++i) {
    const float progress = static_cast<float>(i) / count;
    phase = std::fmod(phase + pitch / kSampleRate, 1.0f);
    float sample = 0;
    if (onset.hum > 0) {
      for (int f = 0; f < 3; ++f) {
        // `1 - 2 * phase` is a falling sawtooth, the hum of the voice. Dividing by the size lowers
        // the formants of a larger throat: size 2 halves them.
        sample += onset.hum * formants[f].filter(1 - 2 * phase, onset.formants[f] / size, 7);
      }
    } else if (onset.noiseHertz > 0) {
      sample = onset.noise * hiss.filter(noise.next(), onset.noiseHertz, 2.5f);
    } else {
      // Drawn once for each sample, so that all three formants shape the same breath.
      const float breath = noise.next();
      for (int f = 0; f < 3; ++f) {
        sample += onset.noise * formants[f].filter(breath, vowel[f] / size, 7);
      }
    }
    // Rises over the first eighth and sinks to about 0.3, not to silence, before the vowel.
    sound.samples.push_back(sample * std::min({1.0f, progress * 8, (1 - progress) * 6 + 0.3f}));
  }
}

void addSyllable(Sound& sound, std::string_view syllable, const Toml& throat, const Where& where) {
  static const std::map<char, Formants> kFormants = {{'a', {750, 1200, 2600}},
                                                     {'e', {500, 1800, 2550}},
                                                     {'i', {310, 2200, 2950}},
                                                     {'o', {470, 830, 2600}},
                                                     {'u', {330, 760, 2400}}};
  const auto fields = splitAt(syllable, ":");
  const auto isVowel = [](char letter) { return kFormants.contains(letter); };
  const Onset* const onset = fields.empty() || fields[0].empty() ? nullptr : onsetOf(fields[0][0]);
  // In "ka" the k is the onset and "a" the vowels. An unknown consonant stays among the vowels and
  // fails the check below.
  const std::string_view vowels = onset ? fields[0].substr(1) : fields[0];
  if (fields.size() != 3 || vowels.empty() || !std::ranges::all_of(vowels, isVowel)) {
    fail(where, "expected a consonant or none, vowels:pitch:seconds");
  }
  const auto& opening = kFormants.at(vowels.front());
  // Only the first and last vowels shape the sound: "ai" moves the first formant from 750 to 310,
  // passing 530 halfway.
  const auto& closing = kFormants.at(vowels.back());
  const Glide glide(fields[1], where);
  const int count = static_cast<int>(numberIn(fields[2], where) * kSampleRate);
  const float pitch = throat["pitch"].number(), size = throat["size"].number();
  const float growl = throat.numberOr("growl", 0);
  // The consonant is appended ahead of the vowel and holds the pitch at which the glide starts.
  // Pitches are multiples of the throat's: 1.2 on a throat of 100 Hz is 120 Hz.
  if (onset) addOnset(sound, *onset, opening, pitch * glide.from, size);
  // A hummed consonant runs straight into its vowel; otherwise the vowel starts on a breath.
  const float breath = onset && onset->hum > 0 ? 0.005f : 0.035f;

  Noise noise;
  BandPass formants[3];
  float phase = 0;
  for (int i = 0; i < count; ++i) {
    const float seconds = static_cast<float>(i) / kSampleRate;
    const float progress = static_cast<float>(i) / count;
    phase = std::fmod(phase + pitch * glide.at(progress) / kSampleRate, 1.0f);
    const float voiced = std::min(1.0f, seconds / breath);
    // As the voice sets in, the noise falls from 0.9 to 0.1. A growl makes the voice's strength
    // pulse 34 times a second.
    const float source = (1 - 2 * phase) * voiced * (1 + growl * std::sin(kTurn * 34 * seconds)) +
                         noise.next() * (0.9f - 0.8f * voiced);
    float sample = 0;
    for (int f = 0; f < 3; ++f) {
      sample += formants[f].filter(source, std::lerp(opening[f], closing[f], progress) / size, 7);
    }
    // Swells over the first twelfth and fades to nothing over the last third.
    sound.samples.push_back(sample * std::min({1.0f, progress * 12, (1 - progress) * 3}));
  }
}

}  // namespace

Sound renderEffect(std::string_view recipe, const Where& where) {
  Sound sound;
  for (const std::string_view text : splitAt(recipe, ";")) {
    const Layer layer = parseLayer(text, where);
    for (std::size_t note = 0; note < layer.notes.size(); ++note)
      addNote(sound, layer, note, where);
  }
  // Also catches a recipe that has settings but no notes.
  if (sound.samples.empty()) fail(where, "the effect has no length");
  setPeak(sound, 0.85f);
  return sound;
}

Sound renderCall(const Toml& throat, const Toml& call) {
  Sound sound;
  for (const std::string_view syllable : splitAt(call.text(), " ")) {
    addSyllable(sound, syllable, throat, call.where());
  }
  setPeak(sound, 0.7f);
  return sound;
}

}  // namespace datagen

/*
 * Turns a written score into a recording. The chords are read first and fix the number of bars and
 * the length; each part then becomes note events on a channel of its own, and the synthesizer
 * plays all events in order of time. A looping piece is played on into its second round and
 * blended so that its end leads into the loop point. Times are kept in frames from the start of
 * the piece.
 */
#include "datagen/audio/score.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>

#include "datagen/core/build/files.h"
#include "datagen/core/source/checks.h"
#include "datagen/core/source/sources.h"

namespace datagen {
namespace {

constexpr char kSoundFont[] = "/usr/share/sounds/sf2/TimGM6mb.sf2";
// Channels count from 0, so this is the tenth, which General MIDI sets aside for drums.
constexpr int kDrumChannel = 9;
constexpr float kLoudness = 0.13f;
constexpr std::string_view kSpace = " \n";
/// The synthesizer makes its sound in blocks of this many frames, and starts a note that it is
/// given in the middle of one at the next.
constexpr int kSynthBlockFrames = 64;
/// How long the end of a looping piece takes to turn into the place that it loops back to.
constexpr int kLoopBlendFrames = kSampleRate;
static_assert(kLoopBlendFrames <= kLoopOverlapFrames);

/// The root and the intervals above it.
struct Chord {
  int root;
  std::vector<int> intervals;
};

// Splits "F#m" into the root F# and the kind "m"; a bare root is a major chord. The root becomes a
// distance from C: C gives 0, G gives -5 and F# gives 6.
Chord parseChord(std::string_view name, const Where& where) {
  static const std::map<std::string_view, std::vector<int>> kKinds = {
      {"", {0, 4, 7}}, {"m", {0, 3, 7}}, {"dim", {0, 3, 6}}, {"sus", {0, 5, 7}}};
  const bool hasAccidental = name.size() > 1 && (name[1] == '#' || name[1] == 'b');
  std::string root(name.substr(0, hasAccidental ? 2 : 1));
  const auto kind = kKinds.find(name.substr(root.size()));
  if (kind == kKinds.end()) fail(where, "\"" + std::string(name) + "\" is not a chord");
  root[0] = static_cast<char>(std::tolower(root[0]));
  // From the G below to the F sharp above, so that the accompaniment stays in one register.
  return {(midiNote(root + "4", where) + 5) % 12 - 5, kind->second};
}

int drumKey(char letter, const Where& where) {
  static const std::map<char, int> kDrums = {{'k', 36}, {'r', 37}, {'s', 38}, {'h', 42},
                                             {'l', 45}, {'o', 46}, {'m', 47}, {'c', 49},
                                             {'t', 54}, {'z', 70}, {'w', 76}, {'i', 81}};
  if (!kDrums.contains(letter)) fail(where, std::string("no drum is called ") + letter);
  return kDrums.at(letter);
}

struct Event {
  int frame;
  int channel;
  int key;
  int velocity;  ///< 0 ends the note.
};

class Score {
 public:
  explicit Score(const Toml& source) : beats_(source.integerOr("beats", 4)) {
    source.allowOnly({"id", "also", "tempo", "beats", "loop", "chords", "part"});
    // At a tempo of 120 with 4 beats, a bar lasts 2 seconds. The fraction is kept and each
    // position is rounded on its own, so rounding errors don't add up over the bars.
    barFrames_ = 60.0 * kSampleRate * beats_ /
                 checkRange(source["tempo"].integer(), 20, 400, source["tempo"].where());
    for (const std::string_view bar : splitAt(source["chords"].text(), " \n|")) {
      bars_.emplace_back();
      // Chords joined by colons share the bar equally: "C:G" changes halfway.
      for (const std::string_view name : splitAt(bar, ":")) {
        bars_.back().push_back(parseChord(name, source["chords"].where()));
      }
    }
  }

  int frames() const { return frameAt(bars_.size()); }

  void addPart(const Toml& part, int channel);
  std::vector<Event> events;

 private:
  int frameAt(double bar) const { return static_cast<int>(std::lround(bar * barFrames_)); }
  std::vector<int> keysOf(std::string_view step, double bar, const Toml& part, int channel) const;

  int beats_;
  double barFrames_;
  std::vector<std::vector<Chord>> bars_;
};

// The keys that a step starts together. The channel decides first, so on the drum channel each
// letter is a drum; elsewhere digits are tones of the current chord, and anything else is a note
// name. `octave` affects only the digits, `transpose` only the note names.
std::vector<int> Score::keysOf(std::string_view step, double bar, const Toml& part,
                               int channel) const {
  const Where where = part["notes"].where();
  std::vector<int> keys;
  if (step == ".") return keys;
  if (channel == kDrumChannel) {
    for (const char letter : step) keys.push_back(drumKey(letter, where));
  } else if (step.find_first_not_of("123456789") == step.npos) {
    const std::vector<Chord>& chords = bars_[static_cast<int>(bar)];
    // The small addition helps where a fraction falls just short of a border: a third of a bar
    // times 3 chords could come to 0.9999 and pick the chord before.
    const Chord& chord = chords[static_cast<int>((bar - std::floor(bar) + 1e-6) * chords.size())];
    for (const char digit : step) {
      const int tone = digit - '1';
      // Digits climb through the chord and on into higher octaves. In C major at octave 4, 1 is
      // key 60, 4 is 72 and 5 is 76.
      keys.push_back(12 * (part.integerOr("octave", 4) + 1 + tone / 3) + chord.root +
                     chord.intervals[tone % 3]);
    }
  } else {
    keys.push_back(midiNote(step, where) + part.integerOr("transpose", 0));
  }
  return keys;
}

void Score::addPart(const Toml& part, int channel) {
  part.allowOnly({"instrument", "volume", "pan", "octave", "transpose", "from", "to", "notes"});
  std::vector<std::vector<std::string_view>> pattern;
  for (const std::string_view bar : splitAt(part["notes"].text(), "|")) {
    if (auto steps = splitAt(bar, kSpace); !steps.empty()) pattern.push_back(std::move(steps));
  }
  if (pattern.empty()) fail(part.where(), "the part has no notes");
  // Bars count from 1 and `to` is included: from 3 to 4 gives first = 2 and end = 4.
  const int first = checkRange(part.integerOr("from", 1), 1, bars_.size(), part.where()) - 1;
  const int end = checkRange(part.integerOr("to", bars_.size()), 1, bars_.size(), part.where());

  std::vector<int> sounding;
  const auto endNotes = [&](int frame) {
    // Ends notes a hundredth of a second early, so that a key struck again is released before its
    // new start.
    for (const int key : sounding) events.push_back({frame - kSampleRate / 100, channel, key, 0});
  };
  for (int bar = first; bar < end; ++bar) {
    // The pattern repeats from the part's first bar, not from the start of the piece.
    const auto& steps = pattern[(bar - first) % pattern.size()];
    for (std::size_t i = 0; i < steps.size(); ++i) {
      // A dash lets the notes ring on, even over a bar line, while a dot ends them and starts
      // none.
      if (steps[i] == "-") continue;
      const double time = bar + static_cast<double>(i) / steps.size();
      // The first step is the loudest, then those on a beat. With 4 beats and 8 steps, step 2 is
      // on a beat (8 % 8 = 0) and step 1 is not.
      const int velocity = i == 0 ? 100 : i * beats_ % steps.size() == 0 ? 90 : 80;
      // Must come before `sounding` is replaced, or the old notes would have no end.
      endNotes(frameAt(time));
      sounding = keysOf(steps[i], time, part, channel);
      for (const int key : sounding) events.push_back({frameAt(time), channel, key, velocity});
    }
  }
  endNotes(frameAt(end));
}

class Synthesizer {
 public:
  explicit Synthesizer(const Where& where) {
    readSource(kSoundFont, where);
    // FluidSynth sets up its shared tables when the first synthesizer is made.
    static std::mutex setUp;
    const std::lock_guard lock(setUp);
    settings_.reset(new_fluid_settings());
    fluid_settings_setnum(settings_.get(), "synth.sample-rate", kSampleRate);
    fluid_settings_setnum(settings_.get(), "synth.reverb.room-size", 0.7);
    fluid_settings_setint(settings_.get(), "synth.chorus.active", 0);
    fluid_settings_setint(settings_.get(), "synth.lock-memory", 0);
    synth_.reset(new_fluid_synth(settings_.get()));
    fluid_synth_sfload(synth_.get(), kSoundFont, 1);
  }

  void setUpChannel(int channel, const Toml& part) {
    constexpr int kVolume = 7, kPan = 10, kReverb = 91;
    if (channel != kDrumChannel) {
      // Instrument ids count from 1, FluidSynth's programs from 0.
      fluid_synth_program_change(synth_.get(), channel, part["instrument"].id("instrument") - 1);
    }
    fluid_synth_cc(synth_.get(), channel, kVolume, part.integerOr("volume", 100));
    // 64 is the middle, so a pan of 0 is centred and negative values lean left.
    fluid_synth_cc(synth_.get(), channel, kPan, 64 + part.integerOr("pan", 0));
    fluid_synth_cc(synth_.get(), channel, kReverb, channel == kDrumChannel ? 25 : 55);
  }

  Sound play(std::vector<Event> events, int frames) {
    // The parts added their events one after another, so they must be merged by time. The stable
    // sort keeps the order of events on the same frame.
    std::ranges::stable_sort(events, {}, &Event::frame);
    Sound sound{2, std::vector<float>(2 * frames)};
    int done = 0;
    const auto recordUpTo = [&](int frame) {
      if (frame <= done) return;
      float* out = sound.samples.data();
      // Left and right are interleaved: both write to the same buffer in steps of 2, one sample
      // apart.
      fluid_synth_write_float(synth_.get(), frame - done, out, 2 * done, 2, out, 2 * done + 1, 2);
      done = frame;
    };
    for (const Event& event : events) {
      if (event.frame >= frames) break;
      // Sound up to the event is made first, since a note affects only what is rendered after it.
      recordUpTo(event.frame);
      fluid_synth_noteon(synth_.get(), event.channel, event.key, event.velocity);
    }
    recordUpTo(frames);
    return sound;
  }

 private:
  // Declared before the synthesizer and so destroyed after it, as the synthesizer uses these
  // settings while it lives.
  std::unique_ptr<fluid_settings_t, void (*)(fluid_settings_t*)> settings_{nullptr,
                                                                           delete_fluid_settings};
  std::unique_ptr<fluid_synth_t, void (*)(fluid_synth_t*)> synth_{nullptr, delete_fluid_synth};
};

/// The reverberation drifts, so the second round never sounds quite like the first. The recording
/// ends by fading from the one into the other, and so ends on what follows the loop point.
void blendIntoLoop(Sound& sound) {
  const int frames = static_cast<int>(sound.samples.size()) / sound.channels;
  const int blendStart = frames - kLoopBlendFrames;
  for (int i = 0; i < kLoopBlendFrames; ++i) {
    // Reaches 1 on the last frame, which thus equals the frame just before kLoopOverlapFrames.
    // Playback that jumps to kLoopOverlapFrames goes on without a seam.
    const float weight = (i + 1.0f) / kLoopBlendFrames;
    for (int channel = 0; channel < sound.channels; ++channel) {
      float& late = sound.samples[(blendStart + i) * sound.channels + channel];
      const float early =
          sound.samples[(kLoopOverlapFrames - kLoopBlendFrames + i) * sound.channels + channel];
      late += weight * (early - late);
    }
  }
}

}  // namespace

Sound renderScore(const Toml& source) {
  Score score(source);
  Synthesizer synthesizer(source.where());
  int nextChannel = 0;
  for (const Toml& part : source["part"].items()) {
    const bool isDrums = part["instrument"].isText() && part["instrument"].text() == "drums";
    // Melodic parts take channels 0 to 8 in turn. The tenth would land on the drum channel.
    if (!isDrums && nextChannel == kDrumChannel) fail(part.where(), "more than nine instruments");
    const int channel = isDrums ? kDrumChannel : nextChannel++;
    synthesizer.setUpChannel(channel, part);
    score.addPart(part, channel);
  }

  std::vector<Event> events = score.events;
  int frames = score.frames();
  if (scoreLoops(source)) {
    // The second time round must fall on the same places in the synthesizer's blocks as the
    // first, or the notes after the loop point start a little earlier or later than before it.
    frames = (frames + kSynthBlockFrames / 2) / kSynthBlockFrames * kSynthBlockFrames;
    // The second round is the whole score moved by one length. `play` drops whatever lies beyond
    // the end of the recording.
    for (Event event : score.events) {
      event.frame += frames;
      events.push_back(event);
    }
  }
  // The extra frames hold the start of the second round in a looping piece, and let the last notes
  // die away in any other.
  Sound sound = synthesizer.play(std::move(events), frames + kLoopOverlapFrames);
  if (scoreLoops(source)) blendIntoLoop(sound);
  // Comes after the blend, so that the loudness is set on the finished recording.
  setLoudness(sound, kLoudness);
  return sound;
}

}  // namespace datagen

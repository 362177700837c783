/*
 * Plays music written as text, turning note commands into 16-bit samples. A Song splits its text
 * at commas into tracks, and each keeps its own text position and a store of finished samples.
 * mix() has render() top up each store, which alternates between running commands up to the next
 * note and sampling that note, and then adds the tracks into one block. The tempo is shared, so a
 * change in one track rescales the notes under way in the others. check() tests a text by itself,
 * while playback tolerates bad values by limiting them or ending the track.
 */
#include "engine/sound/mml.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <optional>

#include "platform/angle_tables.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/mersenne_twister.h"

// Counts the characters of the printed number, sign included: -12 gives 3.
int s_getNumKeta(int value) { return std::snprintf(nullptr, 0, "%d", value); }

namespace mml {
namespace {

constexpr std::size_t kMaxChannels = 6;
constexpr int kStartTempo = 120;
constexpr int kStartOctave = 4;
constexpr int kTopOctave = 7;
// The number of A in octave 4: 4 * 12 + 9. It sounds at 440 Hz.
constexpr int kConcertA = 57;
/// The samples of a whole note at one beat a minute.
constexpr float kWholeNote = kSampleRate * 240;
// Counted from C, where each octave begins, so A and B lie above G.
constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A to G

/// Reads a text on from an offset that its owner keeps.
class Cursor {
 public:
  Cursor(const char* text, int& position) : text_(text), position_(position) {}

  // The mask keeps a negative char from reaching toupper(), for which that is undefined. Lower
  // case reads as upper case.
  char peek() const { return static_cast<char>(std::toupper(text_[position_] & 0xFF)); }
  char take() {
    const char next = peek();
    // The position never passes the terminator, so taking again at the end is harmless.
    if (next != '\0') ++position_;
    return next;
  }
  bool accept(char wanted) { return peek() == wanted && take(); }

  std::optional<int> number() {
    if (!std::isdigit(peek() & 0xFF)) return {};
    // Capped after each digit, so a long run of digits cannot overflow.
    int value = 0;
    while (std::isdigit(peek() & 0xFF)) value = std::min(value * 10 + (take() - '0'), 99999);
    return value;
  }

  int accidental() { return accept('#') || accept('+') ? 1 : accept('-') ? -1 : 0; }

  /// 1, 1.5, 1.75 ...
  float dots() {
    float factor = 1;
    for (float added = 0.5f; accept('.'); added /= 2) factor += added;
    return factor;
  }

 private:
  const char* text_;
  int& position_;
};

bool isLetterNote(char command) { return command >= 'A' && command <= 'G'; }
bool isNote(char command) { return isLetterNote(command) || command == 'N' || command == 'R'; }

bool isWithin(std::optional<int> value, int low, int high) {
  return value && *value >= low && *value <= high;
}

bool checkCommand(Cursor& cursor, int& octave) {
  const char command = cursor.take();
  if (isLetterNote(command) || command == 'R' || command == 'L') {
    if (isLetterNote(command)) cursor.accidental();
    const std::optional<int> length = cursor.number();
    cursor.dots();
    // Notes and rests may leave the length out, but L may not. A written 0 is refused for all of
    // them.
    return isWithin(length, 1, 255) || (!length && command != 'L');
  }
  switch (command) {
    case 'N': return isWithin(cursor.number(), 0, 95);
    case 'T': return isWithin(cursor.number(), 1, 255);
    case 'V': return isWithin(cursor.number(), 0, 15);
    case '@': return isWithin(cursor.number(), 0, 4);
    // Only looks at the note, which the next call then checks.
    case '&': return isNote(cursor.peek());
    // A missing number becomes -1 and fails the range test below.
    case 'O': octave = cursor.number().value_or(-1); break;
    case '<': --octave; break;
    case '>': ++octave; break;
    // The next track starts with its own octave.
    case ',': octave = kStartOctave; break;
    default: return false;
  }
  return isWithin(octave, 0, kTopOctave);
}

struct Note {
  std::optional<int> number;  ///< None for a rest.
  float samples;
};

Note readOneNote(Cursor& cursor, const Channel& channel, int tempo) {
  const char command = cursor.take();
  Note note;
  float length = channel.defaultLength;
  float dotFactor = channel.dotFactor;
  if (command == 'N') {
    note.number = cursor.number().value_or(0);
  } else {
    if (isLetterNote(command)) {
      note.number = kSemitones[command - 'A'] + cursor.accidental() + channel.octave * 12;
    }
    const int ownLength = cursor.number().value_or(0);
    if (ownLength > 0) length = ownLength;
    // A note's own length or dots replace the default dots: after `L4.`, `C` has factor 1.5 but
    // `C8` has 1.
    if (ownLength > 0 || cursor.peek() == '.') dotFactor = cursor.dots();
  }
  // A quarter note at tempo 120 comes to kSampleRate * 240 / 120 / 4, half a second.
  note.samples = dotFactor * kWholeNote / tempo / length;
  return note;
}

int noise(int amplitude) {
  if (!AlInternalRnd::s_pInstance_) AlInternalRnd::instance().setSeed(CPerformCnt::get());
  return static_cast<int>(AlInternalRnd::instance().rnd(2 * amplitude)) - amplitude;
}

/// `phase` is in hundredths of a degree.
int waveSample(Waveform waveform, int volume, int phase) {
  const int amplitude = volume * 8191 / 15;
  // About twice the amplitude, the full way from crest to trough: at volume 15 the saw falls from
  // 8191 towards -8192.
  const int swing = volume * 16383 / 15;
  switch (waveform) {
    case Waveform::kSquare: return phase < 18000 ? amplitude : -amplitude;
    // Rises from 0 to the crest at 9000, falls through 0 at 18000 to the trough at 27000, and
    // climbs back.
    case Waveform::kTriangle:
      if (phase < 9000) return amplitude * phase / 9000;
      if (phase >= 27000) return -amplitude + amplitude * (phase - 27000) / 9000;
      return amplitude - swing * (phase - 9000) / 18000;
    case Waveform::kSaw: return amplitude - swing * phase / 36000;
    case Waveform::kSine: return static_cast<int>(2 * amplitude * NMisc::g_tblSinX10[phase / 10]);
    case Waveform::kNoise: return noise(amplitude);
    default: return 0;
  }
}

int phaseAt(int sample, float frequency) {
  // Worked out afresh from the sample's index, so rounding errors do not build up over a long
  // note. The result runs from 0 to 35999.
  return static_cast<int>(std::fmod(sample * 36000.0 * frequency / kSampleRate, 36000.0));
}

std::int16_t nextSample(Channel& channel) {
  const int sample = channel.position++;
  // The position has already moved on, so a silent note still takes its full time. Rests must
  // leave here, as their frequency is 0 and is a divisor below.
  if (channel.silent || channel.noteWaveform == Waveform::kRest) return 0;
  const int phase = phaseAt(sample, channel.frequency);
  // Ending on a whole period keeps the note from clicking.
  const bool nearEnd = channel.length - sample <= 2 * kSampleRate / channel.frequency;
  // A phase lower than the one before, say 200 after 35800, means that a new period has begun.
  // Near the end the note falls silent there.
  channel.silent = nearEnd && sample > 0 && phase < phaseAt(sample - 1, channel.frequency);
  return channel.silent ? 0 : waveSample(channel.noteWaveform, channel.noteVolume, phase);
}

}  // namespace

int check(const char* text) {
  int position = 0;
  int octave = kStartOctave;
  for (Cursor cursor(text, position); cursor.peek() != '\0';) {
    const int start = position;
    // The offset is shifted by one so that an error at the very start differs from success: the X
    // in `C4X` gives -3.
    if (!checkCommand(cursor, octave)) return -start - 1;
  }
  return 0;
}

Song::Song(const char* text) : text_(text), tracks_(1), tempo_(kStartTempo) {
  for (int i = 0; text[i] != '\0' && tracks_.size() < kMaxChannels; ++i) {
    if (text[i] == ',') tracks_.push_back({.channel = {.textStart = i + 1}});
  }
  rewind();
}

// Leaves the finished samples in `ready`, so a repeat follows on without a gap.
void Song::rewind() {
  tempo_ = kStartTempo;
  for (Track& track : tracks_) {
    const int start = track.channel.textStart;
    track.channel = {.textStart = start, .textPosition = start};
  }
}

void Song::runCommands(Channel& channel, bool scanOnly) {
  for (Cursor cursor(text_, channel.textPosition); !channel.ended;) {
    channel.command = cursor.peek();
    if (isNote(channel.command)) return readNote(channel, text_);
    switch (cursor.take()) {
      case 'L':
        // At least 1, because note lengths are divided by it.
        channel.defaultLength = std::max(cursor.number().value_or(0), 1);
        channel.dotFactor = cursor.dots();
        break;
      case 'T':
        if (const int tempo = cursor.number().value_or(0); tempo > 0 && !scanOnly) setTempo(tempo);
        break;
      case 'O': channel.octave = std::min(cursor.number().value_or(0), kTopOctave); break;
      case '<': --channel.octave; break;
      case '>': ++channel.octave; break;
      case 'V': channel.volume = std::min(cursor.number().value_or(0), 15); break;
      case '@': channel.waveform = static_cast<Waveform>(cursor.number().value_or(0)); break;
      case '&': break;
      // The terminator, the comma before the next track and unknown characters all end the track.
      default: channel.ended = true; break;
    }
  }
}

void Song::readNote(Channel& channel, const char* text) const {
  Cursor cursor(text, channel.textPosition);
  Note note = readOneNote(cursor, channel, tempo_);
  // Tied notes only lend their length: `C4&D4` sounds C for the time of both.
  while (cursor.accept('&') && isNote(cursor.peek())) {
    note.samples += readOneNote(cursor, channel, tempo_).samples;
  }

  channel.position = 0;
  channel.length = static_cast<int>(std::min(note.samples, 1e9f));
  // Fractions are saved up so that tracks do not drift apart: three notes of 100.4 samples last
  // 100, 100 and 101.
  channel.carry += note.samples - std::floor(note.samples);
  if (channel.carry >= 1) {
    channel.carry -= 1;
    ++channel.length;
  }
  channel.noteVolume = channel.volume;
  channel.noteWaveform = note.number ? channel.waveform : Waveform::kRest;
  // Twelve steps double the frequency, so 69 gives 880 Hz. The clamp is needed because `<` and `>`
  // are not limited during playback.
  channel.frequency =
      note.number ? 440 * std::exp2((std::clamp(*note.number, -12, 127) - kConcertA) / 12.0f) : 0;
  // A note too short for one whole period is not sounded.
  channel.silent = note.number && channel.length < kSampleRate / channel.frequency;
}

void Song::setTempo(int tempo) {
  for (Track& track : tracks_) {
    Channel& channel = track.channel;
    if (channel.ended) continue;
    // Length and position shrink or grow together, so each note keeps its place: from tempo 120 to
    // 240, 400 of 1000 becomes 200 of 500. tempo_ changes last because the loop needs the old
    // value.
    channel.length = static_cast<int>(std::int64_t{channel.length} * tempo_ / tempo);
    channel.position = static_cast<int>(std::int64_t{channel.position} * tempo_ / tempo);
  }
  tempo_ = tempo;
}

void Song::render(Track& track) {
  Channel& channel = track.channel;
  while (!channel.ended && track.ready.size() < Channel::kRingSamples) {
    if (channel.position < channel.length) {
      track.ready.push_back(nextSample(channel));
    } else {
      runCommands(channel, false);
    }
  }
}

bool Song::padEndedTracks() {
  const bool allEnded =
      std::ranges::all_of(tracks_, [](const Track& t) { return t.channel.ended; });
  std::size_t longest = 0;
  for (const Track& track : tracks_) longest = std::max(longest, track.ready.size());
  for (int index = 0; Track & track : tracks_) {
    const int missing = static_cast<int>(longest - track.ready.size());
    if (allEnded) {
      err_printf("AllStop AddEmpty:%d(ch.%d)\n", missing, index);
    } else if (track.channel.ended) {
      err_printf("NoAllStop AddEmpty:%d(ch.%d)\n", missing, index);
    }
    // Adds silence up to the longest track, so that all tracks start a repeat together. A track
    // still playing is left alone, as padding would cut a gap into it.
    if (track.channel.ended) track.ready.resize(longest);
    ++index;
  }
  return allEnded;
}

bool Song::mix(std::span<std::int16_t, kBlockSamples> block, int& repeats) {
  const std::vector<std::int16_t>& first = tracks_.front().ready;
  for (bool rewound = false; !over_ && first.size() < block.size(); rewound = true) {
    const std::size_t before = first.size();
    for (Track& track : tracks_) render(track);
    if (!padEndedTracks()) break;
    // A whole pass from the start that yields nothing would otherwise loop for ever. The first
    // pass is no proof, since it may have begun at the end of the text.
    const bool hasNoNotes = rewound && first.size() == before;
    // `repeats` counts extra passes: 2 plays the song three times, and a negative value repeats
    // without end.
    over_ = repeats == 0 || hasNoNotes;
    if (repeats > 0) --repeats;
    rewind();
  }
  if (first.empty()) return false;

  std::array<int, kBlockSamples> sum{};
  for (Track& track : tracks_) {
    // A track with less than a block left adds silence for the remainder.
    const std::size_t count = std::min(track.ready.size(), sum.size());
    for (std::size_t i = 0; i < count; ++i) sum[i] += track.ready[i];
    track.ready.erase(track.ready.begin(), track.ready.begin() + count);
  }
  // Clamped only after adding, since several loud tracks together can exceed 16 bits.
  std::ranges::transform(sum, block.begin(), [](int v) { return std::clamp(v, -32768, 32767); });
  return true;
}

}  // namespace mml

/*
 * Makes test tones, packs them as Ogg Vorbis, and measures what OpenAL mixed. recordAudio points
 * OpenAL at a wave-file writer in a temporary folder, and recordedAudio later reads that same
 * file, so the device must be closed in between for the file to be complete. frequencyOf and
 * peakOf then turn the samples into numbers that a test can compare.
 */
#include "support/devices/audio.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>

#include "records/byte_reader.h"
#include "support/system/folders.h"

namespace test {
namespace {

// The folder is made on first use and lasts until the process ends, so every caller gets the same
// path.
const std::filesystem::path& recordingDir() {
  static const TempDir dir;
  return dir.path();
}

// Flushing forces out pages that are not yet full. A page points into the stream's own memory, so
// its bytes are copied before the next call.
void appendPages(ogg_stream_state& stream, std::vector<std::uint8_t>& file) {
  for (ogg_page page; ogg_stream_flush(&stream, &page);) {
    file.insert(file.end(), page.header, page.header + page.header_len);
    file.insert(file.end(), page.body, page.body + page.body_len);
  }
}

}  // namespace

std::vector<float> tone(float hertz, float seconds, int rate) {
  // Half a second at 44100 gives 22050 samples.
  std::vector<float> samples(std::lround(seconds * rate));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] = 0.5 * std::sin(2 * std::numbers::pi * hertz * i / rate);
  }
  return samples;
}

std::vector<std::uint8_t> encodeOgg(std::span<const float> samples, int rate, int serial) {
  vorbis_info info;
  vorbis_comment comment;
  vorbis_dsp_state encoder;
  vorbis_block block;
  ogg_stream_state stream;
  vorbis_info_init(&info);
  vorbis_encode_init_vbr(&info, 1, rate, 0.6f);
  vorbis_comment_init(&comment);
  vorbis_analysis_init(&encoder, &info);
  vorbis_block_init(&encoder, &block);
  ogg_stream_init(&stream, serial);

  std::vector<std::uint8_t> file;
  ogg_packet headers[3];
  vorbis_analysis_headerout(&encoder, &comment, &headers[0], &headers[1], &headers[2]);
  for (ogg_packet& header : headers) ogg_stream_packetin(&stream, &header);
  // Vorbis wants the audio to begin on a fresh page, so the three header packets are flushed out
  // first.
  appendPages(stream, file);

  std::ranges::copy(samples, vorbis_analysis_buffer(&encoder, samples.size())[0]);
  vorbis_analysis_wrote(&encoder, samples.size());
  // Writing zero samples marks the end of the input; without it the encoder would hold back the
  // last blocks.
  vorbis_analysis_wrote(&encoder, 0);
  while (vorbis_analysis_blockout(&encoder, &block) == 1) {
    ogg_packet packet;
    vorbis_analysis(&block, &packet);
    ogg_stream_packetin(&stream, &packet);
    appendPages(stream, file);
  }

  // Cleared in the reverse order of set-up, since the block depends on the encoder and the encoder
  // on the info.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&encoder);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return file;
}

void recordAudio() {
  const std::filesystem::path setUp = recordingDir() / "alsoft.conf";
  std::ofstream(setUp) << "[general]\ndrivers=wave\nchannels=stereo\nsample-type=int16\n"
                       << "dither=false\noutput-limiter=false\nfrequency=" << kAudioRate
                       << "\n[wave]\nfile=" << (recordingDir() / "mix.wav").string() << '\n';
  setenv("ALSOFT_CONF", setUp.c_str(), 1);
  // This variable would take precedence over the drivers line in the file.
  unsetenv("ALSOFT_DRIVERS");
}

std::vector<float> recordedAudio() {
  std::ifstream in(recordingDir() / "mix.wav", std::ios::binary);
  const std::string file(std::istreambuf_iterator<char>(in), {});
  ByteReader reader(bytesAt(file.data(), file.size()));
  // Skips the four letters of the chunk's name and its four-byte length, to land on the first
  // sample.
  reader.seek(file.find("data") + 8);

  std::vector<float> samples;
  const auto isSilent = [](float sample) { return std::abs(sample) < 0.002f; };
  // One stereo frame is two 16-bit samples, four bytes; the right one is skipped.
  while (reader.remaining() >= 4) {
    const float left = reader.read<std::int16_t>() / 32768.0f;
    reader.skip(2);
    // Quiet samples are dropped only until the first loud one, so pauses inside the sound stay.
    if (!samples.empty() || !isSilent(left)) samples.push_back(left);
  }
  while (!samples.empty() && isSilent(samples.back())) samples.pop_back();
  return samples;
}

// Counts the steps from below zero to zero or above, one per period: 220 rises in 22050 samples
// give 440 Hz. The samples must be at kAudioRate.
float frequencyOf(std::span<const float> samples) {
  int rises = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) rises += samples[i - 1] < 0 && samples[i] >= 0;
  return static_cast<float>(rises) * kAudioRate / samples.size();
}

float peakOf(std::span<const float> samples) {
  float peak = 0;
  for (const float sample : samples) peak = std::max(peak, std::abs(sample));
  return peak;
}

}  // namespace test

#include "datagen/audio/sound.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace datagen {
namespace {

class VorbisWriter {
 public:
  explicit VorbisWriter(int channels) {
    vorbis_info_init(&info_);
    vorbis_encode_init_vbr(&info_, channels, kSampleRate, 0.45f);
    vorbis_analysis_init(&encoder_, &info_);
    vorbis_block_init(&encoder_, &block_);
    ogg_stream_init(&stream_, 1);

    vorbis_comment comment;
    vorbis_comment_init(&comment);
    ogg_packet headers[3];
    vorbis_analysis_headerout(&encoder_, &comment, &headers[0], &headers[1], &headers[2]);
    for (ogg_packet& header : headers) ogg_stream_packetin(&stream_, &header);
    vorbis_comment_clear(&comment);
    writePages(ogg_stream_flush);
  }

  ~VorbisWriter() {
    ogg_stream_clear(&stream_);
    vorbis_block_clear(&block_);
    vorbis_dsp_clear(&encoder_);
    vorbis_info_clear(&info_);
  }

  /// No frames at all end the stream.
  void write(const float* samples, int frames) {
    float** planes = vorbis_analysis_buffer(&encoder_, frames);
    for (int i = 0; i < frames * info_.channels; ++i) {
      planes[i % info_.channels][i / info_.channels] = samples[i];
    }
    vorbis_analysis_wrote(&encoder_, frames);
    while (vorbis_analysis_blockout(&encoder_, &block_) == 1) {
      ogg_packet packet;
      vorbis_analysis(&block_, &packet);
      ogg_stream_packetin(&stream_, &packet);
      writePages(ogg_stream_pageout);
    }
  }

  Bytes finish() {
    write(nullptr, 0);
    writePages(ogg_stream_flush);
    return std::move(file_);
  }

 private:
  void writePages(int (*nextPage)(ogg_stream_state*, ogg_page*)) {
    for (ogg_page page; nextPage(&stream_, &page);) {
      file_.insert(file_.end(), page.header, page.header + page.header_len);
      file_.insert(file_.end(), page.body, page.body + page.body_len);
    }
  }

  vorbis_info info_;
  vorbis_dsp_state encoder_;
  vorbis_block block_;
  ogg_stream_state stream_;
  Bytes file_;
};

}  // namespace

void setPeak(Sound& sound, float peak) {
  float loudest = 1e-6f;
  for (const float sample : sound.samples) loudest = std::max(loudest, std::abs(sample));
  for (float& sample : sound.samples) sample *= peak / loudest;
}

void setLoudness(Sound& sound, float rms) {
  constexpr float kCeiling = 0.9f;
  double energy = 1e-9;
  for (const float sample : sound.samples) energy += sample * sample;
  const float gain = rms / std::sqrt(energy / sound.samples.size());
  for (float& sample : sound.samples) sample = kCeiling * std::tanh(sample * gain / kCeiling);
}

Bytes encodeVorbis(const Sound& sound) {
  constexpr int kFramesAtOnce = 4096;
  VorbisWriter writer(sound.channels);
  const int frames = static_cast<int>(sound.samples.size()) / sound.channels;
  for (int first = 0; first < frames; first += kFramesAtOnce) {
    writer.write(&sound.samples[first * sound.channels], std::min(kFramesAtOnce, frames - first));
  }
  return writer.finish();
}

int midiNote(std::string_view name, const Where& where) {
  constexpr std::string_view kScale = "c.d.ef.g.a.b";
  const std::size_t step = name.size() < 2 ? kScale.npos : kScale.find(name[0]);
  const int accidental = name.size() != 3 ? 0 : name[1] == '#' ? 1 : name[1] == 'b' ? -1 : 0;
  if (step == kScale.npos || name[0] == '.' || name.size() != (accidental ? 3u : 2u) ||
      name.back() < '0' || name.back() > '8') {
    fail(where, "\"" + std::string(name) + "\" is not a note such as c4, f#3 or bb5");
  }
  return 12 * (name.back() - '0' + 1) + static_cast<int>(step) + accidental;
}

}  // namespace datagen

// Reads an Ogg file with a Theora picture stream and a Vorbis sound stream, either of which may be
// absent. One thread at a time.
#pragma once

#include <theora/theoradec.h>
#include <vorbis/codec.h>

#include <cstdint>
#include <cstdio>
#include <span>
#include <vector>

class MovieDecoder {
 public:
  /// Takes over the file.
  explicit MovieDecoder(std::FILE* file);
  ~MovieDecoder();
  MovieDecoder(const MovieDecoder&) = delete;
  MovieDecoder& operator=(const MovieDecoder&) = delete;

  /// Finds the streams.
  void readHeader();
  /// Reads the rest of their headers. Nothing can be decoded after false.
  bool readHeaderMore();
  bool initializeDecoders();

  bool hasVideo() const { return theoraHeaders_ > 0; }
  bool hasSound() const { return vorbisHeaders_ > 0; }
  int width() const;
  int height() const;
  int sampleRate() const { return static_cast<int>(vorbisInfo_.rate); }

  /// Decodes the next picture and gives its time in seconds. False at the end.
  bool readVideo(double& time);
  /// Stores that picture as width × height pixels of 0xAARRGGBB.
  void writeVideoBuffer(std::span<std::uint32_t> pixels);
  /// Decodes the next block of sound as stereo pairs. False at the end.
  bool writeAudioBuffer(std::vector<std::int16_t>& samples);

 private:
  int readBuffer();
  void queuePage(ogg_page& page);
  /// Hands the next page to its stream. False when the file is exhausted.
  bool nextPage();
  bool nextPacket(ogg_stream_state& stream, ogg_packet& packet);
  void adoptStream(ogg_page& firstPage);

  std::FILE* file_;
  ogg_sync_state sync_{};

  int theoraHeaders_ = 0;
  ogg_stream_state theoraStream_{};
  th_info theoraInfo_{};
  th_comment theoraComment_{};
  th_setup_info* theoraSetup_ = nullptr;
  th_dec_ctx* theora_ = nullptr;

  int vorbisHeaders_ = 0;
  ogg_stream_state vorbisStream_{};
  vorbis_info vorbisInfo_{};
  vorbis_comment vorbisComment_{};
  vorbis_dsp_state vorbis_{};
  vorbis_block vorbisBlock_{};
};

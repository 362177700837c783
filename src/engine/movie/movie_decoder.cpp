/*
 * Decodes on demand: a call for a picture or a block of sound asks nextPacket() for its stream,
 * which draws pages from the sync buffer and refills that from the file. Each page is offered to
 * both streams, so reading for one also queues what the other will need later. The calls must come
 * in the order readHeader(), readHeaderMore(), initializeDecoders(), and only then readVideo() or
 * writeAudioBuffer().
 */
#include "engine/movie/movie_decoder.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kReadBytes = 65536;
// Theora and Vorbis each put three header packets before their data.
constexpr int kHeaderPackets = 3;
constexpr unsigned kLargestSide = 4096;

/// A picture's span, widened to even ends so that it covers whole colour samples.
int evenSpan(int start, int length) { return ((start + length + 1) & ~1) - (start & ~1); }

// Integer arithmetic with the rounding half folded into the constants. With cb and cr at 128, y =
// 16 gives 0xFF000000 and y = 235 gives 0xFFFFFFFF; values beyond that range, such as y = 0, are
// clamped. For byte inputs the sums fit a 32-bit int.
std::uint32_t pixelOf(int y, int cb, int cr) {
  const auto byte = [](int value) -> std::uint32_t { return std::clamp(value, 0, 255); };
  const int blue = (952000 * y + 1649289 * cb - 225932192) / 817600;
  const int green = (3827562 * y - 1287801 * cb - 2672387 * cr + 447306710) / 3287200;
  const int red = (1904000 * y + 2609823 * cr - 363703744) / 1635200;
  return 0xFF000000 | byte(red) << 16 | byte(green) << 8 | byte(blue);
}

// 1.0 becomes 32767 and -1.0 becomes -32767. Decoded sound can overshoot that range, and without
// the clamp it would wrap to the opposite sign.
std::int16_t sampleOf(float value) {
  return std::clamp(std::lrint(32767 * value), -32768L, 32767L);
}

void printVideoFormat(long serial, const th_info& info) {
  std::printf("Ogg logical stream %lx is Theora %dx%d %.02f fps", serial, info.pic_width,
              info.pic_height, static_cast<double>(info.fps_numerator) / info.fps_denominator);
  switch (info.pixel_fmt) {
    case TH_PF_420: std::printf(" 4:2:0 video\n"); break;
    case TH_PF_422: std::printf(" 4:2:2 video\n"); break;
    case TH_PF_444: std::printf(" 4:4:4 video\n"); break;
    default: std::printf(" video\n  (UNKNOWN Chroma sampling!)\n"); break;
  }
  if (info.pic_width != info.frame_width || info.pic_height != info.frame_height) {
    std::printf("  Frame content is %dx%d with offset (%d,%d).\n", info.frame_width,
                info.frame_height, info.pic_x, info.pic_y);
  }
}

bool refuse(const char* reason) {
  std::fputs(reason, stdout);
  return false;
}

}  // namespace

MovieDecoder::MovieDecoder(std::FILE* file) : file_(file) {
  ogg_sync_init(&sync_);
  th_info_init(&theoraInfo_);
  th_comment_init(&theoraComment_);
  vorbis_info_init(&vorbisInfo_);
  vorbis_comment_init(&vorbisComment_);
}

// Runs whatever was set up so far: the members start zeroed or null, which these calls accept. The
// block and synthesis state go before vorbisInfo_, which they refer to.
MovieDecoder::~MovieDecoder() {
  ogg_stream_clear(&vorbisStream_);
  vorbis_block_clear(&vorbisBlock_);
  vorbis_dsp_clear(&vorbis_);
  vorbis_comment_clear(&vorbisComment_);
  vorbis_info_clear(&vorbisInfo_);

  ogg_stream_clear(&theoraStream_);
  th_decode_free(theora_);
  th_setup_free(theoraSetup_);
  th_comment_clear(&theoraComment_);
  th_info_clear(&theoraInfo_);

  ogg_sync_clear(&sync_);
  std::fclose(file_);
}

// The offset matters as well as the width: pic_x 1 with pic_width 4 gives 6, for columns 0 to 5.
int MovieDecoder::width() const { return evenSpan(theoraInfo_.pic_x, theoraInfo_.pic_width); }

int MovieDecoder::height() const { return evenSpan(theoraInfo_.pic_y, theoraInfo_.pic_height); }

// Answers 0 once the file gives no more, which the callers take as its end.
int MovieDecoder::readBuffer() {
  const int size = std::fread(ogg_sync_buffer(&sync_, kReadBytes), 1, kReadBytes, file_);
  ogg_sync_wrote(&sync_, size);
  return size;
}

/// A stream turns down the pages that are not its own.
void MovieDecoder::queuePage(ogg_page& page) {
  if (hasVideo()) ogg_stream_pagein(&theoraStream_, &page);
  if (hasSound()) ogg_stream_pagein(&vorbisStream_, &page);
}

bool MovieDecoder::nextPage() {
  ogg_page page;
  // Zero means that more bytes are needed. A negative result means that bytes were skipped to find
  // a page again, so it is simply retried.
  for (int found; (found = ogg_sync_pageout(&sync_, &page)) <= 0;) {
    if (found == 0 && readBuffer() == 0) return false;
  }
  queuePage(page);
  return true;
}

bool MovieDecoder::nextPacket(ogg_stream_state& stream, ogg_packet& packet) {
  // Zero asks for another page, which may belong to the other stream, so this can take several
  // rounds. A negative result marks a gap in the data and is passed over.
  for (int found; (found = ogg_stream_packetout(&stream, &packet)) <= 0;) {
    if (found == 0 && !nextPage()) return false;
  }
  return true;
}

void MovieDecoder::readHeader() {
  while (readBuffer() > 0) {
    for (ogg_page page; ogg_sync_pageout(&sync_, &page) > 0;) {
      // All opening pages precede the others, so the first different page ends the search. It is
      // queued, not dropped, since it may hold the next headers.
      if (!ogg_page_bos(&page)) return queuePage(page);
      adoptStream(page);
    }
  }
}

// Tries the first packet as a Theora header, then as a Vorbis one. The first stream of each kind
// is kept and the rest are ignored.
void MovieDecoder::adoptStream(ogg_page& firstPage) {
  ogg_stream_state stream;
  ogg_packet packet;
  ogg_stream_init(&stream, ogg_page_serialno(&firstPage));
  ogg_stream_pagein(&stream, &firstPage);
  const bool hasPacket = ogg_stream_packetout(&stream, &packet) > 0;

  if (hasPacket && !hasVideo() &&
      th_decode_headerin(&theoraInfo_, &theoraComment_, &theoraSetup_, &packet) > 0) {
    // The copy takes over the buffers that `stream` points to, so the local one must not be
    // cleared on this path.
    theoraStream_ = stream;
    theoraHeaders_ = 1;
  } else if (hasPacket && !hasSound() &&
             vorbis_synthesis_headerin(&vorbisInfo_, &vorbisComment_, &packet) == 0) {
    vorbisStream_ = stream;
    vorbisHeaders_ = 1;
  } else {
    ogg_stream_clear(&stream);
  }
}

bool MovieDecoder::readHeaderMore() {
  constexpr char kCutShort[] = "End of file while searching for codec headers.\n";
  ogg_packet packet;
  // Counting goes on from the header that adoptStream() has read. Sound pages met on the way are
  // queued for the loop below.
  for (; hasVideo() && theoraHeaders_ < kHeaderPackets; ++theoraHeaders_) {
    if (!nextPacket(theoraStream_, packet)) return refuse(kCutShort);
    // Zero means that picture data came where a header was due, so it is refused like an error.
    if (th_decode_headerin(&theoraInfo_, &theoraComment_, &theoraSetup_, &packet) <= 0) {
      return refuse("Error parsing Theora stream headers; corrupt stream?\n");
    }
  }
  for (; hasSound() && vorbisHeaders_ < kHeaderPackets; ++vorbisHeaders_) {
    if (!nextPacket(vorbisStream_, packet)) return refuse(kCutShort);
    if (vorbis_synthesis_headerin(&vorbisInfo_, &vorbisComment_, &packet) != 0) {
      return refuse("Error parsing Vorbis stream headers; corrupt stream?\n");
    }
  }
  return hasVideo() || hasSound() || refuse(kCutShort);
}

bool MovieDecoder::initializeDecoders() {
  if (hasVideo()) {
    // Checked before the decoder allocates its frames; a side of exactly 4096 passes.
    if (std::max(theoraInfo_.frame_width, theoraInfo_.frame_height) > kLargestSide) return false;
    theora_ = th_decode_alloc(&theoraInfo_, theoraSetup_);
    if (!theora_) return false;
    printVideoFormat(theoraStream_.serialno, theoraInfo_);
  }
  if (hasSound()) {
    if (vorbis_synthesis_init(&vorbis_, &vorbisInfo_) != 0) return false;
    vorbis_block_init(&vorbis_, &vorbisBlock_);
    std::printf("Ogg logical stream %lx is Vorbis %d channel %ld Hz audio.\n",
                vorbisStream_.serialno, vorbisInfo_.channels, vorbisInfo_.rate);
  }
  return true;
}

// Packets that fail to decode are skipped. At the end `time` keeps its last value.
bool MovieDecoder::readVideo(double& time) {
  for (ogg_packet packet; nextPacket(theoraStream_, packet);) {
    ogg_int64_t granule = 0;
    // A repeated picture counts too: it takes up its time.
    if (th_decode_packetin(theora_, &packet, &granule) < 0) continue;
    // Not every packet carries a position; -1 means none, and the decoder's own count stands. One
    // that is given resets that count, so that later times follow the file.
    if (packet.granulepos >= 0) {
      granule = packet.granulepos;
      th_decode_ctl(theora_, TH_DECCTL_SET_GRANPOS, &granule, sizeof(granule));
    }
    time = th_granule_time(theora_, granule);
    return true;
  }
  return false;
}

void MovieDecoder::writeVideoBuffer(std::span<std::uint32_t> pixels) {
  th_ycbcr_buffer planes;
  th_decode_ycbcr_out(theora_, planes);
  // Only 4:4:4 has colour for every column, and only 4:2:0 halves the rows. Pixel (5, 5) takes
  // colour sample (2, 2) in 4:2:0 but (2, 5) in 4:2:2.
  const int colourShiftX = theoraInfo_.pixel_fmt != TH_PF_444;
  const int colourShiftY = theoraInfo_.pixel_fmt == TH_PF_420;
  // Rounded down as in evenSpan(), so the loops write exactly width() x height() pixels.
  const int left = theoraInfo_.pic_x & ~1;
  const int top = theoraInfo_.pic_y & ~1;
  const int right = left + width();

  auto pixel = pixels.begin();
  for (int y = top; y < top + height(); ++y) {
    const unsigned char* luma = planes[0].data + y * planes[0].stride;
    const unsigned char* cb = planes[1].data + (y >> colourShiftY) * planes[1].stride;
    const unsigned char* cr = planes[2].data + (y >> colourShiftY) * planes[2].stride;
    for (int x = left; x < right; ++x) {
      *pixel++ = pixelOf(luma[x], cb[x >> colourShiftX], cr[x >> colourShiftX]);
    }
  }
}

bool MovieDecoder::writeAudioBuffer(std::vector<std::int16_t>& samples) {
  float** channels = nullptr;
  int frames = 0;
  // A packet need not yield samples, and the first one never does, so packets are fed until some
  // come out.
  while ((frames = vorbis_synthesis_pcmout(&vorbis_, &channels)) <= 0) {
    ogg_packet packet;
    if (!nextPacket(vorbisStream_, packet)) return false;
    if (vorbis_synthesis(&vorbisBlock_, &packet) == 0) {
      vorbis_synthesis_blockin(&vorbis_, &vorbisBlock_);
    }
  }
  // Mono is doubled onto both sides; of more than two channels only the first two are heard.
  const float* right = channels[vorbisInfo_.channels > 1 ? 1 : 0];
  samples.clear();
  for (int i = 0; i < frames; ++i) {
    samples.push_back(sampleOf(channels[0][i]));
    samples.push_back(sampleOf(right[i]));
  }
  // Marks the frames as used. Without it the next call would get the same ones again.
  vorbis_synthesis_read(&vorbis_, frames);
  return true;
}

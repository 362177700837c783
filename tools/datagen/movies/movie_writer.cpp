/*
 * Encodes frames with Theora and sound with Vorbis, and weaves both into one Ogg file. Each stream
 * is first turned into complete pages that carry a time, with the headers given times before zero.
 * Sorting all pages by time then interleaves the streams, and their bytes are simply joined. The
 * frames are requested one by one, in order, while the pictures are encoded.
 */
#include "datagen/movies/movie_writer.h"

#include <theora/theoraenc.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

namespace datagen {
namespace {

/// The sound's stream has number 1.
constexpr int kPictureStream = 2;

// Before any time: the page that begins a stream, then its other headers.
constexpr double kFirstPageTime = -2;
// Ogg wants the first pages of all streams together at the front, ahead of any other page, hence
// two separate times below zero.
constexpr double kHeaderTime = -1;

// Copies the header and body, because an ogg_page only points into memory that libogg uses again
// for later pages.
struct Page {
  Page(const ogg_page& page, double when)
      : time(ogg_page_bos(&page) ? kFirstPageTime : when),
        bytes(page.header, page.header + page.header_len) {
    bytes.insert(bytes.end(), page.body, page.body + page.body_len);
  }

  double time;
  Bytes bytes;
};

/// A picture as Y, Cb and Cr planes of the video range.
class Planes {
 public:
  Planes(const Image& image, Chroma chroma) {
    const int stepX = chroma == Chroma::k444 ? 1 : 2;
    const int stepY = chroma == Chroma::k420 ? 2 : 1;
    // The weights are in 256ths. White gives 16 + 219 = 235 and black 16; the chroma weights add
    // up to 0, so greys come out at 128.
    fill(0, image, 1, 1, 16, {66, 129, 25});
    fill(1, image, stepX, stepY, 128, {-38, -74, 112});
    fill(2, image, stepX, stepY, 128, {112, -94, -18});
  }

  th_ycbcr_buffer buffer;

 private:
  void fill(int plane, const Image& image, int stepX, int stepY, int offset,
            std::array<int, 3> weights) {
    const int width = image.width() / stepX;
    const int height = image.height() / stepY;
    Bytes& samples = samples_[plane];
    samples.resize(width * height);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        // Averages the upper left and lower right pixels of the block that a sample covers. For a
        // block of one pixel both are the same, so its colour is unchanged.
        const Rgba c = mixOfTwo(image.at(x * stepX, y * stepY),
                                image.at((x + 1) * stepX - 1, (y + 1) * stepY - 1));
        samples[y * width + x] =
            offset + ((weights[0] * c.r + weights[1] * c.g + weights[2] * c.b + 128) >> 8);
      }
    }
    // The buffer points into samples_, so it can be used only while this object lives.
    buffer[plane] = {width, height, width, samples.data()};
  }

  static Rgba mixOfTwo(Rgba a, Rgba b) {
    const auto mean = [](int x, int y) { return static_cast<std::uint8_t>((x + y) / 2); };
    return {mean(a.r, b.r), mean(a.g, b.g), mean(a.b, b.b)};
  }

  Bytes samples_[3];
};

using Encoder = std::unique_ptr<th_enc_ctx, void (*)(th_enc_ctx*)>;

// The formats are indexed by the Chroma value and must keep its order.
Encoder makeEncoder(const Footage& footage) {
  constexpr th_pixel_fmt kFormats[] = {TH_PF_420, TH_PF_422, TH_PF_444};
  th_info info;
  th_info_init(&info);
  info.frame_width = info.pic_width = footage.width;
  info.frame_height = info.pic_height = footage.height;
  info.fps_numerator = footage.framesPerSecond;
  info.fps_denominator = 1;
  info.pixel_fmt = kFormats[static_cast<int>(footage.chroma)];
  info.quality = 58;
  return {th_encode_alloc(&info), th_encode_free};
}

std::vector<Page> picturePages(const Footage& footage) {
  const Encoder encoder = makeEncoder(footage);
  ogg_stream_state stream;
  ogg_stream_init(&stream, kPictureStream);
  std::vector<Page> pages;
  ogg_packet packet;
  const auto addPacket = [&](double time) {
    ogg_stream_packetin(&stream, &packet);
    // Flushing after each packet gives every packet pages of its own, so a page never mixes two
    // times.
    for (ogg_page page; ogg_stream_flush(&stream, &page);) pages.emplace_back(page, time);
  };

  th_comment comment;
  th_comment_init(&comment);
  while (th_encode_flushheader(encoder.get(), &comment, &packet) > 0) addPacket(kHeaderTime);
  for (int frame = 0; frame < footage.frameCount; ++frame) {
    // The temporary Planes lasts until the call returns, which keeps the samples behind its buffer
    // alive.
    th_encode_ycbcr_in(encoder.get(), Planes(footage.frame(frame), footage.chroma).buffer);
    // The flag on the last frame makes the encoder mark the end of the stream.
    while (th_encode_packetout(encoder.get(), frame + 1 == footage.frameCount, &packet) > 0) {
      // A frame is timed by its end: at 20 frames a second the first one gets 0.05.
      addPacket((frame + 1.0) / footage.framesPerSecond);
    }
  }
  ogg_stream_clear(&stream);
  return pages;
}

void addSoundPages(std::vector<Page>& pages, const Sound& sound) {
  const Bytes file = encodeVorbis(sound);
  ogg_sync_state sync;
  ogg_sync_init(&sync);
  std::memcpy(ogg_sync_buffer(&sync, file.size()), file.data(), file.size());
  ogg_sync_wrote(&sync, file.size());
  double time = kHeaderTime;
  for (ogg_page page; ogg_sync_pageout(&sync, &page) > 0;) {
    // For Vorbis this counts the samples up to the end of the page. It is 0 on header pages and -1
    // where no packet ends, and such pages keep the time of the one before.
    const double end = ogg_page_granulepos(&page);
    if (end > 0) time = end / kSampleRate;
    pages.emplace_back(page, time);
  }
  ogg_sync_clear(&sync);
}

}  // namespace

Bytes writeMovie(const Footage& footage, const Sound& sound) {
  std::vector<Page> pages = picturePages(footage);
  if (!sound.samples.empty()) addSoundPages(pages, sound);
  // Has to be stable: pages with equal times stay in their stream's order, with pictures ahead of
  // sound.
  std::ranges::stable_sort(pages, {}, &Page::time);
  Bytes file;
  for (const Page& page : pages) file.insert(file.end(), page.bytes.begin(), page.bytes.end());
  return file;
}

}  // namespace datagen

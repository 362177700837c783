/*
 * Builds TGA files byte by byte, hands them to the decoder and compares the pixels, the palette or
 * the logged reason. decode() runs the whole path, from choosing a decoder to freeing its output,
 * and turns a failure into a word, so that a test can compare one string.
 */
#include "engine/graphics/textures/image_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "platform/memory/program_heap.h"
#include "support/data/byte_builder.h"
#include "support/system/log_capture.h"

namespace {

using namespace std::string_literals;
using test::le16;

// The defaults make a 2 x 2 colour-mapped image with two 24-bit entries. Designated initialisers
// have to name the fields in this order.
struct Header {
  std::string id;
  char hasMap = 1;
  char type = 1;
  int mapOrigin = 0;
  int mapLength = 2;
  char entryBits = 24;
  int width = 2;
  int height = 2;
  char pixelBits = 8;
  char descriptor = 0;
};

// The header takes 18 bytes, the length of the ID first; the ID itself follows them, and then the
// map and the pixels.
std::string tga(const Header& header, const std::string& mapAndPixels) {
  return static_cast<char>(header.id.size()) + std::string{header.hasMap, header.type} +
         le16(header.mapOrigin) + le16(header.mapLength) + header.entryBits + le16(0) + le16(0) +
         le16(header.width) + le16(header.height) + header.pixelBits + header.descriptor +
         header.id + mapAndPixels;
}

/// Two 24-bit entries, then the stored rows 0 1 and 1 1.
const std::string kIndexed = "\1\2\3\4\5\6"s + "\0\1\1\1"s;

struct Decoded {
  std::string pixels;
  std::vector<unsigned> palette;
};

std::unique_ptr<CImgDecoder> decoderFor(const std::string& file) {
  return std::unique_ptr<CImgDecoder>(
      CImgDecoder::createImgDecoder(file.data(), "test.tga", file.size()));
}

Decoded decode(const std::string& file) {
  const auto decoder = decoderFor(file);
  // "refused" means that no decoder was made, "failed" that one was made and then gave up.
  if (!decoder) return {"refused", {}};
  unsigned char* pixels = nullptr;
  unsigned* palette = nullptr;
  const bool decoded = decoder->decode(pixels, palette);
  const std::size_t bytes = decoder->width * decoder->height * (decoder->bits == 32 ? 4 : 1);
  Decoded result{
      decoded ? std::string(reinterpret_cast<char*>(pixels), bytes) : "failed",
      palette ? std::vector(palette, palette + decoder->paletteCount) : std::vector<unsigned>{}};
  // The result holds copies, so the decoder's buffers can go back to the program heap. Both
  // pointers start null for a decode that sets neither.
  GmemHeap_free(pixels);
  GmemHeap_free(palette);
  return result;
}

TEST(TgaImage, SkipsTheImageIdAndTheMapAndFollowsTheRowOrder) {
  // An entry's bytes 1 2 3 become 0xFF030201, the first byte lowest.
  const std::vector<unsigned> palette = {0xFF030201, 0xFF060504};
  // The image's top row comes first in the output.
  const Decoded plain = decode(tga({}, kIndexed));
  // Stored bottom row first, 0 1 then 1 1 comes out as 1 1 then 0 1. Bit 0x20 of the descriptor,
  // used below, says that the top row is stored first.
  EXPECT_EQ(plain.pixels, "\1\1\0\1"s);
  EXPECT_EQ(plain.palette, palette);
  EXPECT_EQ(decode(tga({.id = "made by hand"}, kIndexed)).pixels, "\1\1\0\1"s);
  EXPECT_EQ(decode(tga({.descriptor = 0x20}, kIndexed)).pixels, "\0\1\1\1"s);

  const Header trueColour = {.type = 2, .mapLength = 1, .width = 1, .pixelBits = 32};
  // A true-colour image may carry a map too; its one 24-bit entry, the bytes "map", has to be
  // skipped.
  EXPECT_EQ(decode(tga(trueColour, "map" + "low."s + "top.")).pixels, "top.low.");
  EXPECT_EQ(decode(tga({.hasMap = 0,
                        .type = 2,
                        .mapLength = 0,
                        .entryBits = 32,
                        .width = 1,
                        .pixelBits = 32,
                        .descriptor = 0x28},
                       "top." + "low."s))
                .pixels,
            "top.low.");
}

TEST(TgaImage, RefusesWhatItDoesNotReadAndSaysWhy) {
  const std::pair<std::string, const char*> cases[] = {
      {tga({.type = 9}, "\x81\0\1"s), "it is run-length compressed; save it uncompressed"},
      {tga({.type = 10, .pixelBits = 32}, "\x83....."), "it is run-length compressed"},
      {tga({.type = 3, .mapLength = 0}, "\0\1\1\1"s), "it is a grey image"},
      {tga({.type = 0}, ""), "it is of no image type that the reader knows"},
      {tga({.pixelBits = 16}, kIndexed), "a colour-mapped image must have 8 bits a pixel"},
      {tga({.type = 2}, kIndexed), "a true-colour image must have 32 bits a pixel"},
      {tga({.hasMap = 0, .type = 2, .mapLength = 0, .entryBits = 0, .pixelBits = 32}, "pixels"),
       "its colour-map entry size is neither 24 nor 32 bits"},
      {tga({.mapLength = 0}, "\0\1\1\1"s), "it has no colour-map entries"},
      {tga({.hasMap = 0}, kIndexed), "it has no colour-map entries"},
      {tga({.mapOrigin = 1}, kIndexed), "its colour map does not start at entry 0"},
      {tga({.width = 48}, kIndexed), "its sides are not powers of two up to 512"},
      {tga({.height = 1024}, kIndexed), "its sides are not powers of two up to 512"},
      {tga({.descriptor = 0x10}, kIndexed), "its rows run from right to left"},
      {tga({}, kIndexed).substr(0, 17), "it is shorter than a TGA header"},
  };
  for (const auto& [file, reason] : cases) {
    const std::string log = test::loggedBy([&] { EXPECT_FALSE(decoderFor(file)) << reason; });
    EXPECT_THAT(log, testing::HasSubstr("test.tga : the TGA image is not read: "s + reason));
  }

  // 18 bytes of header, 1 of ID, 6 of map and 4 of pixels make 29. Cut to 27, the file still has a
  // whole header, so a decoder is made and decoding then finds two pixels missing.
  const std::string cut = tga({.id = "x"}, kIndexed).substr(0, 27);
  const std::string log = test::loggedBy([&] { EXPECT_EQ(decode(cut).pixels, "failed"); });
  EXPECT_EQ(log, "test.tga : the image is cut short: 27 of its 29 bytes are there.\n");
}

}  // namespace

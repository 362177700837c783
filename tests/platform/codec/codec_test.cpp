/*
 * Tests the codecs for layered containers, run-length streams and images against streams written
 * byte by byte, then against generated data. Small helpers build a container, run it through
 * CCompress and return the text, or the word refused when there is no data. Damaged input is fed
 * in beside good input, because a decoder must either refuse it or fill the rest in a fixed way.
 * Output buffers that a codec allocates belong to the caller and are freed here.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <random>

#include "platform/codec/compress.h"
#include "platform/codec/container.h"
#include "platform/codec/imy.h"
#include "platform/codec/match_finder.h"
#include "platform/codec/run_length.h"
#include "support/data/byte_builder.h"

namespace {

using namespace std::string_literals;
using test::container;
using test::le16;
using test::le32;

const unsigned char* bytes(const std::string& text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

std::string textOf(const void* data, std::size_t size) {
  return {static_cast<const char*>(data), size};
}

std::string decoded(const std::string& packed) {
  CCompress codec(bytes(packed), packed.size());
  // A container may hold another one, and decode peels the layers until plain data is left. Null
  // data afterwards means that some layer was refused.
  codec.decode(nullptr, 0);
  return codec.data() ? textOf(codec.data(), codec.dataSize()) : "refused";
}

std::string encoded(const std::string& plain, const char* methods) {
  CCompress codec(bytes(plain), plain.size());
  codec.encode(methods);
  return textOf(codec.container(), codec.containerSize());
}

/// Runs of few values, and repeats of earlier stretches: what trips a search up.
std::string lumpyBytes(unsigned seed, std::size_t size) {
  std::mt19937 random(seed);
  // Seeds give between 2 and 26 different values and, through the next line, longest runs from 1
  // to 256.
  const unsigned values = 2 + seed % 5 * (seed % 7);
  const unsigned longestRun = 1U << seed % 9;
  std::string text;
  while (text.size() < size) {
    const std::size_t length = 1 + random() % longestRun;
    // About one turn in eight repeats an earlier stretch of up to five times the run length. Both
    // this and the run can overshoot the size, so the result is cut at the end.
    if (random() % 8 == 0 && !text.empty()) text += text.substr(random() % text.size(), length * 5);
    text.append(length, static_cast<char>(random() % 2 ? 0 : random() % values));
  }
  return text.substr(0, size);
}

/// A Huffman container, whose packed size counts bits.
std::string huffmanOf(const std::string& counts, std::size_t unpackedSize,
                      const std::string& bits) {
  // The size in bits covers the whole container: the header of 20 bytes and the 1024 bytes of
  // counts make 1044 * 8 = 8352. The table is always padded to 256 counts of four bytes.
  return "RWCMP_V1" + le32(3) + le32(8352 + 8 * bits.size()) + le32(unpackedSize) +
         test::padded(counts, 1024) + bits;
}

TEST(Compress, DecodesHandWrittenContainers) {
  // Counts are indexed by byte value, so 0x41 empty ones come before those of A and B.
  const std::string counts = test::padded("", 0x41 * 4) + le32(5) + le32(3);
  // With A as bit 0 and B as bit 1, ABAABAAB is 01001001 from the top bit down, which is 0x49.
  const std::string huffman = huffmanOf(counts, 8, "\x49");
  // Three literal bytes, then a copy of three. The last byte is the distance less one, so 2
  // reaches back three bytes to the first a.
  const std::string inner = container(4, 6, "\3abc\xE0\0\2"s);
  const std::pair<std::string, std::string> cases[] = {
      {container(1, 7, "\x82xy\0?\3z"s), "xyzzz\0\0"s},
      {container(2, 7, "\x80\1q\xC0\xFE\xE0\x01\x10"), "\xFFq\xFFq\x11\x11\x11"},
      {huffman, "ABAABAAB"},
      {inner, "abcabc"},
      {container(4, 5, "\1a\xB0"), "aaaaa"},
      {container(1, inner.size(), static_cast<char>(0x80 + inner.size()) + inner), "abcabc"},
  };
  for (const auto& [packed, plain] : cases) EXPECT_EQ(decoded(packed), plain);
  // The encoder has to reproduce the stream written by hand, counts and padding included.
  EXPECT_EQ(encoded("ABAABAAB", "H"), huffman);
  EXPECT_EQ(encoded("aab", "R"), container(1, 3, "\x81\x61\x82\x61\x62"));
  // A near copy fits in one byte: the low four bits of 0xA2 hold the distance less one, here 2.
  EXPECT_EQ(encoded("abcabc", "S2"), container(4, 6, "\3abc\xA2"));
  // A copy of five needs two bytes, where the second, 4, is again the distance less one.
  EXPECT_EQ(encoded("abcdeabcde", "S2"), container(4, 10, "\5abcde\xC3\4"));
}

TEST(Compress, EveryMethodRoundTrips) {
  // The last entry names several methods at once, in small letters and with a dash between them,
  // so its output has more than one layer to undo.
  for (const char* methods : {"R", "S", "S2", "H", "rs2-h"}) {
    for (const unsigned size : {1, 2, 300, 20000}) {
      const std::string plain = lumpyBytes(size + 3, size);
      EXPECT_TRUE(decoded(encoded(plain, methods)) == plain) << methods << ' ' << size;
    }
  }
}

TEST(Compress, TheFastSearchAgreesWithThePlainOne) {
  for (unsigned seed = 0; seed < 45; ++seed) {
    const std::string text = lumpyBytes(seed, 5000);
    const unsigned char* const start = bytes(text);
    MatchFinder finder(bytesAt(start, text.size()));
    // The stride changes with the position, from 1 to 29, which samples unlike places without
    // trying all 5000.
    for (unsigned position = 0; position < text.size(); position += 1 + position % 29) {
      for (const unsigned reach : {16U, 256U, 4096U}) {
        // Near the start there are fewer bytes behind the position than the reach asks for; at
        // position 0 the window is empty.
        const unsigned window = std::min(position, reach);
        Match plain;
        CCompress::bufSearch(start + position, start + text.size(), start + position - window,
                             window, plain.pos, plain.len);
        const Match fast = finder.find(position, window, 1);
        // Positions must agree too, not just lengths, since two matches of one length would give
        // different streams.
        ASSERT_EQ(std::pair(fast.pos, fast.len), std::pair(plain.pos, plain.len))
            << "seed " << seed << ", position " << position << ", window " << window;
      }
    }
  }
}

TEST(Compress, RefusesDamagedSaveStreams) {
  // Accepted as it stands, so each damaged variant below differs from a working stream in one
  // respect.
  const std::string good = container(4, 6, "\3abc\xE0\0\2"s);
  const std::pair<const char*, std::string> cases[] = {
      {"cut off", good.substr(0, good.size() - 1)},
      {"wrong magic", "X" + good.substr(1)},
      {"other method", container(2, 3, "\3abc")},
      {"short payload", container(4, 6, "\3abc")},
      {"half a code", container(4, 6, "\3abc\xE0")},
      {"copy from before the start", container(4, 6, "\3abc\xE0\0\3"s)},
      {"copy past the end", container(4, 5, "\3abc\xE0\0\2"s)},
      {"absurd size", container(4, 0x7FFFFFFF, "\3abc")},
  };
  for (const auto& [damage, packed] : cases) {
    // Starts as null so that the check after the call shows whether a refused stream handed out a
    // buffer.
    unsigned char* out = nullptr;
    unsigned size = 0;
    CCompress::slideDec2(packed.data(), packed.size(), out, size, CCompress::kNoDecodeLimit);
    EXPECT_EQ(out, nullptr) << damage;
  }
}

TEST(Compress, DamagedLayersAreRefusedOrEndInZeros) {
  const std::pair<std::string, std::string> cases[] = {
      {container(1, 4, "\x84xy"), "xy\0\0"s},
      {container(1, 2, "\x7Fz"), "zz"},
      {container(1, 2, "\x82xy").substr(0, 22), "refused"},
      {container(2, 3, "\1q\xE0"), "q\0\0"s},
      {container(2, 4, "\xBF"), "refused"},
      {container(3, 4, "no counts"), "refused"},
      {huffmanOf(std::string(1024, '\0'), 2, "\xFF"), "refused"},
      {huffmanOf(std::string(1024, '\0'), 0, ""), ""},
      {container(9, 1, "\1a"), "refused"},
  };
  // Data that runs out inside a run-length layer leaves zeros, while a payload shorter than the
  // header says is refused. A run of 127 is cut to the two bytes asked for, and an empty Huffman
  // table passes only when nothing is to be unpacked.
  for (const auto& [packed, plain] : cases) EXPECT_EQ(decoded(packed), plain);
}

TEST(Compress, StopsAtTheLimitWithAWholeCode) {
  unsigned char* out = nullptr;
  unsigned size = 0;
  // The whole result would take 20 + 6 + 2 = 28 bytes, one over the limit. The copy code is
  // dropped entirely, leaving 26 bytes, but the header still names 10 unpacked bytes.
  EXPECT_FALSE(CCompress::slideEnc2("abcdeabcde", 10, out, size, 27, CCompress::kAllWindows));
  // Even the false result hands over a buffer, so it must be freed.
  const HeapBytes owner(out);
  EXPECT_EQ(textOf(out, size), container(4, 10, "\5abcde"));
}

TEST(Compress, ZlibIsReachedOnlyThroughAutoDec) {
  const std::string plain = lumpyBytes(4, 3000);
  std::vector<Bytef> deflated(4000);
  uLongf length = deflated.size();
  ASSERT_EQ(compress(deflated.data(), &length, bytes(plain), plain.size()), Z_OK);
  const std::string packed = container(7, plain.size(), textOf(deflated.data(), length));
  unsigned char* out = nullptr;
  unsigned size = 0;
  ASSERT_TRUE(CCompress::autoDec(packed.data(), packed.size(), out, size, 0));
  const HeapBytes owner(out);
  EXPECT_EQ(textOf(out, size), plain);
  // The same container given to decode is refused, which keeps this method out of the layered
  // path.
  EXPECT_EQ(decoded(packed), "refused");

  // The first has only half of the deflated bytes; the second declares one byte less than they
  // expand to. The payload begins at 20, after the header.
  for (const std::string& damaged : {container(7, plain.size(), packed.substr(20, length / 2)),
                                     container(7, plain.size() - 1, packed.substr(20))}) {
    unsigned char* none = nullptr;
    EXPECT_FALSE(CCompress::autoDec(damaged.data(), damaged.size(), none, size, 0));
    EXPECT_EQ(none, nullptr);
  }
}

TEST(RunLength, CutsTheLastRecordAndRefusesAShortStream) {
  // The top three bits of a record are the unit length and the rest the number of repeats, with
  // unit 0 for literal bytes. So 0x2003 writes AAA, 0xC000 writes nothing and brings no data, and
  // 0x6009 would write 123 nine times.
  const std::string stream = "QDRL_16\0"s + le32(10) + le32(0) + le16(0x2003) + "A" + le16(0xC000) +
                             le16(2) + "xy" + le16(0x6009) + "123";
  std::string out(12, '.');
  EXPECT_EQ(NRlCnv::decode(stream.data(), out.data(), stream.size()), 1);
  // Five bytes are left for the last record, so it is cut to 12312. The two dots show that nothing
  // is written past the declared ten.
  EXPECT_EQ(out, "AAAxy12312..");
  EXPECT_EQ(NRlCnv::decode(stream.data(), out.data(), stream.size() - 1), 0);
}

TEST(RunLength, PicksTheUnitThatCoversMost) {
  const std::pair<std::string, std::string> cases[] = {
      {"q", le16(1) + "q"},
      {std::string(16, 'z'), le16(0x2010) + "z"},
      {"xyaabaab", le16(2) + "xy" + le16(0x6002) + "aab"},
  };
  // In xyaabaab the unit aab covers six bytes, whereas a run of single letters would cover only
  // two.
  for (const auto& [plain, records] : cases) {
    void* out = nullptr;
    unsigned size = 0;
    ASSERT_EQ(NRlCnv::encode(plain.data(), plain.size(), out, size), 1);
    EXPECT_EQ(textOf(out, size), "QDRL_16\0"s + le32(plain.size()) + le32(0) + records);
    GmemHeap_free(out);
  }
}

// Pads the header to 32 bytes, after which the opcode count, the opcodes and the literal pixels
// follow.
std::string image(int pitch, char flags, char depth, int height, const std::string& pixels) {
  return test::padded("IMY\0"s + le32(0) + le16(pitch) + flags + depth + le16(height), 32) + pixels;
}

TEST(Imy, DecodesEveryOpcodeAndRefusesDamage) {
  // The first code takes three literals for the top row. Then 0xF0 copies the pixel above right,
  // 0xE0 above left and 0xD0 straight above, giving bbaacc. Last, 0x12 takes the third most recent
  // literal, aa, and 0xC1 repeats it twice.
  const std::string opcodes = "\x02\xF0\xE0\xD0\x12\xC1";
  const std::string good = image(6, 0, 16, 3, le16(6) + opcodes + "aabbcc");
  std::string out(18, '.');
  EXPECT_EQ(imy_decode(out.data(), good.data(), 6, 3, good.size()), 3U);
  EXPECT_EQ(out, "aabbccbbaaccaaaaaa");
  EXPECT_EQ(imy_decode(out.data(), good.data(), 6, 3, good.size() - 1), 0U);
  // The pitch asked for differs from that of the image, so nothing is decoded.
  EXPECT_EQ(imy_decode(out.data(), good.data(), 4, 3, good.size()), 0U);
  const std::string wide = image(8, 2, 32, 2, le16(3) + "\x01\xF0\x11" + "leftRGHT");
  EXPECT_EQ(imy_decode(out.data(), wide.data(), 8, 2, wide.size()), 2U);
  EXPECT_EQ(out.substr(0, 16), "leftRGHTRGHTleft");
  // Asks for the most recent literal before there has been one, so it must be refused.
  const std::string beforeFirst = image(2, 0, 16, 1, le16(1) + "\x10");
  EXPECT_EQ(imy_decode(out.data(), beforeFirst.data(), 2, 1, beforeFirst.size()), 0U);
}

TEST(Imy, WidensTrueColourIntoRowBlocks) {
  // A 16-bit count of 0 says that the real count follows in 32 bits.
  const std::string source = image(6, 2, 24, 2, le16(0) + le32(3) + "\x01\x11\xC0rgbRGB");
  unsigned char top[8];
  unsigned char bottom[8];
  // The blocks hold one row each and the list ends with null. Each pixel grows from three bytes to
  // four, with 0xFF as the added byte.
  unsigned char* rows[] = {top, bottom, nullptr};
  ASSERT_TRUE(imy_readEx(source.data(), rows, 1, 8, 2, 32, nullptr, 0, source.size()));
  EXPECT_EQ(textOf(top, 8), "rgb\xFFRGB\xFF");
  EXPECT_EQ(textOf(bottom, 8), "rgb\xFFrgb\xFF");
}

}  // namespace

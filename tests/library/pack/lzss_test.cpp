/*
 * Checks the encoder against streams written by hand, then sends generated content through each
 * decoder and compares the result with the original. Damaged streams must fail without writing
 * past the declared size. The last tests cover a file that is kept packed and decoded again
 * wherever bytes are asked for.
 */
#include "library/pack/lzss.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes text(std::string_view letters) { return {letters.begin(), letters.end()}; }

// The header is 12 bytes: raw size, packed size with the header included, and escape, four bytes
// each. Just the low byte of a size is written, so both must stay below 256.
Bytes stream(std::uint8_t rawSize, std::uint8_t escape, const Bytes& tokens) {
  Bytes bytes{rawSize, 0, 0, 0, static_cast<std::uint8_t>(12 + tokens.size()), 0, 0, 0,
              escape,  0, 0, 0};
  for (const std::uint8_t token : tokens) bytes.push_back(token);
  return bytes;
}

/// Noise, in which the escape occurs, mixed with repeats.
Bytes mixedContent(std::size_t size) {
  // A fixed seed and plain remainders give the same bytes on every platform, which the library's
  // distributions would not promise.
  std::mt19937 generator(7);
  Bytes bytes;
  while (bytes.size() < size) {
    const std::size_t distance = 1 + generator() % 300;
    const bool repeats = generator() % 2 == 0 && distance <= bytes.size();
    for (std::size_t run = generator() % 70; run > 0; --run) {
      bytes.push_back(repeats ? bytes[bytes.size() - distance] : generator() & 0xFF);
    }
  }
  return bytes;
}

TEST(Lzss, EncodesKnownStreams) {
  EXPECT_EQ(lzss::encode({}), stream(0, 0, {}));
  // A copy is the escape, a distance code and a length; codes above the escape are one more than
  // the distance, so 7 means 6 back. Copies do not overlap their source here: after abcd come 4
  // bytes from 4 back, then 8 from 8 back. A match of three stays literal, as its token would be
  // just as long.
  EXPECT_EQ(lzss::encode(text("abcabcabcabc")),
            stream(12, 0, {'a', 'b', 'c', 'a', 'b', 'c', 0, 7, 6}));
  EXPECT_EQ(lzss::encode(text("abcdabcdabcdabcd")),
            stream(16, 0, {'a', 'b', 'c', 'd', 0, 5, 4, 0, 9, 8}));
}

TEST(Lzss, DecodesDistanceCodesOnBothSidesOfTheEscape) {
  // The escape is 5, and doubled it stands for itself. Code 4 lies below it and means 4 back; code
  // 6 lies above it and means 5 back. That makes 4 + 4 + 1 + 5 = 14 bytes.
  const Bytes packed = stream(14, 5, {'a', 'b', 'c', 'd', 5, 4, 4, 5, 5, 5, 6, 5});
  // Without an output buffer the decoder just reports the raw size.
  Bytes raw(LZSS_Decode(packed.data(), nullptr));
  EXPECT_EQ(LZSS_Decode(packed.data(), raw.data()), 14);
  EXPECT_EQ(raw, text("abcdabcd\5abcd\5"));
}

TEST(Lzss, EveryDecoderRestoresTheContent) {
  const Bytes raw = mixedContent(200000);
  const Bytes file = lzss::encodeFile(raw);
  EXPECT_TRUE(std::ranges::equal(decodeLzsFile(file, "whole").bytes(), raw));

  AnimeDataDecode sliced;
  ASSERT_TRUE(DecodeAnimeData_Init(sliced, file, "sliced"));
  while (!DecodeAnimeData_Main(sliced, 11)) continue;
  EXPECT_TRUE(std::ranges::equal(sliced.output.bytes(), raw));

  ByteReader reader(file);
  Bytes chunked(raw.size());
  LzssDecoder decoder(reader.readAt<LZSS_ENCODE_INFO>(4), chunked.data());
  // The reader moves on by what the decoder used and not by the 13 bytes offered, so a token cut
  // by the end of a piece is offered again. Nothing used means the end.
  for (int consumed = 1; consumed > 0; reader.skip(consumed)) {
    const int size = static_cast<int>(std::min<std::size_t>(reader.remaining(), 13));
    LZSS_Decode_StartLzs(size, consumed, file.data() + reader.position(), decoder);
  }
  EXPECT_EQ(chunked, raw);
}

TEST(Lzss, DamagedStreamsStayInsideTheirBuffer) {
  const std::pair<const char*, Bytes> cases[] = {
      {"too many literals", stream(4, 0, text("abcdefghijklmnop"))},
      {"too few", stream(4, 0, {'a'})},
      {"copy past the end", stream(4, 0, {'a', 'b', 0, 3, 200})},
      {"copy from before the start", stream(4, 0, {'a', 0, 9, 3})},
      {"cut-off token", stream(4, 0, {'a', 0, 2})}};
  for (const auto& [damage, packed] : cases) {
    Bytes raw(300, 0xEE);
    EXPECT_EQ(LZSS_Decode(packed.data(), raw.data()), -1) << damage;
    // Each stream declares 4 raw bytes, so the other 296 must keep their filler whatever the
    // tokens ask for.
    EXPECT_EQ(std::count(raw.begin() + 4, raw.end(), 0xEE), 296) << damage;
  }
  const Bytes file = lzss::encodeFile(text("abcdefgh"));
  EXPECT_FALSE(decodeLzsFile(ByteSpan(file).first(file.size() - 1), "cut short"));
}

}  // namespace

namespace {

HeapBlock heapCopy(const Bytes& bytes) {
  HeapBlock block(bytes.size());
  std::ranges::copy(bytes, block.data());
  return block;
}

TEST(Lzss, AKeptFileGivesAnyRunOfItsBytesAgain) {
  const Bytes raw = mixedContent(300000);
  KeptLzsFile kept;
  const HeapBlock decoded = kept.decode(heapCopy(lzss::encodeFile(raw)), "kept");
  ASSERT_TRUE(std::ranges::equal(decoded.bytes(), raw));

  const auto readsBack = [&](std::size_t offset, std::size_t size) {
    const std::vector<std::uint8_t> run = kept.read(offset, size);
    return run.size() == size && std::equal(run.begin(), run.end(), raw.begin() + offset);
  };
  // At the start, across the points where decoding is picked up again, and up to the end.
  for (const auto& [offset, size] : {std::pair<std::size_t, std::size_t>{0, 10},
                                     {65530, 20},
                                     {1000, 200000},
                                     {131072, 1},
                                     {raw.size() - 300, 300}}) {
    EXPECT_TRUE(readsBack(offset, size)) << offset << " + " << size;
  }
  // A run that goes one byte past the end gives nothing at all, not a shortened run.
  EXPECT_TRUE(kept.read(raw.size() - 10, 11).empty());

  const std::size_t whole = kept.keptBytes();
  // Gives up what is needed only for bytes before 200000. Later runs must still decode, while
  // earlier ones now come back empty.
  kept.keepFrom(200000);
  EXPECT_LT(kept.keptBytes(), whole * 2 / 3);
  EXPECT_TRUE(readsBack(200000, 50000));
  EXPECT_TRUE(readsBack(raw.size() - 1, 1));
  EXPECT_TRUE(kept.read(1000, 10).empty());
}

TEST(Lzss, AKeptFileThatIsDamagedGivesNothing) {
  Bytes file = lzss::encodeFile(mixedContent(5000));
  file[file.size() - 2] = file[12];  // The escape, starting a copy that the stream cuts off.
  KeptLzsFile kept;
  testing::internal::CaptureStdout();
  EXPECT_FALSE(kept.decode(heapCopy(file), "cut.lzs"));
  EXPECT_NE(testing::internal::GetCapturedStdout().find("cut.lzs"), std::string::npos);
  EXPECT_TRUE(kept.read(0, 1).empty());
}

}  // namespace

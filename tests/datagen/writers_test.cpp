// Each writer against bytes written out by hand.
#include <gtest/gtest.h>

#include "datagen/core/build/files.h"
#include "datagen/core/writers/containers.h"
#include "datagen/core/writers/lzss.h"
#include "datagen/core/writers/port_table.h"
#include "datagen/core/writers/txp.h"

namespace datagen {
namespace {

using namespace std::string_literals;

// `text` must not be longer than `size`: the count would wrap round and append would throw
// std::length_error.
std::string padded(std::string text, std::size_t size) {
  return text.append(size - text.size(), '\0');
}

// Lowest byte first: word(144, 8) is 0x90 and seven zeros. Past the value's own width only zeros
// follow, so word(2, 16) is a number with its padding.
std::string word(std::size_t value, std::size_t size = 4) {
  std::string bytes;
  for (std::size_t i = 0; i < size; ++i, value >>= 8) bytes += static_cast<char>(value & 0xFF);
  return bytes;
}

TEST(Writers, LayOutContainers) {
  const std::vector<NamedFile> files = {{"b", Bytes{'x', 'y'}}, {"a", Bytes{'z'}}};
  const std::string xy = padded("xy", 16), z = padded("z", 16);
  // A header of 16 bytes and two entries of 64 put the first member at 144; padded to 16, it puts
  // the next at 160. Entries are sorted and their names in capitals, so z precedes xy.
  EXPECT_EQ(textOf(writeDataIndex(files).joined()),
            "PS3FS_V1" + word(2, 8) + padded("A", 48) + word(1, 8) + word(144, 8) +
                padded("B", 48) + word(2, 8) + word(160, 8) + z + xy);
  EXPECT_EQ(textOf(writeArchive(files).joined()), "MVARC FL" + word(2, 8) + padded("A", 40) +
                                                      word(1) + word(112) + padded("B", 40) +
                                                      word(2) + word(128) + z + xy);
  // The pack keeps the given order and the case of the names. Its entries end at 16 + 2 * 44 =
  // 104, so word(1, 16) also covers the eight zeros up to 112.
  EXPECT_EQ(textOf(writePack(files).joined()), padded("VELPACK", 12) + word(2) + padded("b", 32) +
                                                   word(112) + word(2, 8) + padded("a", 32) +
                                                   word(128) + word(1, 16) + xy + z);
  EXPECT_EQ(textOf(writeBootBlock(files)),
            word(2, 16) + word(16) + padded("b", 28) + word(32) + padded("a", 28) + xy + z);
}

// A twin keeps the member it does not change where the base pack has it, and the data index
// finds the base inside the twin.
TEST(Writers, LayAPackOverItsBase) {
  const std::vector<NamedFile> base = {{"a", Bytes{'x', 'y'}}, {"b", Bytes{'z'}}};
  const std::vector<NamedFile> twin = {{"a", Bytes{'x', 'y'}}, {"b", Bytes{'w'}}};
  const std::string basePack(textOf(writePack(base).joined()));
  std::size_t baseStart = 0;
  const std::string over(textOf(writePackOver(twin, base, baseStart).joined()));
  EXPECT_EQ(baseStart, 128);
  // Only the changed b is stored anew, at 112, and the base follows at 128. The unchanged a points
  // into the base, at 128 + 112 = 240.
  EXPECT_EQ(over, padded("VELPACK", 12) + word(2) + padded("a", 32) + word(128 + 112) + word(2, 8) +
                      padded("b", 32) + word(112) + word(1, 16) + padded("w", 16) + basePack);

  const std::string index(textOf(writeDataIndex({{"ja/p", Bytes(over.begin(), over.end())}},
                                                {{"p", "ja/p", baseStart, basePack.size()}})
                                     .joined()));
  EXPECT_EQ(index.substr(0, 16 + 64 + 40), "PS3FS_V1" + word(2, 8) + padded("JA/P", 48) +
                                               word(over.size(), 8) + word(144, 8) +
                                               padded("P", 40));
  // The twin starts at 144 in the index and the base at 128 in the twin, so P lies at 272 and adds
  // no bytes of its own.
  EXPECT_EQ(index.substr(16 + 64 + 48, 16), word(basePack.size(), 8) + word(144 + 128, 8));
  EXPECT_EQ(index.size(), 144 + over.size());
  // An alias into a file that is not in the list is refused.
  EXPECT_THROW(writeDataIndex({}, {{"p", "ja/p", 0, 1}}), std::runtime_error);
}

TEST(Writers, CompressBehindAPrefix) {
  EXPECT_EQ(textOf(writeLzsFile(bytesOf("abcdabcdabcdabcd"))),
            word(0) + word(16) + word(22) + word(0) + "abcd\0\5\4\0\11\10"s);
}

TEST(Writers, SortPortTableRowsAsSignedNumbers) {
  PortTableWriter<stcSoundTable_MSG_ENDataBase> table;
  table.add({{.id = 3, .volume = 9}}, &MessageSoundRow::nameOffset, "hi", {});
  table.add({{.id = -1, .volume = 8}}, &MessageSoundRow::nameOffset, "a", {});
  // Compared as unsigned, -1 would come last. Name offsets count from the first row, so the first
  // name is at two rows of 12 bytes, 24.
  EXPECT_EQ(textOf(table.write()), word(2) + "\xFF\xFF\xFF\xFF" + word(24) + word(8) + word(3) +
                                       word(26) + word(9) + "a\0hi\0"s);
}

TEST(Writers, StoreTexturesBlueFirst) {
  const Rgba colour{1, 2, 3, 255};
  IndexedImage indexed{16, 32, Bytes(16 * 32), {Palette(16), Palette(16, colour)}};
  indexed.indices[0] = 1;
  indexed.indices[1] = 2;
  const std::string fourBit(textOf(writeTxp(indexed)));
  EXPECT_EQ(fourBit.substr(0, 16), "\20\0\40\0\20\0\0\0\20\0\2\0\0\0\1\0"s);
  EXPECT_EQ(fourBit.substr(16 + 64, 4), "\3\2\1\xFF");
  // Two pixels share a byte, the first in the low half: 1 and 2 give 0x21, and 512 pixels take 256
  // bytes.
  EXPECT_EQ(fourBit.substr(16 + 128), padded("\x21", 256));

  const std::string direct(textOf(writeTxp(Image(16, 16, colour))));
  EXPECT_EQ(direct.substr(4, 16), "\3\0\0\0\0\0\0\0\0\0\1\0\3\2\1\xFF"s);
}

}  // namespace
}  // namespace datagen

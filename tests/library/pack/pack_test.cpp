/*
 * Exercises the file queue, whole-file reads and two kinds of pack by writing small archives to
 * disk, loading them and comparing bytes, sizes and result codes. Most cases get their folder and
 * helpers from one fixture, while the packed-entry case starts and ends the file layer itself. The
 * queue, ss32FreadSize and gcDLFsDrm are global, so later checks in a case lean on what earlier
 * calls left there.
 */
#include <gmock/gmock.h>

#include "library/pack/lzss_pack.h"
#include "library/pack/pack_files.h"
#include "support/data/byte_builder.h"
#include "support/system/file_system.h"

namespace {

using test::compressed;
using test::packOf;

struct Packs : testing::Test, test::PackFiles {};

// Overwrites as many bytes as the patch holds and keeps the length, so the offsets in a pack still
// point where they did.
std::string patched(std::string bytes, std::size_t offset, const std::string& patch) {
  return bytes.replace(offset, patch.size(), patch);
}

TEST_F(Packs, QueueServesSixteenReadsInOrder) {
  write("LETTERS", "abcdefghijklmnopq");
  VEL_FILE file;
  VelFile_Open(&file, "letters", kOpenRequired);
  EXPECT_EQ(VelFile_GetSize(&file), 17u);
  char read[18] = {};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(VelFile_Read(&file, read + i, 1), i + 1);
  // The sixteen reads still hold their places, so a seventeenth gets no handle, and the position
  // must not move on either.
  EXPECT_EQ(VelFile_Read(&file, read + 16, 1), -1);
  EXPECT_EQ(VelFile_GetPos(&file), 16u);
  EXPECT_FALSE(VelFile_isIdle(16));

  VelFile_Close(&file);
  VelFile_Wait(16);
  EXPECT_STREQ(read, "abcdefghijklmnop");
  EXPECT_TRUE(VelFile_isIdle(0));
  EXPECT_TRUE(VelFile_isIdle(-1));
}

TEST_F(Packs, ReadsWholeFiles) {
  write("WORD", "word");
  char read[5] = {};
  EXPECT_EQ(Fread2("word", read), read);
  EXPECT_STREQ(read, "word");
  EXPECT_EQ(ss32FreadSize, 4);
  Fread2("missing", read);
  EXPECT_EQ(ss32FreadSize, 0);
}

TEST(PackedEntries, AreReadWholeAtTheirExpandedSize) {
  using namespace std::string_literals;
  using namespace test;
  // A chunk of run-length code that expands to four bytes; the index gives the stored size.
  const std::string runs = "QDRL_16\0"s + le64(4) + le16(0x4002) + "xy";
  // One chunk of four expanded bytes, starting at 12, just past these three words. With the 20
  // bytes of runs that makes 32 stored bytes: glGetFileSize reports those, an opened file reports
  // 4.
  const std::string stored = le32(1) + le32(4) + le32(12) + runs;
  FileSystem files;
  files.write("DATA.DAT", "PS3FS_V1" + le64(1) + padded("RUNS", 40) + le64(4) +
                              le64(stored.size()) + le64(80) + stored);
  files.start();
  VelFile_Init();
  EXPECT_EQ(glGetFileSize("RUNS", 0), static_cast<int>(stored.size()));
  VEL_FILE file;
  VelFile_Open(&file, "runs", kOpenRequired);
  EXPECT_EQ(VelFile_GetSize(&file), 4u);
  VelFile_Close(&file);
  char read[5] = {};
  Fread2("runs", read);
  EXPECT_EQ(ss32FreadSize, 4);
  EXPECT_STREQ(read, "xyxy");
  VelFile_Exit();
}

TEST_F(Packs, FirstEntryThatBeginsTheNameWins) {
  // Offset 48 is the field right after the first name, which fills 32 bytes from 16. Spoiling it
  // leaves the size of gone readable but makes a read of it fail.
  write("A.DAT", patched(packOf({{"gone", "12"}, {"ab", "first"}, {"abc", "second"}}), 48,
                         "\xFF\xFF\xFF\xFF"));
  VelFs pack;
  ASSERT_EQ(pack.Init("a.dat"), 1);
  // The entry ab begins ABC and comes before abc, so its five bytes are served. The request a is
  // shorter than each entry and matches none.
  EXPECT_EQ(pack.GetSize("ABC"), 5);
  EXPECT_EQ(pack.GetSize("a"), -1);
  char read[4] = {};
  pack.Wait(pack.Read("abc", read, 3, 2));
  EXPECT_STREQ(read, "rst");

  EXPECT_EQ(pack.GetSize("gone"), 2);
  EXPECT_EQ(pack.Read("gone", read, 2, 0), -1);
}

TEST_F(Packs, BypassServesLooseFiles) {
  write("LOOSE_X", "loose");
  VelFs pack;
  EXPECT_EQ(pack.SetBypassPath("LOOSE_"), 1);
  // The refused path must leave LOOSE_ in force, since the reads below depend on it.
  EXPECT_EQ(pack.SetBypassPath(std::string(84, 'x').c_str()), 0);
  pack.SetBypassFlag(true);
  char read[5] = {};
  // Nineteen reads of one byte, then one of four, all from offset 1. Twenty exceed the sixteen
  // places of the queue, so each wait has to give its place back.
  for (int i = 0; i < 20; ++i) VelFile_Wait(pack.Read("x", read, 1 + i / 19 * 3, 1));
  EXPECT_STREQ(read, "oose");
}

TEST_F(Packs, RefusesDamagedPacksWithALogLine) {
  const std::string good = packOf({{"a", "content"}});
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"magic", patched(good, 0, "W")},
      {"variant", patched(good, 8, "\1")},
      {"no members", packOf({})},
      {"huge count", patched(good, 15, "\x7F")},
      {"unterminated name", patched(good, 16, std::string(32, 'a'))},
      {"cut in a member", good.substr(0, 63)}};
  for (const auto& [damage, bytes] : cases) {
    write("BAD.DAT", bytes);
    testing::internal::CaptureStdout();
    EXPECT_EQ(gcDLFsDrm.Init("bad.dat"), 0) << damage;
    EXPECT_THAT(testing::internal::GetCapturedStdout(), testing::HasSubstr("bad.dat")) << damage;
    EXPECT_EQ(gcDLFsDrm.result, 9) << damage;
  }
  gcDLFsDrm.Init("missing.dat");
  EXPECT_EQ(gcDLFsDrm.result, 2);
  write("GOOD.DAT", good);
  gcDLFsDrm.Init("good.dat");
  EXPECT_EQ(gcDLFsDrm.result, 1);
}

TEST_F(Packs, CompressedPackDecodesMembersIntoSlots) {
  write("CUT.DAT",
        packOf({{"one", compressed("first")}, {"bad", "junk"}, {"two", compressed("second")}}));
  clsLzsPack pack;
  const auto member = [&pack](const char* name) {
    // Slot 3 serves each call, so a decode replaces the member before it.
    const auto* const data = static_cast<const char*>(pack.GetFile(3, name));
    return data ? std::string(data, pack.GetFileSize(3)) : "null";
  };
  ASSERT_TRUE(pack.Initialize("cut.dat"));
  EXPECT_EQ(member("TWO"), "second");
  // A name that is not in the pack yields the first member, not null.
  EXPECT_EQ(member("unknown"), "first");
  EXPECT_EQ(member("bad"), "null");
  EXPECT_EQ(pack.GetFile(32, "one"), nullptr);

  EXPECT_FALSE(pack.Initialize("missing.dat"));
  EXPECT_EQ(member("one"), "null");
}

TEST_F(Packs, CompressedPackOfAdditionalContentMustFitTheSpareMemory) {
  // The inner cut.dat exists only inside this pack and is larger than 1048576 bytes by its own
  // table.
  write("EXTRA.DAT", packOf({{"cut.dat", packOf({{"one", std::string(1 << 20, 'x')}})}}));
  ASSERT_EQ(gcDLFsDrm.Init("extra.dat"), 1);
  clsLzsPack pack;
  EXPECT_FALSE(pack.Initialize("cut.dat"));
  EXPECT_EQ(pack.GetFile(0, "one"), nullptr);
}

}  // namespace

/*
 * Binds banks of animation files to tables and checks what is found, refused and read again. Most
 * banks are built from SampleFile records and one is spelled out word by word. Lookups by id go
 * through the global g_AnmAdmTbl, while tests about who holds the bytes use a local table. A table
 * may use a bank in place, copy it, or keep only its tables and fetch the pictures from a source.
 */
#include <gtest/gtest.h>

#include "sample_bank.h"

namespace {

using test::Bytes;
using test::SampleFile;

// The sequence gives the file the layers and keys that the damages further down reach by index.
SampleFile fileWithId(std::uint16_t id) {
  SampleFile file{.id = id};
  file.addSequence(0, {});
  return file;
}

// Offsets count from the file's start, behind the 16-byte bank header: 60 sequence, 68 layers, 92
// keys, 104 cell, 120 placement, 136 the end. Each list starts where the last one stops, as in 68
// + 2 layers of 12 bytes = 92, so a row of another length shifts the offsets and the size after
// it.
TEST(AnimationBank, ReadsAFileWrittenByHandAtAnOddAddress) {
  // clang-format off
  const std::uint16_t words[] = {
      1, 0, 0, 0, 0, 0, 0, 0,                            // one file
      136, 0, 700, 1, 0, 0, 0, 0, 0, 0, 0, 0,            // size, id, one sequence, no pictures
      60, 0, 68, 0, 92, 0, 0, 0, 0, 0, 104, 0, 120, 0, 0, 0, 0, 0,
      12, 0, 0, 0,                                       // sequence 12
      0, 0, 0, 0, 0xFFFF, 0xFFFF,                        // its control layer
      21, 0x0100, 0, 1, 0xFFFF, 0xFFFF,                  // its root layer, of group 21
      3, 0x0401, 0, 0, 0xFFFF, 0xFFFF,                   // a tweened key at frame 3
      0, 2, 0x0201, 0x0100, 5, 6, 7, 8,                  // the cell
      0xFFFE, 9, 10, 11, 100, 50, 90, 0};                // the placement
  // clang-format on
  Bytes shifted(1 + sizeof words);
  // Starting at index 1 puts the 16-bit fields on odd addresses, so they cannot simply be used
  // where they lie.
  std::memcpy(&shifted[1], words, sizeof words);
  Anm::clsAnimeFileTable table;
  ASSERT_TRUE(table.mSetAnimeFile(&shifted[1], sizeof words));

  const clsVa1Format* file = table.mGetVa1ByFileId(700);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->sequences[0].number, 12);
  EXPECT_TRUE(file->layers[1].isGroup());
  EXPECT_EQ(file->layers[1].groupId(), 21);
  // The low byte comes first: 0x0401 holds control 1 and kind 4.
  EXPECT_EQ(file->keys[0].control, va1::kTween);
  EXPECT_EQ(file->keys[0].kind, va1::kHoldRotation);
  EXPECT_EQ(file->cells[0].blend, va1::kBlendAdd);
  EXPECT_EQ(file->cells[0].mirrorY, 1);
  EXPECT_EQ(file->cells[0].height, 8);
  EXPECT_EQ(file->keyData[0].x, -2);
  EXPECT_EQ(file->keyData[0].rotation, 90);
}

TEST(AnimationBank, FindsEveryIdInTheLowestTableThatHasIt) {
  ASSERT_TRUE(test::bindBank({fileWithId(30), fileWithId(20), fileWithId(10)}, 5));
  ASSERT_TRUE(test::bindBank({fileWithId(20)}, 2));
  EXPECT_EQ(VelAnmGetVa1(10)->fileId, 10);
  EXPECT_EQ(VelAnmGetVa1(30)->fileId, 30);
  // Both tables hold a file 20; table 2 wins although table 5 was bound first.
  EXPECT_EQ(VelAnmGetVa1(20), g_AnmAdmTbl[2].mGetVa1ByTableIndex(0));
  EXPECT_EQ(VelAnmGetVa1(25), nullptr);

  // A failed bind also empties the table: if table 5 kept its old files, its file 20 would turn up
  // once table 2 is released.
  EXPECT_FALSE(g_AnmAdmTbl[5].mSetAnimeFile(nullptr, 0));
  g_AnmAdmTbl[2].mRelease();
  EXPECT_EQ(VelAnmGetVa1(20), nullptr);
}

TEST(AnimationBank, RefusesCutOffAndSelfContradictingBanks) {
  // Each entry spoils one detail of a valid file. A layer that is its own child, for one, would
  // send a walk through the layers round without end.
  const std::pair<const char*, void (*)(SampleFile&)> kDamages[] = {
      {"a layer that is its own child", [](SampleFile& f) { f.layers[1].firstChild = 1; }},
      {"a layer past the end", [](SampleFile& f) { f.sequences[0].controlLayer = 900; }},
      {"too many keys", [](SampleFile& f) { f.layers[1].keyCount = 900; }},
      {"a negative cell", [](SampleFile& f) { f.keys[0].cell = -1; }},
      {"a missing colour", [](SampleFile& f) { f.keys[0].colour = 0; }},
      {"a missing event", [](SampleFile& f) { f.keys[0] = {0, 0, va1::kStartChild, 0, 0, -1, 0}; }},
      {"keys out of order", [](SampleFile& f) {
         f.addSequence(1, {}, {f.show(5, 0), f.show(2, 0)});
       }}};
  for (const auto& [name, damage] : kDamages) {
    SampleFile file = fileWithId(2);
    damage(file);
    EXPECT_FALSE(test::bindBank({fileWithId(1), file})) << name;
    // File 1 is intact, yet one bad file makes the table refuse the whole bank.
    EXPECT_EQ(VelAnmGetVa1(1), nullptr) << name;
  }

  const Bytes whole = test::bankOf({fileWithId(1)});
  // The cuts fall inside the 16-byte bank header, inside the first file's header, and one byte
  // before the end.
  for (const std::size_t size : {std::size_t{3}, std::size_t{40}, whole.size() - 1}) {
    testing::internal::CaptureStdout();
    EXPECT_FALSE(g_AnmAdmTbl[0].mSetAnimeFile(whole.data(), size, "cut.dat")) << size;
    EXPECT_NE(testing::internal::GetCapturedStdout().find("cut.dat"), std::string::npos);
  }
}

}  // namespace

namespace {

TEST(AnimationBank, FilesOfAResidentBankPointIntoItUnlessItIsMisaligned) {
  const Bytes bank = test::bankOf({fileWithId(40)});
  Bytes shifted(1 + bank.size());
  std::memcpy(&shifted[1], bank.data(), bank.size());
  const auto inside = [](const Bytes& bytes, const clsVa1Format* file) {
    return file->entry >= bytes.data() && file->entry < bytes.data() + bytes.size();
  };
  struct Case {
    // A reference, since the check compares addresses and a copy would lie elsewhere.
    const Bytes& bytes;
    std::size_t start;
    Anm::BankBytes held;
    bool pointsIn;
  };
  // In the last case the bank starts at an odd address, so it is copied although it is called
  // resident.
  for (const Case& c : {Case{bank, 0, Anm::BankBytes::kResident, true},
                        Case{bank, 0, Anm::BankBytes::kCopied, false},
                        Case{shifted, 1, Anm::BankBytes::kResident, false}}) {
    Anm::clsAnimeFileTable table;
    ASSERT_TRUE(table.mSetAnimeFile(&c.bytes[c.start], bank.size(), "bank", c.held));
    const clsVa1Format* file = table.mGetVa1ByFileId(40);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(inside(c.bytes, file), c.pointsIn) << c.start;
    EXPECT_EQ(file->sequenceCount, 1);
  }
}

}  // namespace

namespace {

TEST(AnimationBank, AFileThatKeepsOnlyItsTablesReadsItsPicturesAgainOncePerUse) {
  SampleFile compact = fileWithId(50);
  compact.picturesLast = true;
  SampleFile interleaved = fileWithId(60);
  Bytes bank = test::bankOf({compact, interleaved});
  const Bytes original = bank;
  auto source = std::make_shared<test::CountedSource>(bank);
  Anm::clsAnimeFileTable table;
  ASSERT_TRUE(
      table.mSetAnimeFile(bank.data(), bank.size(), "bank", Anm::BankBytes::kTables, source));
  // From here on, pictures that match original can only have come through the source.
  std::ranges::fill(bank, 0xEE);  // The bank may go once it is bound.
  EXPECT_EQ(table.bank, source.get());

  const clsVa1Format* kept = table.mGetVa1ByFileId(50);
  ASSERT_NE(kept, nullptr);
  EXPECT_FALSE(kept->holdsPictures());
  EXPECT_EQ(kept->sequences[0].controlLayer, 0);
  EXPECT_EQ(kept->textures[0].width, 32);
  EXPECT_EQ(kept->cells[SampleFile::kWhiteCell].u, 16);
  {
    // While one handle lives, a second call shares its bytes. Both end with this block, so the
    // next call reads again and brings the count to 2.
    const Anm::PictureBytes pictures = kept->pictures();
    const Anm::PictureBytes again = kept->pictures();
    ASSERT_NE(pictures, nullptr);
    EXPECT_EQ(pictures, again);
    EXPECT_EQ(source->reads, 1);
    // Picture offsets count from the file's start, and this file lies right behind the bank
    // header.
    const std::size_t entryStart = sizeof(va1::BankHeader);
    const std::uint8_t* pixels = clsVa1Format::dataAt(pictures, kept->textures[0].offset);
    const std::uint8_t* yellow = clsVa1Format::dataAt(pictures, kept->palettes[1].offset);
    EXPECT_TRUE(std::equal(pixels, pixels + 512, &original[entryStart + kept->textures[0].offset]));
    EXPECT_TRUE(std::equal(yellow, yellow + 64, &original[entryStart + kept->palettes[1].offset]));
  }
  EXPECT_NE(kept->pictures(), nullptr);
  EXPECT_EQ(source->reads, 2);

  // Its texture table lies between the pixels and the palettes, so it keeps them all.
  const clsVa1Format* whole = table.mGetVa1ByFileId(60);
  ASSERT_NE(whole, nullptr);
  EXPECT_TRUE(whole->holdsPictures());
  EXPECT_EQ(*clsVa1Format::dataAt(whole->pictures(), whole->textures[0].offset), 0x11);
  EXPECT_EQ(source->reads, 2);

  source->answers = false;
  testing::internal::CaptureStdout();
  // The handle from the last read was not kept, so this call has to ask the source, which now
  // refuses.
  EXPECT_EQ(kept->pictures(), nullptr);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("50"), std::string::npos);
}

}  // namespace

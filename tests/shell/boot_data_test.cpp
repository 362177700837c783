/*
 * Builds small packed start files and content packs and checks how members are found, bound and
 * given back. A start file is decoded into one global block that later lookups read, so a test
 * that decodes one releases it before it ends. The animation bank goes through a longer life:
 * bound in place, cut off the block, decoded again from the file and finally freed except for its
 * pictures. The pack tests share a folder and a global that remembers the highest usable pack.
 */
#include "shell/data/boot_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/boot_binding.h"
#include "library/anim/sample_bank.h"
#include "library/pack/pack.h"
#include "library/pack/pack_files.h"
#include "platform/memory/program_heap.h"
#include "shell/data/content_packs.h"
#include "shell/game_window.h"

namespace {

using test::littleEndian;

// An entry holds where its member ends, then the name filled up with zeros to 28 characters. A
// longer name would make the subtraction wrap around.
std::string entry(std::size_t end, const std::string& name) {
  return littleEndian(end) + name + std::string(28 - name.size(), '\0');
}

// Entries hold ends and no beginnings: the first member runs from 0 to 4, the second from there to
// 8. Passing another `secondEnd` gives a file whose directory does not agree with its data.
std::string twoMembers(std::size_t secondEnd = 8) {
  return test::compressed(littleEndian(2) + std::string(12, '?') + entry(4, "anm0001.dat") +
                          entry(secondEnd, "anm0002.dat") + "one.two.");
}

bool decode(const std::string& file) { return sDecodeStartData(bytesAt(file.data(), file.size())); }

std::string member(const char* name) {
  const auto bytes = startMember(name);
  return {bytes.begin(), bytes.end()};
}

TEST(BootData, FindsMembersByTheBeginningOfTheirNames) {
  ASSERT_TRUE(decode(twoMembers()));
  // The beginning fits both members, and the first one wins. The next line shows that capitals
  // make no difference.
  EXPECT_EQ(member("anm000"), "one.");
  EXPECT_EQ(member("ANM0002.DAT"), "two.");
  EXPECT_EQ(SGgetAD("anm0003.dat"), nullptr);
  releaseBootData();
}

TEST(BootData, RefusesDamagedFiles) {
  const std::string good = twoMembers();
  // In turn: nothing at all, a file cut in half, an end at 9 with just 8 bytes of data, an end at
  // 3 that lies before the previous one at 4, and a count of 1000 with room for far fewer entries.
  for (const std::string& file :
       {std::string(), good.substr(0, good.size() / 2), twoMembers(9), twoMembers(3),
        test::compressed(littleEndian(1000) + std::string(44, '\0'))}) {
    EXPECT_FALSE(decode(file));
    EXPECT_EQ(SGgetAD("anm"), nullptr);
  }
}

TEST(BootData, AMissingMemberIsNamedAndBindsNothing) {
  ASSERT_TRUE(decode(twoMembers()));
  testing::internal::CaptureStdout();
  EXPECT_FALSE(MainLoop_SetInitData());
  EXPECT_FALSE(MainLoop_SetInitDataVM());
  const std::string log = testing::internal::GetCapturedStdout();
  EXPECT_NE(log.find("The member script00.dat of start.lzs is missing"), std::string::npos) << log;
  EXPECT_NE(log.find("The member anm0000.dat of start.lzs is missing"), std::string::npos) << log;
  releaseBootData();
}

TEST(BootData, ABankAtTheEndWaitsInTheFileAndReadsItsPicturesFromIt) {
  GmemHeap_init();  // Only the program heap can cut a block short in place.
  test::SampleFile file{.id = 70, .picturesLast = true};
  file.addSequence(0, {});
  const test::Bytes bank = test::bankOf({file});
  const std::string members = "one." + std::string(bank.begin(), bank.end());
  // The bank has to be the last member, because cutting shortens the block from its end.
  ASSERT_TRUE(decode(test::compressed(littleEndian(2) + std::string(12, '?') + entry(4, "one.dat") +
                                      entry(members.size(), "anm0000.dat") + members)));
  EXPECT_EQ(startBank("one.dat").bytes.data(), nullptr);
  // Bound in place, a table would read the bank after it is cut off.
  const auto inPlace = startMember("anm0000.dat");
  ASSERT_TRUE(g_AnmAdmTbl[1].mSetAnimeFile(inPlace.data(), inPlace.size(), "anm0000.dat",
                                           Anm::BankBytes::kResident));

  cutStartBanks();
  // The bank is gone and its table empty, while the member in front of it can still be read.
  EXPECT_EQ(SGgetAD("anm0000.dat"), nullptr);
  EXPECT_EQ(member("one"), "one.");
  EXPECT_EQ(g_AnmAdmTbl[1].recordCount, 0);
  {
    // This time the bank is decoded into a copy of its own. The local ends with the block, so the
    // checks further down do not lean on it.
    const BootBank decoded = startBank("anm0000.dat");
    ASSERT_TRUE(decoded.copy);
    EXPECT_TRUE(std::ranges::equal(decoded.bytes, bank));
    ASSERT_TRUE(g_AnmAdmTbl[0].mSetAnimeFile(decoded.bytes.data(), decoded.bytes.size(),
                                             "anm0000.dat", Anm::BankBytes::kTables,
                                             decoded.pictures));
  }

  giveBackBootBanks();
  EXPECT_EQ(startBank("anm0000.dat").bytes.data(), nullptr);
  // The record and its pictures must outlast the bank that was just given back.
  const clsVa1Format* kept = VelAnmGetVa1(70);
  ASSERT_NE(kept, nullptr);
  const Anm::PictureBytes pictures = kept->pictures();
  ASSERT_NE(pictures, nullptr);
  EXPECT_EQ(*clsVa1Format::dataAt(pictures, kept->textures[0].offset), 0x11);

  releaseBootData();
  EXPECT_EQ(VelAnmGetVa1(70), nullptr);
  GmemHeap_term();
}

TEST(BootData, EndsTheGameWithoutItsSecondFile) {
  const test::PackFiles files;
  EXPECT_FALSE(first_loadingVM());
  // Reads the global flag and clears it in one step, so that the next test does not start with an
  // ended game.
  EXPECT_TRUE(std::exchange(gameAborted, false));
  releaseBootData();
}

class ContentPacks : public ::testing::Test {
 protected:
  ContentPacks() {
    std::filesystem::create_directories(pathOf("PSP/GAME/KXTA73920"));
    // Forgets the result of earlier scans, which would otherwise limit what this test may find.
    ss32UseDlFile = kPacksNeverScanned;
  }

  static std::string pathOf(const std::string& name) { return g_pFileMgr->pathOf(name.c_str()); }
  // The zero is part of the name, so this serves packs of one digit.
  static std::string nameOf(int pack) {
    return "PSP/GAME/KXTA73920/DL_US_0" + std::to_string(pack) + ".EDAT";
  }
  void install(int pack, const std::string& content = test::packOf({{"a", "b"}})) const {
    files_.write(nameOf(pack).c_str(), content);
  }

 private:
  test::PackFiles files_;
};

// Pack 8 is empty and counts as damaged, which leaves 7 as the highest. With 7 gone and a good 8
// in place, the rescan goes down to 3, since 8 lies above the limit of the first scan.
TEST_F(ContentPacks, TheHighestIsUsedAndARescanNeverGoesHigher) {
  install(3);
  install(7);
  install(8, test::packOf({}));
  gRecheckDlPack();
  EXPECT_EQ(ss32UseDlFile, 7);
  EXPECT_EQ(gGetDlPackRes(8), kPackDamaged);
  EXPECT_EQ(ss32ErrorCount, 1);

  std::filesystem::remove(pathOf(nameOf(7)));
  install(8);
  gRecheckDlPack();
  EXPECT_EQ(ss32UseDlFile, 3);
  EXPECT_EQ(gGetDlPackRes(8), kPackAboveLimit);
  EXPECT_TRUE(sbDLLimitError);

  std::filesystem::remove(pathOf(nameOf(3)));
  gRecheckDlPack_New();
  EXPECT_EQ(gGetDlPackRes(3), kPackLost);
}

TEST_F(ContentPacks, OneWithoutStartDataIsGivenUp) {
  install(2);
  testing::internal::CaptureStdout();
  EXPECT_EQ(LoadMSStartData(), -1);
  const std::string log = testing::internal::GetCapturedStdout();
  EXPECT_NE(log.find("DL_US_02.EDAT cannot be loaded; the base files are used"), std::string::npos)
      << log;
  EXPECT_EQ(ss32UseDlFile, kNoPackUsable);
  EXPECT_FALSE(gCheckDlPackAll());
}

}  // namespace

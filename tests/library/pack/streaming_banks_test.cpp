/*
 * Drives the loading of animation banks and pictures from packs through its whole course: request,
 * file read, decoding in slices by VolatileMem_Main, then binding to a table or texture. Two
 * requests for one file are linked and finish together. The fixture builds the packs before
 * VolatileMem_Initialize and removes them after VolatileMem_Finalize, so no load outlives its
 * files.
 */
#include "library/pack/streaming_banks.h"

#include <gmock/gmock.h>

#include <optional>
#include <random>

#include "library/anim/bank.h"
#include "library/draw/txp.h"
#include "library/pack/pack_files.h"
#include "support/devices/gl_fixture.h"
#include "support/system/log_capture.h"

namespace {

using namespace std::string_literals;
using test::compressed;

/// An animation bank without files, padded with noise to between two and three slices of tokens.
std::string longBank() {
  // The fixed seed makes each call return the same bytes, so the packed and the plain members hold
  // one and the same bank.
  std::mt19937 generator(1);
  std::string bank(16, '\0');
  while (bank.size() < 25000) bank += static_cast<char>(generator());
  return bank;
}

// The packs sit in an optional so that they live only between SetUp and TearDown, inside the
// lifetime of the graphics fixture.
class StreamingBanks : public test::GlFixture {
 protected:
  void SetUp() override {
    GlFixture::SetUp();
    files_.emplace();
    std::string overlong = compressed(longBank());
    overlong[5] = 1;
    files_->write("ANMPACK.DAT", test::packOf({{"long.lzs", compressed(longBank())},
                                               {"overlong.lzs", overlong},
                                               {"junk.lzs", "junk"},
                                               {"plain.dat", longBank()}}));
    // A header of 16 bytes and one pixel of four. The cut member stops at 19 bytes, one short of
    // the whole pixel.
    const std::string dot = "\1\0\1\0\3\0"s + std::string(10, '\0') + "BGRA";
    for (const char* const name : {"TXPPACK.DAT", "TXPPACK_PC.DAT"}) {
      files_->write(name, test::packOf({{"dot.txp", dot}, {"cut.txp", dot.substr(0, 19)}}));
    }
    VolatileMem_Initialize();
  }

  void TearDown() override {
    VolatileMem_Finalize();
    files_.reset();
    GlFixture::TearDown();
  }

  static bool isBound(int table) { return g_AnmAdmTbl[table].bank != nullptr; }

  /// Reads are served in order, so this one ends after all earlier ones.
  static void waitForReads() {
    char magic[4];
    VEL_FILE file;
    VelFile_Open(&file, "anmPack.dat", kOpenRequired);
    VelFile_ReadNow(&file, 0, magic, sizeof magic);
  }

 private:
  std::optional<test::PackFiles> files_;
};

TEST_F(StreamingBanks, DecodesASliceAPumpAndFinishesLinkedBanksTogether) {
  VolatileMem_LoadAnimeLZS(3, 1, "long.lzs");
  VolatileMem_LoadAnimeLZS(5, 2, "LONG.LZS");
  // Finishing the file reads first leaves only decoding to the pumps, so their number can be
  // checked exactly: three slices, then a fourth call that completes both banks.
  waitForReads();
  for (int slice = 0; slice < 3; ++slice) {
    VolatileMem_Main();
    EXPECT_FALSE(VolatileMem_IsIdle(3) || VolatileMem_IsIdle(5) || isBound(1)) << slice;
  }
  VolatileMem_Main();
  EXPECT_TRUE(VolatileMem_IsIdleAll());
  EXPECT_TRUE(isBound(1));
  // The linked bank ends idle, but only the table of the first request is bound.
  EXPECT_FALSE(isBound(2));

  VolatileMem_ReleaseBank(3);
  EXPECT_FALSE(isBound(1));
}

TEST_F(StreamingBanks, FailedLoadsEndIdleWithTheirChain) {
  for (const char* const name : {"UNKNOWN.LZS", "JUNK.LZS", "OVERLONG.LZS"}) {
    const std::string log = test::loggedBy([name] {
      VolatileMem_LoadAnimeLZS(0, 1, name);
      // The second request joins the first, so the failure has to release both banks.
      VolatileMem_LoadAnimeLZS(1, 1, name);
      VolatileMem_Wait(1);
    });
    EXPECT_THAT(log, testing::HasSubstr(name));
    EXPECT_TRUE(VolatileMem_IsIdleAll()) << name;
    EXPECT_FALSE(isBound(1)) << name;
  }
  // Neither bank 39 nor table 21 may leave a load pending, or the wait for all would not end.
  VolatileMem_LoadAnime(39, 1, "plain.dat");
  VolatileMem_LoadAnime(0, 21, "plain.dat");
  VolatileMem_Wait(-1);
  EXPECT_TRUE(VolatileMem_IsIdleAll());
}

TEST_F(StreamingBanks, BanksCanBeReusedWhileLoadingOrLinked) {
  VolatileMem_LoadAnimeLZS(0, 4, "long.lzs");
  // Bank 0 is taken again before its first load is done, so table 4 must stay unbound.
  VolatileMem_LoadAnimeLZS(0, 1, "long.lzs");
  VolatileMem_LoadAnimeLZS(1, 2, "long.lzs");
  VolatileMem_LoadAnimeLZS(2, 2, "long.lzs");
  // Takes bank 1 out of the middle of the chain from 0 to 2. Bank 2 must still finish with bank 0,
  // and bank 1 then loads its own file.
  VolatileMem_LoadAnime(1, 3, "plain.dat");
  VolatileMem_Wait(2);
  EXPECT_TRUE(isBound(1));
  VolatileMem_Wait(1);
  EXPECT_TRUE(isBound(3));
  EXPECT_FALSE(isBound(4));
}

TEST_F(StreamingBanks, APictureOutlivesItsBank) {
  clsTxp texture;
  VolatileMem_LoadBG(13, &texture, "dot.txp");
  VolatileMem_Wait(13);
  ASSERT_TRUE(texture.adapter);
  VolatileMem_ReleaseBank(13);
  VolatileMem_LoadAnime(13, 1, "plain.dat");
  VolatileMem_Wait(13);
  // The bank's memory now holds an animation, so the pixels must live elsewhere.
  EXPECT_EQ(std::string(static_cast<char*>(texture.pixels), 4), "BGRA");

  VolatileMem_LoadBustUp(13, &texture, "cut.txp");
  VolatileMem_Wait(13);
  // The failed load also drops the picture that the texture held before.
  EXPECT_FALSE(texture.adapter);
}

}  // namespace

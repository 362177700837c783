/*
 * Builds the texture manager twice, first with no archives written and then with two archives
 * whose single member is not a picture. Lookups must give null both times, and the captured log
 * must name textures that could not be loaded.
 */
#include "shell/data/ui_textures.h"

#include <gtest/gtest.h>

#include <string>

#include "library/pack/pack_files.h"
#include "support/data/byte_builder.h"

namespace {

using namespace std::string_literals;

/// An archive of one member (named in capitals), which is no picture.
std::string archiveHolding(const std::string& member) {
  return test::archiveHolding(member, "not a picture");
}

TEST(InterfaceTextures, AMissingArchiveOrMemberGivesNoTexture) {
  const test::PackFiles files;
  testing::internal::CaptureStdout();
  {
    const clsTextureManager none;
    for (int id = 0; id < 21; ++id) EXPECT_EQ(none.getTexture(id), nullptr) << id;
    EXPECT_EQ(none.getTextureWF(10, 0), nullptr);
  }
  files.write("UItxp.dat", archiveHolding("PANEL.TXP"));
  // This archive has no row for swf0010.txp, so id 10 asks for an absent member, while id 9999
  // finds its member and fails on the contents.
  files.write("WFPack_PC.dat", archiveHolding("SWF9999.TXP"));
  const clsTextureManager damaged;
  for (int id = 0; id < 21; ++id) EXPECT_EQ(damaged.getTexture(id), nullptr) << id;
  EXPECT_EQ(damaged.getTextureWF(10, 0), nullptr);
  EXPECT_EQ(damaged.getTextureWF(9999, 0), nullptr);
  const std::string log = testing::internal::GetCapturedStdout();
  EXPECT_NE(log.find("The texture panel.txp is missing or damaged."), std::string::npos) << log;
  EXPECT_NE(log.find("The texture geo_panel.txp is missing."), std::string::npos) << log;
  EXPECT_NE(log.find("swf0010.txp"), std::string::npos) << log;
}

}  // namespace

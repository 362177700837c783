#include <gtest/gtest.h>

#include "datagen/core/source/source_tree.h"
#include "datagen/fonts/fonts.h"
#include "datagen/texts/texts.h"
#include "project.h"
#include "records/formats/txp.h"

namespace datagen {
namespace {

using namespace std::string_literals;

/// The members that an area's first job makes, by name.
std::map<std::string, Bytes> runFirstJob(const test::Project& project, void (*planArea)(Plan&)) {
  SourceTree tree(project.at(""));
  const SourceScope scope(tree, SourceScope::Role::kEntryFunction);
  Plan plan;
  planArea(plan);
  Job job;
  plan.takeJobs().front().run(job);
  std::map<std::string, Bytes> members;
  for (const Member& member : job.takeMembers()) members[member.name] = member.bytes.joined();
  return members;
}

TEST(Texts, GoIntoBothLists) {
  const test::Project project;
  project.write("data/texts/a.csv", R"(3,kQuote,"a,""\n")");
  project.write("data/texts/b.csv", "# 2,kGone,x\n1,kPad,\" \"\n");
  auto members = runFirstJob(project, planTexts);
  EXPECT_EQ(textOf(members["StringListDataBase.dat"]),
            "\2\0\0\0\1\0\0\0\20\0\0\0\3\0\0\0\22\0\0\0 \0a,\"\n\0"s);
  EXPECT_EQ(textOf(members["InProgramTxtDB.dat"]), "\4\0\0\0\0\0\0\0\0\0 \0\0\0\0a,\"\n\0\0"s);
}

TEST(Fonts, SortPackedCodesAndKeepALetterInsideItsAdvance) {
  const test::Project project;
  project.write("data/fonts/fonts.toml", R"(
      characters = ["あéa"]
      circled_number = ""
      symbols = {}
      [new]
      family = "M PLUS 1"
      style = "Bold"
      size = 13
      stretch = 2
      outline = 0
      shadow = 0
      edge_colour = "#000000")");
  auto members = runFirstJob(project, planFonts);
  EXPECT_TRUE(txp::isValid(members["font13.txp"]));

  ByteReader table(members["font.ffm"]);
  EXPECT_EQ(table.readAt<std::uint16_t>(0), 3 + 20);
  EXPECT_EQ(table.readAt<std::uint32_t>(16), 0x61000000u);
  EXPECT_EQ(table.read<std::uint32_t>(), 0xC3A90000u);
  EXPECT_EQ(table.read<std::uint32_t>(), 0xE291A000u);
  EXPECT_EQ(table.readAt<std::uint32_t>(16 + 22 * 4), 0xE3818200u);

  // The letter advances by 8 of the 15 units that texels 1 to 38 are stretched over.
  const ByteSpan pixels = ByteSpan(members["font01.txp"]).subspan(16 + 256 * 4);
  int rightmostInk = 0;
  for (int i = 0; i < 40 * 40; ++i) {
    if (pixels[i / 40 * 1024 + i % 40] != 0) rightmostInk = std::max(rightmostInk, i % 40);
  }
  EXPECT_NEAR(rightmostInk, 19, 1);
}

}  // namespace
}  // namespace datagen

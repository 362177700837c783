/*
 * Builds the text lists and the font pages from small sources and checks their bytes, glyph codes
 * and drawn ink. Each test writes its sources into a temporary project and runs the planned jobs
 * without the full builder: runFirstJob() lets a mistake escape as an exception, while runJobs()
 * runs every job and keeps each one's error beside its members. The helpers after them read glyph
 * codes and ink straight from the finished files, so they rely on the files' exact layout.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "datagen/core/source/checks.h"
#include "datagen/core/source/source_tree.h"
#include "datagen/fonts/fonts.h"
#include "datagen/texts/texts.h"
#include "project.h"
#include "records/formats/font.h"
#include "records/formats/txp.h"

namespace datagen {
namespace {

using namespace std::string_literals;

/// The members that each job of an area makes, by name, or the mistake that stopped it.
struct JobResult {
  std::map<std::string, Bytes> members;
  // Empty when the job succeeded.
  std::string error;
};

std::map<std::string, JobResult> runJobs(const test::Project& project, void (*planArea)(Plan&)) {
  SourceTree tree(project.at(""));
  const SourceScope scope(tree, SourceScope::Role::kEntryFunction);
  Plan plan;
  planArea(plan);
  std::map<std::string, JobResult> results;
  for (const PlannedJob& planned : plan.takeJobs()) {
    // The entry is made before the job runs, so a job that fails or makes nothing still appears in
    // the results.
    JobResult& result = results[planned.name];
    Job job;
    try {
      planned.run(job);
    } catch (const SourceError& error) {
      result.error = error.what();
    }
    for (const Member& member : job.takeMembers())
      result.members[member.name] = member.bytes.joined();
  }
  return results;
}

// For tests that need only one job; a SourceError from it fails the test.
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
  project.write("data/texts/a.csv", R"(3,kQuote,"a,""\n","あ")");
  project.write("data/texts/b.csv", "# 2,kGone,x\n1,kPad,\" \",\" \"\n");
  auto members = runFirstJob(project, planTexts);
  // The texts are sorted by number across both files, and the commented-out line is dropped.
  // Offsets count from byte 4, after the count: octal 20 is 16, and 4 + 16 = 20 is where the text
  // of number 1 starts. The literal needs its `s` suffix, because a plain one would end at the
  // first zero.
  EXPECT_EQ(textOf(members["StringListDataBase.dat"]),
            "\2\0\0\0\1\0\0\0\20\0\0\0\3\0\0\0\22\0\0\0 \0a,\"\n\0"s);
  // This list begins with 4, one more than the highest number, since 0 and 2 keep empty places in
  // it.
  EXPECT_EQ(textOf(members["InProgramTxtDB.dat"]), "\4\0\0\0\0\0\0\0\0\0 \0\0\0\0a,\"\n\0\0"s);
}

/// The texel column of the first glyph's rightmost ink, in the first page of the new skin's font.
int rightmostInkOfFirstGlyph(std::map<std::string, Bytes>& members) {
  // Skips a header of 16 bytes and a palette of 256 colours of 4 bytes; one byte for each texel
  // follows.
  const ByteSpan pixels = ByteSpan(members["font01.txp"]).subspan(16 + 256 * 4);
  int rightmostInk = 0;
  for (int i = 0; i < 40 * 40; ++i) {
    // Walks the 40 by 40 cell in the corner of a page 1024 texels wide. For i = 41 it reads row 1,
    // column 1, which is byte 1025.
    if (pixels[i / 40 * 1024 + i % 40] != 0) rightmostInk = std::max(rightmostInk, i % 40);
  }
  return rightmostInk;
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
  // The three characters listed, and 20 circled numbers that are in the font without being asked
  // for.
  EXPECT_EQ(table.readAt<std::uint16_t>(0), 3 + 20);
  // A code is the character's UTF-8 bytes pushed to the top of 32 bits, so é, C3 A9, is
  // 0xC3A90000. The table is sorted by these, though the source lists the characters the other way
  // round: あ comes last, at index 22.
  EXPECT_EQ(table.readAt<std::uint32_t>(16), 0x61000000u);
  EXPECT_EQ(table.read<std::uint32_t>(), 0xC3A90000u);
  EXPECT_EQ(table.read<std::uint32_t>(), 0xE291A000u);
  EXPECT_EQ(table.readAt<std::uint32_t>(16 + 22 * 4), 0xE3818200u);

  // The letter advances by 8 of the 15 units that texels 1 to 38 are stretched over.
  EXPECT_NEAR(rightmostInkOfFirstGlyph(members), 19, 1);
}

TEST(Fonts, CentreTheStemOfAOneSoThatItKeepsClearOfWhatFollows) {
  const test::Project project;
  project.write("data/fonts/fonts.toml", R"(
      characters = ["1"]
      circled_number = ""
      symbols = {}
      [new]
      family = "M PLUS 1"
      style = "SemiBold"
      size = 12.4
      stretch = 1.16
      outline = 0
      shadow = 0
      edge_colour = "#000000")");
  auto members = runFirstJob(project, planFonts);
  // A 1 advances by 6 units, its stem stands in the middle of them: (6 + 2.2) / 2 units of the
  // 15 that texels 1 to 38 are stretched over is texel 11. Set by its ink, it reached texel 14.
  EXPECT_LE(rightmostInkOfFirstGlyph(members), 12);
}

/// The codes of a font's glyphs.
std::vector<std::uint32_t> codesOf(const Bytes& table) {
  ByteReader reader(table);
  const auto count = reader.read<FontHeader>().count;
  // The codes follow the header directly, so the reader simply goes on from where it stopped.
  std::vector<std::uint32_t> codes(count);
  for (std::uint32_t& code : codes) code = reader.read<std::uint32_t>();
  return codes;
}

void writeFontSource(const test::Project& project, const std::string& characters = "a") {
  // The characters go between single quotes, so they must not include one. Both skins get the same
  // settings, which makes two jobs that should behave alike.
  std::string source = "characters = ['" + characters + "']\ncircled_number = ''\nsymbols = {}\n";
  for (const char* skin : {"new", "classic"}) {
    source += format(
        "[%s]\nfamily = 'M PLUS 1'\nstyle = 'Bold'\nsize = 13\nstretch = 1\n"
        "outline = 0\nshadow = 0\nedge_colour = '#000000'\n",
        skin);
  }
  project.write("data/fonts/fonts.toml", source);
}

TEST(Fonts, HoldWhatTheTextsUse) {
  const test::Project project;
  writeFontSource(project);
  project.write("data/texts/menu.csv", "# Menu\n1,kHi,\"Hi\",\"やあ○\"\n");
  project.write("data/scripts/a/b.scene", "# いa\ntalk x\n  wren \"Ho\"\n  ja \"ほ\\\"\"\n");

  // The button mark is drawn as a picture, so neither font has it; nor has either the comment.
  const std::vector<std::uint32_t> expected = {0x22000000, 0x48000000, 0x61000000, 0x69000000,
                                               0x6F000000, 0xE3818200, 0xE381BB00, 0xE3828400};
  for (auto& [name, result] : runJobs(project, planFonts)) {
    ASSERT_EQ(result.error, "") << name;
    std::vector<std::uint32_t> codes = codesOf(result.members["font.ffm"]);
    // Removes the circled numbers, which are in the font whatever the texts use. The button mark,
    // E2 97 8B, lies outside this range, so it would still show up if it got into a font.
    std::erase_if(codes,
                  [](std::uint32_t code) { return code >= 0xE2910000 && code < 0xE2920000; });
    EXPECT_EQ(codes, expected) << name;
  }
}

/// The inked texels of a page of glyphs.
int inkOf(const Bytes& page) {
  // The same layout as above: header, palette, then texels, where 0 means no ink.
  const ByteSpan pixels = ByteSpan(page).subspan(16 + 256 * 4);
  int ink = 0;
  for (std::size_t i = 0; i < pixels.size(); ++i) ink += pixels[i] != 0;
  return ink;
}

TEST(Fonts, DrawKanjiFromTheirOwnLighterStyle) {
  int ink[2] = {};
  // The ordinary style is Black with an outline of 0.8 both times, and only the kanji settings
  // change, so less ink in the second run must come from them. The flag also serves as the index:
  // ink[0] is heavy, ink[1] light.
  for (const bool light : {false, true}) {
    const test::Project project;
    project.write("data/fonts/fonts.toml",
                  format(R"(
        characters = ["議"]
        circled_number = ""
        symbols = {}
        [new]
        family = "M PLUS 1"
        style = "Black"
        kanji_style = "%s"
        size = 12.4
        stretch = 1
        outline = 0.8
        kanji_outline = %s
        shadow = 0
        edge_colour = "#000000")",
                         light ? "Light" : "Black", light ? "0.1" : "0.8"));
    ink[light] = inkOf(runFirstJob(project, planFonts)["font01.txp"]);
  }
  EXPECT_LT(ink[1], ink[0] * 4 / 5) << "the lighter style and edge leave the strokes apart";
}

TEST(Fonts, GiveTheClassicSkinsGlyphsLargeCellsUpTo1250OfThem) {
  // A thousand kanji of the shipped tables, which a square page of 1024 could hold only in cells
  // of 32 texels.
  std::vector<std::filesystem::path> tables;
  for (const auto& file :
       std::filesystem::directory_iterator(std::string(MORVALE_SOURCE_DIR) + "/data/tables/ja"))
    tables.push_back(file.path());
  // A directory is listed in no fixed order; sorting makes the same thousand characters come out
  // on each run.
  std::ranges::sort(tables);
  std::string whole;
  for (const auto& path : tables) {
    std::ifstream file(path);
    whole.append(std::istreambuf_iterator<char>(file), {});
  }
  std::set<char32_t> seen;
  std::string characters;
  for (std::size_t at = 0; at < whole.size() && seen.size() < 1000;) {
    std::size_t length = 1;
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so this finds where the character
    // that starts at `at` ends.
    while (at + length < whole.size() &&
           (static_cast<unsigned char>(whole[at + length]) & 0xC0) == 0x80)
      ++length;
    const std::string character = whole.substr(at, length);
    const char32_t first = decodeUtf8(character, {}).front();
    // Characters from 一 upwards are kept, which leaves out ASCII and kana, and the set keeps each
    // one once.
    if (length > 1 && first >= U'一' && seen.insert(first).second) characters += character;
    at += length;
  }
  ASSERT_EQ(seen.size(), 1000u) << "the shipped tables use fewer kanji";
  const test::Project project;
  writeFontSource(project, characters);
  auto results = runJobs(project, planFonts);
  const JobResult& classic = results["classic"];
  ASSERT_EQ(classic.error, "");
  ByteReader table(classic.members.at("font.ffm"));
  const auto header = table.read<FontHeader>();
  // A square page 1024 texels wide has 25 * 25 = 625 cells of 40, too few for a thousand kanji, so
  // cells this large mean that the page has grown. Twice 625 gives the limit of 1250.
  EXPECT_EQ(header.cellWidth, 40);
  EXPECT_EQ(header.cellHeight, 40);
  EXPECT_TRUE(txp::isValid(classic.members.at("font01.txp")));
}

TEST(Fonts, RefuseATextWhoseCharacterATypefaceLacksAtItsLine) {
  struct Case {
    std::string path, text, where;
    std::string englishPath = "", englishText = "";
  };
  const Case cases[] = {
      {"texts/menu.csv", "# Menu\n1,kHi,\"Hi\",\"やあ\"\n\n2,kBye,\"Bye\",\"さよ안\"\n",
       "data/texts/menu.csv:4"},
      {"tables/ja/items.csv", "id,name,help\n141,안,手袋。\n", "data/tables/ja/items.csv:2",
       "tables/items.csv", "id,name,help\n141,Mitt,A mitt.\n"},
      {"scripts/a/b.scene", "talk x\n  wren \"Ho\"\n  ja \"안\"\n", "data/scripts/a/b.scene:2"},
      {"movies/a.toml", "[[shot]]\ncaption = 'Hi'\ncaption_ja = '안'\n", "data/movies/a.toml:3"},
  };
  for (const Case& refused : cases) {
    const test::Project project;
    writeFontSource(project);
    project.write("data/" + refused.path, refused.text);
    if (!refused.englishPath.empty()) {
      project.write("data/" + refused.englishPath, refused.englishText);
    }
    // runJobs() keeps going after an error, so both skins are seen to refuse the text. The job's
    // name is the skin's name in the message.
    const auto results = runJobs(project, planFonts);
    ASSERT_EQ(results.size(), 2u);
    for (const auto& [name, result] : results) {
      EXPECT_EQ(result.error, format("%s: the %s skin's font has no 안 (U+C548)",
                                     refused.where.c_str(), name.c_str()));
    }
  }
}

}  // namespace
}  // namespace datagen

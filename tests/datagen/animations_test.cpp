// What the builder writes, played by the game's own animation player.
#include "datagen/animations/animations.h"

#include <gmock/gmock.h>

#include <cstring>
#include <map>

#include "../library/anim/sample_bank.h"
#include "datagen/core/source/source_tree.h"
#include "datagen/core/writers/containers.h"
#include "datagen/core/writers/txp.h"
#include "datagen/units/look.h"
#include "datagen/units/units.h"
#include "library/draw/sprites.h"
#include "library/draw/txp.h"
#include "library/pack/lzss.h"
#include "project.h"
#include "records/formats/containers/boot_data.h"
#include "records/formats/containers/data_index.h"
#include "records/formats/faces.h"
#include "records/ids/animations.h"

namespace datagen {
namespace {

// Takes sources through planning, running and packing into a bank that the game's player accepts,
// so that a test can go from TOML text, or from the repository's own data, to drawn pixels. A test
// calls build first, then plays sequences by id and number and compares the picture.
class BuiltAnimations : public test::AnimationFixture {
 protected:
  /// Runs the jobs of an area, or only those named, and binds their animations: the English ones,
  /// or the Japanese twins in their place.
  static void build(const std::string& root, void (*planArea)(Plan&),
                    const std::set<std::string>& only = {},
                    Language language = Language::kEnglish) {
    // The planner and the jobs are called without the tree as an argument, so the scope has to
    // stay open until the last job has run.
    SourceTree tree(root);
    const SourceScope scope(tree, SourceScope::Role::kEntryFunction);
    Plan plan;
    planArea(plan);
    Job job;
    for (const PlannedJob& planned : plan.takeJobs()) {
      // An empty set of names selects all jobs. With names given, the others are still planned but
      // not run.
      if (only.empty() || only.contains(planned.name)) planned.run(job);
    }
    std::vector<NamedFile> files;
    std::map<std::string, Rope> members;
    for (const Member& member : job.takeMembers()) {
      // Members meant for other containers are dropped. The map sorts the names, and a later
      // member of the same name replaces an earlier one.
      if (member.container == Container::kAnimationBank) members[member.name] = member.bytes;
    }
    const std::string japanese(data_index::kJapanesePrefix);
    for (const auto& [name, bytes] : members) {
      // A Japanese member is not packed under its prefixed name: it can only take the place of the
      // plain one below. A name without a twin keeps its English bytes, so a bank has the same
      // names in either language.
      if (name.starts_with(japanese)) continue;
      const auto twin = members.find(japanese + name);
      const bool inJapanese = language == Language::kJapanese && twin != members.end();
      files.push_back({name, inJapanese ? twin->second : bytes});
    }
    const Bytes bank = writeAnimationBank(files);
    // ASSERT_TRUE returns from the enclosing function when it fails, which is why build returns
    // void. It ends build, not the test that called it.
    ASSERT_TRUE(g_AnmAdmTbl[0].mSetAnimeFile(bank.data(), bank.size()));
  }

  // Ties a group to an animation through a slot, shows it and gives that group its palette;
  // UpdateGroup comes last, after the settings it is to take up. Separate slots and groups let
  // several parts be worn at once, as the seven weapons in the rig test are.
  static void wear(Anm::clsPlayManager3D& object, int slot, int group, int anime, int palette) {
    object.SetGroupData(slot, group, anime);
    object.SetGroupView(group, true);
    object.SetPal(palette, -1, group);
    object.UpdateGroup();
  }
};

using BuiltTextures = test::AnimationFixture;

// Writes one picture three ways, as it is, quantised by default and quantised to 16 colours, and
// expects the same blocks on the screen from each.
TEST_F(BuiltTextures, ShowTheirSourceAtEveryDepth) {
  constexpr int kWidth = 64, kHeight = 32, kBlock = 8;
  Image source(kWidth, kHeight);
  const Rgba colours[] = {{}, {250, 40, 10, 255}, {20, 200, 90, 255}, {0, 60, 240, 128}};
  // What the colours above become over a black background. The last is half transparent: 60 * 128
  // / 255 is 30, or 0x1E, and 240 * 128 / 255 is 120, or 0x78. The transparent first one leaves
  // black.
  const std::uint32_t overBlack[] = {0, 0xFA280A, 0x14C85A, 0x001E78};
  // Gives diagonal stripes of blocks: the pixel at 12, 4 is in block 1, 0 and takes colour 1,
  // while 60, 28 is in block 7, 3 and takes 10 % 4 = 2.
  const auto colourAt = [](int x, int y) { return (x / kBlock + y / kBlock) % 4; };
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) source.at(x, y) = colours[colourAt(x, y)];
  }

  for (Bytes file :
       {writeTxp(source), writeTxp(quantise(source)), writeTxp(quantise(source, 16))}) {
    clsTxp texture;
    ASSERT_TRUE(texture.makeChecked(file.data(), file.size(), "built.txp"));
    const test::Screenshot drawn = drawFrame([&] {
      const std::uint8_t unchanged[] = {128, 128, 128, 255};
      VelGraphicsReset();
      Vel2d::RenderPalette(&texture, unchanged, 0, 0, 100, kWidth, kHeight, 0, 0, kWidth, kHeight,
                           0, 0, Vel2d::kBlendUnchanged);
      VelGraphicsPacketDraw();
    });
    // Samples the middle of each of the 8 x 4 blocks, at 4, 12, 20 and so on, so that blending
    // along a block's edge cannot disturb the comparison.
    for (int y = kBlock / 2; y < kHeight; y += kBlock) {
      for (int x = kBlock / 2; x < kWidth; x += kBlock) {
        ASSERT_TRUE(test::isNear(drawn.at(x, y), overBlack[colourAt(x, y)], 3))
            << file.size() << " bytes, at " << x << ", " << y << ": " << std::hex << drawn.at(x, y);
      }
    }
    texture.destroyAdapterTexture();
  }
}

TEST_F(BuiltAnimations, ShowTheirSources) {
  const test::Project project;
  project.write("data/animations/a.toml", R"(
      id = 7
      palettes = [{ dye = "#ff0000" }, { dye = "#00ff00" }]
      [pictures]
      bar = { size = [40, 20], pivot = [10, 10], draw = "<rect x='10' width='30' height='20' fill='{{dye}}'/>" }
      dot = { size = [8, 8], draw = "<rect width='8' height='8' fill='#fff'/>" }
      [[sequence]]
      number = 3
      length = 10
      end = "hold"
      layer = [{ picture = "bar", keys = [{}, { frame = 10, x = 50, angle = 90 }] },
               { picture = "dot", keys = [{ x = 15, tint = "#0000ff" }] }])");
  project.write("data/animations/b.toml", R"(
      id = 7
      detail = 4
      pictures.dot = { size = [8, 8], draw = "<rect width='8' height='8' fill='#fff'/>" }
      sequence = [{ number = [4, 5], layer = [{ picture = "dot", keys = [{ alpha = 0.5 }] }] }])");
  // Both files have id 7. Sequence 3 comes from the first and sequence 5 from the second, so the
  // plays below succeed only if the two are joined under one id.
  build(project.at(""), planAnimations);
  play(7, 3, 100, 50);
  play(7, 3, 100, 150).SetPal(1, -1, 0);
  play(7, 5, 300, 50);

  const test::Screenshot first = picture();
  // The bar's pivot of 10, 10 lies on 100, 50, so the picture covers x 90 to 130, but its
  // rectangle starts at 10 and paints just 100 to 130. Hence 97 is black and 127 is painted.
  EXPECT_EQ(first.at(97, 50), 0);
  EXPECT_EQ(first.at(127, 57), 0xFF0000);
  EXPECT_EQ(first.at(127, 157), 0x00FF00);
  EXPECT_EQ(first.at(115, 50), 0x0000FF);
  // White at alpha 0.5 over black comes to about 0x80 in each channel.
  EXPECT_TRUE(test::isNear(first.at(302, 52), 0x808080, 3));

  // 25 frames go well past the length of 10, and "hold" keeps the last key. The bar has then moved
  // 50 to the right and turned by 90 degrees, so its 30 painted pixels run down from 150, 50 and
  // reach 150, 77.
  run(25);
  const test::Screenshot held = picture();
  EXPECT_EQ(held.at(127, 57), 0);
  EXPECT_EQ(held.at(150, 77), 0xFF0000);
}

/// A picture with words in both languages, and one that draws the same in each.
class BuiltAnimationsInALanguage : public BuiltAnimations,
                                   public testing::WithParamInterface<Language> {};

// A picture's own value goes before the file's, in both languages. "marked" has its own dye, so it
// is red or green; "plain" has none and takes the file's, blue or white, 40 pixels further right.
TEST_P(BuiltAnimationsInALanguage, TakeTheValuesMarkedJaInJapanese) {
  const test::Project project;
  project.write("data/animations/a.toml", R"(
      id = 7
      values = { dye = "#0000ff", dye_ja = "#ffffff" }
      [pictures]
      marked = { size = [8, 8], values = { dye = "#ff0000", dye_ja = "#00ff00" }, draw = "<rect width='8' height='8' fill='{{dye}}'/>" }
      plain = { size = [8, 8], draw = "<rect width='8' height='8' fill='{{dye}}'/>" }
      [[sequence]]
      number = 1
      layer = [{ picture = "marked" }, { picture = "plain", keys = [{ x = 40 }] }])");
  const bool japanese = GetParam() == Language::kJapanese;
  build(project.at(""), planAnimations, {}, GetParam());
  play(7, 1, 100, 50);
  const test::Screenshot shown = picture();
  EXPECT_EQ(shown.at(100, 50), japanese ? 0x00FF00 : 0xFF0000);
  EXPECT_EQ(shown.at(140, 50), japanese ? 0xFFFFFF : 0x0000FF);
}

// The lambda gives the two runs readable suffixes. GoogleTest needs such names to be unique and
// free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(BothLanguages, BuiltAnimationsInALanguage,
                         testing::Values(Language::kEnglish, Language::kJapanese),
                         [](const auto& info) {
                           return info.param == Language::kJapanese ? "Japanese" : "English";
                         });

// Draws the watchman from his own animation, hides him, then dresses the shared rig in his look at
// the same place and expects identical pixels.
TEST_F(BuiltAnimations, TheSharedRigShowsAPersonAsTheirOwnAnimationDoes) {
  constexpr int kWatchman = 1010, kTier = 2;
  build(MORVALE_SOURCE_DIR, planUnits, {"rig", "look_watchman", "weapons"});
  auto& own = play(kWatchman, 1201, 100, 100);
  own.SetPal(kTier, -1, 0);
  const test::Screenshot alone = picture();
  // Without this, two empty pictures would count as equal below.
  EXPECT_GT(alone.litPixels(), 3000);
  own.SetView(false);

  auto& dressed = play(anm::kSharedHumanoid, 1201, 100, 100);
  wear(dressed, 0, 1, kWatchman, kTier);
  EXPECT_TRUE(picture().pixels == alone.pixels);

  int slot = 0, lit = alone.litPixels();
  // Weapons pile up on the rig, the first in slot 1 and group 10, the last in slot 7 and group 16.
  // As earlier ones stay on, each new one has to add at least 5 lit pixels to the count before it.
  for (const int weapon : {3100, 3400, 3800, 4200, 4600, 5000, 5400}) {
    wear(dressed, slot + 1, 10 + slot, weapon, 11);
    ++slot;
    const int before = std::exchange(lit, picture().litPixels());
    EXPECT_GE(lit, before + 5) << weapon;
  }
}

TEST_F(BuiltAnimations, ActionsThatTheGameWaitsForComeToAnEnd) {
  build(MORVALE_SOURCE_DIR, planUnits, {"look_wisp"});
  for (const int action : {action::kWarpOut, action::kWarpIn, action::kJump, action::kCarry}) {
    // Two sequences are tried per action. For an action numbered 12 they would be 121 and -127.
    for (const int sequence : {action * 10 + 1, -(action * 10 + 7)}) {
      auto& unit = play(2030, sequence);
      EXPECT_EQ(unit.Skip(), 0) << sequence;
      run(60);
      // Carrying comes to rest in a hold that lasts until it is skipped, while the other three
      // actions reach a real end within 60 frames.
      EXPECT_EQ(unit.Skip(), action == action::kCarry ? va1::kHoldUntilSkip : va1::kEnd)
          << sequence;
    }
  }
}

TEST(UnitLooks, GiveEveryFaceThatTheGameLoads) {
  SourceTree tree(MORVALE_SOURCE_DIR);
  const SourceScope scope(tree, SourceScope::Role::kEntryFunction);
  const Wardrobe wardrobe = Wardrobe::load();
  std::set<int> given;
  for (const auto& [name, entry] : wardrobe.looks) {
    const Look look = loadLook(entry, wardrobe);
    if (!faces::isListed(look.id)) continue;
    // A look covers consecutive ids, one per palette: with id 1010 and three palettes it gives
    // 1010, 1011 and 1012. Only looks whose first id is listed count.
    for (std::size_t i = 0; i < look.palettes.size(); ++i) given.insert(look.id + i);
  }
  for (const auto& [first, last, step] : faces::kListed) {
    for (int id = first; id <= last; id += step) EXPECT_TRUE(given.contains(id)) << id;
  }
}

/// A member of a boot block in the built DATA.DAT, as the game finds it.
std::string bootMember(const std::string& index, std::string_view block, std::string_view name) {
  // Records are copied out with memcpy because the string's bytes need not be aligned for them.
  // Only the short header is read, and the fields beyond it stay zero.
  data_index::Header header{};
  std::memcpy(&header, index.data(), data_index::kShortHeaderSize);
  for (std::uint32_t i = 0; i < header.count; ++i) {
    data_index::PlatformEntry entry{};
    std::memcpy(&entry, index.data() + data_index::kShortHeaderSize + i * sizeof(entry),
                sizeof(entry));
    if (entry.name != block) continue;
    // The entry's offset counts from the start of the index file, and storedSize is the length
    // before decoding.
    const HeapBlock boot =
        decodeLzsFile(bytesAt(index.data() + entry.offset, entry.storedSize), entry.name);
    BootDataHeader head{};
    std::memcpy(&head, boot.data(), sizeof(head));
    // Member data begins right after the header and its entries, and the ends stored in the
    // entries count from there. A member starts where the one before it ended: with ends 10 and
    // 25, the second is 15 bytes from 10 on.
    const std::size_t directory = sizeof(head) + head.count * sizeof(BootDataEntry);
    int start = 0;
    for (int member = 0; member < head.count; ++member) {
      BootDataEntry found{};
      std::memcpy(&found, boot.data() + sizeof(head) + member * sizeof(found), sizeof(found));
      if (found.name == name) {
        return {reinterpret_cast<const char*>(boot.data()) + directory + start,
                static_cast<std::size_t>(found.end - start)};
      }
      start = found.end;
    }
  }
  // A missing block and a missing member both give an empty string, so callers have to check for
  // that before they compare.
  return {};
}

TEST(AnimationSources, JapanesePicturesGoIntoTheJapaneseBootData) {
  const test::Project project;
  project.write("data/animations/a.toml", R"(
      id = 7
      pictures.dot = { size = [8, 8], values = { dye = "#ff0000", dye_ja = "#00ff00" }, draw = "<rect width='8' height='8' fill='{{dye}}'/>" }
      sequence = [{ number = 1, layer = [{ picture = "dot" }] }])");
  project.write("data/animations/b.toml", R"(
      id = 8
      pictures.dot = { size = [8, 8], draw = "<rect width='8' height='8' fill='#fff'/>" }
      sequence = [{ number = 1, layer = [{ picture = "dot" }] }])");
  const Area areas[] = {{"animations", planAnimations}};
  ASSERT_THAT(project.build(areas).errors, testing::ElementsAre());
  const std::string index = project.built("DATA.DAT");
  const std::string english = bootMember(index, "START.LZS", "anm0000.dat");
  const std::string japanese = bootMember(index, "JA/START.LZS", "anm0000.dat");
  // Both must be found first, as a missing member would also differ from the other one.
  ASSERT_FALSE(english.empty());
  ASSERT_FALSE(japanese.empty());
  EXPECT_NE(japanese, english);
}

TEST(AnimationSources, MistakesSayWhereAndWhat) {
  // In the third case neither key names a frame, so both fall on the same one. In the fourth,
  // "word" has a Japanese twin in one picture but not in the other.
  const std::pair<std::string, std::string> cases[] = {
      {"sequence = [{ number = 1, layer = [{ picture = 'x' }] }]", "'x' has no meaning here"},
      {"sequence = [{ number = 1 }, { number = 1 }]", "sequence id 1 is already used"},
      {"sequence = [{ number = 1, layer = [{ keys = [{}, {}] }] }]", "a key must come later"},
      {"pictures = { a = { values = { word = 'A', word_ja = 'あ' } }, b = { values = { word = 'B' "
       "} } }",
       "there is English but no Japanese"},
  };
  const Area areas[] = {{"animations", planAnimations}};
  for (const auto& [text, message] : cases) {
    const test::Project project;
    project.write("data/animations/a.toml", "id = 1\n" + text);
    EXPECT_THAT(project.build(areas).errors,
                testing::ElementsAre(testing::StartsWith("data/animations/a.toml:2: " + message)));
  }
}

}  // namespace
}  // namespace datagen

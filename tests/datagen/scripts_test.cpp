/*
 * Compiles small script sources and compares the resulting script and talk files byte by byte,
 * then checks that faulty sources are refused with a helpful message. buildFolders() writes the
 * sources beside a shared macro, plans the scripts and runs the first planned job directly, so a
 * SourceError reaches the test as an exception. buildChapter() wraps it for tests that need a
 * single chapter.
 */
#include "datagen/scripts/scripts.h"

#include <gmock/gmock.h>

#include "datagen/core/source/source_tree.h"
#include "project.h"
#include "records/formats/script/script.h"

namespace datagen {
namespace {

using Files = std::map<std::string, Bytes>;

/// Builds the scripts of `sources`, by their paths under data/scripts, beside a shared macro.
Files buildFolders(const Files& sources) {
  const test::Project project;
  // Every source can use these names. In `pause 1+1` the argument is worked out before it is
  // multiplied, giving (1 + 1) * 12 = 24 frames, and the lines indented under the call take the
  // place of `block`.
  project.write("data/scripts/shared.scene",
                "define flag::lit 300\ndefine step 12\n"
                "macro pause beats=1\n  wait beats*step\n  block\n");
  for (const auto& [path, source] : sources) {
    project.write("data/scripts/" + path, std::string(source.begin(), source.end()));
  }
  project.write("data/tables/techniques.csv", "name,show\n");
  project.write("data/tables/skills.csv", "id,technique\n");
  SourceTree tree(project.at(""));
  const SourceScope scope(tree, SourceScope::Role::kJob);
  Plan plan;
  planScripts(plan);
  Job job;
  plan.takeJobs().at(0).run(job);
  Files files;
  for (const Member& member : job.takeMembers()) files[member.name] = member.bytes.joined();
  return files;
}

Bytes bytesOf(std::string_view text) { return {text.begin(), text.end()}; }

/// Builds chapter 1 from `source`, beside a second source file.
Files buildChapter(const std::string& source) {
  // The second file's talk 77 gives `chain 77` a target in another file, and makes a clash for the
  // test that declares 77 again.
  return buildFolders(
      {{"01_one/a.scene", bytesOf(source)}, {"01_one/b.scene", bytesOf("talk 77\n")}});
}

TEST(Scripts, AssemblesEvents) {
  // Numbers are stored low byte first: flag 300 is 44, 1, and dy=-1.5 is kept in tenths as -15, or
  // 0xF1, 0xFF. A `for` is unrolled by the builder and leaves no loop in the code. A jump's length
  // counts from the byte after the length itself: in the if/else case the field ends at byte 3,
  // and 3 + 20 = 23 is where the `end` of the else branch stands.
  const std::pair<std::string, Bytes> cases[] = {
      {"pause 1+1\n    yield", {2, 24, 0, 5}},
      {"camera_move reference=3 dy=-1.5 frames=r2", {23, 3, 0, 0, 0, 0xF1, 0xFF, 0, 0, 0x59, 0x2F}},
      {"set lit", {8, 0, 44, 1, 1, 0, 1, 0}},
      {"choose_movie 2", {221, 101, 0, 2, 0, 0}},
      {"for n in 1..2\n    when n == 1\n      end\n    otherwise\n      wait n", {1, 2, 2, 0}},
      {"loop 0 3\n    wait counter", {11, 0, 0, 3, 0, 2, 0x2F, 0x3B, 12}},
      {"if not lit\n    yield\n  else\n    end",
       {7, 20, 0, 1, 1, 44, 1, 10, 0, 0, 0, 5, 7, 9, 0, 1, 0, 0, 0, 15, 0, 0, 0, 1}},
      {"if lit or query::61500 < -1\n    goto out\n  label out",
       {7,  27, 0,    2,    1, 44, 1, 15, 0, 0, 0, 21, 1, 0x3C, 0xF0,
        11, 0,  0xFF, 0xFF, 7, 8,  0, 1,  0, 0, 0, 15, 0, 0,    0}},
      {"text_line \"A #1\"  # a comment\n  ja \"A #1\"", {50, 4, 'A', ' ', '#', '1'}},
  };
  for (const auto& [source, code] : cases) {
    // The file holds a count of one event, the event's offset 0 and its number 9, four bytes each.
    // The code follows, and the builder closes it with 36 by itself.
    Bytes file = {1, 0, 0, 0, 0, 0, 0, 0, 9, 0, 0, 0};
    file.insert(file.end(), code.begin(), code.end());
    file.push_back(36);
    EXPECT_EQ(buildChapter("event 9\n  " + source).at("script01.dat"), file) << source;
  }
}

TEST(Scripts, CompilesTalks) {
  const Files files = buildChapter(R"(
talk 5 after 102 if lit unless 7
  say "A\nB\nC"
      "[confirm]\nD"
  ja "あ"
  wait 3
  say "E"
  ja "え"
  choice
    option "Y"
    ja "はい"
      chain 77
    option "N"
    ja "いいえ"
)");
  // The two talks are 5 and the 77 of the second file. In the text below, the two quoted strings
  // of the first `say` are joined by a space, and [confirm] turns into the three UTF-8 bytes of a
  // circle.
  const auto talks = talkfile::Talks::parse(files.at("talk01.dat"));
  ASSERT_TRUE(talks && talks->count() == 2);
  EXPECT_THAT(talks->recordBytes().first(26),
              testing::ElementsAreArray({0, 0, 0, 0,  5, 0, 0, 0, 102, 0, 2, 0, 1,
                                         0, 1, 0, 44, 1, 0, 0, 0, 0,   0, 0, 7, 0}));
  // clang-format off
  const Bytes text = {
      5, 0xFF, 0xFF, 7, 1, 1, 1, 'A', 0, 0, 1, 'B', 0, 0, 1, 'C', ' ', 0xE2, 0x97, 0x8B, 0, 0, 2,
      1, 'D', 0, 0, 3, 11, 0x21, 0x20, 0x0A, 7, 1, 1, 1, 'E', 0, 0,
      20, 2, 1, 'Y', 0, 101, 2, 0, 2, 0, 0, 12, 77, 0, 0, 255,
      20, 1, 'N', 0, 101, 2, 0, 2, 0, 0, 255, 253, 255};
  // clang-format on
  EXPECT_THAT(talks->text(0).first(text.size()), testing::ElementsAreArray(text));
  // A talk cannot hold `wait 3` itself, so it becomes an event of its own. The three bytes 0x21,
  // 0x20, 0x0A that name this event also stand after the 11 in the talk's text.
  EXPECT_EQ(files.at("script01.dat"),
            (Bytes{1, 0, 0, 0, 0, 0, 0, 0, 0x21, 0x20, 0x0A, 0, 2, 3, 0, 36}));
}

// The game loads chapter 20's events from script file 16, so the events of folder 16, those that
// folder 20 declares and those that its talks compile to must all be found there.
TEST(Scripts, PutsChapterTwentysEventsWhereTheGameLoadsThem) {
  const Files files = buildFolders({
      {"16_events/a.scene", bytesOf("event 9\n  wait 5\n")},
      {"20_talks/b.scene", bytesOf("event 8\n  wait 6\ntalk 5\n  call 9\n  wait 3\n")},
  });
  EXPECT_FALSE(files.contains("script20.dat"));
  EXPECT_FALSE(files.contains("talk16.dat"));
  const auto events = scriptfile::Events::parse(files.at("script16.dat"));
  ASSERT_TRUE(events);
  EXPECT_EQ(events->count(), 3) << "events 9 and 8, and the one that talk 5 waits in";
  ASSERT_TRUE(talkfile::Talks::parse(files.at("talk20.dat")));

  EXPECT_THAT(
      [] {
        // A talk in folder 16 is refused, since that folder supplies only events.
        buildFolders({{"16_events/a.scene", bytesOf("talk 5\n")}});
      },
      testing::ThrowsMessage<SourceError>(testing::HasSubstr("talks of chapter 20")));
}

TEST(Scripts, RefusesWhatTheGameCannotRun) {
  // 253 and 276 (256 + 20) would put the bytes 253 and 20 inside an option, where the text uses 20
  // to begin an option and 253 after the last one. In the last case 800 * 18 waits of 3 bytes are
  // 43200, and 12 bytes of header and the closing 36 make 43213.
  const std::pair<std::string, std::string> cases[] = {
      {"event 9\n  wait 11111", "a.scene:2: 'frames' cannot be 11111"},
      {"event 9\n  move_to 0 1212 0 0 0", "'x' cannot be 1212"},
      {"event 9\n  wait_short r1", "cannot be a register"},
      {"event 9\n  wait_short 256", "cannot hold 256"},
      {"event 9\n  wait", "expected: wait frames:N2"},
      {"event 9\n  wait frame=1", "no place for frame=1"},
      {"event 9\n  label a\n  goto a", "a.scene:3: the game cannot jump backward"},
      {"event 9\n  goto a", "there is no label 'a'"},
      {"event 9\n  loop 0 1\n    loop 0 1", "loops cannot be nested"},
      {"event 9\n  if lit and lit and lit", "one or two tests"},
      {"event 9\n  set unlit", "unknown flag 'unlit'"},
      {"event 9\n  call 10", "there is no event 10"},
      {"require talk 77..78", "there is no talk 78"},
      {"event 9\nevent 9", "a.scene:2: "},
      {"talk 77", "b.scene:1: an earlier talk 77"},
      {"macro m\n  m\nevent 9\n  m", "a macro goes on using itself"},
      {"talk 5\n  choice\n    option \"A\"\n    ja \"あ\"\n      set 253\n    option \"B\"\n    ja "
       "\"い\"",
       "a.scene:3: an option"},
      {"talk 5\n  choice\n    option \"A\"\n    ja \"あ\"\n      set 276\n    option \"B\"\n    ja "
       "\"い\"",
       "a.scene:3: an option"},
      {"talk 5\n  chain 77\n  say \"A\"\n  ja \"あ\"", "never gets here"},
      {"event 9\n  for a in 1..800\n    for b in 1..18\n      wait a",
       "script01.dat has 43213 bytes"},
  };
  for (const auto& [source, message] : cases) {
    // The lambda delays the build until the matcher calls it, which lets the matcher catch the
    // exception. The capture gives the structured binding a name of its own, as not every compiler
    // captures one directly.
    EXPECT_THAT([&source = source] { buildChapter(source); },
                testing::ThrowsMessage<SourceError>(testing::HasSubstr(message)));
  }
}

}  // namespace
}  // namespace datagen

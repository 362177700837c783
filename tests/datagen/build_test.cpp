/*
 * Builds a tiny project of two notes and a count again and again, and checks how much work each
 * build does and which files it leaves. The planner makes a job for each note and one for the
 * count, and writeNotes supplies the data, the ids header and the tool code whose edits can call
 * for a rerun. The tests edit, damage or remove files between builds. Results carry over in the
 * project's cache, so the order of builds within a test matters.
 */
#include <gmock/gmock.h>

#include "datagen/core/source/sources.h"
#include "datagen/core/source/toml.h"
#include "project.h"

namespace datagen {
namespace {

namespace fs = std::filesystem;

Bytes bytesFrom(const std::string& text) { return {text.begin(), text.end()}; }

/// Three jobs: one for each of the two notes, and one that lists a folder.
void planNotes(Plan& plan) {
  const Toml notes = Toml::load("notes/notes.toml");
  for (const Toml& note : notes.items()) {
    // The note is captured by value because the job runs after this loop has ended. Its
    // fingerprint goes along so that an edit to one note can be told from an edit to the other.
    plan.job(note.key(), note.fingerprint(), [note](Job& job) {
      // The output shows both inputs: "A" from the file and 17 from the flag make "A17".
      const std::string text =
          readSource(note["file"].text()) + std::to_string(note["flag"].id("flag"));
      job.add(to::kLoose, note.key(), bytesFrom(text));
    });
  }
  plan.job("count", [notes](Job& job) {
    const std::size_t count = listSources("notes", ".txt").size() + notes.items().size();
    job.add(to::kData, "count", bytesFrom(std::to_string(count)));
  });
}

constexpr Area kNotes[] = {{"notes", planNotes}};

// kDoorOpen is 16 above kFirst, so flagsHeader(1) makes it 17 and flagsHeader(2) makes it 18. The
// comment behind it looks like a definition, which a reader of the names has to pass over.
std::string flagsHeader(int first) {
  return format(
      "namespace flag {\ninline constexpr int kFirst = %d;\n"
      "inline constexpr int kDoorOpen = kFirst + 0x10;  ///< a = 1;\n}  // namespace flag\n",
      first);
}

void writeNotes(const test::Project& project) {
  project.write("src/records/ids/flags.h", flagsHeader(1));
  project.write("src/records/row.h", "");
  project.write("tools/datagen/core/core.cpp", "");
  // notes.cpp includes art.h, and the art.cpp beside that header includes row.h. Through this
  // chain an edit to row.h has to rerun the notes.
  project.write("tools/datagen/notes/notes.cpp", "#include \"datagen/art/art.h\"\n");
  project.write("tools/datagen/art/art.h", "");
  project.write("tools/datagen/art/art.cpp", "#include \"records/row.h\"\n");
  project.write("data/notes/a.txt", "A");
  project.write("data/notes/b.txt", "B");
  project.write(
      "data/notes/notes.toml",
      "a = {file = 'notes/a.txt', flag = 'door_open'}\nb = {file = 'notes/b.txt', flag = 5}");
}

TEST(Build, RunsJustTheJobsThatAnEditReaches) {
  struct Edit {
    std::string path, text;
    int jobsRun;
    std::string a;
  };
  const test::Project project;
  writeNotes(project);
  EXPECT_EQ(project.build(kNotes).jobsRun, 3);
  // The edits add up, each starting from the state the last one left. Putting "A" back runs
  // nothing, since the earlier result is still cached. After kFirst becomes 2, naming it directly
  // gives "C2".
  for (const auto& [path, text, jobsRun, a] : {
           Edit{"data/notes/unused.md", "x", 0, "A17"},
           Edit{"data/notes/a.txt", "Z", 1, "Z17"},
           Edit{"data/notes/a.txt", "A", 0, "A17"},
           Edit{"data/notes/c.txt", "C", 1, "A17"},
           Edit{"src/records/ids/flags.h", flagsHeader(2), 1, "A18"},
           Edit{"data/notes/notes.toml",
                "a = {file = 'notes/c.txt', flag = 'flag::kFirst'}\nb = {file = 'notes/b.txt', "
                "flag = 5}",
                2, "C2"},
           Edit{"tools/datagen/music/music.cpp", "x", 0, "C2"},
           Edit{"tools/datagen/core/core.cpp", "x", 3, "C2"},
           Edit{"src/records/row.h", "x", 3, "C2"},
       }) {
    project.write(path, text);
    const BuildReport report = project.build(kNotes);
    EXPECT_THAT(report.errors, testing::IsEmpty());
    EXPECT_EQ(report.jobsRun, jobsRun) << path;
    EXPECT_EQ(project.built("a"), a) << path;
    // A second build with nothing changed must not even put the files together again.
    EXPECT_FALSE(project.build(kNotes).assembled) << path;
  }
}

TEST(Build, SharesResultsBetweenCheckoutsButNotFromAStaleProgram) {
  const test::Project first, second;
  writeNotes(first);
  writeNotes(second);
  const std::string code = first.at("tools/datagen/notes/notes.cpp");
  const fs::file_time_type compiled = fs::last_write_time(code);
  // Makes the tool's source look newer than the running program, so the results of the next build
  // must not be shared. The old time is put back before the second checkout builds.
  fs::last_write_time(code, fs::file_time_type::clock::now() + std::chrono::hours(1));
  first.build(kNotes);
  fs::last_write_time(code, compiled);

  EXPECT_EQ(second.build(kNotes, first.at("cache")).jobsRun, 3);
  // The second checkout has just filled this cache with its own three results, so nothing is left
  // to run.
  EXPECT_EQ(first.build(kNotes).jobsRun, 0);
  EXPECT_EQ(first.built("DATA.DAT"), second.built("DATA.DAT"));
}

TEST(Build, RecoversFromDamagedResultsAndLostFiles) {
  const test::Project project;
  writeNotes(project);
  project.build(kNotes);
  // Cuts one byte off each stored result, so that all three jobs have to run again.
  for (const auto& result : fs::directory_iterator(project.at("cache/results"))) {
    fs::resize_file(result, result.file_size() - 1);
  }
  fs::remove(project.at("game/b"));
  EXPECT_EQ(project.build(kNotes).jobsRun, 3);
  EXPECT_EQ(project.built("b"), "B5");
}

TEST(Build, KeepsTheOldFilesOnAMistakeAndDropsThoseNoLongerMade) {
  const test::Project project;
  writeNotes(project);
  project.build(kNotes);
  project.write("data/notes/a.txt", "Z");
  fs::remove(project.at("data/notes/b.txt"));
  EXPECT_THAT(project.build(kNotes).errors,
              testing::ElementsAre("data/notes/b.txt: there is no such file"));
  // Note a had changed too, but the mistake in b keeps the whole build from replacing files, so
  // the old "A17" stays.
  EXPECT_EQ(project.built("a"), "A17");

  project.write("data/notes/notes.toml", "a = {file = 'notes/a.txt', flag = 1}");
  project.build(kNotes);
  EXPECT_EQ(project.built("a"), "Z1");
  EXPECT_FALSE(fs::exists(project.at("game/b")));
}

}  // namespace
}  // namespace datagen

/*
 * Checks the build step that compares what the scripts use with data/reach.toml, the list of what
 * they leave unused and why. buildWithList() sets up a tiny repository with one event and two
 * flags, runs only that step on it, and returns the build's report with the text of reach.txt.
 * listOfUnused() makes a list that is right for this fixture, and the tests change it in one place
 * to see that mistake reported.
 */
#include "datagen/reach/reach.h"

#include <gmock/gmock.h>

#include "project.h"
#include "records/formats/script/script_extended.h"
#include "records/formats/script/script_operations.h"

namespace datagen {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// The operations that the fixture's one event assembles to.
const std::set<std::string_view> kUsed = {"wait", "set_flag", "end_child"};

/// A list of every operation that the fixture leaves unused, but for `left`, and of `extra`.
std::string listOfUnused(std::string_view left, const std::string& extra = {}) {
  // The list is generated from the operation tables, so a new operation does not upset these
  // tests. Reserved names stay out of it, as do the three operations that the event uses.
  std::string list = "[opcodes]\n";
  for (const bytecode::Operation& operation : bytecode::kOperations) {
    if (operation.name.starts_with("reserved_") || kUsed.contains(operation.name)) continue;
    if (operation.name != left) list += std::string(operation.name) + " = \"not yet written\"\n";
  }
  // `extra` lands under [opcodes], because the next table's heading follows it. A test that wants
  // a line under [flags], the last table, appends it to the finished list instead.
  list += extra + "[extended]\n";
  for (const bytecode::ExtendedKind& extended : bytecode::kExtendedKinds) {
    if (!extended.name.starts_with("reserved_")) {
      list += std::string(extended.name) + " = \"by design: the fixture has no use for it\"\n";
    }
  }
  return list + "[flags]\ndark = \"not yet written\"\n";
}

struct Built {
  BuildReport report;
  std::string wholeList;  ///< reach.txt.
};

Built buildWithList(const std::string& list) {
  const test::Project project;
  project.write("src/records/ids/flags.h",
                "namespace flag {\n\n// Lamps.\ninline constexpr int kLit = 300;\n"
                "inline constexpr int kDark = 301;\n\n}  // namespace flag\n");
  project.write("data/scripts/01_one/a.scene", "event 9\n  wait 1\n  set lit\n");
  // Tables with a heading but no rows: the step finds the files it reads, and they add nothing to
  // the counts.
  project.write("data/tables/techniques.csv", "name,show\n");
  project.write("data/tables/skills.csv", "id,technique\n");
  project.write("data/tables/stages.csv", "id,name\n");
  project.write("data/tables/cast.csv", "class,party\n");
  project.write("data/tables/story_units.csv", "stage,class,role\n");
  project.write("data/reach.toml", list);
  static constexpr Area kReach[] = {{"reach", planReach}};
  // Project::build() has no way to choose one area or a report folder, so the builder is called
  // directly.
  const BuildReport report = build({.root = project.at(""),
                                    .outFolder = project.at("game"),
                                    .cacheFolder = project.at("cache"),
                                    .only = "reach",
                                    .reportFolder = project.at("")},
                                   kReach);
  // The list is read while `project` still exists, so no test depends on its folder afterwards. A
  // missing reach.txt gives an empty string.
  return {report, readFile(project.at("reach.txt")).value_or("")};
}

TEST(Reach, FailsUntilTheListNamesWhatIsUnreachedAndOnlyThat) {
  const std::string extra = "[achievements]\nfirst_light = \"belongs to another check\"\n";
  EXPECT_THAT(buildWithList(listOfUnused("") + extra).report.errors, ElementsAre());

  // In order: an unused opcode left out, a used one listed, an unknown name, a name listed twice,
  // and a used flag listed. Yield counts as a repeat because the generated list already has yield,
  // so names are compared without regard to case.
  const std::pair<std::string, std::string> cases[] = {
      {listOfUnused("yield"),
       "data/reach.toml: the opcode yield is not reached; list it under [opcodes] with its "
       "reason, as yield = \"not yet written\""},
      {listOfUnused("", "wait = \"not yet written\"\n"),
       "the opcode wait is reached now, so its line goes"},
      {listOfUnused("", "waiting = \"not yet written\"\n"), "there is no opcode waiting"},
      {listOfUnused("", "Yield = \"not yet written\"\n"), "Yield is listed twice"},
      {listOfUnused("", "") + "lit = \"not yet written\"\n",
       "the flag lit is reached now, so its line goes"},
  };
  for (const auto& [list, problem] : cases) {
    // Only that one line is wrong.
    EXPECT_THAT(buildWithList(list).report.errors,
                ElementsAre(testing::AllOf(HasSubstr(problem), testing::Not(HasSubstr("\n")))))
        << problem;
  }
}

TEST(Reach, AsksEachReasonToSayWhetherItIsStillToBeWritten) {
  // The generated line for yield is left out so that the one with the bad reason is not a repeat
  // as well.
  const BuildReport report = buildWithList(listOfUnused("yield", "yield = \"later\"\n")).report;
  ASSERT_EQ(report.errors.size(), 1);
  EXPECT_THAT(report.errors[0],
              testing::MatchesRegex("data/reach.toml:[0-9]+: the reason for yield "
                                    "is \"not yet written\" or \"by design: WHY\""));
}

TEST(Reach, SumsUpWhatIsReachedAndWritesTheWholeList) {
  const auto [report, wholeList] = buildWithList(listOfUnused(""));
  ASSERT_THAT(report.notes, testing::SizeIs(1));
  EXPECT_THAT(report.notes[0], HasSubstr("Reach: opcodes 3/219, extended 0/86, flags 1/2,"));
  // 219 - 3 opcodes, 86 extended operations and 1 flag make 216 + 86 + 1 = 303. The 86 by design
  // are the extended ones, whose generated reason says so.
  EXPECT_THAT(report.notes[0], HasSubstr("Not reached: 303, 86 of them by design"));
  EXPECT_THAT(wholeList, testing::StartsWith(report.notes[0]));
  EXPECT_THAT(
      wholeList,
      HasSubstr("[flags] 1 of 2 named by the code are set by a script (the scripts set 1 in all)\n"
                "  + lit (300, set by a script; Lamps.)\n"
                "  - dark (301, no script sets it; Lamps.): not yet written\n"));
}

TEST(Reach, SpellsNamesAsTheListDoes) {
  // A leading k goes, capitals and spaces begin a new word, an apostrophe vanishes, and digits
  // stay with the word before them. A name already in the list's form is unchanged.
  for (const auto& [name, spelt] : std::initializer_list<std::pair<std::string, std::string>>{
           {"kHollowRegent", "hollow_regent"},
           {"Sorrel Unmasked", "sorrel_unmasked"},
           {"Night's Eye", "nights_eye"},
           {"kBill103Passed", "bill103_passed"},
           {"kForceVariant1", "force_variant1"},
           {"camera_move", "camera_move"}}) {
    EXPECT_EQ(reach::listName(name), spelt);
  }
}

}  // namespace
}  // namespace datagen

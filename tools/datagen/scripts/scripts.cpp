/*
 * Turns the `.scene` sources into the game's script and talk files for every language.
 * buildChapters does the work for one language: it reads definitions, expands macros, builds the
 * chapters, checks that what they refer to exists, and hands each chapter to a callback.
 * planScripts uses this to add files to a job, and surveyScripts to gather what the code uses.
 * Each stage finishes for all chapters before the next begins, because scripts may refer to other
 * chapters.
 */
#include "datagen/scripts/scripts.h"

#include <algorithm>

#include "datagen/scripts/chapter.h"
#include "datagen/scripts/macros.h"
#include "datagen/tables/tables.h"

namespace datagen {
namespace {

using namespace scene;

constexpr std::string_view kFolder = "scripts/";
/// The pair that is always loaded.
constexpr int kResident = 0;
/// The game takes the events of chapter 20 from the script file of 16, beside talk file 20. The
/// folder numbered 16 holds events for chapter 20, and the events of both folders, with those
/// that chapter 20's talks compile to, go into the one file that the game loads.
constexpr int kChapterWithSharedEvents = 20;
constexpr int kSharedEvents = 16;

// One language's declarations, with macros not yet expanded when readSources returns them.
// Requirements are kept apart since they can only be checked once every chapter is built.
struct Sources {
  std::map<int, Block> declarations;  ///< By chapter.
  Block requirements;
};

// "define flag::met 12" gives the id 12 to the name met of kind flag, and a bare name as its value
// is looked up in that same kind. Without "::", as in "define speed 3*2", the name becomes a
// constant, here 6.
void define(const Statement& statement, Names& names) {
  statement.expect(2, 2, "NAME VALUE, or KIND::NAME ID");
  statement.expectNoBlock();
  const std::string& name = statement.words[0];
  const std::size_t colons = name.find("::");
  if (colons == std::string::npos) {
    return names.defineConstant(name, statement.words[1], statement.where);
  }
  const std::string kind = name.substr(0, colons);
  names.define(kind, name.substr(colons + 2),
               names.integer(kind, statement.words[1], statement.where), statement.where);
}

// Reads the two characters after the folder: "scripts/20_x/a.scene" gives 20.
int chapterOf(const std::string& path, const Where& where) {
  const auto number = parseInteger(path.substr(kFolder.size(), 2));
  if (!number) fail(where, "events and talks belong in a numbered folder, such as 00_resident");
  return static_cast<int>(*number);
}

/// Every skill gets its events from the macro `skill_scripts`, by the show that the tables give it.
void declareSkillScripts(Block& declarations) {
  // Each pair becomes a statement as if a source file held it, placed at the skill table so that
  // mistakes are reported there.
  for (const auto& [skillId, show] : readSkillShows()) {
    declarations.push_back(
        {"skill_scripts", {std::to_string(skillId), show}, {}, sourceLine("tables/skills.csv")});
  }
}

// Parsed once and then read again for each language, so it has to stay unchanged between them.
struct SourceFile {
  std::string path;
  Block statements;
};

std::vector<SourceFile> parseSources() {
  // The partition is stable, so the files keep their listed order within both groups. Order
  // matters for constants, which are evaluated as they are read, but not for macros, which are
  // expanded only after all files.
  std::vector<std::string> paths = listSources("scripts", ".scene");
  // What lies outside the chapters' folders comes first, for them to build on.
  std::stable_partition(paths.begin(), paths.end(), [](const std::string& path) {
    return !parseInteger(path.substr(kFolder.size(), 2));
  });
  std::vector<SourceFile> files;
  for (const std::string& path : paths) {
    files.push_back({path, parseStatements(sourceLine(path).file, readSource(path))});
  }
  return files;
}

Sources readSources(const std::vector<SourceFile>& files, Language language, Names& names,
                    Macros& macros) {
  Sources sources;
  for (const auto& [path, statements] : files) {
    for (const Statement& statement : inLanguage(statements, language)) {
      if (statement.head == "macro") {
        macros.define(statement);
      } else if (statement.head == "define") {
        define(statement, names);
      } else if (statement.head == "require") {
        sources.requirements.push_back(statement);
      } else {
        // Only declarations need a chapter, so macros, definitions and requirements may stand in
        // files outside the numbered folders.
        int chapter = chapterOf(path, statement.where);
        if (chapter == kSharedEvents) {
          if (statement.head == "talk") {
            fail(statement.where, format("talks of chapter %d belong in its own folder: the game "
                                         "loads only the events of this one",
                                         kChapterWithSharedEvents));
          }
          // From here on the statements of folder 16 belong to chapter 20, so no chapter 16 is
          // ever built; the number returns only in addFiles, for the file name.
          chapter = kChapterWithSharedEvents;
        }
        sources.declarations[chapter].push_back(statement);
      }
    }
  }
  // operator[] creates the resident chapter even when no source declares anything for it.
  declareSkillScripts(sources.declarations[kResident]);
  return sources;
}

/// A chapter can reach its own scripts and the resident ones; those can reach any chapter's.
void checkReference(const std::map<int, Chapter>& chapters, int from, const Reference& wanted) {
  for (const auto& [number, chapter] : chapters) {
    // From chapter 3, an event that only chapter 7 holds counts as missing; from the resident pair
    // the same event is found.
    const bool inReach = from == kResident || number == kResident || number == from;
    if (inReach && chapter.has(wanted.kind, wanted.id)) return;
  }
  fail(wanted.where, format("there is no %s %d", wanted.kind.c_str(), wanted.id));
}

// Checks as if from the resident pair, so it is enough that some chapter has the id. The words
// "event 5..7" ask for three events.
void checkRequirement(const std::map<int, Chapter>& chapters, const Statement& requirement,
                      const Names& names) {
  requirement.expect(2, SIZE_MAX, "event|talk ID...");
  const std::string& kind = requirement.words[0];
  for (const std::string& word : std::span(requirement.words).subspan(1)) {
    for (const int id : names.range(kind, word, requirement.where)) {
      checkReference(chapters, kResident, {kind, id, requirement.where});
    }
  }
}

void addFiles(Job& job, int number, const Chapter& chapter, Language language) {
  const auto add = [&](const std::string& name, Bytes bytes, std::size_t buffer) {
    // Only files of the other chapters are held to the buffer size. The size has to be read before
    // the bytes are moved into the job.
    if (number != kResident) checkFits(name, bytes.size(), buffer, sourceLine("scripts"));
    job.add(language, number == kResident ? to::kStart : to::kScriptPack, name, std::move(bytes));
  };
  // Chapter 20 gives script file 16 and talk file 20; other chapters use their own number for
  // both.
  const int events = number == kChapterWithSharedEvents ? kSharedEvents : number;
  add(format(scriptfile::kNameFormat, events), chapter.writeScriptFile(), scriptfile::kMaxSize);
  add(format(talkfile::kNameFormat, number), chapter.writeTalkFile(), talkfile::kMaxSize);
}

/// Hands each chapter, once it has been checked, to `each`.
template <typename Each>
void buildChapters(const std::vector<SourceFile>& files, Language language, const Each& each) {
  // Each language starts with new Names, because the same constants are defined again and a second
  // definition would fail. Macros refers to `names`, so it sees what readSources adds later, and
  // `names` must be declared first.
  Names names;
  Macros macros(names);
  Sources sources = readSources(files, language, names, macros);
  // nameScripts gets the expanded statements, so scripts written out by macros are included, and
  // it has run for every chapter before the first Chapter::add.
  for (auto& [number, declarations] : sources.declarations) {
    declarations = macros.expand(declarations);
    nameScripts(declarations, names);
  }

  std::map<int, Chapter> chapters;
  for (const auto& [number, declarations] : sources.declarations) {
    Chapter& chapter = chapters.try_emplace(number, names, language).first->second;
    for (const Statement& declaration : declarations) chapter.add(declaration);
  }
  for (const Statement& statement : sources.requirements) {
    checkRequirement(chapters, statement, names);
  }
  // A chapter's references are checked just before it is handed over, so when a later chapter
  // fails, earlier ones have already reached `each`.
  for (const auto& [number, chapter] : chapters) {
    for (const Reference& wanted : chapter.references()) checkReference(chapters, number, wanted);
    each(number, chapter);
  }
}

void buildScripts(Job& job, const std::vector<SourceFile>& files, Language language) {
  buildChapters(files, language, [&](int number, const Chapter& chapter) {
    addFiles(job, number, chapter, language);
  });
}

}  // namespace

void planScripts(Plan& plan) {
  // One job covers all languages, which lets them share a single parse of the sources.
  plan.job("all", [](Job& job) {
    const std::vector<SourceFile> files = parseSources();
    for (const Language language : kLanguages) buildScripts(job, files, language);
  });
}

// Builds English alone and adds no files, but all checks still run, so a missing event or talk
// fails here too.
scene::Use surveyScripts() {
  scene::Use use;
  buildChapters(parseSources(), Language::kEnglish,
                [&](int, const Chapter& chapter) { use.add(chapter.use()); });
  return use;
}

}  // namespace datagen

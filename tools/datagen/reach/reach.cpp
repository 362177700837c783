/*
 * Measures how much of what the code provides is met by the data, and holds the result against a
 * hand-kept list. measure() surveys the scripts once, reads the maps and tables, and turns them
 * into kinds of things marked reached or not. check() then takes each kind in turn, gathers the
 * disagreements in one Checked, and either throws them together or returns the report. planReach()
 * runs both inside a single job and emits the report and its first line. Names from headers,
 * tables and the list meet through listName() and plainForm(), so a change of spelling rules there
 * touches each comparison with the list.
 */
#include "datagen/reach/reach.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <set>

#include "datagen/core/source/csv.h"
#include "datagen/core/source/sources.h"
#include "datagen/core/source/toml.h"
#include "datagen/scripts/scripts.h"
#include "records/formats/script/script_extended.h"
#include "records/formats/script/script_operations.h"
#include "records/ids/flags.h"

namespace datagen {
namespace reach {
namespace {

constexpr const char* kList = "reach.toml";
// These paths are compared whole with a NamedId's file. If a header moved and its path here did
// not, its names would drop out of the measure without an error of their own.
constexpr const char* kFlagsHeader = "src/records/ids/flags.h";
constexpr const char* kStagesHeader = "src/records/ids/stages.h";
constexpr const char* kClassesHeader = "src/records/ids/classes.h";

// The first reason must match exactly; the second is a prefix, its trailing space included, and
// needs some text after it.
constexpr std::string_view kNotYetWritten = "not yet written";
constexpr std::string_view kByDesign = "by design: ";

/// What two spellings of a name have in common.
std::string plainForm(std::string_view name) {
  // Goes through listName() first and then drops the underscores, so "kOldGate", "old_gate" and
  // "oldgate" all become "oldgate".
  std::string plain;
  for (const unsigned char letter : listName(name)) {
    if (std::isalnum(letter)) plain += static_cast<char>(letter);
  }
  return plain;
}

bool endsWithAny(std::string_view name, std::initializer_list<std::string_view> endings) {
  return std::ranges::any_of(endings, [&](std::string_view end) { return name.ends_with(end); });
}

/// The flags of the endings' routes, each set by its ending's scene.
bool isEnding(std::string_view name) {
  return endsWithAny(name, {"Ending", "EndingFirst", "EndingSecond"});
}

/// Whether a name of flags.h is a flag's, rather than one that counts a range, steps through it or
/// lies under it.
bool isFlag(const NamedId& named) {
  // The range test comes on top of the header test because flags.h also holds numbers that are not
  // flags. A name with one of these endings is left out even when its number lies in the range.
  return named.file == kFlagsHeader && named.id >= 0 && named.id < flag::kCount &&
         !endsWithAny(named.name, {"Count", "Step", "Offset", "Base"});
}

/// Every row of an operations table but the reserved ones, as used or not.
template <typename Table, typename Code>
Kind operationsOf(Kind kind, const Table& table, const std::set<int>& used, Code code) {
  // `code` draws from a row the number that `used` holds, which lets tables with different row
  // types share this loop.
  for (const auto& row : table) {
    if (row.name.starts_with("reserved_")) continue;
    kind.things.push_back({std::string(row.name), used.contains(code(row)), {}});
  }
  return kind;
}

/// The flags of flags.h that a script sets: those of the endings, or all the others.
Kind namedFlags(Kind kind, const scene::Use& use, bool endings) {
  for (const NamedId& named : namesOf("flag")) {
    // Comparing with `endings` splits the flags in two: each one lands either in the "flags" kind
    // or in the "endings" kind, never in both.
    if (!isFlag(named) || isEnding(named.name) != endings) continue;
    const bool set = use.flagsSet.contains(named.id);
    kind.things.push_back(
        {listName(named.name), set,
         format("%d, %s%s", named.id, set ? "set by a script" : "no script sets it",
                named.group.empty() ? "" : ("; " + named.group).c_str())});
  }
  return kind;
}

/// The classes that stand on each map, by the map's stage id.
std::map<int, std::set<int>> unitsOnMaps() {
  std::map<int, std::set<int>> maps;
  for (const char* folder : {"maps/places", "maps/stages"}) {
    for (const std::string& path : listSources(folder, ".toml")) {
      const Toml map = Toml::load(path);
      // Indexing makes the entry even when no unit stands on the map. stages() relies on that,
      // since it takes a stage id found here as proof of a map. Files with the same stage id add
      // to one set.
      std::set<int>& classes = maps[map["id"].id("stage")];
      for (const Toml& thing : map.itemsOf("things")) {
        if (thing.has("unit")) classes.insert(thing["unit"].id("cls"));
      }
    }
  }
  return maps;
}

Kind stages(const std::map<int, std::set<int>>& maps) {
  std::set<int> rows;
  for (const char* table : {"tables/stages.csv", "tables/pack_stages.csv"}) {
    // A table that does not exist is passed over, and its stages then simply have no row.
    if (!sourceExists(table)) continue;
    for (const CsvRow& row : loadCsvTable(table)) rows.insert(row["id"].id("stage"));
  }
  Kind kind{"stages", "stage", "singled out by the code have a map and a stage row", {}};
  for (const NamedId& named : namesOf("stage")) {
    if (named.file != kStagesHeader) continue;
    // Both are needed for a stage to count as reached; the detail tells which of the two is
    // lacking.
    const bool hasMap = maps.contains(named.id), hasRow = rows.contains(named.id);
    kind.things.push_back(
        {listName(named.name), hasMap && hasRow,
         format("%d, %s, %s", named.id, hasMap ? "a map" : "no map", hasRow ? "a row" : "no row")});
  }
  return kind;
}

Kind recruits(const scene::Use& use) {
  Kind kind{"recruits", "recruit", "waiting in the reserve are joined by a script", {}};
  std::set<int> seen;
  for (const CsvRow& row : loadCsvTable("tables/cast.csv")) {
    // A filled party cell means that the row is not one of those waiting in the reserve.
    if (!row["party"].empty()) continue;
    const int id = row["class"].id("cls");
    // A class that has several such rows is counted once, under the name in the first of them.
    if (!seen.insert(id).second) continue;
    const bool joins = use.classesJoined.contains(id);
    kind.things.push_back(
        {listName(row["class"].text), joins,
         format("class %d, %s", id, joins ? "a script joins it" : "nobody joins it")});
  }
  return kind;
}

/// The story's bosses: those of classes.h and those that story_units.csv gives a stage. One of the
/// latter must stand on that stage's map; the others on any map, or be placed by a script.
Kind bosses(const scene::Use& use, const std::map<int, std::set<int>>& maps) {
  struct Boss {
    std::string name;
    std::optional<int> stage;
  };
  // Keyed by class id, so a boss named by both sources is counted once.
  std::map<int, Boss> wanted;
  for (const NamedId& named : namesOf("cls")) {
    if (named.file == kClassesHeader && named.group.starts_with("Bosses")) {
      wanted.try_emplace(named.id, Boss{named.name, {}});
    }
  }
  for (const CsvRow& row : loadCsvTable("tables/story_units.csv")) {
    if (row["role"].text != "boss") continue;
    // Assigned rather than emplaced: the table's row replaces the header's entry, and with it the
    // looser test for any map gives way to the test for one stage.
    wanted[row["class"].id("cls")] = {row["class"].text, row["stage"].id("stage")};
  }

  Kind kind{"bosses", "boss", "of the story stand on a map", {}};
  for (const auto& [id, boss] : wanted) {
    bool stands = false;
    std::string detail;
    if (boss.stage) {
      const auto map = maps.find(*boss.stage);
      // A stage without a map leaves the boss unreached, and so does a map without the class. A
      // script that places the class does not help here.
      stands = map != maps.end() && map->second.contains(id);
      detail = format("class %d, %s on stage %d's map", id, stands ? "stands" : "not", *boss.stage);
    } else {
      stands = use.classesPlaced.contains(id) ||
               std::ranges::any_of(maps, [&](auto& map) { return map.second.contains(id); });
      detail = format("class %d, %s", id, stands ? "on a map" : "on no map");
    }
    kind.things.push_back({listName(boss.name), stands, detail});
  }
  return kind;
}

/// A line's reason must say whether the thing is still to be written or never will be.
std::optional<std::string> reasonOf(const Toml& line) {
  if (!line.isText()) return {};
  const std::string& reason = line.text();
  if (reason == kNotYetWritten) return reason;
  // The length test refuses a bare "by design: " with nothing after it.
  if (reason.starts_with(kByDesign) && reason.size() > kByDesign.size()) return reason;
  return {};
}

// Shared by the checkKind() calls of one check, so problems and counts add up over the kinds.
// `unreached` includes those that are `byDesign`.
struct Checked {
  std::vector<std::string> problems;
  std::vector<std::string> sections;  ///< The report's, one for each kind.
  int unreached = 0;
  int byDesign = 0;
};

// Each thing takes its line out of `listed` as it is looked up. Whatever remains after the loop
// names nothing of this kind and is reported too.
void checkKind(const Kind& kind, const Toml& list, Checked& checked) {
  std::map<std::string, Toml> listed;
  if (list.has(kind.section)) {
    for (const Toml& line : list[kind.section].items()) {
      // A line with a bad reason is still entered below, so that its thing is not also reported as
      // unlisted.
      if (!reasonOf(line)) {
        checked.problems.push_back(line.where().text() + ": the reason for " + line.key() +
                                   " is \"not yet written\" or \"by design: WHY\"");
      }
      // Keys are compared in plain form, so "old_gate" and "oldgate" in one section count as the
      // same line twice; the first is kept.
      if (!listed.emplace(plainForm(line.key()), line).second) {
        checked.problems.push_back(line.where().text() + ": " + line.key() + " is listed twice");
      }
    }
  }

  const std::string file = sourceLine(kList).file;
  int reached = 0;
  std::string lines;
  for (const Thing& thing : kind.things) {
    // Gives an empty handle when there is no such line. As the line is removed, it can serve one
    // thing only.
    const auto entry = listed.extract(plainForm(thing.name));
    const std::string named =
        thing.detail.empty() ? thing.name : thing.name + " (" + thing.detail + ")";
    if (thing.reached) {
      ++reached;
      lines += "  + " + named + "\n";
      if (entry) {
        checked.problems.push_back(format("%s: the %s %s is reached now, so its line goes",
                                          entry.mapped().where().text().c_str(), kind.noun.c_str(),
                                          thing.name.c_str()));
      }
      continue;
    }
    ++checked.unreached;
    // An unacceptable reason becomes empty text here; it is already among the problems.
    const std::string reason = entry ? reasonOf(entry.mapped()).value_or("") : "unlisted";
    if (reason.starts_with(kByDesign)) ++checked.byDesign;
    lines += "  - " + named + ": " + reason + "\n";
    if (!entry) {
      checked.problems.push_back(
          format("%s: the %s %s is not reached; list it under [%s] with its reason, as %s = \"%s\"",
                 file.c_str(), kind.noun.c_str(), thing.name.c_str(), kind.section.c_str(),
                 thing.name.c_str(), std::string(kNotYetWritten).c_str()));
    }
  }
  for (const auto& [plain, line] : listed) {
    checked.problems.push_back(format("%s: there is no %s %s", line.where().text().c_str(),
                                      kind.noun.c_str(), line.key().c_str()));
  }
  checked.sections.push_back(format("[%s] %d of %zu %s\n", kind.section.c_str(), reached,
                                    kind.things.size(), kind.measure.c_str()) +
                             lines);
}

// Must stay a single line ending in a newline, because planReach() cuts its note at the first
// newline of the report.
std::string summaryOf(const std::vector<Kind>& kinds, const Checked& checked) {
  std::string counts;
  for (const Kind& kind : kinds) {
    const auto reached = std::ranges::count_if(kind.things, &Thing::reached);
    counts += format("%s%s %td/%zu", counts.empty() ? "" : ", ", kind.section.c_str(), reached,
                     kind.things.size());
  }
  return format(
      "Reach: %s. Not reached: %d, %d of them by design (reach.txt beside the builder "
      "has them all)\n",
      counts.c_str(), checked.unreached, checked.byDesign);
}

}  // namespace

// Drops a leading "k" only before a capital, so a plain word that begins with "k" keeps it.
std::string listName(std::string_view name) {
  if (name.size() > 1 && name[0] == 'k' && std::isupper(static_cast<unsigned char>(name[1]))) {
    name.remove_prefix(1);
  }
  std::string spelt;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const unsigned char letter = name[i];
    // A capital starts a word only after a small letter or a digit. "kHQGate2Open" thus gives
    // "hqgate2_open": the run of capitals stays together and the digit ends a word. After a space
    // no second underscore is added.
    const bool startsWord = std::isupper(letter) && i > 0 &&
                            std::isalnum(static_cast<unsigned char>(name[i - 1])) &&
                            !std::isupper(static_cast<unsigned char>(name[i - 1]));
    if (startsWord) spelt += '_';
    // Other characters, such as an apostrophe, are dropped: "King's Gate" gives "kings_gate".
    if (letter == ' ' || letter == '-') {
      spelt += '_';
    } else if (std::isalnum(letter) || letter == '_') {
      spelt += static_cast<char>(std::tolower(letter));
    }
  }
  return spelt;
}

std::vector<Kind> measure() {
  // One survey and one reading of the maps serve all the kinds that need them. The order of the
  // kinds below is the order of the report.
  const scene::Use use = surveyScripts();
  const auto maps = unitsOnMaps();
  return {
      operationsOf({"opcodes", "opcode", "used by the scripts", {}}, bytecode::kOperations,
                   use.opcodes, [](auto& row) { return int{row.opcode}; }),
      operationsOf({"extended", "extended operation", "used by the scripts", {}},
                   bytecode::kExtendedKinds, use.extendedKinds, [](auto& row) { return row.kind; }),
      namedFlags({"flags",
                  "flag",
                  format("named by the code are set by a script (the scripts set %zu in all)",
                         use.flagsSet.size()),
                  {}},
                 use, false),
      stages(maps),
      recruits(use),
      bosses(use, maps),
      namedFlags({"endings", "ending", "have a scene that sets their flag", {}}, use, true)};
}

std::string check(const std::vector<Kind>& kinds) {
  const Toml list = Toml::load(kList);
  Checked checked;
  for (const Kind& kind : kinds) checkKind(kind, list, checked);
  // Any problem stops the report altogether; the error has one problem to a line.
  if (!checked.problems.empty()) {
    std::string text;
    for (const std::string& problem : checked.problems)
      text += (text.empty() ? "" : "\n") + problem;
    throw SourceError(text);
  }
  // The added newline leaves a blank line after the summary, which makes it a paragraph of its
  // own.
  std::string report = summaryOf(kinds, checked) + "\n";
  for (const std::string& section : checked.sections) report += section + "\n";
  return report;
}

}  // namespace reach

void planReach(Plan& plan) {
  plan.job("all", [](Job& job) {
    const std::string report = reach::check(reach::measure());
    const auto bytes = [](std::string_view text) { return Bytes(text.begin(), text.end()); };
    // The + 1 keeps the newline in the note.
    job.add(to::kNote, "reach", bytes(report.substr(0, report.find('\n') + 1)));
    job.add(to::kReport, "reach.txt", bytes(report));
  });
}

}  // namespace datagen

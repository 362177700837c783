// habit.dat, and the two tables that say which residents wed and what their child is.
#include "records/ids/habits.h"

#include <algorithm>

#include "datagen/tables/groups.h"
#include "datagen/tables/rows.h"
#include "records/ids/classes.h"
#include "records/tables/items.h"

namespace datagen::tables {
namespace {

// It has a name because addClassHabit gives this kind to habits that have no line in the source.
constexpr int kValueByRarity = 3;
constexpr Word kValueKinds[] = {{"points", 0},  {"rank", 1},
                                {"fifth", 2},   {"rarity", kValueByRarity},
                                {"subdued", 4}, {"small", 5}};

// In percent.
constexpr int kClassHabitChance = 10;
// Every pair starts from this chance if the first habit may marry at all. The better chance below
// replaces it for pairs that habits.csv names.
constexpr int kWeddingChance = 50;
constexpr int kGoodMatchChance = 90;

/// Companions who do not share the habit of their family.
constexpr std::pair<int, int> kOwnHabits[] = {{cls::kClover, habit::kClover},
                                              {cls::kSable, habit::kSable},
                                              {cls::kLark, habit::kLark},
                                              {cls::kFourthCompanion, habit::kFourthCompanion},
                                              {cls::kFifthCompanion, habit::kFifthCompanion}};

// Two columns serve many categories: the first slot takes "other", those up to kWeaponMonster take
// "weapons", and the rest take "worn".
void readHabit(stcHabitDat& row, const CsvRow& line) {
  readId(row.id, "habit", line["id"]);
  read(row.name, line["name"]);
  row.valueKind = choose(line["level"], kValueKinds);
  read(row.weights[0], line["other"]);
  for (int category = 1; category < kWeightedCategories; ++category) {
    read(row.weights[category], line[category <= kWeaponMonster ? "weapons" : "worn"]);
  }
}

void addClassHabit(std::vector<stcHabitDat>& habits, int id, const stcCharacterDat& idol,
                   Language language) {
  // The first class to ask for an id makes the row and gives it its name. Later classes of the
  // same family find the id taken and add nothing.
  if (std::ranges::count(habits, id, &stcHabitDat::id) != 0) return;
  stcHabitDat& row = habits.emplace_back();
  row.id = id;
  row.valueKind = kValueByRarity;
  const char* fan = language == Language::kJapanese ? "%sファン" : "%s Fan";
  setText(row.name, format(fan, idol.name), {});
  // The lowest id counts as an ordinary habit, which new items would be born with.
  if (id > habit::kClassBase) std::ranges::fill(row.weights, kClassHabitChance);
}

// The companions' own habits are added before those of the families, which fixes the order of the
// rows in the file. The second pass leaves nobody out, so a companion who comes first in a family
// still gives that family's habit its name.
void addClassHabits(std::vector<stcHabitDat>& habits, const std::vector<stcCharacterDat>& classes,
                    Language language) {
  for (const stcCharacterDat& row : classes) {
    for (const auto& [classId, id] : kOwnHabits) {
      if (row.id == classId) addClassHabit(habits, id, row, language);
    }
  }
  // Integer division puts ten class ids in one family: 120 to 129 all lead to kClassBase + 12.
  for (const stcCharacterDat& row : classes)
    addClassHabit(habits, habit::kClassBase + row.id / 10, row, language);
}

/// A child takes after its first parent, unless habits.csv names the pair.
void addWeddings(Job& job, const std::vector<stcHabitDat>& habits) {
  // Both tables are square. A row and a column stand for a habit's place in the list, not for its
  // id, and the two vectors grow in step with habits.
  std::vector<HabitPairRow> chances;
  std::vector<HabitPairRow> children;
  for (const stcHabitDat& row : habits) {
    const bool marries = row.id < habit::kLegendaryOnly;
    chances.emplace_back().id = children.emplace_back().id = row.id;
    // No more than habits.size() columns are filled. The array has room for them because
    // planHabits reads the list with kMaxHabitPairs as its limit.
    std::fill_n(chances.back().with, habits.size(), marries ? kWeddingChance : 0);
    std::fill_n(children.back().with, habits.size(), row.id);
  }
  // Turns a habit's name into its id and then into its place in the list. Class habits are not in
  // the list that planHabits hands over, so they can't be parents here.
  const auto placeOf = [&](const CsvCell& name) {
    const auto found = std::ranges::find(habits, name.id("habit"), &stcHabitDat::id);
    if (found == habits.end()) fail(name.where, "'" + name.text + "' is not in habits.csv");
    return found - habits.begin();
  };
  // The source is read again because stcHabitDat has no field for the parents. The habit on the
  // line is the child of the two that its cell names.
  for (const CsvRow& line : loadRows("habits")) {
    if (line["parents"].empty()) continue;
    const std::vector<CsvCell> parents = splitInto(line["parents"], '+', 2);
    const auto one = placeOf(parents[0]);
    const auto other = placeOf(parents[1]);
    // Both orders are written, so it does not matter which parent the source names first. This
    // also replaces the 0 of a habit that otherwise does not marry.
    chances[one].with[other] = chances[other].with[one] = kGoodMatchChance;
    children[one].with[other] = children[other].with[one] = line["id"].id("habit");
  }
  job.add(to::kStartVm, "HABITCOMB.dat", longTable(chances));
  job.add(to::kStartVm, "HABITCOMB2.dat", longTable(children));
}

}  // namespace

// The names are defined here and not in the job, because the items read theirs while planning: the
// "resident" trait looks up a habit. So this must run before planItems, and after planClasses,
// whose rows it takes.
void planHabits(Plan& plan, const ClassRows& classes) {
  const std::vector<stcHabitDat> ordinary = convertRows("habits", readHabit, kMaxHabitPairs);
  // The rows are read once more for their places in the source. convertRows makes one row for each
  // line, so the same index fits both lists.
  const std::vector<CsvRow> lines = loadRows("habits");
  for (std::size_t i = 0; i < ordinary.size(); ++i) {
    defineName("habit", ordinary[i].name, ordinary[i].id, lines[i].where);
  }
  // A copy, because the weddings need the list without the class habits that are added to this
  // one.
  std::vector<stcHabitDat> all = ordinary;
  addClassHabits(all, classes.english, Language::kEnglish);
  std::vector<stcHabitDat> japanese =
      convertRows("habits", readHabit, kMaxHabitPairs, Language::kJapanese);
  addClassHabits(japanese, classes.japanese, Language::kJapanese);
  plan.job("habits", [ordinary, all, japanese](Job& job) {
    job.add(to::kStart, "habit.dat", shortTable(all));
    job.add(Language::kJapanese, to::kStart, "habit.dat", shortTable(japanese));
    // The weddings hold ids and chances but no text, so one pair of files is enough for both
    // languages.
    addWeddings(job, ordinary);
  });
}

}  // namespace datagen::tables

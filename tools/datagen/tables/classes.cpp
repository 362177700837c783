// char.dat and the tables that follow from it. A line of classes.csv is one class, or a family with
// a name for each tier.
#include "records/ids/classes.h"

#include <algorithm>

#include "datagen/tables/groups.h"
#include "datagen/tables/rows.h"
#include "records/campaign.h"
#include "records/status.h"

namespace datagen::tables {
namespace {

// In characters, of the windows that show them. A Japanese character counts as two; the
// encyclopedia's Japanese window holds 19 of them (294 units at 15 each), and the class page 22
// (the 338 units from its text's start to its window's edge).
constexpr std::size_t kHelpWidth = 46;
constexpr std::size_t kJapaneseHelpWidth = 44;
constexpr std::size_t kEncyclopediaWidth = 42;
constexpr std::size_t kJapaneseEncyclopediaWidth = 38;

/// The game sets the height of this many models in the encyclopedia.
constexpr std::size_t kMaxEncyclopediaRows = 40;
constexpr int kUsualTeamRate = 75;

constexpr Word kGenders[] = {{"-", kGenderNone}, {"m", kGenderMale}, {"f", kGenderFemale}};
constexpr Word kMoveKinds[] = {{"", kMoveWalk}, {"float", kMoveFloat}, {"warp", kMoveWarp}};
/// Bits 0-4 are the ailments, 5 is instant death, and the six above are lowered stats.
constexpr Word kImmunities[] = {{"", 0}, {"death", 0x20}, {"ailments", 0x3f}, {"all", 0xfff}};

struct ClassTables {
  std::vector<stcCharacterDat> classes;
  std::vector<stcCharacterHelpDat> helps;
  std::vector<stcZukanDat> encyclopedia;
};

template <typename T>
void readList(std::span<T> fields, const CsvCell& cell) {
  const std::vector<CsvCell> values = splitInto(cell, ' ', fields.size());
  for (std::size_t i = 0; i < fields.size(); ++i) read(fields[i], values[i]);
}

void readBuild(stcCharacterDat& row, const CsvRow& build) {
  readList<std::int16_t>(row.statGrowth, build["growth"]);
  readList<std::uint8_t>(row.aptitudes, build["aptitudes"]);
  // Whoever cannot learn weapons is a monster to the rules.
  const CsvCell& mastery = build["mastery"];
  if (!mastery.empty()) readList(std::span(row.masteryGrowth, kWeaponTypeCount), mastery);
  row.visualKind = mastery.empty() ? kVisualMonster : kVisualHumanoid;
  row.moveKind = choose(build["gait"], kMoveKinds);
  row.immunities = choose(build["immune"], kImmunities);
  read(row.spellGrowth, build["spells"]);
  read(row.move, build["move"]);
  read(row.jump, build["jump"]);
  read(row.throwRange, build["throw"]);
  read(row.counters, build["counters"]);
  read(row.reach, build["reach"]);
  // On a flat curve a unit would gain every level at once.
  row.expFactor = checkRange(build["curve"].integerOr(0), 1, INT16_MAX, build.where);
  read(row.defeatExp, build["exp"]);
  read(row.defeatMana, build["coin"]);
  read(row.creationCost, build["cost"]);
}

void readSkills(stcCharacterDat& row, const CsvCell& list) {
  for (const CsvCell& entry : split(list, '|')) {
    if (row.skillCount == kMaxClassSkills) fail(entry.where, "too many skills for one class");
    const std::vector<CsvCell> parts = splitInto(entry, ':', 2);
    readId(row.skillIds[row.skillCount], "skill", parts[0]);
    read(row.skillLevels[row.skillCount++], parts[1]);
  }
}

void readLook(stcCharacterDat& row, const CsvCell& look) {
  const std::vector<CsvCell> parts = split(look, '/');
  row.anime = row.id;
  if (!parts.empty()) readId(row.anime, "cls", parts[0]);
  if (parts.size() > 1) read(row.palette, parts[1]);
}

/// A higher tier grows faster, but is slower to gain levels and dearer to recruit.
void promote(stcCharacterDat& row, int steps) {
  for (std::int16_t& growth : row.statGrowth) growth += growth * steps / 10;
  for (std::uint8_t& aptitude : row.aptitudes) aptitude += steps / 2;
  for (std::uint8_t& growth : row.masteryGrowth) growth += growth > 0 ? steps : 0;
  row.expFactor += steps;
  row.defeatExp += 3 * steps;
  row.defeatMana += 2 * steps;
  row.creationCost *= 1 + steps * steps;
}

/// The first three tiers of these families differ in their element only.
int stepsOf(int family, int tier) {
  const bool byElement = family == cls::kKindler || family == cls::kCandlewitch;
  return byElement && tier < kElementCount ? 0 : tier;
}

template <std::size_t N>
void setLines(char (&fields)[N][kHelpLineSize], const std::vector<std::string>& lines,
              const Where& where) {
  if (lines.size() > N) fail(where, "the help is too long for its window");
  for (std::size_t i = 0; i < lines.size(); ++i) setText(fields[i], lines[i], where);
}

/// The last line is shown by itself for a monster that serves as a weapon.
stcCharacterHelpDat makeHelp(int id, const CsvCell& help, const std::string& passive,
                             Language language) {
  stcCharacterHelpDat row{};
  setNumber(row.id, id, help.where);
  std::vector<std::string> lines =
      wrap(help.text, language == Language::kJapanese ? kJapaneseHelpWidth : kHelpWidth, language);
  lines.resize(std::max<std::size_t>(lines.size(), 2));
  if (!passive.empty()) lines.push_back(passive);
  setLines(row.lines, lines, help.where);
  return row;
}

stcZukanDat makeEncyclopediaRow(int number, const stcCharacterDat& base, const CsvRow& line,
                                const std::string& passive, Language language) {
  const bool japanese = language == Language::kJapanese;
  stcZukanDat row{};
  row.id = checkRange(number, 1, kMaxEncyclopediaRows, line.where);
  row.classId = base.id;
  std::string tiers;
  for (const CsvCell& name : split(line["name"], '|')) {
    if (tiers.empty()) read(row.name, name);
    const char* before =
        japanese ? (tiers.empty() ? "別名：" : "、") : (tiers.empty() ? "Known as " : ", ");
    tiers += before + name.text;
  }
  std::vector<std::string> lines;
  for (const std::string& paragraph :
       {line["help"].text, passive, tiers + (japanese ? "。" : ".")}) {
    const std::size_t width = japanese ? kJapaneseEncyclopediaWidth : kEncyclopediaWidth;
    std::ranges::copy(wrap(paragraph, width, language), std::back_inserter(lines));
  }
  setLines(row.lines, lines, line.where);
  return row;
}

stcCharacterDat readFirstTier(const CsvRow& line, const RowsByName& builds) {
  stcCharacterDat row{};
  readId(row.id, "cls", line["id"]);
  row.nameKind = choose(line["gender"], kGenders);
  if (cls::isGeneric(row.id)) {
    row.nameKind =
        row.nameKind == kGenderNone ? kDrawnNeutralName : kDrawnNameOffset + row.nameKind;
  }
  readLook(row, line["look"]);
  readBuild(row, builds[line["build"]]);
  readId(row.passive, "skill", line["passive"]);
  readSkills(row, line["skills"]);
  row.lentTrait = static_cast<std::uint8_t>(choose(line["lends"], kWeaponKinds));
  return row;
}

/// What the unit panel shows after the name. A recruit is named from names.csv, so an empty title
/// gives each tier's own name, the class that the panel shows beside it; any other class's units
/// go by the class's name, and a title that repeated it would read "Chest / Chest".
const CsvCell& titleOf(int id, const CsvCell& title, const std::vector<CsvCell>& names, int tier) {
  if (title.empty() && cls::isGeneric(id)) return names[tier];
  if (title.empty())
    fail(title.where, "the class needs a title, which its panel shows after its name");
  for (const CsvCell& name : names) {
    if (name.text == title.text)
      fail(title.where, "the title is the class's name again: " + name.text);
  }
  return title;
}

/// The English tables also name the classes; the Japanese ones take the same numbers.
ClassTables readClasses(Language language) {
  const bool english = language == Language::kEnglish;
  const RowsByName builds("builds");
  const RowsByName passives("passives", language);
  UniqueIds ids("class");
  ClassTables tables;
  for (const CsvRow& line : loadRows("classes", language)) {
    const stcCharacterDat base = readFirstTier(line, builds);
    const std::string passive = base.passive ? passives[line["passive"]]["help"].text : "";
    const std::vector<CsvCell> names = split(line["name"], '|');
    if (names.empty()) fail(line.where, "a class needs a name");
    for (int tier = 0; tier < std::ssize(names); ++tier) {
      stcCharacterDat& row = tables.classes.emplace_back(base);
      row.helpId = row.id += tier;
      row.palette += tier;
      read(row.name, names[tier]);
      read(row.title, titleOf(base.id, line["title"], names, tier));
      promote(row, stepsOf(base.id, tier));
      ids.claim(row.id, line.where);
      if (english) {
        offerName("cls", row.name, row.id, line.where);
        // A map's units name their class by its place in the table.
        defineName("class_row", format("class %d", row.id), tables.classes.size() - 1, line.where);
      }
      tables.helps.push_back(makeHelp(row.id, line["help"], passive, language));
    }
    if (names.size() == cls::kTiersPerFamily) {
      const int number = tables.encyclopedia.size() + 1;
      tables.encyclopedia.push_back(makeEncyclopediaRow(number, base, line, passive, language));
    }
  }
  for (const CsvRow& line : loadRows("extra_help", language)) {
    ids.claim(line["id"].integer(), line.where);
    tables.helps.push_back(
        makeHelp(line["id"].integer(), line["help"], line["last_line"].text, language));
  }
  return tables;
}

/// All units share one set of actions, so every class has the same poses.
Bytes writePoses(const std::vector<stcCharacterDat>& classes, VisualKind kind) {
  ActionRow poses{};
  for (const CsvRow& line : loadRows("poses")) {
    const int pose = checkRange(line["pose"].integer(), 0, kClassActionCount - 1, line.where);
    read(poses.sequences[pose], line["action"]);
  }
  std::vector<ActionRow> rows;
  for (const stcCharacterDat& row : classes) {
    if (row.visualKind == kind) rows.emplace_back(poses).id = row.id;
  }
  return longTable(rows);
}

int placeOf(ClassPairRow& pairs, const CsvCell& name) {
  const int id = name.id("cls");
  const int place = std::find(pairs.classIds, pairs.classIds + pairs.count, id) - pairs.classIds;
  if (place == kMaxPairedClasses) fail(name.where, "too many classes have friends");
  if (place == pairs.count) pairs.classIds[pairs.count++] = id;
  return place;
}

Bytes writeTeamRates() {
  std::vector<ClassPairRow> table(1);
  ClassPairRow& pairs = table[0];
  for (auto& row : pairs.rates) std::ranges::fill(row, kUsualTeamRate);
  for (const CsvRow& line : loadRows("friendships")) {
    const int one = placeOf(pairs, line["one"]);
    const int other = placeOf(pairs, line["other"]);
    read(pairs.rates[one][other], line["rate"]);
    read(pairs.rates[other][one], line["rate"]);
  }
  return longTable(table);
}

Bytes writeNames(Language language) {
  std::vector<std::uint16_t> offsets[kNameCategories];
  ByteWriter names;
  names.putText("");  // A unit whose name is at offset 0 goes by the name of its class.
  for (const CsvRow& line : loadRows("names", language)) {
    const int list = checkRange(line["list"].integer(), 0, kNameCategories - 1, line.where);
    for (const CsvCell& name : split(line["names"], ' ')) {
      setNumber(offsets[list].emplace_back(), names.putText(name.text), line.where);
    }
  }
  ByteWriter file;
  for (const auto& list : offsets) file.put(static_cast<std::uint16_t>(list.size()));
  for (const auto& list : offsets) file.putAll(list);
  file.putBytes(names.take());
  return file.take();
}

constexpr Word kScenarios[] = {
    {"", kCastEitherScenario}, {"first", kCastFirstScenario}, {"second", kCastSecondScenario}};

void readCastMember(CastRow& row, const CsvRow& line) {
  readId(row.classId, "cls", line["class"]);
  read(row.level, line["level"]);
  checkRange(row.level, 1, kMaxLevel, line["level"].where);
  const std::vector<CsvCell> items = split(line["items"], '|');
  if (items.size() > std::size(row.items)) fail(line["items"].where, "a unit wears four at most");
  for (std::size_t slot = 0; slot < items.size(); ++slot)
    readId(row.items[slot], "item", items[slot]);
  const std::vector<CsvCell> mastery = split(line["mastery"], '|');
  if (mastery.size() > std::size(row.masteryLevels)) {
    fail(line["mastery"].where, "there are seven weapon types");
  }
  for (std::size_t type = 0; type < mastery.size(); ++type)
    read(row.masteryLevels[type], mastery[type]);
  row.scenario = static_cast<std::uint8_t>(choose(line["scenario"], kScenarios));
  row.party = static_cast<std::uint8_t>(choose(line["party"], kScenarios));
  if (row.party != kCastEitherScenario && row.scenario != kCastEitherScenario &&
      row.party != row.scenario) {
    fail(line["party"].where, "the unit is not in that scenario");
  }
  read(row.mana, line["mana"]);
}

/// Each scenario makes a whole roster at most, and starts with a party.
Bytes writeCast() {
  const std::vector<CastRow> rows = convertRows("cast", readCastMember);
  for (const CastScenario scenario : {kCastFirstScenario, kCastSecondScenario}) {
    const auto isMade = [=](const CastRow& row) {
      return row.scenario == kCastEitherScenario || row.scenario == scenario;
    };
    const std::string name = scenario == kCastFirstScenario ? "first" : "second";
    if (std::ranges::count_if(rows, isMade) > kRosterSize) {
      fail(Where{"data/tables/cast.csv"},
           format("the %s scenario makes more than %d units", name.c_str(), kRosterSize));
    }
    if (std::ranges::none_of(rows, [=](const CastRow& row) { return row.party == scenario; })) {
      fail(Where{"data/tables/cast.csv"}, "the " + name + " scenario has nobody in its party");
    }
  }
  return longTable(rows);
}

/// The battle looks up a row for each height of tower, and reads nothing in it.
Bytes writeTowers() {
  constexpr int kTallestTower = 10;
  std::vector<TowerRow> rows;
  for (int height = 1; height <= kTallestTower; ++height) rows.emplace_back().id = height;
  return longTable(rows);
}

}  // namespace

ClassRows planClasses(Plan& plan) {
  const ClassTables tables = readClasses(Language::kEnglish);
  const ClassTables japanese = readClasses(Language::kJapanese);
  plan.job("classes", [tables, japanese](Job& job) {
    for (const Language language : kLanguages) {
      const ClassTables& words = language == Language::kEnglish ? tables : japanese;
      job.add(language, to::kStart, "char.dat", shortTable(words.classes));
      job.add(language, to::kStart, "charhelp.dat", shortTable(words.helps));
      job.add(language, to::kStartVm, "zukan.dat", shortTable(words.encyclopedia));
      job.add(language, to::kStartVm, "name.dat", writeNames(language));
    }
    job.add(to::kStart, "comb.dat", writeTeamRates());
    job.add(to::kStartVm, "humanaction.dat", writePoses(tables.classes, kVisualHumanoid));
    job.add(to::kStartVm, "monaction.dat", writePoses(tables.classes, kVisualMonster));
    job.add(to::kStartVm, "tower.dat", writeTowers());
    job.add(to::kStartVm, "cast.dat", writeCast());
  });
  return {tables.classes, japanese.classes};
}

}  // namespace datagen::tables

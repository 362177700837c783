// mitem.dat: the families of gear.csv in every rank of ranks.csv, then the single items.
#include "records/tables/items.h"

#include <cctype>
#include <iterator>

#include "datagen/tables/groups.h"
#include "datagen/tables/rows.h"

namespace datagen::tables {
namespace {

// The values are places in the item's stats array, and the words are trait names that readTrait
// tries last.
constexpr Word kStats[] = {{"hp", kStatHp},   {"sp", kStatSp},   {"atk", kStatAtk},
                           {"def", kStatDef}, {"int", kStatInt}, {"spd", kStatSpd},
                           {"hit", kStatHit}, {"res", kStatRes}};

// A list of one word still does a job: choose refuses any other text in the cell.
constexpr Word kCures[] = {{"ailments", 1}};
constexpr Word kRestores[] = {{"mana", 1}};
constexpr Word kPickings[] = {{"never", kPickedNever},
                              {"not_by_exact_rank", kPickedNotByExactRank}};

/// A category cell holds one of these words, or the category's number.
constexpr Word kCategories[] = {{"fist", kCategoryFist},
                                {"sword", kCategorySword},
                                {"spear", kCategorySpear},
                                {"bow", kCategoryBow},
                                {"gun", kCategoryGun},
                                {"axe", kCategoryAxe},
                                {"staff", kCategoryStaff},
                                {"monster", kCategoryMonster},
                                {"unworn", kCategoryUnworn},
                                {"armour", kCategoryArmour},
                                {"shoes", kCategoryShoes},
                                {"glasses", kCategoryGlasses},
                                {"orbs", kCategoryOrb},
                                {"belts", kCategoryBelt},
                                {"hearts", kCategoryHeart},
                                {"charms", kCategoryCharm},
                                {"emblems", kCategoryEmblem},
                                {"treasures", kCategoryTreasure},
                                {"keepsakes", kCategoryKeepsake},
                                {"supplies", kCategoryUsable},
                                {"hooks", kCategoryThiefTool},
                                {"exit", kCategoryExit},
                                {"bells", kCategoryBell},
                                {"certificates", kCategoryCertificate}};
// A category added to the enum's count without a word here stops the build. Only the number of
// entries is compared, not their values.
static_assert(std::size(kCategories) == kItemCategoryCount);

// The first character decides. "sword" is looked up, "12" is read as a number, and an empty cell
// gives 0. The cast is needed because isalpha is undefined for a negative char, which a byte above
// 127 can be.
void readCategory(std::int16_t& field, const CsvCell& cell) {
  const bool isWord = !cell.empty() && std::isalpha(static_cast<unsigned char>(cell.text[0]));
  if (!isWord) return read(field, cell);
  setNumber(field, choose(cell, kCategories), cell.where);
}

/// Every item's world has the same landmark.
constexpr int kSymbolType = 1;
/// Between the plain, the fine and the finest design of a weapon.
constexpr int kDesignStep = 10;

// Traits are applied in the order of the cell, so one that is given twice keeps its last value.
// Words with a field of their own are tried first, and whatever is left must be a stat.
void readTrait(stcItemDat& row, const CsvCell& trait, const CsvCell& value) {
  if (trait.text == "reach") return read(row.reach, value);
  if (trait.text == "critical") return read(row.criticalRate, value);
  if (trait.text == "move") return read(row.moveBonus, value);
  if (trait.text == "jump") return read(row.jumpBonus, value);
  if (trait.text == "look") return read(row.anime, value);
  if (trait.text == "palette") return read(row.palette, value);
  if (trait.text == "mastery") return read(row.masteryKind, value);
  if (trait.text == "resident") return readId(row.firstHabit, "habit", value);
  // readItems defines names row by row as it goes, so a leftover can count only on the names of
  // items before it.
  if (trait.text == "leftover") return readId(row.leftoverId, "item", value);
  if (trait.text == "cures") {
    row.curesAilments = static_cast<std::uint8_t>(choose(value, kCures));
    return;
  }
  if (trait.text == "restores") {
    row.restoresMana = static_cast<std::uint8_t>(choose(value, kRestores));
    return;
  }
  if (trait.text == "picked") {
    row.picking = static_cast<std::uint8_t>(choose(value, kPickings));
    return;
  }
  // Both caps share one kind and one value, so an item can hold only one of them. If it lists
  // both, the later one stays.
  if (trait.text == "hp_cap" || trait.text == "sp_cap") {
    row.effectKind = trait.text == "hp_cap" ? kItemEffectHpCap : kItemEffectSpCap;
    return read(row.effectValue, value);
  }
  // choose also catches misspelt traits here, since its failure lists the stats it knows.
  read(row.stats[choose(trait, kStats)], value);
}

/// The cells that a family and a single item have in common.
stcItemDat readKind(const CsvRow& line) {
  // The row starts at zero, so a trait that the cell does not mention leaves its field at 0.
  stcItemDat row{};
  row.symbolType = kSymbolType;
  readId(row.id, "item", line["id"]);
  readCategory(row.category, line["category"]);
  read(row.icon, line["icon"]);
  // A cell such as "atk:20 move:1" is parted at spaces and then at the colon. A trait without a
  // value, or with two, is refused.
  for (const CsvCell& trait : split(line["traits"], ' ')) {
    const std::vector<CsvCell> parts = splitInto(trait, ':', 2);
    readTrait(row, parts[0], parts[1]);
  }
  return row;
}

/// Japanese runs the rank's word and the noun together.
stcItemDat makeRanked(const CsvRow& family, const CsvRow& rank, Language language) {
  const std::string gap = language == Language::kJapanese ? "" : " ";
  // The family is read afresh for each rank, so the scaling below starts from the source's numbers
  // and does not build up from one rank to the next.
  stcItemDat row = readKind(family);
  read(row.rank, rank["rank"]);
  // A family's id is a base: with base 100, rank 3 becomes item 103. Families therefore need gaps
  // between their ids as wide as the highest rank, and readItems claims each id to catch an
  // overlap.
  row.id += row.rank;
  const std::vector<CsvCell> nouns = split(family["nouns"], '|');
  if (nouns.empty()) fail(family.where, "a family needs a noun");
  // Ranks count from 1, and the nouns start over when they run out. With three nouns, ranks 1 to 3
  // take them in turn and rank 4 takes the first again.
  const std::string& noun = nouns[(row.rank - 1) % nouns.size()].text;
  setText(row.name, rank["word"].text + gap + noun, family.where);
  setText(row.description, rank["help"].text + gap + family["help"].text, family.where);
  for (std::int16_t& stat : row.stats) {
    // Multiplying comes before dividing so that the percentage keeps its effect. A stat of 15 at a
    // power of 150 gives 2250 / 100 = 22, with the fraction dropped, while dividing first would
    // leave 15.
    setNumber(stat, stat * rank["power"].integer() / 100, family.where);
  }
  setNumber(row.worth, family["worth"].integer() * rank["worth"].integer() / 100, family.where);
  // A family without a "look" trait has 0 here and stays at 0 in every rank. Otherwise a design of
  // 2 adds 20 to the look, and the rank's palette replaces one given as a trait.
  if (row.anime != 0) {
    row.anime += kDesignStep * rank["design"].integer();
    read(row.palette, rank["palette"]);
  }
  return row;
}

// Unlike a ranked item, a single one keeps its id, stats and worth as written. Its rank is stored
// but changes nothing else.
stcItemDat readSingle(const CsvRow& line) {
  stcItemDat row = readKind(line);
  read(row.name, line["name"]);
  read(row.description, line["help"]);
  read(row.rank, line["rank"]);
  read(row.worth, line["worth"]);
  return row;
}

void readLoot(stcThiefDat& row, const CsvRow& line) {
  read(row.name, line["name"]);
  read(row.kind, line["kind"]);
}

/// The English table also names the items; the Japanese one has the same rows.
std::vector<stcItemDat> readItems(Language language) {
  const bool english = language == Language::kEnglish;
  // One set of ids covers both sources, so a single item can't take an id that a family has
  // reached in one of its ranks.
  UniqueIds ids("item");
  std::vector<stcItemDat> items;
  // The id is claimed before the name is defined. Names are defined from the English rows alone,
  // so the sources refer to items by their English names in both languages.
  const auto add = [&](const stcItemDat& row, const Where& where) {
    ids.claim(row.id, where);
    if (english) defineName("item", row.name, row.id, where);
    items.push_back(row);
  };
  const std::vector<CsvRow> ranks = loadRows("ranks", language);
  for (const CsvRow& family : loadRows("gear", language)) {
    // The ranks are the inner loop, so a family's items stand next to each other in the file, in
    // the order of ranks.csv.
    for (const CsvRow& rank : ranks) add(makeRanked(family, rank, language), family.where);
  }
  for (const CsvRow& line : loadRows("items", language)) add(readSingle(line), line.where);
  return items;
}

}  // namespace

// English must be read first, because it defines the names that the leftovers in the Japanese rows
// are looked up by. Reading while planning, not in the job, makes the names ready for other
// tables' jobs. The habits must be planned before this.
void planItems(Plan& plan) {
  const std::vector<stcItemDat> items = readItems(Language::kEnglish);
  const std::vector<stcItemDat> japanese = readItems(Language::kJapanese);
  // The job keeps copies of both lists, so it does not depend on the locals of this function.
  plan.job("items", [items, japanese](Job& job) {
    job.add(to::kStart, "mitem.dat", shortTable(items));
    job.add(Language::kJapanese, to::kStart, "mitem.dat", shortTable(japanese));
    addInBothLanguages(job, to::kStartVm, "thief.dat", shortTable<stcThiefDat>, "loot", readLoot);
  });
}

}  // namespace datagen::tables

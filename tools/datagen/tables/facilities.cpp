// What the shops stock, the hospital's prizes, the office's awards and the music shop's tracks.
#include "records/tables/facilities.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string_view>

#include "datagen/tables/groups.h"
#include "datagen/tables/rows.h"

namespace datagen::tables {
namespace {

// The campaign record has a mark for each of these rows.
constexpr std::size_t kMaxPrizes = 48;
// The limit goes to convertRows through addInBothLanguages, which refuses the 97th line of the
// source and names the place of that line.
constexpr std::size_t kMaxTracks = 96;

/// A lower grade could give a certificate's witness a negative level.
constexpr int kLowestGrade = 4;
constexpr int kHeardAndBought = 3;
constexpr Word kReparations[] = {{"", 0}, {"item", 1}, {"coin", 2}};

// An empty hp, sp or revivals cell becomes 0, and so does an empty item.
void readPrize(HospitalPrizeRow& row, const CsvRow& line) {
  readId(row.itemId, "item", line["item"]);
  read(row.hp, line["hp"]);
  read(row.sp, line["sp"]);
  read(row.revivals, line["revivals"]);
}

// The kind cell fills both the id and the kind, so an award has no number of its own in the
// source.
void readAward(stcJudgmentDat& row, const CsvRow& line) {
  read(row.id, line["kind"]);
  read(row.kind, line["kind"]);
  read(row.name, line["name"]);
  read(row.threshold, line["threshold"]);
  // The grade lands in a byte, so the upper bound is the most that a byte holds. The cell has no
  // default here, unlike those that go through read.
  row.grade = checkRange(line["grade"].integer(), kLowestGrade, UINT8_MAX, line.where);
  read(row.crimes, line["crimes"]);
  row.reparation = choose(line["reparation"], kReparations);
}

// The id is a copy of the resolved music number, so it must be set after readId has filled
// musicNo.
void readTrack(stcMusicDat& row, const CsvRow& line) {
  readId(row.musicNo, "bgm", line["music"]);
  row.id = row.musicNo;
  read(row.title, line["title"]);
  read(row.explanation, line["help"]);
  row.price = line["price"].integerOr(0);
  // An empty price counts as 0, so a track with either gets the flags 3 from the start. A track
  // that costs 500 starts with 0.
  row.defaultFlags = row.price == 0 ? kHeardAndBought : 0;
}

// The level forms are not in this list, because readShopLine sends any cell that begins with
// "level" to readSpread before it would look here.
constexpr Word kGrowths[] = {
    {"", kShopGrowthNone}, {"rising", kShopGrowthRising}, {"prizes", kShopGrowthPrizes}};

/// "level", "level/2", "level+3" or "level/2+1": how many ids a spread line draws among.
void readSpread(ShopLineRow& row, const CsvCell& cell) {
  // The caller must have checked that the cell begins with "level", since the prefix is cut off by
  // length alone. From "level/2+1" this leaves "/2+1".
  std::string_view rest = std::string_view(cell.text).substr(std::string_view("level").size());
  const auto refuse = [&] {
    fail(cell.where, "'" + cell.text + "' is not level, level/N or level+N");
  };
  row.growth = kShopGrowthSpread;
  row.levelDivisor = 1;
  if (rest.starts_with('/')) {
    // Without a sign find_first_of gives npos, and min turns that into the end of the text. For
    // "/2+1" the end is 2, so the divisor is read from "2" and "+1" is left for the step below.
    const std::size_t end = std::min(rest.find_first_of("+-"), rest.size());
    const auto divisor = parseInteger(rest.substr(1, end - 1));
    if (!divisor) refuse();
    // The range keeps out a divisor of 0 as well as those of two digits.
    row.levelDivisor = static_cast<std::uint8_t>(checkRange(*divisor, 1, 9, cell.where));
    rest.remove_prefix(end);
  }
  if (rest.empty()) return;
  // What is left must begin with a sign, which stays in the text for parseInteger. "level3" leaves
  // "3" and is refused, while "level+3" gives 3.
  const auto plus =
      rest.starts_with('+') || rest.starts_with('-') ? parseInteger(rest) : std::nullopt;
  if (!plus) refuse();
  setNumber(row.levelPlus, *plus, cell.where);
}

/// "Worn Coat", "Sling..Bolas" for one of a run of ids, either with ":WEIGHT", or "none".
ShopChoiceRow readChoice(const CsvCell& cell) {
  // The last colon parts the weight from the name, so a name with a colon in it needs a weight
  // behind it. With no colon, substr takes the whole text.
  const std::size_t colon = cell.text.rfind(':');
  const std::string ids = cell.text.substr(0, colon);
  // A single name with no weight keeps these values: one id and a weight of 1.
  ShopChoiceRow choice{0, 1, 1};
  if (colon != std::string::npos) {
    setNumber(choice.weight, CsvCell{cell.where, cell.text.substr(colon + 1)}.integer(),
              cell.where);
    if (choice.weight == 0) fail(cell.where, "a weight is at least 1");
  }
  const std::size_t dots = ids.find("..");
  readId(choice.firstId, "item", CsvCell{cell.where, ids.substr(0, dots)});
  if (dots != std::string::npos) {
    const int last = CsvCell{cell.where, ids.substr(dots + 2)}.id("item");
    // Both ends belong to the run, so ids 40 to 43 give a count of 4. If the last is 39, the count
    // is 0, which the next line refuses.
    setNumber(choice.count, last - choice.firstId + 1, cell.where);
    if (choice.count == 0) fail(cell.where, "a run of items goes up");
  }
  return choice;
}

void readShopLine(ShopLineRow& row, const CsvRow& line) {
  readId(row.shopFlag, "flag", line["shop"]);
  const std::vector<CsvCell> required = split(line["if"], ' ');
  // The count is checked before the loop, because the loop writes straight into a fixed array.
  if (required.size() > std::size(row.requiredFlags)) fail(line["if"].where, "at most two flags");
  for (std::size_t i = 0; i < required.size(); ++i)
    readId(row.requiredFlags[i], "flag", required[i]);
  setNumber(row.times, line["times"].integer(), line["times"].where);
  const CsvCell& grows = line["grows"];
  // The prefix must be tested first, since choose would refuse a level form as an unknown word.
  if (grows.text.starts_with("level")) {
    readSpread(row, grows);
  } else {
    row.growth = choose(grows, kGrowths);
  }
  const bool growing = row.growth == kShopGrowthRising || row.growth == kShopGrowthSpread;
  // This refuses two mistakes at once: a growing line with an empty most, and a line of another
  // growth, prizes included, that has a most.
  if (growing == line["most"].empty()) fail(line["most"].where, "a line that grows needs its most");
  read(row.most, line["most"]);
  read(row.rarity, line["rarity"]);
  const std::vector<CsvCell> choices = split(line["items"], '|');
  if (choices.size() > kShopChoices) fail(line["items"].where, format("at most %d", kShopChoices));
  if (choices.empty() != (row.growth == kShopGrowthPrizes)) {
    fail(line["items"].where, "every line but the prizes names its items");
  }
  row.choiceCount = static_cast<std::uint8_t>(choices.size());
  // Each weight is stored by itself, but their sum must fit 16 bits too.
  int weights = 0;
  for (std::size_t i = 0; i < choices.size(); ++i) {
    row.choices[i] = readChoice(choices[i]);
    weights += row.choices[i].weight;
  }
  checkRange(weights, 0, UINT16_MAX, line["items"].where);
}

/// A shop's lines must follow each other, so that the first of them says where it is looked for.
std::vector<ShopLineRow> readShops() {
  const std::vector<CsvRow> lines = loadRows("shops");
  std::vector<ShopLineRow> rows;
  // Holds the shops whose run of lines is over. With lines for shops A, A, B, A, the third line
  // puts A in here and the fourth finds it and is refused.
  std::map<int, Where> ended;
  for (const CsvRow& line : lines) {
    ShopLineRow& row = rows.emplace_back();
    readShopLine(row, line);
    if (rows.size() > 1 && rows[rows.size() - 2].shopFlag != row.shopFlag) {
      ended.emplace(rows[rows.size() - 2].shopFlag, line.where);
    }
    if (ended.contains(row.shopFlag)) fail(line.where, "the lines of a shop follow each other");
  }
  return rows;
}

}  // namespace

// The sources are read inside the job, whereas planItems defines the names of items while the plan
// is still being made. The stock and the prizes can then refer to items by name.
void planFacilities(Plan& plan) {
  plan.job("facilities", [](Job& job) {
    job.add(to::kStartVm, "shop.dat", longTable(readShops()));
    job.add(to::kStartVm, "hospital.dat", longTable(convertRows("prizes", readPrize, kMaxPrizes)));
    addInBothLanguages(job, to::kStartVm, "judgment.dat", shortTable<stcJudgmentDat>, "awards",
                       readAward);
    addInBothLanguages(job, to::kStart, "music.dat", shortTable<stcMusicDat>, "music", readTrack,
                       kMaxTracks);
  });
}

}  // namespace datagen::tables

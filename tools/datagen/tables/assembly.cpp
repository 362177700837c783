// The assembly's bills and petitions, its senators, and who listens to whom.
#include "records/tables/assembly.h"

#include "datagen/tables/groups.h"
#include "datagen/tables/rows.h"

namespace datagen::tables {
namespace {

constexpr std::size_t kMaxBills = 128;
// Taken from the influence row itself, so the number of senators and the width of that row cannot
// drift apart.
constexpr std::size_t kSenators = std::size(SenatorInfluenceRow{}.percents);

// How much of a change in one senator's favour reaches another, in percent.
constexpr int kInfluenceOnFaction = 25;
// Negative, so a gain for one is a loss for the other: a change of 20 becomes 5 within the faction
// and -3 between rivals.
constexpr int kInfluenceOnRivals = -15;

void readBill(stcWishDat& row, const CsvRow& line) {
  read(row.kind, line["kind"]);
  read(row.name, line["name"]);
  read(row.cost, line["cost"]);
  read(row.hiddenUntilAffordable, line["hidden"]);
  read(row.rankLimit, line["ranks"]);
  read(row.favourBonus, line["favour"]);
  read(row.prizeLevel, line["prizes"]);
  read(row.help, line["help"]);
}

// A number is taken as a level and a word as one of the fixed places: "12" gives 12, while
// "senate" gives kSubjectSenator. Numbers are checked to lie from 1 to INT16_MAX.
int subjectSelector(const CsvCell& from) {
  constexpr Word kPlaces[] = {
      {"party", kSubjectActiveUnit}, {"senate", kSubjectSenator}, {"reserve", kSubjectReserveUnit}};
  const std::optional<std::int64_t> level = parseInteger(from.text);
  return level ? checkRange(*level, 1, INT16_MAX, from.where) : choose(from, kPlaces);
}

void readPetition(stcWish2Dat& row, const CsvRow& line) {
  read(row.kind, line["kind"]);
  read(row.name, line["name"]);
  readId(row.subjectId, "cls", line["subject"]);
  row.subjectSelector = subjectSelector(line["from"]);
  read(row.rankLimit, line["ranks"]);
  read(row.favourBonus, line["favour"]);
  read(row.prizeLevel, line["prizes"]);
  read(row.help, line["help"]);
  // The cell is a prefix for three talks: "harbour" would need harbour_opening, harbour_passed and
  // harbour_lost. An empty cell uses the common petition talks.
  const std::string talks = line["talks"].empty() ? "petition" : line["talks"].text;
  row.openingTalk = idOf("talk", talks + "_opening", line.where);
  row.passedTalk = idOf("talk", talks + "_passed", line.where);
  row.lostTalk = idOf("talk", talks + "_lost", line.where);
}

void addSenate(Job& job, Language language) {
  const RowsByName factions("factions");
  const std::vector<CsvRow> lines = loadRows("senators", language);
  // The loops below index the lines by seat, so a shorter list would be read past its end and a
  // longer one cut off.
  if (lines.size() != kSenators) {
    fail(sourceLine("tables/senators.csv"), format("the senate has %zu seats", kSenators));
  }
  std::vector<stcSenatorDat> senators(kSenators);
  std::vector<SenatorInfluenceRow> influences(kSenators);
  for (std::size_t seat = 0; seat < kSenators; ++seat) {
    const CsvRow& line = lines[seat];
    const CsvRow& faction = factions[line["faction"]];
    stcSenatorDat& row = senators[seat];
    row.number = seat + 1;
    read(row.name, line["name"]);
    // The faction's name is also the name of a class, besides being the key to its line in the
    // factions table.
    readId(row.classId, "cls", line["faction"]);
    read(row.level, line["level"]);
    read(row.voteWeight, line["votes"]);
    read(row.rank, line["rank"]);
    // Both chances belong to the faction, so all its senators share them.
    read(row.sleepChance, faction["sleepy"]);
    read(row.amnesiaChance, faction["tipsy"]);
    for (std::size_t other = 0; other < kSenators; ++other) {
      const std::string& theirs = lines[other]["faction"].text;
      std::int8_t& percent = influences[seat].percents[other];
      // Senators of unrelated factions, and a senator paired with himself, normally match neither
      // test and keep the initial value.
      if (theirs == line["faction"].text && other != seat) percent = kInfluenceOnFaction;
      if (theirs == faction["rivals"].text) percent = kInfluenceOnRivals;
    }
  }
  job.add(language, to::kStartVm, "senator.dat", shortTable(senators));
  // The influences hold no words, so they are written once, in the English pass.
  if (language == Language::kEnglish) job.add(to::kStartVm, "senator2.dat", longTable(influences));
}

}  // namespace

void planAssembly(Plan& plan) {
  plan.job("assembly", [](Job& job) {
    addInBothLanguages(job, to::kStartVm, "wish.dat", shortTable<stcWishDat>, "bills", readBill,
                       kMaxBills);
    addInBothLanguages(job, to::kStart, "wish2.dat", shortTable<stcWish2Dat>, "petitions",
                       readPetition, kMaxBills);
    // Each pass loads the senators again in its own language, inside the job and not while
    // planning.
    for (const Language language : kLanguages) addSenate(job, language);
  });
}

}  // namespace datagen::tables

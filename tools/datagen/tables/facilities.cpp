// The hospital's prizes, the office's awards and the music shop's tracks.
#include "records/tables/facilities.h"

#include "datagen/tables/groups.h"
#include "datagen/tables/rows.h"

namespace datagen::tables {
namespace {

// The campaign record has a mark for each of these rows.
constexpr std::size_t kMaxPrizes = 48;
constexpr std::size_t kMaxTracks = 96;

/// A lower grade could give a certificate's witness a negative level.
constexpr int kLowestGrade = 4;
constexpr int kHeardAndBought = 3;
constexpr Word kReparations[] = {{"", 0}, {"item", 1}, {"coin", 2}};

void readPrize(HospitalPrizeRow& row, const CsvRow& line) {
  readId(row.itemId, "item", line["item"]);
  read(row.hp, line["hp"]);
  read(row.sp, line["sp"]);
  read(row.revivals, line["revivals"]);
}

void readAward(stcJudgmentDat& row, const CsvRow& line) {
  read(row.id, line["kind"]);
  read(row.kind, line["kind"]);
  read(row.name, line["name"]);
  read(row.threshold, line["threshold"]);
  row.grade = checkRange(line["grade"].integer(), kLowestGrade, UINT8_MAX, line.where);
  read(row.crimes, line["crimes"]);
  row.reparation = choose(line["reparation"], kReparations);
}

void readTrack(stcMusicDat& row, const CsvRow& line) {
  readId(row.musicNo, "bgm", line["music"]);
  row.id = row.musicNo;
  read(row.title, line["title"]);
  read(row.explanation, line["help"]);
  row.price = line["price"].integerOr(0);
  row.defaultFlags = row.price == 0 ? kHeardAndBought : 0;
}

}  // namespace

void planFacilities(Plan& plan) {
  plan.job("facilities", [](Job& job) {
    job.add(to::kStartVm, "hospital.dat", longTable(convertRows("prizes", readPrize, kMaxPrizes)));
    addInBothLanguages(job, to::kStartVm, "judgment.dat", shortTable<stcJudgmentDat>, "awards",
                       readAward);
    addInBothLanguages(job, to::kStart, "music.dat", shortTable<stcMusicDat>, "music", readTrack,
                       kMaxTracks);
  });
}

}  // namespace datagen::tables

/*
 * Builds three of the game's data tables from CSV files, all within one job. Each writer loads its
 * CSV, looks up the ids, checks plain numbers against their limits, and adds records along with
 * the line they came from. A line of mouse areas can yield several records, while a line of the
 * other two yields one.
 */
#include "datagen/interface/interface.h"

#include "datagen/core/source/csv.h"
#include "datagen/core/writers/port_table.h"

namespace datagen {
namespace {

constexpr int kScreenWidth = 480;
constexpr int kScreenHeight = 272;
constexpr int kMostRows = 32;

// The fallback is checked like any other value. Every range here starts at 0 or 1, so the default
// of -1 makes a column required.
int inRange(const CsvCell& cell, int least, int most, int fallback = -1) {
  return static_cast<int>(checkRange(cell.integerOr(fallback), least, most, cell.where));
}

// Ids run on from the line's own: the box if asked for, then the rows from the top, then the upper
// and lower arrows. With y 50, height 20, 3 rows and step 24, the box is 68 high, the rows start
// at 50, 74 and 98, and the arrows at 30 and 118. Adding a box to a line therefore moves the ids
// of its rows up by one.
void addAreas(PortTableWriter<stcScreenPosDataBase>& table, const CsvRow& line) {
  const int x = inRange(line["x"], 0, kScreenWidth);
  const int y = inRange(line["y"], 0, kScreenHeight);
  // The limit shrinks as x grows, so the area ends within the screen.
  const int width = inRange(line["width"], 1, kScreenWidth - x);
  const int height = inRange(line["height"], 1, kScreenHeight - y);
  const int rows = inRange(line["rows"], 1, kMostRows, 1);
  // Without a step, the rows touch.
  const int step = inRange(line["step"], 1, kScreenHeight, height);
  const int wholeHeight = (rows - 1) * step + height;

  int id = line["id"].id("screen_pos");
  const auto add = [&](int top, int areaHeight) {
    table.add({.id = id++, .x = x, .y = top, .width = width, .height = areaHeight}, line.where);
  };
  if (!line["box"].empty()) add(y, wholeHeight);
  for (int row = 0; row < rows; ++row) add(y + row * step, height);
  if (line["arrows"].empty()) return;
  add(y - height, height);
  add(y + wholeHeight, height);
}

Bytes writeMouseAreas() {
  PortTableWriter<stcScreenPosDataBase> table;
  for (const CsvRow& line : loadCsvTable("interface/mouse_areas.csv")) addAreas(table, line);
  return table.write();
}

Bytes writeSkinAnimations() {
  PortTableWriter<stcConvertAnimeDataBase> table;
  for (const CsvRow& line : loadCsvTable("interface/skin_animations.csv")) {
    table.add({line["animation"].id("anm"), line["new animation"].id("anm")}, line.where);
  }
  return table.write();
}

// Ids count from 1 in the order of the lines, so inserting a line renumbers those after it.
Bytes writeSkinSequences() {
  PortTableWriter<stcConvertSequenceDataBase> table;
  int id = 0;
  for (const CsvRow& line : loadCsvTable("interface/skin_sequences.csv")) {
    table.add({++id, line["animation"].id("anm"), inRange(line["sequence"], 0, INT16_MAX),
               inRange(line["new sequence"], 0, INT16_MAX)},
              line.where);
  }
  return table.write();
}

}  // namespace

void planInterface(Plan& plan) {
  plan.job("tables", [](Job& job) {
    job.add(to::kData, stcScreenPosDataBase::kFile, writeMouseAreas());
    job.add(to::kData, stcConvertAnimeDataBase::kFile, writeSkinAnimations());
    job.add(to::kData, stcConvertSequenceDataBase::kFile, writeSkinSequences());
  });
}

}  // namespace datagen

/*
 * Turns a source file into rows of cells, each of which remembers its place for later messages.
 * loadCsv splits the file into lines and parseRow eats a line from the front, cell by cell,
 * through a view that the helpers shorten. loadCsvTable then takes off the first row as headings
 * and makes all other rows as wide. Cells stay text until a caller asks for a number or an id, so
 * a bad value is reported only then.
 */
#include "datagen/core/source/csv.h"

#include <algorithm>
#include <charconv>

#include "datagen/core/build/files.h"
#include "datagen/core/source/checks.h"
#include "datagen/core/source/sources.h"

namespace datagen {
namespace {

std::string_view trimmed(std::string_view text) {
  constexpr std::string_view kSpaces = " \t\r";
  // For a text of spaces alone, the first search finds nothing and the whole text goes; the last
  // search then gives npos, and adding 1 makes that a length of 0.
  text.remove_prefix(std::min(text.find_first_not_of(kSpaces), text.size()));
  return text.substr(0, text.find_last_not_of(kSpaces) + 1);
}

std::string takeQuoted(std::string_view& line, const Where& where) {
  std::string text;
  line.remove_prefix(1);
  // Ends at a quote that is not doubled. An empty line also enters the loop, which is how a
  // missing closing quote is noticed. The cell "a""b" gives a"b.
  while (!line.starts_with('"') || line.starts_with("\"\"")) {
    if (line.empty()) fail(where, "a quote is not closed");
    const bool lineBreak = line.starts_with("\\n");
    text += lineBreak ? '\n' : line.front();
    line.remove_prefix(lineBreak || line.front() == '"' ? 2 : 1);
  }
  line = trimmed(line.substr(1));
  if (!line.empty() && line.front() != ',') fail(where, "there is text after a closing quote");
  return text;
}

/// Leaves the line at the comma after the cell, or empty.
std::string takeCell(std::string_view& line, const Where& where) {
  line = trimmed(line);
  if (line.starts_with('"')) return takeQuoted(line, where);
  const std::string_view cell = line.substr(0, line.find(','));
  line.remove_prefix(cell.size());
  return std::string(trimmed(cell));
}

CsvRow parseRow(std::string_view line, const Where& where) {
  CsvRow row{where};
  while (true) {
    row.cells.push_back({where, takeCell(line, where)});
    // The comma is removed only after this test, so a comma at the end still yields an empty last
    // cell: "a,b," has three.
    if (line.empty()) return row;
    line.remove_prefix(1);
  }
}

}  // namespace

std::int64_t CsvCell::integer() const {
  const auto value = parseInteger(text);
  if (!value) fail(where, "'" + text + "' is not a whole number");
  return *value;
}

double CsvCell::number() const {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // The whole cell must be used up, so 1.5x is refused. Unlike integer(), this takes no plus sign.
  if (error != std::errc{} || stop != end) fail(where, "'" + text + "' is not a number");
  return value;
}

int CsvCell::id(const std::string& kind) const { return idOf(kind, text, where); }

const CsvCell& CsvRow::operator[](int column) const {
  if (column >= std::ssize(cells)) fail(where, format("cell %d is missing", column + 1));
  return cells[column];
}

const CsvCell& CsvRow::operator[](std::string_view heading) const {
  // Rows of loadCsv have no headings and go straight to the failure. The index is good for cells
  // because loadCsvTable made both lists equally long. Of two equal headings the first wins.
  for (std::size_t column = 0; headings && column < headings->size(); ++column) {
    if ((*headings)[column] == heading) return cells[column];
  }
  fail(Where{where.file}, "there is no column '" + std::string(heading) + "'");
}

std::vector<CsvRow> loadCsv(const std::string& path) {
  std::vector<CsvRow> rows;
  int number = 0;
  for (std::string_view line : linesOf(readSource(path))) {
    // Counts skipped lines too, so that the places in messages match the file.
    ++number;
    line = trimmed(line);
    if (!line.empty() && line[0] != '#') rows.push_back(parseRow(line, sourceLine(path, number)));
  }
  return rows;
}

std::vector<CsvRow> loadCsvTable(const std::string& path) {
  std::vector<CsvRow> rows = loadCsv(path);
  if (rows.empty()) fail(sourceLine(path), "the row of headings is missing");
  const auto headings = std::make_shared<std::vector<std::string>>();
  for (const CsvCell& cell : rows.front().cells) headings->push_back(cell.text);
  rows.erase(rows.begin());

  for (CsvRow& row : rows) {
    if (row.cells.size() > headings->size()) {
      fail(row.where, format("%zu cells under %zu headings", row.cells.size(), headings->size()));
    }
    // The added cells carry the place of their row, so a complaint about an empty one still points
    // to a line.
    row.cells.resize(headings->size(), {row.where});
    row.headings = headings;
  }
  return rows;
}

}  // namespace datagen

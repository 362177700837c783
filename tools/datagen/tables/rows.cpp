#include "datagen/tables/rows.h"

#include <sstream>

namespace datagen::tables {

std::vector<CsvRow> loadRows(const std::string& name) {
  return loadCsvTable("tables/" + name + ".csv");
}

std::vector<CsvCell> split(const CsvCell& cell, char separator) {
  std::vector<CsvCell> parts;
  std::istringstream list(cell.text);
  for (std::string part; std::getline(list >> std::ws, part, separator);) {
    part.erase(part.find_last_not_of(' ') + 1);
    parts.push_back({cell.where, part});
  }
  return parts;
}

std::vector<CsvCell> splitInto(const CsvCell& cell, char separator, std::size_t count) {
  std::vector<CsvCell> parts = split(cell, separator);
  if (parts.size() != count) {
    fail(cell.where,
         format("'%s' should be %zu values parted by '%c'", cell.text.c_str(), count, separator));
  }
  return parts;
}

int choose(const CsvCell& cell, std::span<const Word> words) {
  std::string known;
  for (const Word& word : words) {
    if (cell.text == word.text) return word.value;
    known += format(" '%s'", word.text);
  }
  fail(cell.where, "'" + cell.text + "' is none of" + known);
}

std::vector<std::string> wrap(const std::string& text, std::size_t width) {
  std::vector<std::string> lines;
  std::istringstream words(text);
  for (std::string word; words >> word;) {
    if (lines.empty() || lines.back().size() + 1 + word.size() > width) {
      lines.push_back(word);
    } else {
      lines.back() += " " + word;
    }
  }
  return lines;
}

void offerName(const std::string& kind, const std::string& name, int id, const Where& where) {
  if (!hasName(kind, name)) defineName(kind, name, id, where);
}

RowsByName::RowsByName(const std::string& file) : file_(file) {
  for (const CsvRow& row : loadRows(file)) {
    if (!rows_.emplace(row[0].text, row).second) fail(row.where, row[0].text + " is listed twice");
  }
}

const CsvRow& RowsByName::operator[](const CsvCell& name) const {
  const auto found = rows_.find(name.text);
  if (found == rows_.end()) fail(name.where, "'" + name.text + "' is not in " + file_ + ".csv");
  return found->second;
}

}  // namespace datagen::tables

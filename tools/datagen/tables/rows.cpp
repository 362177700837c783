/*
 * Loads the CSV tables and takes their cells apart for the code that fills the game's records. A
 * request for Japanese loads the English rows first and then lays the translated cells over them,
 * so ids and numbers have a single source. Which columns are translated is set by one table of
 * headings, which the loader and its checks share. Lists, words and references are resolved by
 * small helpers that report a mistake at the place of the cell it came from.
 */
#include "datagen/tables/rows.h"

#include <algorithm>
#include <sstream>

#include "datagen/core/japanese_lines.h"

namespace datagen::tables {
namespace {

// Links a table to the columns that are translated. A table that is not listed is loaded from the
// English source alone, whatever the language.
struct TableWords {
  std::string_view table;
  std::vector<WordColumn> columns;
};

// The order of the columns matters: the Japanese file must have them in this order after its key
// column, because takeJapanese reads them by position. A separator marks a cell that is a list.
const TableWords kTableWords[] = {
    {"awards", {{"name"}}},
    {"bills", {{"name"}, {"help"}}},
    {"classes", {{"name", '|'}, {"title"}, {"help"}}},
    {"extra_help", {{"help"}, {"last_line"}}},
    {"gear", {{"nouns", '|'}, {"help"}}},
    {"habits", {{"name"}}},
    {"items", {{"name"}, {"help"}}},
    {"loot", {{"name"}}},
    {"music", {{"title"}, {"help"}}},
    {"names", {{"names", ' '}}},
    {"pack_stages", {{"name"}}},
    {"passives", {{"help"}}},
    {"petitions", {{"name"}, {"help"}}},
    {"pirates", {{"name"}}},
    {"ranks", {{"word"}, {"help"}}},
    {"rooms", {{"name"}}},
    {"rule_effects", {{"name"}}},
    {"rule_targets", {{"name"}}},
    {"senators", {{"name"}}},
    {"skills", {{"name"}}},
    {"stages", {{"name"}}},
    {"techniques", {{"help"}}},
};

/// "id" where there is one, else the first column.
std::size_t keyColumnOf(const CsvRow& row) {
  const auto& headings = *row.headings;
  const auto id = std::ranges::find(headings, "id");
  return id == headings.end() ? 0 : id - headings.begin();
}

// A heading that is not found gives the number of headings, which is one past the last cell, so
// the heading must be one of the table's.
std::size_t columnOf(const CsvRow& row, std::string_view heading) {
  const auto& headings = *row.headings;
  return std::ranges::find(headings, heading) - headings.begin();
}

bool hasWords(const CsvRow& row, std::span<const WordColumn> columns) {
  return std::ranges::any_of(columns, [&](auto& column) { return !row[column.heading].empty(); });
}

// Counts the parts that hold text. split keeps an empty part between two separators, so "a||b" has
// three parts there but counts as two here.
std::size_t partsOf(const std::string& text, char separator) {
  std::size_t parts = 0;
  for (const CsvCell& part : split({{}, text}, separator)) parts += !part.empty();
  return parts;
}

/// Puts the Japanese cells in the English rows' place. The Japanese file's own rows say where a
/// mistake in the Japanese lies.
void takeJapanese(std::vector<CsvRow>& english, const std::vector<CsvRow>& japanese,
                  std::span<const WordColumn> columns, const std::string& path) {
  // The rows must not be empty, because the headings are taken from the first one. loadRows
  // returns before this point when they are.
  const std::size_t key = keyColumnOf(english.front());
  const std::string& keyHeading = (*english.front().headings)[key];
  // A file without rows has no headings to compare. The first English row with words then fails
  // for want of a partner.
  const auto* headings = japanese.empty() ? nullptr : japanese.front().headings.get();
  if (headings && (headings->size() != columns.size() + 1 || (*headings)[0] != keyHeading)) {
    std::string expected = keyHeading;
    for (const WordColumn& column : columns) expected += "," + std::string(column.heading);
    fail(sourceLine(path, 1), "expected the headings " + expected);
  }
  // The two files are walked side by side. This moves on only past English rows that have words,
  // so a row without any needs no line in the Japanese file.
  auto next = japanese.begin();
  for (CsvRow& row : english) {
    if (!hasWords(row, columns)) continue;
    if (next == japanese.end()) {
      fail(row.where, "'" + row[key].text + "' has no row in " + path);
    }
    // The keys must agree at each step. A missing, extra or misplaced row is thus caught where it
    // happens, and no text ends up under the wrong row.
    if ((*next)[0].text != row[key].text) {
      fail(next->where, "expected the row of '" + row[key].text + "', as in the English");
    }
    for (std::size_t i = 0; i < columns.size(); ++i) {
      const CsvCell& words = (*next)[static_cast<int>(i + 1)];
      const WordColumn& column = columns[i];
      CsvCell& cell = row.cells[columnOf(row, column.heading)];
      checkBothOrNeither(cell.text, words.text, next->where);
      // A plain text has the separator 0 and skips this. For a list, code such as makeRanked picks
      // a part by its index, so a different number of parts would pair other words with the ranks.
      if (column.separator &&
          partsOf(cell.text, column.separator) != partsOf(words.text, column.separator)) {
        fail(next->where, format("'%s' must have as many parts as the English, parted by '%c'",
                                 std::string(column.heading).c_str(), column.separator));
      }
      // The whole cell is replaced, its place in the source included.
      cell = words;
    }
    ++next;
  }
  // Rows left over here have a key that no remaining English row with words could match.
  if (next != japanese.end()) {
    fail(next->where, "there is no English row of '" + (*next)[0].text + "' with words");
  }
}

}  // namespace

std::vector<CsvRow> loadRows(const std::string& name) {
  return loadCsvTable("tables/" + name + ".csv");
}

std::vector<CsvRow> loadRows(const std::string& name, Language language) {
  std::vector<CsvRow> rows = loadRows(name);
  const std::span<const WordColumn> columns = wordColumnsOf(name);
  // Three cases need no translation: the language is English, the table has no words, or it has no
  // rows.
  if (language == Language::kEnglish || columns.empty() || rows.empty()) return rows;
  const std::string path = "tables/" + std::string(kJapaneseFolder) + "/" + name + ".csv";
  if (!sourceExists(path)) {
    // A missing file is not an error. The English text stays in place, and the table is reported
    // once if at least one of its rows has something to translate.
    if (std::ranges::any_of(rows, [&](auto& row) { return hasWords(row, columns); })) {
      reportUntranslated(sourceLine("tables/" + name + ".csv"));
    }
    return rows;
  }
  takeJapanese(rows, loadCsvTable(path), columns, path);
  return rows;
}

// The span points into the static table, so it stays valid after the call.
std::span<const WordColumn> wordColumnsOf(std::string_view table) {
  const auto found = std::ranges::find(kTableWords, table, &TableWords::table);
  if (found == std::end(kTableWords)) return {};
  return found->columns;
}

std::vector<std::string_view> tablesWithWords() {
  std::vector<std::string_view> names;
  for (const TableWords& table : kTableWords) names.push_back(table.table);
  return names;
}

std::vector<CsvCell> split(const CsvCell& cell, char separator) {
  std::vector<CsvCell> parts;
  std::istringstream list(cell.text);
  // Skipping white space before each part lets several spaces count as one separator when the
  // separator is a space. It also ends the loop after a trailing separator: "a|b|" gives two
  // parts.
  for (std::string part; std::getline(list >> std::ws, part, separator);) {
    // For a part without text find_last_not_of gives npos, which becomes 0 when 1 is added, so the
    // erase still works.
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

// An empty cell is accepted only if the list has an entry with empty text. The words tried so far
// are gathered to be listed in the failure.
int choose(const CsvCell& cell, std::span<const Word> words) {
  std::string known;
  for (const Word& word : words) {
    if (cell.text == word.text) return word.value;
    known += format(" '%s'", word.text);
  }
  fail(cell.where, "'" + cell.text + "' is none of" + known);
}

std::vector<std::string> wrap(const std::string& text, std::size_t width, Language language) {
  if (language == Language::kJapanese) {
    return breakJapanese(
        text, static_cast<int>(width),
        [](std::string_view piece) {
          // A piece that begins with an ASCII byte is as wide as its number of bytes, and any
          // other is 2 wide however many bytes it takes.
          return static_cast<int>(static_cast<unsigned char>(piece[0]) < 0x80 ? piece.size() : 2);
        },
        [](std::string_view) { return std::size_t{0}; },
        [](std::string_view piece) { return std::string(piece); }, {});
  }
  std::vector<std::string> lines;
  std::istringstream words(text);
  for (std::string word; words >> word;) {
    // The 1 is the space before the word. At width 10, "Worn" and "Coat" share a line, as 4 + 1 +
    // 4 is 9. A word longer than the width is not broken but gets a line to itself.
    if (lines.empty() || lines.back().size() + 1 + word.size() > width) {
      lines.push_back(word);
    } else {
      lines.back() += " " + word;
    }
  }
  return lines;
}

// defineName is skipped for a name that is already known, so the order of the calls decides which
// row it stands for.
void offerName(const std::string& kind, const std::string& name, int id, const Where& where) {
  if (!hasName(kind, name)) defineName(kind, name, id, where);
}

// The rows are copied into the map, so the references that operator[] gives out last as long as
// this object.
RowsByName::RowsByName(const std::string& file, Language language) : file_(file) {
  for (const CsvRow& row : loadRows(file, language)) {
    if (!rows_.emplace(row[0].text, row).second) fail(row.where, row[0].text + " is listed twice");
  }
}

const CsvRow& RowsByName::operator[](const CsvCell& name) const {
  const auto found = rows_.find(name.text);
  if (found == rows_.end()) fail(name.where, "'" + name.text + "' is not in " + file_ + ".csv");
  return found->second;
}

}  // namespace datagen::tables

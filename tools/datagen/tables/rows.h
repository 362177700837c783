// What all tables share: reading cells into fields, and writing rows as a file.
#pragma once

#include <initializer_list>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "datagen/core/byte_writer.h"
#include "datagen/core/plan.h"
#include "datagen/core/source/checks.h"
#include "datagen/core/source/csv.h"
#include "datagen/core/source/languages.h"
#include "datagen/core/source/sources.h"
#include "records/kinds.h"
#include "records/tables/headers.h"

namespace datagen::tables {

/// The rows of data/tables/NAME.csv.
std::vector<CsvRow> loadRows(const std::string& name);

/// The same rows with the cells that the player reads in that language. In Japanese they come
/// from data/tables/ja/NAME.csv: the English key column, then the text columns, a row for each
/// English row that has words, in the same order.
std::vector<CsvRow> loadRows(const std::string& name, Language language);

/// A column whose cells the player reads. A list keeps its number of parts in every language.
struct WordColumn {
  std::string_view heading;
  char separator = 0;
};

/// None for a table without words.
std::span<const WordColumn> wordColumnsOf(std::string_view table);

/// The names of the tables that have words.
std::vector<std::string_view> tablesWithWords();

/// A cell that holds a list. An empty cell has no parts.
std::vector<CsvCell> split(const CsvCell& cell, char separator);

/// Like split, for a list of exactly that many parts.
std::vector<CsvCell> splitInto(const CsvCell& cell, char separator, std::size_t count);

struct Word {
  const char* text;
  int value;
};

/// Weapon kinds by name; empty for none.
inline constexpr Word kWeaponKinds[] = {
    {"", kWeaponNone},   {"fist", kWeaponFist}, {"sword", kWeaponSword}, {"spear", kWeaponSpear},
    {"bow", kWeaponBow}, {"gun", kWeaponGun},   {"axe", kWeaponAxe},     {"staff", kWeaponStaff}};

/// The value of the word that a cell holds, which must be one of these.
int choose(const CsvCell& cell, std::span<const Word> words);

/// Breaks a text at spaces into lines of at most `width` characters. Japanese breaks between
/// characters, each as wide as two.
std::vector<std::string> wrap(const std::string& text, std::size_t width,
                              Language language = Language::kEnglish);

/// Two rows may show the same name. It then stands for the first of them.
void offerName(const std::string& kind, const std::string& name, int id, const Where& where);

/// An empty cell is 0.
template <typename T>
void read(T& field, const CsvCell& cell) {
  setNumber(field, cell.integerOr(0), cell.where);
}

template <std::size_t N>
void read(char (&field)[N], const CsvCell& cell) {
  setText(field, cell.text, cell.where);
}

/// A name of that kind, or a number. An empty cell is 0.
template <typename T>
void readId(T& field, const std::string& kind, const CsvCell& cell) {
  setNumber(field, cell.empty() ? 0 : cell.id(kind), cell.where);
}

/// Rows that other rows refer to by their first cell.
class RowsByName {
 public:
  explicit RowsByName(const std::string& file, Language language = Language::kEnglish);
  const CsvRow& operator[](const CsvCell& name) const;

 private:
  std::string file_;
  std::map<std::string, CsvRow> rows_;
};

/// The table in each language, for a row that has words: the English one, then the Japanese.
template <typename Row>
void addInBothLanguages(Job& job, const Destination& destination, const std::string& file,
                        Bytes (*write)(const std::vector<Row>&), const std::string& name,
                        void (*fill)(Row&, const CsvRow&), std::size_t most = SIZE_MAX);

template <typename Header, typename Row>
Bytes writeTable(const std::vector<Row>& rows) {
  Header header{};
  setNumber(header.rowCount, rows.size(), {});
  ByteWriter file;
  file.put(header);
  file.putAll(rows);
  return file.take();
}

template <typename Row>
Bytes shortTable(const std::vector<Row>& rows) {
  return writeTable<ShortTableHeader>(rows);
}

template <typename Row>
Bytes longTable(const std::vector<Row>& rows) {
  return writeTable<LongTableHeader>(rows);
}

/// One row for each line of a source. `most` is how many the game has room for.
template <typename Row>
std::vector<Row> convertRows(const std::string& name, void (*fill)(Row&, const CsvRow&),
                             std::size_t most = SIZE_MAX, Language language = Language::kEnglish) {
  std::vector<Row> rows;
  for (const CsvRow& line : loadRows(name, language)) {
    if (rows.size() == most) fail(line.where, format("the game has room for %zu rows", most));
    fill(rows.emplace_back(), line);
  }
  return rows;
}

template <typename Row>
void addInBothLanguages(Job& job, const Destination& destination, const std::string& file,
                        Bytes (*write)(const std::vector<Row>&), const std::string& name,
                        void (*fill)(Row&, const CsvRow&), std::size_t most) {
  for (const Language language : kLanguages) {
    job.add(language, destination, file, write(convertRows(name, fill, most, language)));
  }
}

}  // namespace datagen::tables

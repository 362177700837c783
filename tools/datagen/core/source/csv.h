// Plain rows. Blank lines and lines that begin with # are skipped, and so are the spaces around a
// cell. Inside double quotes a comma is text, "" is a quote and \n a line break.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "datagen/core/error.h"

namespace datagen {

struct CsvCell {
  Where where;
  std::string text;

  bool empty() const { return text.empty(); }
  std::int64_t integer() const;
  std::int64_t integerOr(std::int64_t fallback) const { return empty() ? fallback : integer(); }
  double number() const;

  /// A name of that kind, or a number.
  int id(const std::string& kind) const;
};

struct CsvRow {
  Where where;
  std::vector<CsvCell> cells;
  std::shared_ptr<const std::vector<std::string>> headings;  ///< Of loadCsvTable only.

  const CsvCell& operator[](int column) const;
  const CsvCell& operator[](std::string_view heading) const;
};

std::vector<CsvRow> loadCsv(const std::string& path);

/// A file whose first row holds the columns' headings. Cells left off a row's end are empty.
std::vector<CsvRow> loadCsvTable(const std::string& path);

}  // namespace datagen

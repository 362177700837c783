// The ...DataBase.dat files: rows sorted by id, then the texts that they point to.
#pragma once

#include <map>
#include <string>

#include "datagen/core/byte_writer.h"
#include "datagen/core/source/checks.h"
#include "records/formats/port_tables.h"

namespace datagen {

template <typename Row>
class PortTableWriter {
 public:
  void add(const Row& row, const Where& where) { add(row, nullptr, {}, where); }

  /// Adds a row whose field `offset` is to point at `text`.
  void add(const Row& row, std::uint32_t Row::*offset, std::string text, const Where& where) {
    ids_.claim(row.id, where);
    entries_[row.id] = {row, offset, std::move(text)};
  }

  Bytes write() const {
    PortTableHeader header{};
    setNumber(header.count, entries_.size(), {Row::kFile});
    ByteWriter file;
    ByteWriter texts;
    file.put(header);
    for (const auto& [id, entry] : entries_) {
      Row row = entry.row;
      if (entry.offset) row.*entry.offset = header.count * sizeof(Row) + texts.putText(entry.text);
      file.put(row);
    }
    file.putBytes(texts.take());
    return file.take();
  }

 private:
  struct Entry {
    Row row;
    std::uint32_t Row::*offset;
    std::string text;
  };

  UniqueIds ids_{"row"};
  std::map<int, Entry> entries_;
};

}  // namespace datagen

#include "datagen/texts/texts.h"

#include <climits>

#include "datagen/core/build/files.h"
#include "datagen/core/source/csv.h"
#include "datagen/core/source/sources.h"
#include "datagen/core/source/toml.h"
#include "datagen/core/writers/port_table.h"
#include "records/formats/containers/boot_data.h"

namespace datagen {
namespace {

/// The text drawer copies a line into 256 bytes.
constexpr std::size_t kLongestLine = 255;

struct Text {
  std::string words;
  Where where;
};

using Texts = std::map<int, Text>;

void checkWords(const Text& text) {
  decodeUtf8(text.words, text.where);
  for (const std::string_view line : linesOf(text.words)) {
    checkFits("a line of the text", line.size(), kLongestLine, text.where);
  }
}

/// Holds the texts that the game fills in to the arguments that it passes.
void checkFormats(const Texts& texts) {
  const std::string path = "texts/formats.toml";
  if (!sourceExists(path)) return;
  for (const Toml& group : Toml::load(path).items()) {
    for (const Toml& name : group.items()) {
      const auto found = texts.find(name.id("text"));
      if (found == texts.end()) fail(name.where(), "there is no such text");
      checkFormat(found->second.words, group.key(), found->second.where);
    }
  }
}

Texts readTexts() {
  Texts texts;
  UniqueIds ids("text");
  for (const std::string& path : listSources("texts", ".csv")) {
    for (const CsvRow& row : loadCsv(path)) {
      if (row.cells.size() != 3) fail(row.where, "expected id,kName,\"Text\"");
      const int id = checkRange(row[0].integer(), 1, INT_MAX, row.where);
      ids.claim(id, row.where);
      defineName("text", row[1].text, id, row.where);
      checkWords(texts[id] = {row[2].text, row.where});
    }
  }
  checkFormats(texts);
  return texts;
}

Bytes writeStringList(const Texts& texts) {
  PortTableWriter<stcStringListDataBase> table;
  for (const auto& [id, text] : texts) {
    table.add({.id = id}, &stcStringListDataBase::textOffset, text.words, text.where);
  }
  return table.write();
}

/// The same texts by position, as far as the list reaches.
Bytes writeProgramTextList(const Texts& texts) {
  const int lastId = texts.empty() ? 0 : texts.rbegin()->first;
  const int count = std::min(lastId, ProgramTextListHeader::kMaxTexts - 1) + 1;
  ByteWriter file;
  file.put(ProgramTextListHeader{.count = count});
  for (int id = 0; id < count; ++id) {
    file.putText(texts.contains(id) ? texts.at(id).words : "");
    file.putZeros(1);
  }
  return file.take();
}

}  // namespace

void planTexts(Plan& plan) {
  plan.job("lists", [texts = readTexts()](Job& job) {
    job.add(to::kData, stcStringListDataBase::kFile, writeStringList(texts));
    job.add(to::kStart, "InProgramTxtDB.dat", writeProgramTextList(texts));
  });
}

}  // namespace datagen

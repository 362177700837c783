#include "datagen/texts/texts.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <map>
#include <set>

#include "datagen/core/build/files.h"
#include "datagen/core/source/csv.h"
#include "datagen/core/source/languages.h"
#include "datagen/core/source/sources.h"
#include "datagen/core/source/toml.h"
#include "datagen/core/writers/port_table.h"
#include "records/formats/containers/boot_data.h"

namespace datagen {
namespace {

/// The text drawer copies a line into 256 bytes.
constexpr std::size_t kLongestLine = 255;

struct Text {
  std::string english;
  std::string japanese;
  Where where;

  const std::string& in(Language language) const {
    return language == Language::kJapanese ? japanese : english;
  }
};

using Texts = std::map<int, Text>;

void checkWords(const std::string& words, const Where& where) {
  decodeUtf8(words, where);
  for (const std::string_view line : linesOf(words)) {
    checkFits("a line of the text", line.size(), kLongestLine, where);
  }
}

/// The letters of the conversions that a text may hold, where a % before anything else, as in
/// "Power %", is a percent sign.
std::string plainConversionsOf(std::string_view text) {
  std::string found;
  for (std::size_t at = text.find('%'); at != text.npos; at = text.find('%', at + 1)) {
    at = text.find_first_not_of("-+#.0123456789hl", at + 1);
    if (at == text.npos) break;
    if (std::isalpha(static_cast<unsigned char>(text[at]))) found += text[at];
  }
  return found;
}

int listedText(const Texts& texts, const Toml& name) {
  const int id = name.id("text");
  if (!texts.contains(id)) fail(name.where(), "there is no such text");
  return id;
}

/// Holds the texts that the game fills in to the arguments that it passes. Where a Japanese pair of
/// lines names its thing on the other line, the table [japanese] gives what that language's texts
/// take instead; "none" is for those that the game shows as they stand.
void checkFormats(const Texts& texts) {
  const std::string path = "texts/formats.toml";
  if (!sourceExists(path)) return;
  const Toml formats = Toml::load(path);
  std::map<int, std::string> japanese;
  if (formats.has("japanese")) {
    for (const Toml& group : formats["japanese"].items()) {
      for (const Toml& name : group.items()) {
        japanese[listedText(texts, name)] = group.key() == "none" ? "" : group.key();
      }
    }
  }
  std::set<int> inBoth;
  for (const Toml& group : formats.items()) {
    if (group.key() == "japanese") continue;
    for (const Toml& name : group.items()) {
      const int id = listedText(texts, name);
      const Text& text = texts.at(id);
      const auto other = japanese.find(id);
      checkFormat(text.english, group.key(), text.where);
      checkFormat(text.japanese, other == japanese.end() ? group.key() : other->second, text.where);
      inBoth.insert(id);
    }
  }
  for (const auto& [id, conversions] : japanese) {
    const Text& text = texts.at(id);
    if (!inBoth.contains(id)) checkFormat(text.english, "", text.where);
    checkFormat(text.japanese, conversions, text.where);
  }
  // A text that is not listed is shown as it stands, or filled in as its English is.
  for (const auto& [id, text] : texts) {
    if (inBoth.contains(id) || japanese.contains(id)) continue;
    const std::string english = plainConversionsOf(text.english);
    const std::string translated = plainConversionsOf(text.japanese);
    if (english != translated) {
      fail(text.where, "the Japanese's conversions are '" + translated + "', and the English's '" +
                           english + "'");
    }
  }
}

/// Rows of id,kName,"English","Japanese". A file without any Japanese has the English in its
/// place, for as long as that is allowed.
void readFile(const std::string& path, Texts& texts, UniqueIds& ids, bool definesNames) {
  const std::vector<CsvRow> rows = loadCsv(path);
  const bool translated = std::ranges::any_of(rows, [](auto& row) { return row.cells.size() > 3; });
  if (!translated && !rows.empty()) reportUntranslated(sourceLine(path));
  for (const CsvRow& row : rows) {
    if (row.cells.size() < 3 || row.cells.size() > 4) {
      fail(row.where, "expected id,kName,\"Text\",\"Japanese\"");
    }
    const int id = checkRange(row[0].integer(), 1, INT_MAX, row.where);
    ids.claim(id, row.where);
    if (definesNames) defineName("text", row[1].text, id, row.where);
    Text& text = texts[id] = {row[2].text, row.cells.size() > 3 ? row[3].text : "", row.where};
    if (!translated) text.japanese = text.english;
    checkBothOrNeither(text.english, text.japanese, row.where);
    checkWords(text.english, row.where);
    checkWords(text.japanese, row.where);
  }
}

/// Only the entry function gives the texts their names; a job may read them again.
Texts readTexts(bool definesNames) {
  Texts texts;
  UniqueIds ids("text");
  for (const std::string& path : listSources("texts", ".csv")) {
    readFile(path, texts, ids, definesNames);
  }
  if (definesNames) checkFormats(texts);
  return texts;
}

Bytes writeStringList(const Texts& texts, Language language) {
  PortTableWriter<stcStringListDataBase> table;
  for (const auto& [id, text] : texts) {
    table.add({.id = id}, &stcStringListDataBase::textOffset, text.in(language), text.where);
  }
  return table.write();
}

/// The same texts by position, as far as the list reaches.
Bytes writeProgramTextList(const Texts& texts, Language language) {
  const int lastId = texts.empty() ? 0 : texts.rbegin()->first;
  const int count = std::min(lastId, ProgramTextListHeader::kMaxTexts - 1) + 1;
  ByteWriter file;
  file.put(ProgramTextListHeader{.count = count});
  for (int id = 0; id < count; ++id) {
    file.putText(texts.contains(id) ? texts.at(id).in(language) : "");
    file.putZeros(1);
  }
  return file.take();
}

}  // namespace

void visitInProgramTexts(Language language, const VisitText& visit) {
  for (const auto& [id, text] : readTexts(false)) visit(text.in(language), text.where);
}

void planTexts(Plan& plan) {
  plan.job("lists", [texts = readTexts(true)](Job& job) {
    for (const Language language : kLanguages) {
      job.add(language, to::kData, stcStringListDataBase::kFile, writeStringList(texts, language));
      job.add(language, to::kStart, "InProgramTxtDB.dat", writeProgramTextList(texts, language));
    }
  });
}

}  // namespace datagen

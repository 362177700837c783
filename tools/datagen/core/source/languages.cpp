/*
 * Makes sure that words come in both languages, and picks the one that is asked for.
 * checkJapaneseKeys walks a whole toml file before it judges a missing translation, since only the
 * total tells a file without any Japanese from one with a gap. wordsOf does not check: it falls
 * back to the English, so gaps must be caught by the checks.
 */
#include "datagen/core/source/languages.h"

#include <cstdio>
#include <optional>

#include "datagen/core/source/sources.h"
#include "datagen/core/source/toml.h"

namespace datagen {

void reportUntranslated(const Where& file) {
  if (kEveryFileTranslated) fail(file, "there is no Japanese");
  // Many jobs may read the same file, so the notice is printed once for each build.
  if (isFirstNotice("untranslated\t" + file.file)) {
    std::fprintf(stderr, "%s has no Japanese yet\n", file.file.c_str());
  }
}

void checkBothOrNeither(std::string_view english, std::string_view japanese, const Where& where) {
  if (english.empty() == japanese.empty()) return;
  fail(where,
       english.empty() ? "there is Japanese but no English" : "there is English but no Japanese");
}

namespace {

// Goes through nested tables and arrays, adding to the same two results. Only the first gap is
// kept, as the one to report. An empty English text without a Japanese key is no gap.
void countJapaneseKeys(const Toml& table, std::span<const std::string_view> keys, int& translated,
                       std::optional<Where>& missing) {
  if (table.isArray()) {
    for (const Toml& item : table.items()) countJapaneseKeys(item, keys, translated, missing);
    return;
  }
  if (!table.isTable()) return;
  for (const std::string_view key : keys) {
    const std::string japanese = std::string(key) + std::string(kJapaneseSuffix);
    if (table.has(japanese)) {
      if (!table.has(key)) fail(table[japanese].where(), "there is Japanese but no English");
      checkBothOrNeither(table[key].text(), table[japanese].text(), table[japanese].where());
      ++translated;
    } else if (table.has(key) && !table[key].text().empty() && !missing) {
      missing = table[key].where();
    }
  }
  for (const Toml& value : table.items()) countJapaneseKeys(value, keys, translated, missing);
}

}  // namespace

void checkJapaneseKeys(const Toml& file, std::span<const std::string_view> keys) {
  int translated = 0;
  std::optional<Where> missing;
  countJapaneseKeys(file, keys, translated, missing);
  if (!missing) return;
  // With no Japanese key at all the file is reported as a whole, without a line. A single
  // translated key elsewhere makes the gap an error at its own place.
  if (translated == 0) return reportUntranslated(Where{missing->file});
  fail(*missing, "there is English but no Japanese");
}

std::string wordsOf(const Toml& table, std::string_view key, Language language) {
  const std::string japanese = std::string(key) + std::string(kJapaneseSuffix);
  if (language == Language::kJapanese && table.has(japanese)) return table[japanese].text();
  return table.textOr(key, "");
}

}  // namespace datagen

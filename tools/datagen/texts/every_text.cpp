/*
 * Walks the sources that hold words for the player and calls a visitor with each text and its
 * place. visitEveryText runs four walks one after the other, and each finds its own files, picks
 * the words of the wanted language and skips optional files that are absent. Nothing is collected
 * or compared, so the same words can arrive several times.
 */
#include "datagen/texts/every_text.h"

#include "datagen/core/source/sources.h"
#include "datagen/core/source/toml.h"
#include "datagen/scripts/statement.h"
#include "datagen/skins/skins.h"
#include "datagen/tables/rows.h"
#include "datagen/texts/texts.h"

namespace datagen {
namespace {

constexpr std::string_view kCaptionWords[] = {"caption"};

void visitTables(Language language, const VisitText& visit) {
  for (const std::string_view table : tables::tablesWithWords()) {
    if (!sourceExists("tables/" + std::string(table) + ".csv")) continue;
    for (const CsvRow& row : tables::loadRows(std::string(table), language)) {
      for (const tables::WordColumn& column : tables::wordColumnsOf(table)) {
        const CsvCell& cell = row[column.heading];
        if (!cell.empty()) visit(cell.text, cell.where);
      }
    }
  }
}

// Goes depth first: a statement's own texts come before those of the block beneath it. Words that
// are not texts are passed over.
void visitStatements(const scene::Block& block, const VisitText& visit) {
  for (const scene::Statement& statement : block) {
    for (const std::string& word : statement.words) {
      if (scene::isText(word)) visit(scene::textOf(word, statement.where), statement.where);
    }
    visitStatements(statement.block, visit);
  }
}

void visitScenes(Language language, const VisitText& visit) {
  for (const std::string& path : listSources("scripts", ".scene")) {
    const scene::Block statements = scene::parseStatements(sourceLine(path).file, readSource(path));
    visitStatements(scene::inLanguage(statements, language), visit);
  }
}

// A key counts only if its plain form is present. The place reported follows the words: the
// Japanese key's where there is one, otherwise the plain key's.
void visitKeys(const Toml& table, std::span<const std::string_view> keys, Language language,
               const VisitText& visit) {
  for (const std::string_view key : keys) {
    if (!table.has(key)) continue;
    const std::string japanese = std::string(key) + std::string(kJapaneseSuffix);
    const bool translated = language == Language::kJapanese && table.has(japanese);
    const std::string words = wordsOf(table, key, language);
    if (!words.empty()) visit(words, table[translated ? japanese : key].where());
  }
}

void visitPictures(Language language, const VisitText& visit) {
  for (const std::string& path : listSources("movies", ".toml")) {
    for (const Toml& shot : Toml::load(path).itemsOf("shot")) {
      visitKeys(shot, kCaptionWords, language, visit);
    }
  }
  for (const std::string& path : listSources("skins/sheets", ".toml")) {
    for (const Toml& entry : Toml::load(path).itemsOf("sprites")) {
      if (entry.key() != "plates") continue;
      // The Japanese list replaces the English one as a whole, so a name missing from it is not
      // filled in from the English.
      const bool translated = language == Language::kJapanese && entry.has("each_ja");
      for (const Toml& name : entry.itemsOf(translated ? "each_ja" : "each")) {
        visit(name.text(), name.where());
      }
    }
  }
  // This leaves the whole function, so a walk added below it would be skipped in a project without
  // this file.
  if (!sourceExists("skins/pictures.toml")) return;
  const Toml pictures = Toml::load("skins/pictures.toml");
  if (pictures.has("values")) visitKeys(pictures["values"], kCreditWords, language, visit);
  for (const Toml& page : pictures.itemsOf("credits")) {
    if (page.has("values")) visitKeys(page["values"], kCreditWords, language, visit);
  }
}

}  // namespace

void visitEveryText(Language language, const VisitText& visit) {
  visitInProgramTexts(language, visit);
  visitTables(language, visit);
  visitScenes(language, visit);
  visitPictures(language, visit);
}

}  // namespace datagen

/*
 * Reads a source into a tree of statements and holds the helpers that take their words apart. Each
 * line is split into words, then goes on from an earlier text, gives the Japanese of the statement
 * above, or becomes a statement in the block that its indentation picks. Once the tree stands, a
 * second walk checks that either all texts have their Japanese or none has. inLanguage() then
 * swaps the texts, which keep their quotes until textOf() takes them off.
 */
#include "datagen/scripts/statement.h"

#include <algorithm>
#include <cctype>
#include <span>

#include "datagen/core/build/files.h"

namespace datagen::scene {
namespace {

// Letters go onto the last word, and a space outside of quotes and brackets starts a new one: `a
// (b c) "d e"` gives the three words a, (b c) and "d e".
std::vector<std::string> splitWords(std::string_view line, const Where& where) {
  std::vector<std::string> words(1);
  bool quoted = false;
  int brackets = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char letter = line[i];
    if (!quoted && letter == '#') break;
    if (letter == '\t') fail(where, "a tab; use spaces");
    if (!quoted && brackets == 0 && letter == ' ') {
      if (!words.back().empty()) words.emplace_back();
      continue;
    }
    words.back() += letter;
    // The character after a backslash is copied without a look at it, so \" does not end the text.
    // The backslash stays in the word for textOf() to resolve.
    if (quoted && letter == '\\' && i + 1 < line.size()) words.back() += line[++i];
    if (letter == '"') quoted = !quoted;
    if (!quoted) brackets += (letter == '(') - (letter == ')');
  }
  if (quoted) fail(where, "the text has no closing quote");
  if (brackets != 0) fail(where, "the brackets do not match");
  // A blank line, or spaces at the end of a line, leave an empty word behind.
  if (words.back().empty()) words.pop_back();
  return words;
}

constexpr std::string_view kJapaneseHead = "ja";

/// English goes on after a space, Japanese, which has none, right after the last character.
void continueText(std::vector<std::string>* last, bool japanese,
                  const std::vector<std::string>& words, const Where& where) {
  if (!last || last->empty() || !last->back().ends_with('"') || words.size() != 1) {
    fail(where, "a text can only go on from a text that ends the line before");
  }
  // The closing quote here and the opening one of the new piece go, so "Hello" and "there" become
  // "Hello there".
  std::string& text = last->back();
  text.pop_back();
  if (!japanese) text += ' ';
  text += words[0].substr(1);
}

void takeJapanese(Statement* owner, std::size_t ownerIndent, std::size_t indent,
                  const std::vector<std::string>& words, const Where& where) {
  if (!owner || indent != ownerIndent || !owner->japanese.empty()) {
    fail(where, "a ja line goes directly below the statement whose texts it gives");
  }
  if (!std::ranges::any_of(owner->words, isText)) {
    fail(where, "the statement above has no text to give in Japanese");
  }
  if (words.size() < 2) fail(where, "expected: ja \"TEXT\"...");
  for (const std::string& word : std::span(words).subspan(1)) {
    if (!isText(word)) fail(where, "a ja line holds only texts in quotes, not " + word);
    owner->japanese.push_back(word);
  }
}

/// Refuses a statement whose texts are in only one language. Returns whether any has Japanese.
bool checkJapanese(const Block& block, bool& untranslated, const Where*& firstMissing) {
  bool any = false;
  for (const Statement& statement : block) {
    const auto texts = static_cast<std::size_t>(std::ranges::count_if(statement.words, isText));
    if (!statement.japanese.empty()) {
      any = true;
      if (statement.japanese.size() != texts) {
        fail(statement.where, format("the statement has %zu texts, and its ja line %zu", texts,
                                     statement.japanese.size()));
      }
    } else if (texts > 0) {
      untranslated = true;
      // The walk follows the order of the source, so this stays the topmost statement without its
      // ja line.
      if (!firstMissing) firstMissing = &statement.where;
    }
    any |= checkJapanese(statement.block, untranslated, firstMissing);
  }
  return any;
}

}  // namespace

void Statement::expect(std::size_t least, std::size_t most, const std::string& usage) const {
  if (words.size() < least || words.size() > most) fail(where, "expected: " + head + " " + usage);
}

void Statement::expectNoBlock() const {
  if (!block.empty()) fail(block.front().where, "nothing can be indented below '" + head + "'");
}

Block parseStatements(const std::string& file, std::string_view source) {
  struct Level {
    std::size_t indent;
    Block* block;
  };
  Block top;
  // The open blocks from the outside in. The first has indentation 0 and is therefore never
  // popped.
  std::vector<Level> levels = {{0, &top}};
  Statement* last = nullptr;
  // What a line that starts with a quote goes on from, and what a ja line may follow.
  std::vector<std::string>* lastWords = nullptr;
  Statement* awaitsJapanese = nullptr;
  Where where{file};
  for (const std::string_view line : linesOf(source)) {
    ++where.line;
    const std::vector<std::string> words = splitWords(line, where);
    if (words.empty()) continue;
    if (words[0].starts_with('"')) {
      // If the list is not the statement's own words, it is that of its ja line, whose pieces are
      // joined without a space.
      continueText(lastWords, lastWords && lastWords != &last->words, words, where);
      continue;
    }
    const std::size_t indent = line.find_first_not_of(' ');
    if (words[0] == kJapaneseHead) {
      takeJapanese(awaitsJapanese, levels.back().indent, indent, words, where);
      lastWords = &awaitsJapanese->japanese;
      // A second ja line finds no owner and is refused.
      awaitsJapanese = nullptr;
      continue;
    }
    // After lines indented by 0, 2 and 4, a line at 2 closes the innermost block, while one at 3
    // closes it too but then matches no level and fails. An indented first line fails as well,
    // having no statement to belong to.
    if (last && indent > levels.back().indent) levels.push_back({indent, &last->block});
    while (indent < levels.back().indent) levels.pop_back();
    if (indent != levels.back().indent) fail(where, "the indentation matches no line above");
    // Growing the block may move the statements already in it, but the levels that pointed into
    // those have been popped by now.
    last = &levels.back().block->emplace_back(
        Statement{words[0], {words.begin() + 1, words.end()}, {}, where});
    lastWords = &last->words;
    awaitsJapanese = last;
  }
  bool untranslated = false;
  const Where* firstMissing = nullptr;
  if (!checkJapanese(top, untranslated, firstMissing)) {
    if (untranslated) reportUntranslated(Where{file});
  } else if (firstMissing) {
    fail(*firstMissing, "the statement's texts have no ja line below it");
  }
  return top;
}

Block inLanguage(const Block& block, Language language) {
  Block result = block;
  if (language == Language::kEnglish) return result;
  for (Statement& statement : result) {
    // Only texts use up the Japanese, in order, so names and numbers between them stay as they
    // are. A statement without a ja line keeps its English.
    auto japanese = statement.japanese.begin();
    for (std::string& word : statement.words) {
      if (isText(word) && japanese != statement.japanese.end()) word = *japanese++;
    }
    statement.block = inLanguage(statement.block, language);
  }
  return result;
}

bool isText(const std::string& word) { return word.starts_with('"'); }

std::string textOf(const std::string& word, const Where& where) {
  if (word.size() < 2 || !word.starts_with('"') || !word.ends_with('"')) {
    fail(where, "expected a text in quotes, not " + word);
  }
  std::string text;
  for (std::size_t i = 1; i + 1 < word.size(); ++i) {
    const bool escaped = word[i] == '\\';
    if (escaped) ++i;
    // \n is a line break; any other escaped character stands for itself.
    text += escaped && word[i] == 'n' ? '\n' : word[i];
  }
  return text;
}

bool isNameCharacter(char letter) {
  // The cast is needed because isalnum is undefined for negative values, which the bytes of
  // Japanese characters are where char is signed.
  return letter == '_' || std::isalnum(static_cast<unsigned char>(letter));
}

bool isName(std::string_view word) {
  return !word.empty() && !std::isdigit(static_cast<unsigned char>(word[0])) &&
         std::ranges::all_of(word, isNameCharacter);
}

Argument splitArgument(const std::string& word) {
  const std::size_t equals = word.find('=');
  // Only the first equals sign counts: a=b=c has the value b=c. A text such as "x=1" stays whole,
  // because a name holds no quote.
  if (equals == std::string::npos || !isName(word.substr(0, equals))) return {{}, word};
  return {word.substr(0, equals), word.substr(equals + 1)};
}

}  // namespace datagen::scene

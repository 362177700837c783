#include "datagen/scripts/statement.h"

#include <algorithm>
#include <cctype>

#include "datagen/core/build/files.h"

namespace datagen::scene {
namespace {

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
    if (quoted && letter == '\\' && i + 1 < line.size()) words.back() += line[++i];
    if (letter == '"') quoted = !quoted;
    if (!quoted) brackets += (letter == '(') - (letter == ')');
  }
  if (quoted) fail(where, "the text has no closing quote");
  if (brackets != 0) fail(where, "the brackets do not match");
  if (words.back().empty()) words.pop_back();
  return words;
}

void continueText(Statement* last, const std::vector<std::string>& words, const Where& where) {
  if (!last || last->words.empty() || !last->words.back().ends_with('"') || words.size() != 1) {
    fail(where, "a text can only go on from a text that ends the line before");
  }
  std::string& text = last->words.back();
  text.back() = ' ';
  text += words[0].substr(1);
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
  std::vector<Level> levels = {{0, &top}};
  Statement* last = nullptr;
  Where where{file};
  for (const std::string_view line : linesOf(source)) {
    ++where.line;
    const std::vector<std::string> words = splitWords(line, where);
    if (words.empty()) continue;
    if (words[0].starts_with('"')) {
      continueText(last, words, where);
      continue;
    }
    const std::size_t indent = line.find_first_not_of(' ');
    if (last && indent > levels.back().indent) levels.push_back({indent, &last->block});
    while (indent < levels.back().indent) levels.pop_back();
    if (indent != levels.back().indent) fail(where, "the indentation matches no line above");
    last = &levels.back().block->emplace_back(
        Statement{words[0], {words.begin() + 1, words.end()}, {}, where});
  }
  return top;
}

std::string textOf(const std::string& word, const Where& where) {
  if (word.size() < 2 || !word.starts_with('"') || !word.ends_with('"')) {
    fail(where, "expected a text in quotes, not " + word);
  }
  std::string text;
  for (std::size_t i = 1; i + 1 < word.size(); ++i) {
    const bool escaped = word[i] == '\\';
    if (escaped) ++i;
    text += escaped && word[i] == 'n' ? '\n' : word[i];
  }
  return text;
}

bool isNameCharacter(char letter) {
  return letter == '_' || std::isalnum(static_cast<unsigned char>(letter));
}

bool isName(std::string_view word) {
  return !word.empty() && !std::isdigit(static_cast<unsigned char>(word[0])) &&
         std::ranges::all_of(word, isNameCharacter);
}

Argument splitArgument(const std::string& word) {
  const std::size_t equals = word.find('=');
  if (equals == std::string::npos || !isName(word.substr(0, equals))) return {{}, word};
  return {word.substr(0, equals), word.substr(equals + 1)};
}

}  // namespace datagen::scene

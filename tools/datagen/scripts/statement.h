// The shape of a .scene file: one statement to a line, its block indented below it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "datagen/core/error.h"
#include "datagen/core/source/languages.h"

namespace datagen::scene {

struct Statement;
using Block = std::vector<Statement>;

struct Statement {
  std::string head;
  /// Split at the spaces outside of quotes and brackets. A text keeps its quotes.
  std::vector<std::string> words;
  Block block;
  Where where;
  /// The texts of the `ja` line below it, in quotes, one for each text among the words.
  std::vector<std::string> japanese;

  /// Refuses any other number of words. `usage` is what should follow the head.
  void expect(std::size_t least, std::size_t most, const std::string& usage) const;
  void expectNoBlock() const;
};

/// A line that starts with a quote goes on with the text that ends the line before it. A line
/// `ja "..."` just after a statement, at its indentation, gives the Japanese of its texts.
Block parseStatements(const std::string& file, std::string_view source);

/// The statements with their texts in that language.
Block inLanguage(const Block& block, Language language);

bool isText(const std::string& word);

/// A quoted word without its quotes and escapes.
std::string textOf(const std::string& word, const Where& where);

bool isNameCharacter(char letter);
bool isName(std::string_view word);

/// "name=value" taken apart; the name is empty for any other word.
struct Argument {
  std::string name;
  std::string value;
};
Argument splitArgument(const std::string& word);

}  // namespace datagen::scene

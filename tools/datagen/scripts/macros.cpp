/*
 * Rewrites parsed statements until no macro call, `for` or `when` is left, treating words as text
 * and asking Names only for loop ranges and conditions. Macros::define stores each macro statement
 * whole. expand then walks a block, and whatever a call, a loop or a chosen branch yields goes
 * through expand again, so these can nest and use one another. Definitions have to be in place
 * before expand runs, since a head that is not yet known as a macro passes for an ordinary
 * statement.
 */
#include "datagen/scripts/macros.h"

#include <algorithm>

#include "datagen/scripts/events.h"

namespace datagen::scene {
namespace {

// Counts levels of expand, which grow with plain nested blocks as well as with macros, loops and
// branches.
constexpr int kDeepestNesting = 64;

using Bindings = std::map<std::string, std::string>;

/// Fills in each "{name}", which may stand inside a text or a longer name.
std::string paste(std::string word, const Bindings& bindings) {
  for (const auto& [name, value] : bindings) {
    const std::string marker = "{" + name + "}";
    // A quoted value loses its quotes so that it can stand inside another text: with who bound to
    // "Ann", the word "Hi {who}!" becomes "Hi Ann!".
    const std::string plain = value.starts_with('"') ? value.substr(1, value.size() - 2) : value;
    // The search resumes behind the inserted value, so a value that contains its own marker cannot
    // keep the loop running.
    for (auto at = word.find(marker); at != std::string::npos;
         at = word.find(marker, at + plain.size())) {
      word.replace(at, marker.size(), plain);
    }
  }
  return word;
}

/// Fills in the parameters among the terms of a sum.
std::string substituteTerms(const std::string& sum, const Bindings& bindings) {
  std::string result;
  for (auto at = sum.begin(); at != sum.end();) {
    // A character that belongs to no name forms a term of its own; the max keeps `at` moving when
    // find_if_not stops at once.
    const auto end = std::max(at + 1, std::find_if_not(at, sum.end(), isNameCharacter));
    const std::string term(at, end);
    // Both halves of a qualified name stay as they are: even with a parameter called cursor,
    // "se::cursor" keeps its meaning.
    const bool isQualified = result.ends_with(':') || (end != sum.end() && *end == ':');
    const auto bound = bindings.find(term);
    // The brackets keep a value together: with n bound to 2+1, "n*2" becomes "(2+1)*2", which is 6
    // and not 4.
    result += bound == bindings.end() || isQualified ? term : "(" + bound->second + ")";
    at = end;
  }
  return result;
}

// A word that is just a parameter takes the value bare, without brackets and with its quotes, so
// texts and names pass through whole. In "name=value" only the value is filled in. A text, or a
// word with a brace, changes only at its "{name}" markers.
std::string substituteWord(const std::string& word, const Bindings& bindings) {
  if (const auto bound = bindings.find(word); bound != bindings.end()) return bound->second;
  if (const auto [name, value] = splitArgument(word); !name.empty()) {
    return name + "=" + substituteWord(value, bindings);
  }
  if (word.starts_with('"') || word.find('{') != std::string::npos) return paste(word, bindings);
  return substituteTerms(word, bindings);
}

/// `call` is the use of a macro, or null for the body of a `for`.
Block substitute(const Block& block, const Bindings& bindings, const Statement* call) {
  Block result;
  for (const Statement& statement : block) {
    // The caller's statements go in as written, out of reach of the macro's parameters. This also
    // happens inside a `for` of the macro, before that loop is expanded, so the loop's name does
    // reach them.
    if (call && statement.head == "block") {
      result.insert(result.end(), call->block.begin(), call->block.end());
      continue;
    }
    Statement& copy = result.emplace_back();
    copy.head = paste(statement.head, bindings);
    for (const std::string& word : statement.words) {
      copy.words.push_back(substituteWord(word, bindings));
    }
    copy.block = substitute(statement.block, bindings, call);
    // Most mistakes lie in the arguments, so the line to blame is the one that gave them.
    copy.where = call ? call->where : statement.where;
  }
  return result;
}

// Searches every depth, so a `block` inside a `for` or `when` of the macro counts as well.
bool takesBlock(const Statement& macro) {
  return macro.head == "block" || std::ranges::any_of(macro.block, takesBlock);
}

// Defaults go in first and the call's arguments overwrite them. For parameters `who n=1`, a call
// with the one word bob gives who=bob and n=1, while a call without words fails on 'who'.
Bindings bindArguments(const Statement& macro, const Statement& call) {
  std::vector<std::string> parameters;
  Bindings bindings;
  for (const std::string& word : std::span(macro.words).subspan(1)) {
    const auto [name, value] = splitArgument(word);
    parameters.push_back(name.empty() ? word : name);
    if (!name.empty()) bindings[name] = value;
  }
  for (const auto& [name, value] : matchArguments(call, parameters)) bindings[name] = value;
  for (const std::string& name : parameters) {
    if (!bindings.contains(name)) fail(call.where, call.head + " needs its '" + name + "'");
  }
  return bindings;
}

}  // namespace

// expand looks for a macro before anything else, so a macro named like an operation would hide
// that operation.
void Macros::define(const Statement& macro) {
  macro.expect(1, SIZE_MAX, "NAME PARAMETER...");
  const std::string& name = macro.words[0];
  if (isOperation(name)) fail(macro.where, "'" + name + "' is the name of an operation");
  if (const auto [known, isNew] = macros_.emplace(name, macro); !isNew) {
    fail(macro.where, "the macro '" + name + "' is also at " + known->second.where.text());
  }
}

Block Macros::expandCall(const Statement& call) const {
  const Statement& macro = macros_.at(call.head);
  // A block given to a macro that has no place for it would otherwise vanish silently.
  if (!takesBlock(macro)) call.expectNoBlock();
  return substitute(macro.block, bindArguments(macro, call), &call);
}

Block Macros::expandFor(const Statement& loop) const {
  if (loop.words.size() < 3 || loop.words[1] != "in") {
    fail(loop.where, "expected: for NAME in WORD... or for NAME in FIRST..LAST");
  }
  Block result;
  const auto repeat = [&](const std::string& value) {
    const Block body = substitute(loop.block, {{loop.words[0], value}}, nullptr);
    result.insert(result.end(), body.begin(), body.end());
  };
  for (const std::string& word : std::span(loop.words).subspan(2)) {
    // A quoted word is one value even if it holds two dots. The word 1..3 repeats the body with 1,
    // 2 and 3.
    if (word.starts_with('"') || word.find("..") == std::string::npos) {
      repeat(word);
    } else {
      for (const int number : names_.range({}, word, loop.where)) repeat(std::to_string(number));
    }
  }
  return result;
}

bool Macros::holds(const Statement& when) const {
  const std::vector<std::string>& words = when.words;
  const auto number = [&](int i) { return names_.evaluate({}, words[i], when.where).number; };
  if (words.size() == 1) return number(0) != 0;
  when.expect(3, 3, "NUMBER, WORD is WORD, NUMBER < NUMBER or NUMBER == NUMBER");
  // Compares the words as written, without working them out: "1+1 is 2" does not hold, while "1+1
  // == 2" does.
  if (words[1] == "is") return words[0] == words[2];
  if (words[1] == "<") return number(0) < number(2);
  if (words[1] != "==") fail(when.where, "'when' knows is, < and ==");
  return number(0) == number(2);
}

Block Macros::expand(const Block& block, int depth) const {
  Block result;
  const auto append = [&](const Block& more) {
    std::ranges::move(expand(more, depth + 1), std::back_inserter(result));
  };
  for (auto statement = block.begin(); statement != block.end(); ++statement) {
    if (depth > kDeepestNesting) fail(statement->where, "a macro goes on using itself");
    if (macros_.contains(statement->head)) {
      append(expandCall(*statement));
    } else if (statement->head == "for") {
      append(expandFor(*statement));
    } else if (statement->head == "when") {
      // Only the chosen branch is expanded, so a macro may call itself under a `when` that turns
      // false in time.
      const bool chosen = holds(*statement);
      if (chosen) append(statement->block);
      // An `otherwise` belongs to the `when` directly before it and is consumed along with it,
      // whichever branch was chosen.
      if (statement + 1 == block.end() || statement[1].head != "otherwise") continue;
      ++statement;
      if (!chosen) append(statement->block);
    } else {
      result.push_back({statement->head, statement->words, expand(statement->block, depth + 1),
                        statement->where});
    }
  }
  return result;
}

}  // namespace datagen::scene

/*
 * Works out what the words of a script stand for. Names holds ids and constants, and its nested
 * Parser computes one expression by recursive descent, from sum through product down to factor.
 * evaluate is the way in; integer narrows its result to an int, and range applies integer to both
 * ends. Names are looked up at the moment of evaluation, so a definition must come before the
 * expressions that use it.
 */
#include "datagen/scripts/names.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "datagen/core/source/checks.h"
#include "datagen/scripts/statement.h"
#include "records/formats/script/script.h"

namespace datagen::scene {
namespace {

constexpr const char* kHeaders[] = {"src/records/formats/script/script_operands.h",
                                    "src/shell/game_mode.h"};
// The position in this list becomes Value::registerIndex, so "counter" gives 4 and reordering the
// list changes what scripts mean.
constexpr std::string_view kRegisters[] = {"r1", "r2", "r3", "r4", "counter"};
/// Among the ordinary events, far from every id that the game starts.
constexpr int kSpareIdBase = 0x0A2020;
constexpr int kLongestRange = 1000;

}  // namespace

class Names::Parser {
 public:
  // `kind` and `where` are kept as references, so a Parser must not outlive the call that makes
  // it.
  Parser(const Names& names, const std::string& kind, std::string text, const Where& where)
      : names_(names), kind_(kind), text_(std::move(text)), where_(where) {
    std::erase(text_, ' ');
  }

  Value whole() {
    const Value value = sum();
    // sum stops at the first character it has no use for; a leftover, as in "1+2)", is an error.
    if (at_ != text_.size()) refuse();
    return value;
  }

 private:
  [[noreturn]] void refuse() const { fail(where_, "cannot work out '" + text_ + "'"); }

  bool take(std::string_view sign) {
    if (text_.compare(at_, sign.size(), sign) != 0) return false;
    at_ += sign.size();
    return true;
  }

  // Every operation passes through here, even a minus sign, but a lone register does not: "r1" is
  // fine and "-r1" fails. The finite check catches division by zero. One flag or query among the
  // operands makes the whole result a lookup.
  Value combine(const Value& left, const Value& right, double result) const {
    if (left.registerIndex >= 0 || right.registerIndex >= 0) {
      fail(where_, "a register cannot be part of a sum");
    }
    if (!std::isfinite(result)) refuse();
    return {.number = result, .isLookup = left.isLookup || right.isLookup};
  }

  Value sum() {
    // Folding from the left makes "10-4-3" come to 3 and not 9.
    Value value = product();
    while (true) {
      const bool adds = take("+");
      if (!adds && !take("-")) return value;
      const Value term = product();
      value = combine(value, term, value.number + (adds ? term.number : -term.number));
    }
  }

  Value product() {
    Value value = factor();
    while (true) {
      const bool times = take("*");
      if (!times && !take("/")) return value;
      const Value by = factor();
      // Division keeps fractions: "7/2" is 3.5, which integer refuses, while "6/2" passes.
      value = combine(value, by, times ? value.number * by.number : value.number / by.number);
    }
  }

  Value factor() {
    // The sign applies to the next factor alone, which allows "2*-3" and "--3".
    if (take("-")) {
      const Value value = factor();
      return combine(value, value, -value.number);
    }
    if (take("(")) {
      const Value value = sum();
      if (!take(")")) refuse();
      return value;
    }
    const std::string word = takeWord();
    if (take("::")) return id(word, takeWord());
    return isName(word) ? bareName(word) : Value{.number = number(word)};
  }

  // A dot counts as part of a word so that "0.5" stays in one piece. An empty word, as after a
  // sign with nothing behind it, is refused.
  std::string takeWord() {
    const std::size_t start = at_;
    while (isNameCharacter(text_[at_]) || text_[at_] == '.') ++at_;
    if (at_ == start) refuse();
    return text_.substr(start, at_ - start);
  }

  double number(const std::string& word) const {
    char* end = nullptr;
    const double value = std::strtod(word.c_str(), &end);
    // strtod stops at what it cannot read, so "3abc" is refused, while hexadecimal such as 0x1F is
    // accepted.
    if (*end != '\0') refuse();
    return value;
  }

  // Registers win over constants, and constants over ids of the expected kind.
  Value bareName(const std::string& name) const {
    if (const auto* found = std::ranges::find(kRegisters, name); found != std::end(kRegisters)) {
      return {.registerIndex = static_cast<int>(found - kRegisters)};
    }
    const auto constant = names_.constants_.find(name);
    return constant != names_.constants_.end() ? constant->second : id(kind_, name);
  }

  // A number may follow the kind as well: "flag::12" needs no defined name and still counts as a
  // lookup.
  Value id(const std::string& kind, const std::string& name) const {
    const std::optional<double> value =
        isName(name) ? std::optional<double>(names_.find(kind, name)) : number(name);
    if (!value) fail(where_, "unknown " + (kind.empty() ? "name" : kind) + " '" + name + "'");
    return {.number = *value, .isLookup = kind == "flag" || kind == "query"};
  }

  const Names& names_;
  const std::string& kind_;
  std::string text_;
  const Where& where_;
  std::size_t at_ = 0;
};

Names::Names() : lastSpareId_(kSpareIdBase) {
  for (const std::string header : kHeaders) {
    if (sourceExists("../" + header)) own_.readHeader(header, readSource("../" + header));
  }
}

std::optional<int> Names::find(const std::string& kind, const std::string& name) const {
  if (const auto id = own_.find(kind, name)) return id;
  if (!hasName(kind, name)) return {};
  return idOf(kind, name, {});
}

bool Names::has(const std::string& kind, const std::string& name) const {
  return constants_.contains(name) || find(kind, name);
}

// Repeating a definition with the same id is accepted; only a different id is refused.
void Names::define(const std::string& kind, const std::string& name, int id, const Where& where) {
  if (const auto known = find(kind, name); known && *known != id) {
    fail(where, format("the %s name '%s' already means %d", kind.c_str(), name.c_str(), *known));
  }
  own_.define(kind, name, id, where);
}

// The expression is evaluated at once and its Value stored whole, so a constant can also stand for
// a register or a flag. Unlike in define, a second definition fails even with an equal value.
void Names::defineConstant(const std::string& name, const std::string& expression,
                           const Where& where) {
  if (!constants_.emplace(name, evaluate({}, expression, where)).second) {
    fail(where, "the constant '" + name + "' is defined twice");
  }
}

int Names::takeSpareId() {
  const auto isMarker = [](int byte) {
    return byte == talkfile::kLine || byte == talkfile::kChoice || byte == talkfile::kEndChoice;
  };
  do {
    // The counter moves before the test, so the base itself is never handed out. For 0x0A2021 the
    // bytes tested are 0x21 and 0x20; if the second were a marker, the loop would step past all
    // remaining ids that share it.
    ++lastSpareId_;
  } while (isMarker(lastSpareId_ & 0xFF) || isMarker(lastSpareId_ >> 8 & 0xFF));
  return lastSpareId_;
}

Value Names::evaluate(const std::string& kind, const std::string& expression,
                      const Where& where) const {
  return Parser(*this, kind, expression, where).whole();
}

int Names::integer(const std::string& kind, const std::string& expression,
                   const Where& where) const {
  const Value value = evaluate(kind, expression, where);
  // A register carries the number 0 and would pass as that if it were not tested. The size is
  // checked before the cast, since converting a double beyond the range of int is undefined.
  if (value.registerIndex >= 0 || value.number != std::trunc(value.number) ||
      std::abs(value.number) > INT_MAX) {
    fail(where, "'" + expression + "' is not a whole number");
  }
  return static_cast<int>(value.number);
}

std::vector<int> Names::range(const std::string& kind, const std::string& word,
                              const Where& where) const {
  // The split comes before parsing, because the parser takes dots into a word and would refuse
  // "3..5". Without dots, substr yields the whole word.
  const std::size_t dots = word.find("..");
  const int first = integer(kind, word.substr(0, dots), where);
  const int last = dots == std::string::npos ? first : integer(kind, word.substr(dots + 2), where);
  // The difference is taken in 64 bits, as two distant ints could overflow; once it has passed,
  // the plain int subtraction below is in range.
  checkRange(std::int64_t{last} - first, -1, kLongestRange, where);
  std::vector<int> ids;
  for (int step = 0; step <= last - first; ++step) ids.push_back(first + step);
  return ids;
}

}  // namespace datagen::scene

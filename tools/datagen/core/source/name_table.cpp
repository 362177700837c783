/*
 * Maps names to ids, with a separate set of names for each kind. Names are stored under a plain
 * form, so the spelling in a table need not match the one in a header. readHeader feeds define
 * line by line, and evaluate looks up names through find, so a constant can build only on those
 * defined before it. There is no lock: defining must be over before several threads look names up.
 */
#include "datagen/core/source/name_table.h"

#include <algorithm>
#include <cctype>

#include "datagen/core/build/files.h"
#include "datagen/core/source/checks.h"

namespace datagen {
namespace {

bool isConstantName(std::string_view name) {
  return name.size() > 1 && name[0] == 'k' && name[1] >= 'A' && name[1] <= 'Z';
}

/// What all spellings of a name have in common.
std::string plainForm(std::string_view name) {
  if (isConstantName(name)) name.remove_prefix(1);
  std::string plain;
  // Unsigned because tolower is undefined for negative values, which the bytes of non-ASCII
  // letters can be in a plain char.
  for (const unsigned char letter : name) {
    if (letter != '_' && letter != '-' && letter != ' ') plain += std::tolower(letter);
  }
  return plain;
}

std::string_view takeWord(std::string_view& text) {
  text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
  const std::string_view word = text.substr(0, text.find(' '));
  text.remove_prefix(word.size());
  return word;
}

}  // namespace

void NameTable::define(const std::string& kind, std::string_view name, int id, const Where& where,
                       std::string group) {
  const NamedId named{std::string(name), id, where.file, std::move(group)};
  // A name that is already known stays as it was first defined, with its spelling, place and
  // group. Defining it again with the same id is therefore harmless, and only a different id
  // fails.
  const Definition& known =
      kinds_[kind].try_emplace(plainForm(name), Definition{named, where}).first->second;
  if (known.named.id != id) {
    fail(where, format("the %s name '%s' already means %d, at %s", kind.c_str(), named.name.c_str(),
                       known.named.id, known.where.text().c_str()));
  }
}

std::optional<int> NameTable::find(const std::string& kind, std::string_view name) const {
  // A name may bring its own kind, which replaces the one passed in: items::kPotion is looked up
  // as kPotion of the kind items. The split is at the last pair of colons, so the kind may contain
  // colons itself.
  if (const std::size_t colons = name.rfind("::"); colons != name.npos) {
    return find(std::string(name.substr(0, colons)), name.substr(colons + 2));
  }
  const auto names = kinds_.find(kind);
  if (names == kinds_.end()) return {};
  const auto found = names->second.find(plainForm(name));
  if (found == names->second.end()) return {};
  return found->second.named.id;
}

std::vector<NamedId> NameTable::all(const std::string& kind) const {
  std::vector<NamedId> named;
  if (const auto names = kinds_.find(kind); names != kinds_.end()) {
    for (const auto& [plain, definition] : names->second) named.push_back(definition.named);
  }
  // Names that share an id stay in the order of their plain forms, so the list comes out the same
  // on each call.
  std::stable_sort(named.begin(), named.end(), [](auto& a, auto& b) { return a.id < b.id; });
  return named;
}

std::optional<int> NameTable::evaluate(const std::string& kind, std::string_view sum) const {
  std::int64_t total = 0;
  // Starts with a plus that is not in the text, then takes a term and the next sign in turn. With
  // kBase as 10, "kBase - 2" adds 10, subtracts 2 and gives 8. Signs need spaces around them:
  // "kBase+3" is one unknown word and yields nothing.
  for (std::string_view sign = "+"; !sign.empty(); sign = takeWord(sum)) {
    const std::string_view term = takeWord(sum);
    std::optional<std::int64_t> value = parseInteger(term);
    if (!value) value = find(kind, term);
    if (!value || (sign != "+" && sign != "-")) return {};
    total += sign == "+" ? *value : -*value;
  }
  if (total != static_cast<int>(total)) return {};
  return total;
}

void NameTable::readHeader(const std::string& file, std::string_view text) {
  std::vector<std::string> namespaces;
  std::string group;
  bool opensParagraph = true;
  int number = 0;
  for (std::string_view line : linesOf(text)) {
    ++number;
    if (line.empty()) group.clear();
    // Tests the line before, so only the first line of a comment block becomes the group.
    if (line.starts_with("// ") && opensParagraph) group = line.substr(3);
    opensParagraph = line.empty();
    if (line.starts_with("}  // namespace") && !namespaces.empty()) namespaces.pop_back();
    if (line.starts_with("namespace ")) {
      takeWord(line);
      // An unnamed namespace pushes its brace as a name, which keeps the stack in step with the
      // closing lines.
      namespaces.emplace_back(takeWord(line));
    }

    if (!line.starts_with("inline constexpr ")) continue;
    const std::size_t equals = line.find(" = ");
    if (equals == line.npos || namespaces.empty()) continue;
    const std::string_view left = line.substr(0, equals);
    const std::string_view name = left.substr(left.rfind(' ') + 1);
    const std::string_view right = line.substr(equals + 3);
    // Only the innermost namespace serves as the kind. From "inline constexpr int kSword = 3;  //
    // note" this gets the name kSword and evaluates "3".
    const auto id = evaluate(namespaces.back(), right.substr(0, right.find(';')));
    if (id && isConstantName(name)) define(namespaces.back(), name, *id, {file, number}, group);
  }
}

}  // namespace datagen

/*
 * Wraps the parser's tree so that a single value can be passed around and still name its file and
 * line in an error. load parses a text once; items and operator[] then make children that share
 * the document and point at nodes inside it. The typed readers go through Access::as, which fails
 * at the value's own line on a wrong type. The ...Or readers use their fallback only for an absent
 * key, not for a wrong type.
 */
#include "datagen/core/source/toml.h"

#include <toml++/toml.h>

#include <algorithm>
#include <climits>

#include "datagen/core/source/checks.h"
#include "datagen/core/source/sources.h"

namespace datagen {

// Shared by every Toml made from it, since their node pointers lead into `top`. Once load has
// filled it, it must neither change nor move.
struct Toml::Document {
  std::string path;
  toml::table top;
};

struct Toml::Access {
  // The pointer was a toml::node* before its type was erased, so this cast restores the same type.
  // That is why load converts &top to toml::node* first: a toml::table* stored as void* could not
  // be read back this way.
  static const toml::node& node(const Toml& value) {
    return *static_cast<const toml::node*>(value.node_);
  }

  static Toml child(const Toml& parent, const toml::node& node, std::string_view key) {
    return Toml(parent.document_, &node, std::string(key));
  }

  template <typename T>
  static const auto& as(const Toml& value, const char* what) {
    const auto* typed = node(value).as<T>();
    if (!typed) fail(value.where(), "'" + value.key() + "' must be " + what);
    return *typed;
  }

  static const toml::table& table(const Toml& value) { return as<toml::table>(value, "a table"); }
};

Toml::Toml(std::shared_ptr<const Document> document, const void* node, std::string key)
    : document_(std::move(document)), node_(node), key_(std::move(key)) {}

Toml Toml::load(const std::string& path) {
  const auto document = std::make_shared<Document>();
  document->path = path;
  try {
    document->top = toml::parse(std::string_view(readSource(path)));
  } catch (const toml::parse_error& error) {
    fail(sourceLine(path, error.source().begin.line), std::string(error.description()));
  }
  return Toml(document, static_cast<const toml::node*>(&document->top), stemOf(path));
}

Where Toml::where() const {
  return sourceLine(document_->path, Access::node(*this).source().begin.line);
}

bool Toml::isTable() const { return Access::node(*this).is_table(); }
bool Toml::isArray() const { return Access::node(*this).is_array(); }
bool Toml::isText() const { return Access::node(*this).is_string(); }
bool Toml::isInteger() const { return Access::node(*this).is_integer(); }

std::int64_t Toml::integer() const { return *Access::as<std::int64_t>(*this, "a whole number"); }

double Toml::number() const {
  // TOML keeps 2 and 2.0 apart, and as<double> refuses the first, so whole numbers take their own
  // branch.
  return isInteger() ? static_cast<double>(integer()) : *Access::as<double>(*this, "a number");
}

bool Toml::boolean() const { return *Access::as<bool>(*this, "true or false"); }

const std::string& Toml::text() const { return *Access::as<std::string>(*this, "a text"); }

int Toml::id(const std::string& kind) const {
  // A number is taken as it stands, whether or not a name has it; only the range of an int is
  // tested.
  if (isInteger()) return checkRange(integer(), INT_MIN, INT_MAX, where());
  return idOf(kind, text(), where());
}

std::vector<Toml> Toml::items() const {
  std::vector<Toml> items;
  if (!isTable()) {
    for (const toml::node& item : Access::as<toml::array>(*this, "a list")) {
      items.push_back(Access::child(*this, item, key_));
    }
    return items;
  }
  for (const auto& [key, item] : Access::table(*this)) {
    items.push_back(Access::child(*this, item, key.str()));
  }
  std::stable_sort(items.begin(), items.end(), [](const Toml& a, const Toml& b) {
    return Access::node(a).source().begin < Access::node(b).source().begin;
  });
  return items;
}

bool Toml::has(std::string_view key) const { return Access::table(*this).contains(key); }

Toml Toml::operator[](std::string_view key) const {
  const toml::node* value = Access::table(*this).get(key);
  if (!value) fail(where(), "'" + std::string(key) + "' is missing");
  return Access::child(*this, *value, key);
}

std::int64_t Toml::integerOr(std::string_view key, std::int64_t fallback) const {
  return has(key) ? (*this)[key].integer() : fallback;
}

double Toml::numberOr(std::string_view key, double fallback) const {
  return has(key) ? (*this)[key].number() : fallback;
}

bool Toml::booleanOr(std::string_view key, bool fallback) const {
  return has(key) ? (*this)[key].boolean() : fallback;
}

std::string Toml::textOr(std::string_view key, std::string_view fallback) const {
  return has(key) ? (*this)[key].text() : std::string(fallback);
}

int Toml::idOr(std::string_view key, const std::string& kind, int fallback) const {
  return has(key) ? (*this)[key].id(kind) : fallback;
}

std::vector<Toml> Toml::itemsOf(std::string_view key) const {
  return has(key) ? (*this)[key].items() : std::vector<Toml>{};
}

void Toml::allowOnly(std::initializer_list<std::string_view> keys) const {
  for (const auto& [key, value] : Access::table(*this)) {
    if (std::find(keys.begin(), keys.end(), key.str()) != keys.end()) continue;
    fail(Access::child(*this, value, {}).where(), "unknown key '" + std::string(key.str()) + "'");
  }
}

std::string Toml::fingerprint() const {
  const toml::node& node = Access::node(*this);
  std::string print = key_ + '=';
  // The length in front keeps a text that holds separators from looking like several values: "a,b"
  // is written as 3'a,b.
  if (isText()) return print + format("%zu'", text().size()) + text();
  if (isInteger()) return print + std::to_string(integer());
  if (node.is_boolean()) return print + (boolean() ? "true" : "false");
  // %a writes the number exactly, in hexadecimal, where a rounded decimal could hide a small
  // change.
  if (!isTable() && !isArray()) return print + format("%a", number());
  print += isTable() ? "{" : "[";
  for (const Toml& item : items()) print += item.fingerprint() + ',';
  return print + ']';
}

}  // namespace datagen

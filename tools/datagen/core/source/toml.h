// A value in a TOML source that knows its file and line. Asking for what is not there, or for the
// wrong type, is reported as the author's mistake. Cheap to copy, and a copy keeps the file alive.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "datagen/core/error.h"

namespace datagen {

class Toml {
 public:
  /// The top table of a file of data/.
  static Toml load(const std::string& path);

  Where where() const;

  /// The key that this value has in its table; an array's items have the array's.
  const std::string& key() const { return key_; }

  bool isTable() const;
  bool isArray() const;
  bool isText() const;
  bool isInteger() const;

  std::int64_t integer() const;
  double number() const;  ///< An integer will do.
  bool boolean() const;
  const std::string& text() const;

  /// A name of that kind, or a number.
  int id(const std::string& kind) const;

  /// An array's items or a table's values, in the order of the file.
  std::vector<Toml> items() const;

  bool has(std::string_view key) const;
  Toml operator[](std::string_view key) const;

  std::int64_t integerOr(std::string_view key, std::int64_t fallback) const;
  double numberOr(std::string_view key, double fallback) const;
  bool booleanOr(std::string_view key, bool fallback) const;
  std::string textOr(std::string_view key, std::string_view fallback) const;
  int idOr(std::string_view key, const std::string& kind, int fallback) const;

  /// The items under a key; none when it is absent.
  std::vector<Toml> itemsOf(std::string_view key) const;

  /// Refuses any other key, so that a misspelt one is not silently ignored.
  void allowOnly(std::initializer_list<std::string_view> keys) const;

  /// A text that changes whenever this value or anything in it does: a key for Plan::job.
  std::string fingerprint() const;

 private:
  struct Document;
  struct Access;

  Toml(std::shared_ptr<const Document> document, const void* node, std::string key);

  std::shared_ptr<const Document> document_;
  const void* node_;  // Untyped, to keep the parser's heavy header out of every area.
  std::string key_;
};

}  // namespace datagen

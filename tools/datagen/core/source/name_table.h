// The store behind defineName and idOf.
#pragma once

#include <map>
#include <optional>

#include "datagen/core/source/sources.h"

namespace datagen {

class NameTable {
 public:
  void define(const std::string& kind, std::string_view name, int id, const Where& where,
              std::string group = {});
  std::optional<int> find(const std::string& kind, std::string_view name) const;
  std::vector<NamedId> all(const std::string& kind) const;

  /// Takes each `inline constexpr` of a C++ header, with its namespace as the kind. A value is a
  /// sum of numbers and earlier names; one of any other form is passed over. A comment that opens
  /// a paragraph names the group of the names below it, up to the next blank line.
  void readHeader(const std::string& file, std::string_view text);

 private:
  struct Definition {
    NamedId named;
    Where where;
  };

  std::optional<int> evaluate(const std::string& kind, std::string_view sum) const;

  std::map<std::string, std::map<std::string, Definition>> kinds_;
};

}  // namespace datagen

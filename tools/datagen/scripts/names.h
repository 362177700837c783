// What the words of a script stand for: numbers, sums, registers and the names of ids.
#pragma once

#include <map>
#include <optional>
#include <set>

#include "datagen/core/source/name_table.h"

namespace datagen::scene {

struct Value {
  double number = 0;
  int registerIndex = -1;  ///< Into bytecode::RegisterCodes, when it is a register.
  bool isLookup = false;   ///< A flag or a query, which a condition reads while the game runs.
};

class Names {
 public:
  /// Knows every area's names, and the game modes, actors and queries of the game's headers.
  Names();

  void define(const std::string& kind, const std::string& name, int id, const Where& where);
  void defineConstant(const std::string& name, const std::string& expression, const Where& where);
  bool has(const std::string& kind, const std::string& name) const;

  /// An event or talk id that nothing else has, and whose bytes may stand anywhere in a talk.
  int takeSpareId();

  /// Works out numbers and names joined by + - * / and brackets. A bare name is a constant or an
  /// id of `kind`; "se::cursor" brings its own kind.
  Value evaluate(const std::string& kind, const std::string& expression, const Where& where) const;

  /// The same for what must be a whole number.
  int integer(const std::string& kind, const std::string& expression, const Where& where) const;

  /// "3" gives 3, and "3..5" gives 3, 4 and 5.
  std::vector<int> range(const std::string& kind, const std::string& word,
                         const Where& where) const;

 private:
  class Parser;

  std::optional<int> find(const std::string& kind, const std::string& name) const;

  NameTable own_;
  std::map<std::string, Value> constants_;
  int lastSpareId_;
};

}  // namespace datagen::scene

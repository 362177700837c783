// What is settled before anything is assembled: macros, `for` and `when`.
#pragma once

#include <map>

#include "datagen/scripts/names.h"
#include "datagen/scripts/statement.h"

namespace datagen::scene {

class Macros {
 public:
  explicit Macros(const Names& names) : names_(names) {}

  /// Takes a `macro NAME PARAMETER... PARAMETER=DEFAULT...` statement.
  void define(const Statement& macro);

  /// The statements with every macro, `for` and `when` written out.
  Block expand(const Block& block, int depth = 0) const;

 private:
  Block expandCall(const Statement& call) const;
  Block expandFor(const Statement& loop) const;
  bool holds(const Statement& when) const;

  const Names& names_;
  std::map<std::string, Statement> macros_;
};

}  // namespace datagen::scene

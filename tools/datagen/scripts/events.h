// The assembler: statements into event byte code, by the table that the interpreter decodes with.
#pragma once

#include <map>
#include <set>
#include <span>

#include "datagen/core/byte_writer.h"
#include "datagen/scripts/names.h"
#include "datagen/scripts/statement.h"

namespace datagen::scene {

/// An event or a talk that a script starts, and which therefore has to exist.
struct Reference {
  std::string kind;
  int id;
  Where where;
};

/// What the assembled code does, as far as the build can tell: for the reach report. Values held
/// in registers are left out.
struct Use {
  std::set<int> opcodes;
  std::set<int> extendedKinds;
  std::set<int> flagsSet;
  std::set<int> classesJoined;
  std::set<int> classesPlaced;

  void add(const Use& other);
};

/// What the events and talks of one pair of files share while they are built.
struct Context {
  Names& names;
  std::vector<Reference> references;
  Language language = Language::kEnglish;
  Use use = {};
};

/// The code of one event, with its end. Macros must have been expanded.
Bytes assembleEvent(std::span<const Statement> statements, Context& context);

/// Whether the game has an operation, plain or extended, of this name.
bool isOperation(const std::string& name);

/// The words of a statement by parameter: "name=value" goes by its name, any other by its place.
std::map<std::string, std::string> matchArguments(const Statement& statement,
                                                  const std::vector<std::string>& parameters);

/// Appends a number of `size` bytes, lowest first.
void putLittleEndian(ByteWriter& out, std::int64_t value, std::size_t size);

}  // namespace datagen::scene

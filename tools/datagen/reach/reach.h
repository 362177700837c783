// What a player can meet with the shipped data: which operations the scripts use, which of the
// code's flags and stages they reach, who joins, which bosses stand on a map and which endings
// have a scene. data/reach.toml lists what is not reached, each with its reason, and the build
// fails when the list and the data disagree, so that the list only ever shrinks.
#pragma once

#include <string>
#include <vector>

#include "datagen/core/plan.h"

namespace datagen {

void planReach(Plan& plan);

namespace reach {

struct Thing {
  std::string name;  ///< As data/reach.toml lists it.
  bool reached = false;
  std::string detail;  ///< For the report, such as "no map, a row".
};

/// One section of the list: one kind of thing.
struct Kind {
  std::string section;  ///< Its table in data/reach.toml.
  std::string noun;     ///< "opcode".
  std::string measure;  ///< What being reached means, after "N of M": "used by the scripts".
  std::vector<Thing> things;
};

/// Everything that the report measures, from the sources. For a job.
std::vector<Kind> measure();

/// Checks data/reach.toml against the things, and fails with every line that is wrong. Returns
/// the whole report, whose first paragraph is the summary.
std::string check(const std::vector<Kind>& kinds);

/// "kHollowRegent" and "Hollow Regent" both give "hollow_regent".
std::string listName(std::string_view name);

}  // namespace reach
}  // namespace datagen

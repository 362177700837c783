// The game tables, from the rows of data/tables/. Defines every class, item, skill, habit and stage
// as a name of the kinds "cls", "item", "skill", "habit" and "stage".
#pragma once

#include <string>
#include <vector>

#include "datagen/core/plan.h"

namespace datagen {

void planTables(Plan& plan);

struct SkillShow {
  int skillId;
  std::string show;  ///< A name of the kind "show", from shows.csv.
};

/// Which presentation each skill has, for the area that writes the battle's scripts.
std::vector<SkillShow> readSkillShows();

}  // namespace datagen

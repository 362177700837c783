// The groups of tables that this area builds, one source file each.
#pragma once

#include <vector>

#include "datagen/core/plan.h"
#include "records/tables/classes.h"

namespace datagen::tables {

void planSkills(Plan& plan);

/// The class table in each language: the same rows with their names in it.
struct ClassRows {
  std::vector<stcCharacterDat> english;
  std::vector<stcCharacterDat> japanese;
};

/// Also the help, the encyclopedia, the poses, the team-attack rates and the names of recruits.
ClassRows planClasses(Plan& plan);

/// Every family of classes gets a habit of its own.
void planHabits(Plan& plan, const ClassRows& classes);

void planItems(Plan& plan);

/// Stages and their rules, and the item world's raids and rooms.
void planStages(Plan& plan);

void planAssembly(Plan& plan);
void planFacilities(Plan& plan);

}  // namespace datagen::tables

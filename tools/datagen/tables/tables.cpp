#include "datagen/tables/tables.h"

#include "datagen/tables/groups.h"

namespace datagen {

void planTables(Plan& plan) {
  // Each group may use the names of those before it.
  tables::planSkills(plan);
  const tables::ClassRows classes = tables::planClasses(plan);
  tables::planHabits(plan, classes);
  tables::planItems(plan);
  tables::planStages(plan);
  tables::planAssembly(plan);
  tables::planFacilities(plan);
}

}  // namespace datagen

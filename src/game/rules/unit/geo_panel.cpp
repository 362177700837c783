/*
 * Reads the geo colour of a cell on the main layer and stores it in a unit, shifted by one so that
 * 0 can mean no panel.
 */
#include "game/rules/unit/geo_panel.h"

#include "game/map/ground.h"
#include "game/map/map_area.h"
#include "game/units/grid/geometry.h"
#include "game/units/map_unit.h"

int geoRowAt(int x, int z) {
  const MF_CUBE* cube = GetCube(kMainLayer, x, z);
  return cube && cube->geoFlag ? cube->geoColour + 1 : 0;
}

int get_eef(CHARACTER* unit, int usePanel) {
  // An inactive unit keeps its old geoNo.
  if (!unit->active) return 0;
  unit->geoNo = usePanel ? geoRowAt(unit->cellX, unit->cellZ)
                         : geoRowAt(cellAt(unit->pos.x), cellAt(unit->pos.z));
  return 0;
}

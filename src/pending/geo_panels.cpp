/*
 * Does nothing, so calling it changes no state.
 */
#include "game/units/geo_panels.h"

void set_GeoCol() {}

#include "game/units/map_unit.h"

CHARACTER Bchr[kMaxUnits];

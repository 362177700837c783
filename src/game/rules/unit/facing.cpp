/*
 * Keeps angles in whole degrees, wrapped to a half turn either way and snapped to a step, and
 * turns units toward points.
 */
#include <cstdlib>

#include "game/rules/unit/joining.h"
#include "game/units/objects/anim_object.h"
#include "shell/script_operands.h"

namespace {

/// The nearest multiple of `step`; halfway rounds toward zero.
int snapped(int degrees, int step) {
  const int away = degrees < 0 ? -1 : 1;
  // Division truncates toward zero, so the remainder decides: 140 by 90 gives 1 with 50 left over,
  // hence 180, while -100 gives -90.
  return (degrees / step + (std::abs(degrees) % step > step / 2 ? away : 0)) * step;
}

}  // namespace

int set_mu(int degrees) {
  const int turns = (std::abs(degrees) + 180) / 360;
  if (degrees < -180) return degrees + 360 * turns;
  return degrees > 180 ? degrees - 360 * turns : degrees;
}

int set_mu2(int degrees) { return snapped(set_mu(degrees), 90); }

int mu_set(AO* unit, float x, float z) {
  const int degrees = static_cast<int>(getR(x - unit->pos.x, z - unit->pos.z));
  return unit->facing = set_mu(snapped(degrees, 15));
}

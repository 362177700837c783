#include <cstdlib>

#include "game/battle/ai/planner.h"

// Weak, so that the planner's own definition takes its place.
[[gnu::weak]] int getMU(int x1, int z1, int x2, int z2) {
  if (std::abs(x1 - x2) > std::abs(z1 - z2)) return x1 > x2 ? 90 : -90;
  return z1 > z2 ? 0 : 180;
}

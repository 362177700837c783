/*
 * Turns an offset by an angle and leaves the result in STX and STY, where the next call overwrites
 * it.
 */
#include "game/units/grid/geometry.h"

#include <cmath>

void turnOffset(float x, float y, float degrees) {
  if (degrees < 0) {
    degrees += 360;
  } else if (degrees >= 360) {
    degrees -= 360;
  }
  const float sine = std::sin(degrees * kDegreesToRadians);
  const float cosine = std::cos(degrees * kDegreesToRadians);
  STX = x * cosine - y * sine;
  STY = x * sine + y * cosine;
}

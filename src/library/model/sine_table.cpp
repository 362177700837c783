/*
 * Holds the sines of 0 to 450 degrees, rounded to six decimals, so that cosines can be read from
 * the same table 90 entries on.
 */
#include "library/model/math.h"

#include <cmath>
#include <numbers>

const std::array<float, 451> gSinCosCommonTable = [] {
  std::array<float, 451> sines{};
  for (int degrees = 0; float& sine : sines) {
    const long millionths = std::lround(std::sin(degrees++ * std::numbers::pi / 180) * 1e6);
    sine = static_cast<float>(static_cast<double>(millionths) / 1e6);
  }
  return sines;
}();

const float* const gSinTable = gSinCosCommonTable.data();
const float* const gCosTable = gSinCosCommonTable.data() + 90;

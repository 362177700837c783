/*
 * Multiplies column vectors by 4x4 matrices stored column by column, and builds one sine table at
 * start-up that serves cosines as well.
 */
#include "library/model/math.h"

#include <cmath>
#include <numbers>

namespace {

constexpr int kQuarterTurn = 90;

std::array<float, 451> makeSineTable() {
  constexpr double kSixPlaces = 1e6;
  std::array<float, 451> table{};
  for (std::size_t degrees = 0; degrees < table.size(); ++degrees) {
    const double sine = std::sin(static_cast<double>(degrees) * std::numbers::pi / 180);
    table[degrees] = static_cast<float>(std::lround(sine * kSixPlaces) / kSixPlaces);
  }
  return table;
}

}  // namespace

const std::array<float, 451> gSinCosCommonTable = makeSineTable();
const float* const gSinTable = gSinCosCommonTable.data();
// cos(d) is sin(d + 90), so cosines start 90 entries further on; 360 degrees then reads entry 450,
// the last one.
const float* const gCosTable = gSinCosCommonTable.data() + kQuarterTurn;

VEC4 getCalcVec2(const Mtx44& m, const VEC4& v) {
  const auto row = [&](int r) {
    return m.m[r] * v.x + m.m[4 + r] * v.y + m.m[8 + r] * v.z + m.m[12 + r] * v.w;
  };
  return {row(0), row(1), row(2), row(3)};
}

// The product is complete before *out is written, which is what lets `out` be `v`.
VEC4* giVelMatrix4Transform2(VEC4* out, const VEC4* v, const Mtx44* m) {
  *out = getCalcVec2(*m, *v);
  return out;
}

/*
 * Fills the sine and cosine tables. They hold zeros until initMisc has run, so it must come before
 * the first lookup.
 */
#include "platform/angle_tables.h"

#include <bit>
#include <cmath>
#include <span>

namespace NMisc {

float g_tblSin[360];
float g_tblCos[360];
float g_tblSinX10[3600];
float g_tblCosX10[3600];

namespace {

constexpr float kRadiansPerDegree = 0.017453292F;
static_assert(std::bit_cast<unsigned>(kRadiansPerDegree) == 0x3C8EFA35);

void fill(std::span<float> sines, std::span<float> cosines, float stepsPerDegree) {
  for (std::size_t step = 0; step < sines.size(); ++step) {
    // In the finer tables, step 905 stands for 90.5 degrees.
    const float degrees = static_cast<float>(step) / stepsPerDegree;
    sincosf(degrees * kRadiansPerDegree, &sines[step], &cosines[step]);
  }
}

}  // namespace

void initMisc() {
  fill(g_tblSin, g_tblCos, 1);
  fill(g_tblSinX10, g_tblCosX10, 10);
}

}  // namespace NMisc

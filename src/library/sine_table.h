// Sines by whole degrees, to six decimal places, so that right angles are exact.
#pragma once

#include <array>

/// Entry k is the sine of k degrees.
extern const std::array<float, 451> gSinCosCommonTable;

/// Both serve 0 to 360 degrees.
extern const float* const gSinTable;
extern const float* const gCosTable;

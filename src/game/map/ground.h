// How high the ground is. Heights grow downward, and 0 stands for no ground. Main thread only.
#pragma once

#include <cstdint>

#include "records/formats/map.h"

/// As get_hy's layer: the extra field where that is made and covers the point, else the map.
inline constexpr int kAnyLayer = -1;

/// The height at a world position, on kAnyLayer or on one area. Sets INT1 to 0.
float get_hy(float x, float z, int layer);

/// The cube on a cell of a grid; null off the grid, on an empty cell and for a hidden cube.
MF_CUBE* GetCube(int layer, int x, int z);

/// The heights of the cells' centres as of the last set_hyq, by [z * kMapCells + x].
inline float aposhf[kMapCells * kMapCells];
inline std::int16_t aposh[kMapCells * kMapCells];
void set_hyq();

// From those; 0 off the grid.
int get_hyq(int x, int z);
float get_hyqf(int x, int z);

/// Makes every unit's position its home, and works out its cell.
void set_hxz();

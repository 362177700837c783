// The geometry of a cube's faces. The builders themselves are members of M_AR.
// Corners are numbered like a cube's heights: bit 0 for the greater x, bit 1 for the greater z.
#pragma once

#include "records/formats/map.h"

struct SideShape {
  int dx;  ///< Toward the neighbour.
  int dz;
  int corners[2];  ///< The cube's corners at the face's corners 0 and 1.
};

/// By CubeSide.
inline constexpr SideShape s_aaDir[kSideCount] = {
    {1, 0, {1, 3}}, {0, 1, {3, 2}}, {-1, 0, {2, 0}}, {0, -1, {0, 1}}};

/// A corner of a cell at height 0, moved outward on both axes by `margin`.
MF_TX::Corner cellCorner(int x, int z, int corner, float margin);

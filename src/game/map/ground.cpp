/*
 * Works out the ground's height under a world position from the cubes on the grid. get_hy picks
 * the area, M_AR::GetY finds the cell and its cube, and topHeight interpolates between the four
 * corners. set_hyq stores the result for each cell's centre. get_hyq and get_hyqf read only those
 * tables, so they give the old heights until set_hyq runs again after a change.
 */
#include "game/map/ground.h"

#include "game/map/map_area.h"
#include "game/map/map_render.h"
#include "game/rules/scratch.h"
#include "game/units/grid/geometry.h"
#include "game/units/map_unit.h"
#include "library/model/math.h"

namespace {

/// On one town map a cell takes its height from the cell two to its side.
constexpr struct {
  int map = 300;
  int sub = 3;
  int x = 24;
  int z = 34;
  int measuredX = 22;
} kBorrowedHeight;

int cellOf(float coordinate) { return truncateToInt(coordinate) / kCellSize; }

/// On the plane of the triangle that covers the point (dx, dz) of the cell.
float topHeight(const MF_CUBE& cube, float dx, float dz) {
  // h0 is the corner at (0, 0), h1 the one along x, h2 the one along z and h3 the far one. The
  // diagonal decides which two corners share the inner edge: with heights 0, 10, 20 and 40 the
  // centre is at 20 when it is set (between h0 and h3) and at 15 when not (between h1 and h2).
  const auto [h0, h1, h2, h3] = cube.heights;
  if (cube.diagonal) {
    if (dz <= dx) return h0 + (h1 - h0) * dx / kCellSize + (h3 - h1) * dz / kCellSize;
    return h0 + (h3 - h2) * dx / kCellSize + (h2 - h0) * dz / kCellSize;
  }
  const float back = kCellSize - dx;
  if (dz <= back) return h1 + (h0 - h1) * back / kCellSize + (h2 - h0) * dz / kCellSize;
  return h1 + (h2 - h3) * back / kCellSize + (h3 - h1) * dz / kCellSize;
}

float standingHeight(float x, float z) {
  const M_AR& field = g_aMapAr[kExtraFieldArea];
  if (field.made) {
    const int cellX = truncateToInt(x / kCellSize);
    const int cellZ = truncateToInt(z / kCellSize);
    // Off the grid a made field answers with its base height, and the map is not asked.
    if (!isOnGrid(cellX, cellZ)) return field.baseHeight;
    if (field.cubeAt(cellX, cellZ)) return field.GetY(x, z);
  }
  return g_aMapAr[kMainArea].GetY(x, z);
}

}  // namespace

MF_CUBE* GetCube(int layer, int x, int z) {
  if (layer < 0 || layer >= kCubeLayerCount || !isOnGrid(x, z)) return nullptr;
  MF_CUBE* const cube = g_aaInfoCube[layer][x][z];
  return cube && !cube->offGroup ? cube : nullptr;
}

MF_CUBE* M_AR::cubeAt(int x, int z) const {
  return GetCube(cubeLayer, x - gridOffsetX, z - gridOffsetZ);
}

float M_AR::GetY(float x, float z) const {
  const int cellX = cellOf(x);
  const int cellZ = cellOf(z);
  const MF_CUBE* const cube = cubeAt(cellX, cellZ);
  if (!cube) return 0;
  // Heights grow downward, so the step is subtracted to raise the ground.
  return topHeight(*cube, x - cellX * kCellSize, z - cellZ * kCellSize) - kStepHeight * cube->step +
         baseHeight;
}

float get_hy(float x, float z, int layer) {
  INT1 = 0;
  if (IsMapNo(kBorrowedHeight.map, kBorrowedHeight.sub) && cellOf(x) == kBorrowedHeight.x &&
      cellOf(z) == kBorrowedHeight.z) {
    // This is the corner of the measured cell, so the whole borrowing cell gets one flat height.
    x = kBorrowedHeight.measuredX * kCellSize;
    z = kBorrowedHeight.z * kCellSize;
  }
  return layer >= 0 && layer < kMapAreaCount ? g_aMapAr[layer].GetY(x, z) : standingHeight(x, z);
}

void set_hyq() {
  for (int z = 0; z < kMapCells; ++z) {
    for (int x = 0; x < kMapCells; ++x) {
      const float height = get_hy(middleOfCell(x), middleOfCell(z), kAnyLayer);
      aposhf[z * kMapCells + x] = height;
      aposh[z * kMapCells + x] = static_cast<std::int16_t>(truncateToInt(height));
    }
  }
}

int get_hyq(int x, int z) { return isOnGrid(x, z) ? aposh[z * kMapCells + x] : 0; }
float get_hyqf(int x, int z) { return isOnGrid(x, z) ? aposhf[z * kMapCells + x] : 0; }

void set_hxz() {
  for (CHARACTER& unit : Bchr) {
    // Inactive units keep their old home and cell.
    if (!unit.active) continue;
    unit.homePos = unit.pos;
    unit.groundY = unit.pos.y;
    unit.undoFacing = unit.facing;
    unit.cellX = static_cast<std::int16_t>(truncateToInt(unit.pos.x / kCellSize));
    unit.cellZ = static_cast<std::int16_t>(truncateToInt(unit.pos.z / kCellSize));
  }
}

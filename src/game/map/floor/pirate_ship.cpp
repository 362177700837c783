/*
 * Finds a mooring for a ship's hull beside the land, lays the hull there as a fixed piece and
 * answers where the ship of a slot stands. RM_SetShip drives this: RM_GetShipPos lists the
 * moorings and draws one with a clear lane, the cubes are laid in an off group numbered like the
 * slot, and the result goes into s_aInfo. AppearShip later clears that group, and the getters read
 * the same table.
 */
#include "game/map/floor/pirate_ship.h"

#include <vector>

#include "game/map/floor/cube_choice.h"
#include "game/map/floor/pieces.h"
#include "game/map/ground.h"
#include "game/map/map_area.h"
#include "game/units/grid/geometry.h"
#include "library/random.h"

namespace {

struct Cell {
  int x;
  int z;
};

struct Hull {
  int length;  ///< Cells along x, when it is not turned.
  int breadth;
  float centreOffset;  ///< World units along its length.
  // Relative to the unturned hull's corner, one just outside each long side: with breadth 6 the
  // hull covers z 0 to 5, so its docks are at z -1 and 6.
  Cell docks[2];
  float heightOffset;
};

constexpr Hull s_aShipInfo[] = {
    {20, 6, 102, {{8, -1}, {8, 6}}, -12.0f},
    {16, 14, 114, {{9, -1}, {9, 14}}, -22.8f},
};

constexpr int kSlots = 5;
constexpr int kMooringTries = 50;
/// How far below the land the hull's piece is laid.
constexpr int kDraught = 36;

struct Ship {
  int rot;
  int kind;
  Cell corner;
  float height;
};

Ship s_aInfo[kSlots];

struct Mooring {
  RECT_ place;
  int height;
};

bool isSlot(int slot) { return slot >= 1 && slot < kSlots; }
// Entry 0 is never written, since RM_SetShip refuses that slot, so a bad slot reads as an all-zero
// ship of kind 0.
const Ship& shipIn(int slot) { return s_aInfo[isSlot(slot) ? slot : 0]; }
const Hull& hullIn(int slot) { return s_aShipInfo[shipIn(slot).kind]; }

/// Hidden cubes count too.
MF_CUBE* anyCubeAt(int, int x, int z) {
  return isOnGrid(x, z) ? g_aaInfoCube[kMainLayer][x][z] : nullptr;
}

bool isWater(const RECT_& cells, MF_CUBE* (*cubeAt)(int layer, int x, int z)) {
  for (int x = cells.x0; x <= cells.x1; ++x) {
    for (int z = cells.z0; z <= cells.z1; ++z) {
      if (cubeAt(kMainLayer, x, z)) return false;
    }
  }
  return true;
}

/// The land at the first docking point that has any.
const MF_CUBE* landBeside(const Hull& hull, int rot, const RECT_& place) {
  const RECT_ frame = RECT_::ofSize(0, 0, hull.length, hull.breadth);
  // Each dock is a copy, so Rot leaves the table alone. The first dock with a cube decides, even
  // if that cube is not eligible.
  for (Cell dock : hull.docks) {
    Rot(&dock.x, &dock.z, &frame, rot);
    if (const MF_CUBE* land = anyCubeAt(0, place.x0 + dock.x, place.z0 + dock.z)) return land;
  }
  return nullptr;
}

std::vector<Mooring> findMoorings(const Hull& hull, int rot) {
  const int width = rot & 1 ? hull.breadth : hull.length;
  const int depth = rot & 1 ? hull.length : hull.breadth;
  std::vector<Mooring> moorings;
  for (int x = 0; x + width <= kMapCells; ++x) {
    for (int z = 0; z + depth <= kMapCells; ++z) {
      const RECT_ place = RECT_::ofSize(x, z, width, depth);
      const MF_CUBE* land = landBeside(hull, rot, place);
      if (!land || !isEligible(*land) || !isWater(place, anyCubeAt)) continue;
      moorings.push_back({place, static_cast<int>(land->heights[0])});
    }
  }
  return moorings;
}

/// The water between the stern and the map's edge, less a cell on two sides.
RECT_ laneTo(const RECT_& place, int rot) {
  constexpr int kLastCell = kMapCells - 2;
  const auto [x0, z0, x1, z1] = place;
  // One lane for each quarter turn. Unturned, a hull at x 10 to 29 and z 5 to 10 needs x 0 to 8
  // and z 5 to 9 clear. Close to the edge the lane has no cells, which isWater accepts.
  const RECT_ lanes[] = {{0, z0, x0 - 2, z1 - 1},
                         {x0, z1 + 1, x1 - 1, kLastCell},
                         {x1 + 1, z0, kLastCell, z1 - 1},
                         {x0, 0, x1 - 1, z0 - 2}};
  return lanes[rot & 3];
}

}  // namespace

int RM_GetShipPos(int kind, int rot, int* x, int* z, int* y) {
  const bool isKind = kind >= 0 && kind < std::ssize(s_aShipInfo);
  const auto moorings = isKind ? findMoorings(s_aShipInfo[kind], rot) : std::vector<Mooring>();
  if (moorings.empty()) return *x = *z = 0;

  // Moorings are drawn with repeats, so a rare good one can be missed. The outputs are then left
  // as they were.
  for (int attempt = 0; attempt < kMooringTries; ++attempt) {
    const Mooring& mooring = moorings[Frandom(moorings.size())];
    if (!isWater(laneTo(mooring.place, rot), GetCube)) continue;
    *x = mooring.place.x0;
    *z = mooring.place.z0;
    *y = mooring.height;
    return 1;
  }
  return 0;
}

int RM_SetShip(int slot, int kind, int rot, int show) {
  int x = 0, z = 0, y = 0;
  if (!isSlot(slot) || !RM_GetShipPos(kind, rot, &x, &z, &y)) return 0;
  const int piece = RM_SearchFixedAr(kFixedPieces, piecefile::kFirstHullId + kind);
  // Heights grow downward: land at -20 puts the hull at 16.
  const float height = y + kDraught;
  const int cubes = RM_SetPart(kFixedPieces, x, z, piece, rot, height, !show, slot, false);
  if (cubes > 0) s_aInfo[slot] = {rot, kind, {x, z}, height};
  return cubes;
}

void AppearShip(int slot) { g_aMapAr[kMainArea].ClearOffCubes(slot); }

int GetShipPosX(int slot) { return shipIn(slot).corner.x; }
int GetShipPosZ(int slot) { return shipIn(slot).corner.z; }
int GetShipRot(int slot) { return shipIn(slot).rot; }
int GetShipKind(int slot) { return shipIn(slot).kind; }

float GetShipCenterPosX(int slot) {
  return GetShipPosX(slot) * kCellSize + hullIn(slot).centreOffset;
}

float GetShipCenterPosZ(int slot) {
  return (GetShipPosZ(slot) + hullIn(slot).breadth / 2) * kCellSize;
}

float GetShipDy(int slot) { return shipIn(slot).height + hullIn(slot).heightOffset; }

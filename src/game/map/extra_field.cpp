/*
 * Keeps a script-made field of cubes in one area of g_aMapAr. MakeField starts the area anew, and
 * MakeMaskField then works on the cubes that it added, hiding those outside a mask through
 * offGroup, which the building of faces and packets skips. Both finish in buildAndShow, which
 * makes the faces first and the packets from them. TransField places the field, and MoveFieldCube
 * bends it by changing the heights of cubes and of faces already built.
 */
#include "game/map/extra_field.h"

#include <algorithm>
#include <iterator>

#include "game/map/cube_faces.h"
#include "game/map/map_area.h"
#include "game/map/map_loading.h"
#include "game/units/objects/anim_object.h"

namespace {

constexpr int kFirstSystemResources = -1;
constexpr int kFieldFaceFactor = 100;
constexpr int kMaskedGroup = 1;

/// The cells that a mask keeps.
struct Mask {
  int firstX;
  int lastX;
  int firstZ;
  int lastZ;

  bool keeps(const MF_CUBE& cube) const {
    return cube.x >= firstX && cube.x <= lastX && cube.z >= firstZ && cube.z <= lastZ;
  }
};

// Bounds are inclusive, and an even side reaches one cell further toward the greater x and z: side
// 1 keeps cell 6, side 2 cells 6 to 7. Side 0 gives 6 to 5, which keeps nothing.
constexpr Mask square(int side) {
  const int first = kExtraFieldCells / 2 - (side - 1) / 2;
  return {first, first + side - 1, first, first + side - 1};
}

constexpr Mask s_aaMaskCube[16] = {
    square(1),  square(2),     square(3), square(4),  square(5),  square(6),
    square(7),  square(8),     square(9), square(10), square(11), {5, 7, 1, 11},
    square(12), {1, 11, 5, 7}, square(0), square(0),
};

M_AR* areaAt(int index) { return index >= 0 && index < kMapAreaCount ? &g_aMapAr[index] : nullptr; }

void buildAndShow(M_AR& field, int texture, float lower) {
  // A negative texture falls back to the first pair. Without comparing heights, sides appear only
  // where a cube has no neighbour.
  field.SetSideTx(std::max(texture, 0), lower, 0);
  // MakePacketCube adds behind the packets already counted, so the pages must be emptied first.
  field.ResetCntPacket();
  field.resourceSlot = kFirstSystemResources;
  field.MakePacketCube(field.faces, s_vecCol);
  field.made = 1;
  field.show();
}

}  // namespace

void MakeField(int area, int texture, float lower) {
  M_AR* const field = areaAt(area);
  if (!field) return;
  if (field->made) field->Destroy();
  field->Init(kExtraFieldCells * kExtraFieldCells, 0, kExtraFieldLayer, kFieldFaceFactor);
  field->AddCubes(0, 0, kExtraFieldCells, kExtraFieldCells, 0, 0);
  buildAndShow(*field, texture, lower);
}

void MakeMaskField(int area, int mask, int texture, float lower) {
  M_AR* const field = areaAt(area);
  if (!field) return;
  field->ResetOffCubes(0);
  DimensionMapCreate();
  if (mask < 0) return;
  // Numbers beyond the table use its last mask, which hides the whole field.
  const Mask& kept = s_aaMaskCube[std::min<std::size_t>(mask, std::size(s_aaMaskCube) - 1)];
  for (MF_CUBE& cube : field->allCubes()) {
    const bool inField = cube.x < kExtraFieldCells && cube.z < kExtraFieldCells;
    if (inField && !kept.keeps(cube)) cube.offGroup = kMaskedGroup;
  }
  // SetSideTx appends, so the faces of the former shape have to be dropped before the rebuild.
  field->ClearTx();
  buildAndShow(*field, texture, lower);
}

void TransField(int area, int x, int z, float y) {
  M_AR* const field = areaAt(area);
  if (!field) return;
  field->gridOffsetX = static_cast<std::int16_t>(x);
  field->gridOffsetZ = static_cast<std::int16_t>(z);
  field->baseHeight = y;
  // Taken from the stored 16-bit offset, so that the drawn position and the grid offset agree.
  field->position[0] = field->gridOffsetX * kCellSize;
  field->position[1] = y;
  field->position[2] = field->gridOffsetZ * kCellSize;
}

void DestroyField(int area) {
  if (M_AR* const field = areaAt(area)) field->Destroy();
}

void MoveFieldCube(int area, int x, int z, int corner, float height, int) {
  M_AR* const field = areaAt(area);
  if (!field || corner < 0 || corner > 3) return;
  // Visits the four cells around one grid point, each by its own corner there. For corner 3 of
  // cell (3, 3) these are corner 0 of (4, 4), 1 of (3, 4), 2 of (4, 3) and 3 of (3, 3). At the
  // field's rim, MoveH passes over a cell without a cube.
  for (int touching = 0; touching < 4; ++touching) {
    field->MoveH(x + (corner & 1) - (touching & 1), z + (corner >> 1) - (touching >> 1), touching,
                 height);
  }
}

void M_AR::ResetOffCubes(int group) {
  for (MF_CUBE& cube : allCubes()) cube.offGroup = static_cast<std::uint8_t>(group);
}

void M_AR::ClearOffCubes(int group) {
  for (MF_CUBE& cube : allCubes()) {
    if (cube.offGroup == group) cube.offGroup = 0;
  }
}

// Changes the cube and its built faces together, so that a later rebuild gives the same shape.
// Packets are not remade here.
int M_AR::MoveH(MF_CUBE* cube, int corner, float height) {
  if (!cube || corner < 0 || corner > 3) return 0;
  cube->heights[corner] = height;
  for (int page = 0; page < kPageCount; ++page) {
    if (cube->faces[page] >= faceCount) continue;
    MF_TX::Corner* const corners = faces[cube->faces[page]].corners;
    if (page >= kPageTop) {
      corners[corner].y = height;
      continue;
    }
    // Only a side's upper edge follows the cube; corners 2 and 3 stay at the lower edge.
    for (const int end : {0, 1}) {
      if (s_aaDir[page % kSideCount].corners[end] == corner) corners[end].y = height;
    }
  }
  return 1;
}

int M_AR::MoveH(int x, int z, int corner, float height) {
  return MoveH(cubeAt(x, z), corner, height);
}

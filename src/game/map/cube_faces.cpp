/*
 * Turns the cubes of an area into textured quads. The M_AR::Add… methods each take the next slot
 * of the area's face array through appendFace, shape it as a side, skirt or top, and return its
 * index. SetSideTx (plain fields) and SetRmSideTx (generated floors) walk the shown cubes and keep
 * those indices in each cube's `faces`, by page. faceCount only grows while building, so a rebuild
 * must call ClearTx first. Heights grow downward throughout: a smaller y is higher up.
 */
#include "game/map/cube_faces.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/map/ground.h"
#include "game/map/map_area.h"
#include "game/map/map_loading.h"
#include "game/units/objects/anim_object.h"
#include "library/draw/txp.h"

namespace {

// World units that keep faces which lie over one another apart.
constexpr float kSkirtGap = 0.1f;
// Subtracted from y to raise a layer, as heights grow downward.
constexpr float kLayerGap = 0.12f;

// Negative so that a height above zero gives a positive texel row: y = -20 gives row 32.
constexpr float kSideTexelsPerHeight = -1.6f;
constexpr float kSkirtDepth = 4;

// A generated floor's textures.
constexpr int kTilesAcross = 8;
constexpr int kTopTexture = 0;
constexpr int kSideTexture = 1;
constexpr int kOtherSideTexture = 3;
constexpr int kRimTexture = 4;

/// The rim texture's tile for each set of open sides.
constexpr std::uint8_t s_dat[16] = {9, 10, 4, 5, 8, 12, 3, 6, 1, 2, 13, 7, 0, 14, 15, 11};

// `height` may be negative, which turns the tile upside down; AddTx does this for overlays.
struct TexelRect {
  int u;
  int v;
  int width;
  int height;
};

/// The next face, with everything but its corners; null when there is no room.
MF_TX* appendFace(M_AR& area, int kind, int cube, const TexelRect& rect, int texture) {
  if (area.faceCount >= area.faceCapacity) return nullptr;
  MF_TX& face = area.faces[area.faceCount++] = {};
  face.builtMark = -1;
  face.page = static_cast<std::uint8_t>(kind);
  face.cube = static_cast<std::uint16_t>(cube);
  // Stored one above the resource's number. buildFloorSide compares against this form, and
  // textureAsFace takes the one off again.
  face.texture = static_cast<std::uint8_t>(texture + 1);
  // Bit 0 of the corner picks the column and bit 1 the row, so corners 0 and 1 share the first
  // row. shapeSide relies on this when it puts the upper edge at 0 and 1.
  for (int corner = 0; corner < 4; ++corner) {
    face.texels[corner] = {static_cast<std::uint16_t>(rect.u + (corner & 1 ? rect.width : 0)),
                           static_cast<std::uint16_t>(rect.v + (corner & 2 ? rect.height : 0))};
  }
  return &face;
}

// These tests need the pages to stay in the order sides, skirts, tops.
bool isSide(int kind) { return kind >= kPageSide && kind < kPageSkirt; }
bool isSkirt(int kind) { return kind >= kPageSkirt && kind < kPageTop; }
bool isTop(int kind) { return kind >= kPageTop && kind < kPageCount; }
float liftOfTop(int kind) { return static_cast<float>(kind - kPageTop) * kLayerGap; }

/// A side or a skirt, from the cube's heights down to `lower`.
void shapeSide(MF_TX& face, int x, int z, const float* heights, float lower) {
  // The remainder yields the side only while the side pages and the skirt pages each start at a
  // multiple of kSideCount.
  const SideShape& side = s_aaDir[face.page % kSideCount];
  const float gap = isSkirt(face.page) ? kSkirtGap : 0;
  for (int i = 0; i < 4; ++i) {
    const int corner = side.corners[i & 1];
    const MF_TX::Corner at = cellCorner(x, z, corner, 0);
    face.corners[i] = {at.x + gap * side.dx, i < 2 ? heights[corner] : lower, at.z + gap * side.dz};
  }
}

// With `farRowFirst` the face's corners 0 to 3 take the cell's corners 2, 3, 0, 1, so that the
// first texel row lies at the greater z.
void shapeTop(MF_TX& face, int x, int z, const float* heights, bool farRowFirst, float margin) {
  for (int i = 0; i < 4; ++i) {
    const int corner = farRowFirst ? i ^ 2 : i;
    face.corners[i] = cellCorner(x, z, corner, margin);
    face.corners[i].y = heights[corner] - liftOfTop(face.page);
  }
}

/// Lets a side's tiles run on around a block, four cells to a repeat.
int sideColumn(const MF_CUBE& cube, int side) {
  // On the +z and -x sides the face's corner 0 lies at the greater coordinate, so the columns must
  // run backward to join up. On +z, x = 1, 2, 3 give columns 3, 2, 1, and x = 4 starts again at 4.
  const int along = (side % 2 == 0 ? cube.z : cube.x) % 4;
  return side == kSidePlusZ || side == kSideMinusX ? 4 - along : along;
}

// Compares both ends of the shared edge; flipping the x or z bit gives the neighbour's corner at
// the same point. One end that stands higher than the neighbour is enough to leave the side open,
// and so is having no neighbour.
bool isCoveredBy(const MF_CUBE& cube, int side, const MF_CUBE* neighbour) {
  const int across = side % 2 == 0 ? 1 : 2;
  // Heights grow downward.
  return neighbour && std::ranges::all_of(s_aaDir[side].corners, [&](int corner) {
           return cube.heights[corner] >= neighbour->heights[corner ^ across];
         });
}

/// The shown cubes, in the order in which a floor's faces are built.
std::vector<int> buildingOrder(const M_AR& area) {
  std::vector<int> order;
  for (int i = 0; i < area.cubeCount; ++i) {
    if (!area.cubes[i].offGroup) order.push_back(i);
  }
  // The place within an 8 x 8 block counts first and the block second: cell (0, 0) has key 0, (8,
  // 0) has 1 and (1, 0) has 36. The factors leave room for 6 x 6 blocks; beyond that, keys of
  // different cells can coincide.
  std::ranges::stable_sort(order, {}, [&area](int i) {
    const MF_CUBE& cube = area.cubes[i];
    return cube.x / 8 + 6 * (cube.z / 8) + 36 * (cube.x % 8) + 288 * (cube.z % 8);
  });
  return order;
}

/// The size of one tile of a floor's texture.
TexelRect tileOf(const M_AR& area, int texture) {
  // Without the texture the rectangle is empty; faces are still built, with texels of no extent.
  const clsTxp* const image = area.resources().texture(texture);
  if (!image) return {};
  return {0, 0, image->width / kTilesAcross, image->height / kTilesAcross};
}

void buildFloorSide(M_AR& area, int index, int side, float lower) {
  MF_CUBE& cube = area.cubes[index];
  cube.openSides |= 1 << side;
  // Reads the face with the cube's own number as that cube's top. An added cube gets its top only
  // later in SetRmSideTx, with kTopTexture, so it counts as matching here.
  const bool matchesTop =
      cube.added || (index < area.faceCapacity && area.faces[index].texture == kTopTexture + 1);
  const int texture = matchesTop ? kSideTexture : kOtherSideTexture;
  const TexelRect tile = tileOf(area, texture);
  // Only the column given here lasts, because AddRTx replaces a side's rows with ones worked out
  // from its height.
  cube.faces[kPageSide + side] = static_cast<std::uint16_t>(area.AddRTx(
      cube.x, cube.heights, cube.z, kPageSide + side, index, tile.width * sideColumn(cube, side), 0,
      tile.width, 4 * tile.height, texture, lower));

  const TexelRect rim = tileOf(area, kRimTexture);
  // For a skirt, AddRDTx takes the last argument as a depth below each upper corner, not as a
  // height: an upper corner at -10 puts the lower one at -6.
  cube.faces[kPageSkirt + side] = static_cast<std::uint16_t>(
      area.AddRTx(cube.x, cube.heights, cube.z, kPageSkirt + side, index, rim.width, 2 * rim.height,
                  rim.width, rim.height, kRimTexture, kSkirtDepth));
}

void buildFloorTile(M_AR& area, int index, int kind, int texture, int column, int row) {
  MF_CUBE& cube = area.cubes[index];
  const TexelRect tile = tileOf(area, texture);
  cube.faces[kind] = static_cast<std::uint16_t>(
      area.AddTx(cube.x, cube.heights, cube.z, kind, index, column * tile.width, row * tile.height,
                 tile.width, tile.height, texture, 0));
}

void pushOutward(MF_TX::Corner& corner, int side) {
  corner.x += kSkirtGap * s_aaDir[side].dx;
  corner.z += kSkirtGap * s_aaDir[side].dz;
}

/// Stretches a cube's skirts and its overlay until they meet.
void joinRim(M_AR& area, const MF_CUBE& cube) {
  // Needs the finished openSides of the cube and its built faces. It moves corners relative to
  // where they stand, so it must run just once per build.
  const auto isOpen = [&cube](int side) { return cube.openSides >> side & 1; };
  const int overlay = cube.faces[kPageOverlay];
  for (int side = 0; side < kSideCount; ++side) {
    const int skirt = cube.faces[kPageSkirt + side];
    if (!isOpen(side) || skirt >= area.faceCount) continue;
    for (int end = 0; end < 2; ++end) {
      MF_TX::Corner* const corners = area.faces[skirt].corners;
      corners[end].y -= kLayerGap;
      // Corner 0 of a side touches the previous side and corner 1 the next: side 0 (+x) meets side
      // 3 (-z) at its corner 0 and side 1 (+z) at its corner 1.
      const int adjoining = (side + (end == 0 ? kSideCount - 1 : 1)) % kSideCount;
      if (isOpen(adjoining)) {
        // Each skirt already stands kSkirtGap off its own side. Moving the shared end, top and
        // bottom, by the adjoining side's gap too closes the notch at the block's corner.
        pushOutward(corners[end], adjoining);
        pushOutward(corners[end + 2], adjoining);
      }
      if (overlay < area.faceCount) {
        pushOutward(area.faces[overlay].corners[s_aaDir[side].corners[end]], side);
      }
    }
  }
}

}  // namespace

MF_TX::Corner cellCorner(int x, int z, int corner, float margin) {
  const auto edge = [margin](int cell, bool greater) {
    return greater ? (cell + 1) * kCellSize + margin : cell * kCellSize - margin;
  };
  return {edge(x, corner & 1), 0, edge(z, corner & 2)};
}

int M_AR::AddTx(int x, const float* heights, int z, int kind, int cube, int u, int v, int du,
                int dv, int texture, float lower) {
  // An overlay is laid far row first, so its rows are swapped here to put the tile's first row at
  // the lesser z.
  const TexelRect rect =
      kind == kPageOverlay ? TexelRect{u, v + dv, du, -dv} : TexelRect{u, v, du, dv};
  MF_TX* const face = appendFace(*this, kind, cube, rect, texture);
  if (!face) return 0;
  if (isSide(kind) || isSkirt(kind)) shapeSide(*face, x, z, heights, lower);
  if (isSkirt(kind)) {
    for (const int upper : {0, 1}) face->corners[upper].y -= 2 * kLayerGap;
  }
  // A raised layer also spreads outward, by twice its lift; the lowest top page has no lift and
  // keeps to the cell.
  if (isTop(kind)) shapeTop(*face, x, z, heights, kind <= kPageOverlay, 2 * liftOfTop(kind));
  return faceCount - 1;
}

// The flat variant: all four corners share one height, and tops are laid near row first without a
// margin.
int M_AR::AddTx(int x, int height, int z, int kind, int cube, int u, int v, int du, int dv,
                int texture, float lower) {
  MF_TX* const face = appendFace(*this, kind, cube, {u, v, du, dv}, texture);
  if (!face) return 0;
  float heights[4];
  std::ranges::fill(heights, static_cast<float>(height));
  if (isSide(kind) || isSkirt(kind)) shapeSide(*face, x, z, heights, lower);
  if (isTop(kind)) shapeTop(*face, x, z, heights, false, 0);
  return faceCount - 1;
}

int M_AR::AddRDTx(int x, const float* heights, int z, int kind, int cube, int u, int v, int du,
                  int dv, int texture, float lower) {
  MF_TX* const face = appendFace(*this, kind, cube, {u, v, du, dv}, texture);
  if (!face) return 0;
  if (isSide(kind) || isSkirt(kind)) shapeSide(*face, x, z, heights, lower);
  if (isSkirt(kind)) {
    // Turns the skirt's lower edge from a depth into a height, corner by corner, so that it
    // follows a sloping top.
    for (const int upper : {0, 1}) face->corners[upper + 2].y += face->corners[upper].y;
  }
  if (isTop(kind)) shapeTop(*face, x, z, heights, kind == kPageTop, 0);
  return faceCount - 1;
}

int M_AR::AddRTx(int x, const float* heights, int z, int kind, int cube, int u, int v, int du,
                 int dv, int texture, float lower) {
  // Checked before the call because AddRDTx answers 0 when full, and the code below would then
  // overwrite the texels of face 0.
  if (faceCount >= faceCapacity) return 0;
  const int index = AddRDTx(x, heights, z, kind, cube, u, v, du, dv, texture, lower);
  if (!isSide(kind)) return index;
  MF_TX& face = faces[index];
  for (const int upper : {0, 1}) {
    const int row = static_cast<int>(face.corners[upper].y * kSideTexelsPerHeight);
    face.texels[upper].v = static_cast<std::uint16_t>(row);
    face.texels[upper + 2].v = 0;
  }
  return index;
}

void M_AR::SetSideTx(int texture, float lower, int compare) {
  constexpr int kTile = 32;
  for (int i = 0; i < cubeCount; ++i) {
    MF_CUBE& cube = cubes[i];
    if (cube.offGroup) continue;
    for (int side = 0; side < kSideCount; ++side) {
      const MF_CUBE* const neighbour =
          GetCube(cubeLayer, cube.x + s_aaDir[side].dx, cube.z + s_aaDir[side].dz);
      // With `compare` 0, only a missing neighbour opens a side. Otherwise corner 0 alone decides,
      // against the neighbour's height cut toward zero: beside a neighbour at -2.9, a cube at -2
      // gets no side and one at -3 does.
      if (neighbour && (!compare || cube.heights[0] >= std::trunc(neighbour->heights[0]))) continue;
      cube.faces[kPageSide + side] = static_cast<std::uint16_t>(
          AddRDTx(cube.x, cube.heights, cube.z, kPageSide + side, i, kTile * sideColumn(cube, side),
                  0, kTile, 4 * kTile, 2 * texture + 1, lower));
    }
    cube.faces[kPageTop] = static_cast<std::uint16_t>(
        AddTx(cube.x, cube.heights, cube.z, kPageTop, i, kTile * (cube.x % 4),
              kTile * (4 - cube.z % 4), kTile, kTile, 2 * texture, 0));
  }
}

void M_AR::SetRmSideTx(int, float lower, int) {
  const std::vector<int> order = buildingOrder(*this);
  // buildFloorSide only ever sets bits, so those of an earlier build must go first.
  for (const int i : order) cubes[i].openSides = 0;
  for (int side = 0; side < kSideCount; ++side) {
    for (const int i : order) {
      const MF_CUBE* const neighbour =
          cubeAt(cubes[i].x + s_aaDir[side].dx, cubes[i].z + s_aaDir[side].dz);
      if (!isCoveredBy(cubes[i], side, neighbour)) buildFloorSide(*this, i, side, lower);
    }
  }
  for (const int i : order) {
    if (!cubes[i].added) continue;
    // Rows run against z so that tiles join: z = 1 takes row 7 and z = 2 row 6.
    buildFloorTile(*this, i, kPageTop, kTopTexture, cubes[i].x % kTilesAcross,
                   kTilesAcross - cubes[i].z % kTilesAcross);
  }
  for (const int i : order) {
    if (!cubes[i].openSides) continue;
    // With only +x and -x open the set is 5, which gives tile 12: column 4, row 1.
    const int tile = s_dat[cubes[i].openSides];
    buildFloorTile(*this, i, kPageOverlay, kRimTexture, tile % kTilesAcross, tile / kTilesAcross);
  }
  // Comes last because it moves skirts and overlays that the loops above build.
  for (const int i : order) joinRim(*this, cubes[i]);
}

void M_AR::ClearTx() {
  faceCount = 0;
  // The indices must go along with the count; an old one would soon point at some other cube's new
  // face.
  for (MF_CUBE& cube : allCubes()) std::ranges::fill(cube.faces, kNoFace);
}

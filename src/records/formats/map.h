// The files of a map. Map m, sub-map s is the member "mp%05d.lzs" (m * 100 + s) of mapPack.dat: an
// .lzs file (lzss.h) whose raw bytes are a directory of four parts, each named "mp%03d%02d" plus
//
//   .mda      the cubes, the faces that are drawn, and where the 3D objects stand
//   .datpsp   the textures and the 3D models
//   .chr      the units
//   .pos      markers: the start cell, geo panels, cell flags
//
// Any part may be left out, but nothing is drawn without a .datpsp. Generated floors take only a
// .datpsp from their members, and read their objects' .datpsp as members of the pack itself.
//
// A map is at most 48 x 48 cells of 12 world units. Cell (x, z) spans x0 = 12x to x1 = x0 + 12, and
// z0 to z1 likewise. Y points DOWN: ground above the origin has a negative height, and a height of
// 0 is taken for "no ground", so keep every top at -1 or less. Reserved fields are written as 0.
#pragma once

#include <cstddef>
#include <cstdint>

#include "records/formats/map_unit_record.h"

inline constexpr int kMapCells = 48;
/// The cell in the middle of either axis.
inline constexpr int kMapMiddleCell = kMapCells / 2;

// The directory: DirectoryHeader, the entries, then the parts in the same order.

namespace mapfile {

struct DirectoryHeader {
  std::int32_t count;
  std::uint8_t reserved[12];
};

struct DirectoryEntry {
  /// Where its part ends and the next begins, counted from the first part. Keep it a multiple of 4.
  std::int32_t end;
  char name[28];
};
static_assert(sizeof(DirectoryHeader) == 16 && sizeof(DirectoryEntry) == 32);

// .datpsp: two lists, first the TXP textures (txp.h), then the model containers (model.h). A list
// is a ResourceList, then for each item a ResourceHeader and its bytes.
//
// Textures repeat and are filtered. Generated floors expect five of 8 x 8 tiles each: 0 and 2 for
// tops, 1 and 3 for their sides, 4 for the rims.

struct ResourceList {
  std::int8_t count;  ///< At most 127 textures and 16 models.
  std::uint8_t reserved[15];
};

struct ResourceHeader {
  std::uint32_t size;  ///< A multiple of 4.
  std::uint8_t reserved[12];
};
static_assert(sizeof(ResourceList) == 16 && sizeof(ResourceHeader) == 16);

// .mda: GeometryHeader, the AreaDescriptors, then the tables in this order. The game makes only the
// first area of a story map, and reads nothing of the three spare tables.

enum Table { kCubes, kFaces, kSpare16, kObjects, kSpare4, kSpare64, kTableCount };
inline constexpr std::size_t kRecordSizes[kTableCount] = {56, 96, 16, 80, 4, 64};

struct GeometryHeader {
  std::uint8_t reserved[5];
  std::uint8_t areaCount;
  std::uint8_t reservedAreas[14];
  std::uint16_t totals[kTableCount - 1];  ///< By Table. The last table runs to the end.
  std::uint16_t reservedTail;
};
static_assert(sizeof(GeometryHeader) == 32 && offsetof(GeometryHeader, totals) == 20);

/// As an area's kind: its last object is placed once more, with the next model.
inline constexpr std::uint16_t kDoubledLastObject = 16;

/// 128 is full.
struct SideColour {
  std::uint8_t r;
  std::uint8_t g;
  std::uint8_t b;
  std::uint8_t reserved;
};

struct AreaDescriptor {
  std::uint16_t kind;
  std::uint8_t reservedKind[30];
  float offsetX;  ///< World units. It moves the cubes, by whole cells, but not faces or objects.
  float reservedY;
  float offsetZ;
  std::uint8_t reservedOffset[20];
  std::uint16_t first[kTableCount];  ///< The area's records in each table.
  std::uint16_t count[kTableCount];
  SideColour sideColours[4];  ///< The map's only lighting: it tints the side and skirt pages.
  std::uint16_t startX;       ///< The start cell of a map without a .pos.
  std::uint16_t startZ;
  std::uint8_t reserved[20];
};
static_assert(sizeof(AreaDescriptor) == 128 && offsetof(AreaDescriptor, offsetZ) == 40);
static_assert(offsetof(AreaDescriptor, first) == 64 && offsetof(AreaDescriptor, startX) == 104);

// .chr and .pos: a ListHeader, then units (map_unit_record.h) or Marker records.

struct ListHeader {
  std::uint16_t reserved;
  std::uint16_t count;
  std::uint8_t reservedTail[12];
};
static_assert(sizeof(ListHeader) == 16);

enum MarkerType : std::uint8_t {
  kNoMarker,
  kGeoMarker,    ///< a: MF_CUBE::geoFlag, b: geoColour.
  kStartMarker,  ///< The base panel and the cursor start here. Without one it is cell (0, 0).
  kCellMarker,   ///< M_AR::markerX and markerZ.
  kFlagsMarker,  ///< a: MF_CUBE::flags.
  kStepMarker,   ///< a: MF_CUBE::step.
};

/// A .pos first clears every cube's geo panel, flags, step and diagonal, so a map that has one must
/// give all of these as markers. Of two markers of one type on a cell the later holds.
struct Marker {
  std::uint8_t type;
  std::uint8_t x;
  std::uint8_t z;
  std::uint8_t reserved;
  std::uint8_t a;
  std::uint8_t b;
  std::uint16_t reservedTail;
};
static_assert(sizeof(Marker) == 8);

}  // namespace mapfile

/// Faces are drawn page by page, and in file order within a page. Neighbours with the same texture
/// and blend cost one draw call, so sort each page by texture, with translucent faces last.
enum FacePage {
  kPageSide = 0,   ///< Plus a CubeSide.
  kPageSkirt = 4,  ///< Plus a CubeSide: a rim just outside the side's upper edge.
  kPageTop = 8,
  kPageOverlay,    ///< Over the top.
  kPageGeoPanels,  ///< The last two are filled by the game.
  kPageTargetPanels,
  kPageCount,
};

enum CubeSide { kSidePlusX, kSidePlusZ, kSideMinusX, kSideMinusZ, kCubeSideCount };

/// Bits of MF_CUBE::flags.
enum CubeFlag : std::uint8_t {
  kCubeBarred = 0x01,  ///< Nobody may stand on it.
  kCubeDiagonal = 0x02,
  kCubeBossSpot = 0x04,      ///< In the pieces of generated floors.
  kCubeTreasureSpot = 0x08,  ///< Likewise.
  kCubeHasObject = 0x80,     ///< Random layouts put no geo panel or symbol on it.
};

inline constexpr std::uint16_t kNoFace = 0xFFFF;
/// World units by which one MF_CUBE::step raises the ground.
inline constexpr float kStepHeight = 1.2f;

/// The ground of one cell. It is not drawn: its faces are. Of two on a cell the first counts.
struct MF_CUBE {
  /// At (x0, z0), (x1, z0), (x0, z1), (x1, z1). Keep the four in one plane, or panels and the
  /// cursor may cut through the top.
  float heights[4];
  std::uint8_t x;
  std::uint8_t z;
  std::uint8_t flags;  ///< CubeFlag bits.
  std::uint8_t area;   ///< The area that owns it; 0 in a file.
  std::uint8_t reservedArea;
  std::int8_t step;  ///< Raises the ground but not the faces: for standing on an object.
  std::uint8_t reservedStep;
  std::uint8_t offGroup;   ///< Non-zero hides it, and names the group with which it is shown again.
  std::uint8_t geoFlag;    ///< Non-zero: it carries a geo panel.
  std::uint8_t geoColour;  ///< 0-6: red, green, blue, yellow, purple, cyan, white.
  std::uint8_t added;      ///< Made by M_AR::AddCubes.
  std::uint8_t openSides;  ///< One bit for each CubeSide, set where faces are built by the game.
  std::uint8_t diagonal;   ///< 1: the top is split from (x0, z0) to (x1, z1). 0: the other way.
  std::uint8_t noEntry;    ///< A geo effect bars it. 0 in a file.
  std::uint16_t reserved;
  std::uint16_t faces[kPageCount];  ///< The faces that the game built, by page. kNoFace in a file.
};
static_assert(sizeof(MF_CUBE) == 56 && offsetof(MF_CUBE, step) == 21);
static_assert(offsetof(MF_CUBE, diagonal) == 28 && offsetof(MF_CUBE, faces) == 32);

/// MF_TX::transform is the sum of 0-3 quarter turns of the texture, the flips and one blend.
enum FaceTransform : std::uint8_t {
  kFaceTurnsMask = 0x03,
  kFaceFlipU = 0x04,
  kFaceFlipV = 0x08,
  kFaceHalfAlpha = 0x10,
  kFaceAdditive = 0x20,
  kFaceSubtractive = 0x30,
  kFaceBlendMask = 0x30,
};

/// A quad, seen from both sides, made of the triangles 0-1-2 and 1-2-3.
///   A side:  upper left, upper right, lower left, lower right.
///   A top:   (x0, z0), (x1, z0), (x0, z1), (x1, z1) splits it as its cube is split.
/// It may be of any size and lie anywhere. Texture alpha is honoured, and alpha 0 writes no depth.
struct MF_TX {
  struct Texel {
    std::uint16_t u;
    std::uint16_t v;
  };
  struct Corner {
    float x;
    float y;
    float z;
  };

  Texel texels[4];  ///< The edges of the tile, e.g. 0 and 32. The game insets them by 0.75.
  Corner corners[4];
  std::int16_t builtMark;  ///< -1 on a face that the game built.
  std::uint8_t texture;    ///< Its number in the .datpsp plus 1. 0: a plain quad.
  std::uint8_t panelStyle;
  std::uint8_t transform;  ///< See FaceTransform.
  std::uint8_t page;       ///< A FacePage, 0-9 in a file.
  std::uint16_t reservedPage;
  std::uint16_t cube;  ///< Among the area's cubes. The face is left out when that one is hidden.
  std::uint8_t reserved[22];
};
static_assert(sizeof(MF_TX) == 96 && offsetof(MF_TX, texture) == 66 && offsetof(MF_TX, cube) == 72);

/// A 3D object. It takes one of the 128 works that effects use too, and blocks no cell by itself.
struct MF_OBJ {
  float position[3];
  float rotation[3];  ///< Degrees.
  float scale[3];     ///< 1 leaves the size as it is.
  float spareValue;
  float scrollSpeed[2];  ///< Of its textures: u and v, in texture widths a frame.
  float scroll[2];       ///< At the start.
  std::uint16_t file;    ///< Its model's number in the .datpsp.
  std::uint8_t spareByte;
  std::uint8_t reserved[21];
};
static_assert(sizeof(MF_OBJ) == 80 && offsetof(MF_OBJ, file) == 56);

/// A record of a .chr as it lies in the file. The placer is given a copy.
struct MCF_DATA : CHAR_BUF {};

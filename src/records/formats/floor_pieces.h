// The ready-made islands that item-world floors are put together from. mdr_ar.dat holds those that
// are picked by size, mdr_ar2.dat those that are picked by id: the arenas and the ships' hulls.
// A file is a FileHeader, the directory and the pieces. A piece is a PieceHeader, its Cubes, its
// Tops (one for each cube) and its objects (MF_OBJ of map.h).
#pragma once

#include <cstddef>
#include <cstdint>

/// An entry of the directory. The entries ascend by `sizeKey`.
struct RM_OFFSET {
  std::int32_t offset;   ///< Of the piece, from the start of the directory.
  std::int32_t sizeKey;  ///< Compared with the cubes that a floor has left to spend.
  std::uint16_t id;
  std::uint8_t reserved[6];
};
static_assert(sizeof(RM_OFFSET) == 16);

namespace piecefile {

/// Pieces with a greater id appear only with texture sets 3 to 8.
inline constexpr int kLastCommonId = 68;
/// The hulls are this id and the next, drawn with their corner on cell (kHullOrigin, kHullOrigin).
inline constexpr int kFirstHullId = 20;
inline constexpr int kHullOrigin = 24;

struct FileHeader {
  std::uint8_t reserved[8];
  std::int32_t pieceCount;
  std::uint32_t reservedTail;
};
static_assert(sizeof(FileHeader) == 16);

struct PieceHeader {
  std::uint16_t cubeCount;
  std::uint16_t objectCount;
  std::uint16_t reserved;
  std::uint16_t topCount;
  std::uint8_t reservedCounts[12];
  std::uint8_t firstX;  ///< The cells that it covers, inclusive.
  std::uint8_t lastX;
  std::uint8_t firstZ;
  std::uint8_t lastZ;
  std::uint8_t reservedTail[8];
};
static_assert(sizeof(PieceHeader) == 32 && offsetof(PieceHeader, firstX) == 20);

struct Cube {
  float heights[4];  ///< Added to the height at which the piece is laid.
  std::uint8_t x;
  std::uint8_t z;
  std::uint8_t flags;  ///< CubeFlag bits.
  std::uint8_t reserved[2];
  std::int8_t step;
  std::uint8_t reservedTail[10];
};
static_assert(sizeof(Cube) == 32 && offsetof(Cube, step) == 21);

struct Top {
  std::uint8_t reserved[18];
  std::uint8_t texture;  ///< From 1. The first repeats after 8 cells, any other after 4.
  std::uint8_t reservedTail[13];
};
static_assert(sizeof(Top) == 32 && offsetof(Top, texture) == 18);

}  // namespace piecefile

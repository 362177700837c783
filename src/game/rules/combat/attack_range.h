// The patterns of cells that attacks and skills reach. Built once at boot, read-only afterwards.
// Shape s is the cells from first[s] up to end[s], as offsets from a unit that faces along +z.
#pragma once

#include <cstdint>

enum RangeCellFlag {
  kRangeOrdinary = 1,
  kRangeSecondKind = 2,
  kRangeCentre = 3,
};

struct RangeCell {
  std::int8_t dx;
  std::int8_t dz;
  std::uint8_t flag;
};

struct ATK_MAP {
  static constexpr int kMaxCells = 2048;
  static constexpr int kMaxShapes = 128;

  void set();

  /// Turns a cell by `facing` quarter turns and adds it to (x, z). Leaves the result in INT1 and
  /// INT2, and the cell's flag in INT3.
  void get_xz(int cell, int facing, int x, int z) const;

  /// Appends a cell, without making it part of a shape.
  void setXZ(int dx, int dz, int flag);

  RangeCell cells[kMaxCells];
  std::int16_t first[kMaxShapes];
  std::int16_t end[kMaxShapes];
  std::int32_t shapeCount;
};

extern ATK_MAP ATmap;
/// How many cells have been written.
inline int AmI;

// The town floors of an item's world. Main thread only.
#pragma once

#include <cstdint>

/// What a town floor was built of, so that it can be built again. It is not saved.
struct RM_FLOOR_B {
  static constexpr int kMaxParts = 10;
  static constexpr int kMaxSymbols = 23;
  static constexpr int kMaxCubes = 302;  ///< As many as the area holds.

  struct Part {
    std::int32_t piece;
    std::int16_t shiftX;
    std::int16_t shiftZ;
    std::int32_t height;
    std::uint8_t quarterTurns;
  };
  struct Symbol {
    std::int32_t kind;
    std::int16_t x;
    std::int16_t z;
    std::uint8_t quarterTurns;
  };
  struct Cube {
    std::int16_t x;
    std::int16_t z;
    float height;
  };

  std::int32_t floor;
  std::int32_t textureSet;
  std::int32_t partCount;
  Part parts[kMaxParts];
  std::int32_t symbolCount;
  Symbol symbols[kMaxSymbols];
  std::int32_t cubeCount;
  Cube cubes[kMaxCubes];
};

inline RM_FLOOR_B g_aTownB;

struct ITEM;
/// With `resume` the floor of g_aTownB is built again.
void FixedRandomMapTown(ITEM* item, int floor, int resume);

/// Adds the noted cubes whose cells are free, and returns how many.
int RM_SetResumeCubes(const RM_FLOOR_B* floor);
/// Forgets the town floor, unless `keep` is above 0.
void ResetFloorB(int keep);

/// The cells of the current town floor's symbols; there are s_nSym.
inline int s_sym_x[10];
inline int s_sym_z[10];
